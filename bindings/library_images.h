// What the library search has learnt of the library files it read, kept for the run.
#pragma once
#include <string>
#include "library_image.h"

// What the file at `path` holds as a library: read from the file the first time it is asked
// for, and again only once the file's size or last-write time is no longer what it was then
// (both are looked at on every call), so a library loaded again and again is read once, and
// one that is replaced or rewritten is read anew. Nothing under the path, or a folder, is no
// library. A file that could not be opened is tried again on the next call. The files kept
// are bounded: the most recently read ones.
LibraryImage LibraryImageOf(const std::wstring& path);
