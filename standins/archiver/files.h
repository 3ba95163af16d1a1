// File and path helpers of the stand-ins: whole files, folders, names in code page 932.
#pragma once
#include <string>
#include <vector>

namespace standin {

bool ReadWholeFile(const std::string& path, std::string& bytes);
bool WriteWholeFile(const std::string& path, const std::string& bytes);
bool IsFolder(const std::string& path);
bool IsFile(const std::string& path);
// Creates a folder and its parents; true when it exists afterwards.
bool MakeFolders(const std::string& path);

// Path text helpers; every scan steps over double-byte characters.
bool EndsWithSeparator(const std::string& path);
std::string JoinPath(const std::string& folder, const std::string& name);
std::string FileNamePart(const std::string& path);       // after the last '\' or '/'
std::string ParentFolder(const std::string& path);       // before the last '\' or '/'
std::string LowerExtension(const std::string& path);     // after the last '.' of the name part
std::string ToBackslashes(const std::string& name);      // '/' -> '\'
std::string ToSlashes(const std::string& name);          // '\' -> '/', trail bytes kept
// True when a stored entry name stays inside the destination: not absolute, no drive, no "..".
bool IsSafeEntryName(const std::string& name);

std::string CurrentFolder();

}  // namespace standin
