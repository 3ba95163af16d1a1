// UNKANJ.DLL's work: Japanese text between Shift_JIS, JIS (ISO-2022-JP) and EUC-JP, and
// line ends between CR LF, CR and LF. The double-byte codes convert by arithmetic.
#pragma once
#include "cmdline.h"
#include <string>

namespace standin {

enum class CharCode { Keep, ShiftJis, Jis, Euc };
enum class LineEnd { Keep, CrLf, Cr, Lf };

CharCode DetectCharCode(const std::string& text);   // ShiftJis, Jis or Euc
std::string ConvertText(const std::string& text, CharCode to, LineEnd lineEnd);

// JIS X 0208 row/cell pair (0x21..0x7E each) from a Shift_JIS pair and back.
void ShiftJisToJis(unsigned char s1, unsigned char s2, unsigned char& j1, unsigned char& j2);
void JisToShiftJis(unsigned char j1, unsigned char j2, unsigned char& s1, unsigned char& s2);

// "t [-CRLF|-CR|-LF] [-s|-j|-e] "<source>" "<output>"": 0, or an error code.
int ConvertTextCommand(const ParsedCommand& parsed);

}  // namespace standin
