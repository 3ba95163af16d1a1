// Path and name functions of the bindings (code page 932 texts; separator scans step over
// double-byte characters).
#pragma once
#include <cstddef>
#include <optional>
#include <string>

struct BindingContext;

// The path with every component the file system finds replaced by its long name.
std::string LongPathName(const std::string& path);
// Index just past the last separator (\ / : ; , * " < ? >), 0 when there is none: the rule
// of typed and derived names.
size_t NamePartOf(const std::string& path);
// Index just past the last \, / or :, 0 when there is none: the name part of a path the file
// system gave (a drop, an argument, the program's own path), whose name may hold ';' and ','.
size_t ItemNamePartOf(const std::string& path);
// 0x81-0x9F and 0xE0-0xEF.
bool IsSjisLeadByte(unsigned char byte);
// Upper-cases the text in place by the ANSI code page, as the user-interface library's
// CharUpperBuff does, without loading that library.
void UpperCaseAnsi(char* text, size_t length);
// The extension upper-cased, "   (拡張子無し)" without one, empty in the keep-extension name mode.
std::string UpperExtOf(const BindingContext& context, const std::string& path);
// The name that derived folders and archives get (reads NameMode and FileNumCut), its start
// found by NamePartOf: what a proposed archive name is made of, free of the separators. The
// digit rule never cuts a name down to a device name: 'CON1' and 'nul 2' stay whole.
std::string BaseNameOf(const BindingContext& context, const std::string& path);
// The same name of an item path the file system gave, its start found by ItemNamePartOf: the
// item's own name ('C:\src\x,y.txt' gives 'x,y').
std::string ItemBaseNameOf(const BindingContext& context, const std::string& path);
// The folder part of a path the file system gave, without its closing separator (split by
// ItemNamePartOf); empty without a separator.
std::string DirOf(const std::string& path);
// The first three characters ("C:\").
std::string DriveRootOf(const std::string& path);
// The path without the backslashes that close it (a 0x5C that ends a double-byte character
// stays): 'C:\ソ\能\' -> 'C:\ソ\能', 'C:\' -> 'C:'.
std::string WithoutClosingBackslashes(const std::string& path);
// A name that can stand as a folder of its own below another: not empty, not only dots once
// the dots and blanks that Windows drops from a name's end are gone, and without a \, / or :
// of its own ('...zip' gives '..', which would name the parent).
bool IsPlainFolderName(const std::string& name);
// A name that Windows opens as a device whatever follows it: CON, PRN, AUX, NUL, COM1-COM9,
// LPT1-LPT9, CONIN$ and CONOUT$ in any case (ASCII letters fold), judged by its stem, the name
// up to its first dot without the blanks behind it ('nul .txt', 'Con.tar.gz', 'aux...').
bool IsDeviceName(const std::string& name);
// The path made full and normal as the system resolves it: '.' and '..' taken out, a relative
// or drive-relative path ('C:a.txt') put below the current folder of its drive, the dots and
// blanks that end it dropped. Nothing when the system cannot (an empty path, or a full path
// too long for it).
std::optional<std::string> FullPathOf(const std::string& path);
// The text in double quotes, as command strings and started programs take a path.
std::string Quoted(const std::string& text);
// An existing folder (the current folder is not touched).
bool IsFolder(const std::string& path);
