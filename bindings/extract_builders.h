// The extraction builders: one archive path in, one library command out. Each returns 0 on
// success (also when the content probe took the file over), the library's own non-zero code
// when its command failed, and -1 when a library is missing or nothing recognised the file.
#pragma once
#include <string>

struct BindingContext;

int LhaExtract(BindingContext& context, const std::string& archive);
int ZipExtract(BindingContext& context, const std::string& archive);
int ArjExtract(BindingContext& context, const std::string& archive);
int CabExtract(BindingContext& context, const std::string& archive);
int TarExtract(BindingContext& context, const std::string& archive);
int BgaExtract(BindingContext& context, const std::string& archive);
int RarExtract(BindingContext& context, const std::string& archive);
int Yz1Extract(BindingContext& context, const std::string& archive);
int JackJoin(BindingContext& context, const std::string& archive);
int IshRestore(BindingContext& context, const std::string& archive);
