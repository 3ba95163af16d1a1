// The check of an archive name typed into the archive-name window.
#pragma once
#include <string>

// The name may not hold \ / : ; , * ? " < > | as single-byte characters. The scan steps over
// double-byte characters whole (a lead byte at the end counts as one character), so the
// second byte of a double-byte character never counts, and a forbidden character after one
// always does. A device name (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, CONIN$, CONOUT$ in
// any case, with any extension and with blanks or dots behind it) is refused too.
bool CheckArchiveName(const std::string& name);

// The stop box's texts for a name that fails the check.
extern const char kBadNameCaption[];
extern const char kBadNameText[];
