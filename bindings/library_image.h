// What the library search reads of a library file before it loads it: whether the file is an
// image for the program's own machine, and which libraries it imports when it is loaded.
#pragma once
#include <string>
#include <vector>

struct LibraryImage {
    bool opened = false;                 // the file could be opened: the rest is what it holds
    bool forThisMachine = false;         // a PE image of the machine the program runs as
    bool importsRead = false;            // its import table was read whole
    std::vector<std::wstring> imports;   // the library names of that table, in its order
};

// Reads nothing beyond what the file holds. A file that cannot be opened, is cut short, is no
// PE image or one for another machine is not for this machine; an image for this machine
// whose import table cannot be read (a table or a name outside the file, a name without its
// terminating zero) has importsRead false.
LibraryImage ReadLibraryImage(const std::wstring& path);
