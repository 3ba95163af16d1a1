/*
 * Reads journal.txt in a folder into one JournalLine per CR LF line, each split at its tabs, after
 * first reporting a test failure for every journal-lost- file beside it. The JournalLine accessors
 * then read the fields by position, where the last field carries the cwd= prefix.
 */
#include "qvtest.h"

#include <gtest/gtest.h>

namespace qvtest {

std::string JournalLine::arg(size_t i) const {
    // fields: dll, call, args..., cwd=
    size_t at = i + 2;
    // Argument i sits at field i+2, and the last field is always the cwd entry, so with fields
    // {dll, call, a, cwd=X} arg(0) is "a" and arg(1) is "".
    if (at + 1 >= fields.size()) return {};
    return fields[at];
}

std::string JournalLine::cwd() const {
    if (fields.empty() || fields.back().rfind("cwd=", 0) != 0) return {};
    return fields.back().substr(4);
}

std::vector<JournalLine> ReadJournal(const std::string& dir) {
    // A stand-in that could not append its line left it in a file of its own.
    for (const std::string& name : ListDir(dir))
        if (name.rfind("journal-lost-", 0) == 0)
            ADD_FAILURE() << "a stand-in could not write its journal line: " << dir << "\\" << name << ": "
                          << ReadFileBytes(dir + "\\" + name);
    std::vector<JournalLine> lines;
    std::string text = ReadFileBytes(dir + "\\journal.txt");
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        JournalLine line;
        size_t f = pos;
        for (;;) {
            size_t tab = text.find('\t', f);
            // A tab past `end` belongs to a later line, so the rest up to the CR LF is this line's
            // last field.
            if (tab == std::string::npos || tab > end) {
                line.fields.push_back(text.substr(f, end - f));
                break;
            }
            line.fields.push_back(text.substr(f, tab - f));
            f = tab + 1;
        }
        lines.push_back(std::move(line));
        // This skips the CR LF. On a final line without one, `end` is text.size(), so `pos` passes
        // the size and the loop stops.
        pos = end + 2;
    }
    return lines;
}

}  // namespace qvtest
