/*
 * Converts Japanese text between Shift_JIS, EUC-JP and ISO-2022-JP (JIS) and rewrites line ends
 * for the "t" command. DetectCharCode guesses the source encoding, and one decoder turns the bytes
 * into Units. Encode then writes those Units in the target encoding, adding escape sequences for
 * JIS. Line-end conversion runs last, on the encoded bytes.
 */
#include "kanji.h"
#include "files.h"
#include "results.h"
#include <vector>

namespace standin {
namespace {

// One character of the text: a single byte, a half-width katakana (0xA1..0xDF) or a
// JIS X 0208 pair.
struct Unit {
    // For Pair, a and b are the JIS row and cell bytes. For Kana, a is the Shift_JIS single byte
    // 0xA1..0xDF. For Byte, a is the raw byte and b is unused.
    enum Kind { Byte, Kana, Pair } kind;
    unsigned char a, b;
};

// The replacement mark for a character that JIS X 0208 lacks.
constexpr unsigned char kGetaJ1 = 0x22, kGetaJ2 = 0x2E;

bool IsSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsSjisTrail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }
bool IsEucByte(unsigned char c) { return c >= 0xA1 && c <= 0xFE; }

unsigned char At(const std::string& t, size_t i) { return static_cast<unsigned char>(t[i]); }

// A lead byte without a valid trail byte, and any other byte, stays a Byte unit, so such bytes
// pass through unchanged.
std::vector<Unit> DecodeShiftJis(const std::string& t) {
    std::vector<Unit> units;
    for (size_t i = 0; i < t.size(); ++i) {
        unsigned char c = At(t, i);
        if (c >= 0xA1 && c <= 0xDF) {
            units.push_back({Unit::Kana, c, 0});
        } else if (IsSjisLead(c) && i + 1 < t.size() && IsSjisTrail(At(t, i + 1))) {
            unsigned char j1, j2;
            ShiftJisToJis(c, At(t, ++i), j1, j2);
            units.push_back({Unit::Pair, j1, j2});
        } else {
            units.push_back({Unit::Byte, c, 0});
        }
    }
    return units;
}

// EUC two-byte characters drop their high bits to become JIS bytes. A three-byte sequence starting
// with 0x8F becomes the replacement mark, and an 0x8F with fewer than two bytes after it stays a
// Byte.
std::vector<Unit> DecodeEuc(const std::string& t) {
    std::vector<Unit> units;
    for (size_t i = 0; i < t.size(); ++i) {
        unsigned char c = At(t, i);
        if (c == 0x8E && i + 1 < t.size()) {
            units.push_back({Unit::Kana, At(t, ++i), 0});
        } else if (c == 0x8F && i + 2 < t.size()) {
            i += 2;
            units.push_back({Unit::Pair, kGetaJ1, kGetaJ2});
        } else if (IsEucByte(c) && i + 1 < t.size() && IsEucByte(At(t, i + 1))) {
            units.push_back({Unit::Pair, static_cast<unsigned char>(c - 0x80),
                             static_cast<unsigned char>(At(t, ++i) - 0x80)});
        } else {
            units.push_back({Unit::Byte, c, 0});
        }
    }
    return units;
}

std::vector<Unit> DecodeJis(const std::string& t) {
    enum { Ascii, Kanji, Katakana } mode = Ascii;
    std::vector<Unit> units;
    for (size_t i = 0; i < t.size(); ++i) {
        unsigned char c = At(t, i);
        if (c == 0x1B && i + 2 < t.size()) {
            std::string seq = t.substr(i + 1, 2);
            if (seq == "$@" || seq == "$B") { mode = Kanji; i += 2; continue; }
            if (seq == "(B" || seq == "(J") { mode = Ascii; i += 2; continue; }
            if (seq == "(I") { mode = Katakana; i += 2; continue; }
        }
        if (c == 0x0E) { mode = Katakana; continue; }
        if (c == 0x0F) { mode = Ascii; continue; }
        if (mode == Kanji && c >= 0x21 && c <= 0x7E && i + 1 < t.size()) {
            units.push_back({Unit::Pair, c, At(t, ++i)});
        } else if (mode == Katakana && c >= 0x21 && c <= 0x5F) {
            units.push_back({Unit::Kana, static_cast<unsigned char>(c + 0x80), 0});
        } else {
            units.push_back({Unit::Byte, c, 0});
        }
    }
    return units;
}

bool InJisRange(const Unit& u) { return u.a >= 0x21 && u.a <= 0x7E && u.b >= 0x21 && u.b <= 0x7E; }

std::string Encode(const std::vector<Unit>& units, CharCode to) {
    std::string out;
    enum { Ascii, Kanji, Katakana } mode = Ascii;
    auto shift = [&](int wanted) {
        if (mode == wanted) return;
        out += wanted == Kanji ? "\x1B$B" : wanted == Katakana ? "\x1B(I" : "\x1B(B";
        mode = static_cast<decltype(mode)>(wanted);
    };
    for (const Unit& u : units) {
        switch (u.kind) {
        case Unit::Byte:
            if (to == CharCode::Jis) shift(Ascii);
            out += static_cast<char>(u.a);
            break;
        case Unit::Kana:
            if (to == CharCode::ShiftJis) out += static_cast<char>(u.a);
            else if (to == CharCode::Euc) { out += '\x8E'; out += static_cast<char>(u.a); }
            else { shift(Katakana); out += static_cast<char>(u.a - 0x80); }
            break;
        case Unit::Pair: {
            // For JIS and EUC output, a Pair with a byte outside 0x21..0x7E becomes the
            // replacement mark. Shift_JIS output takes the Pair unchanged.
            Unit p = InJisRange(u) || to == CharCode::ShiftJis ? u : Unit{Unit::Pair, kGetaJ1, kGetaJ2};
            if (to == CharCode::ShiftJis) {
                unsigned char s1, s2;
                JisToShiftJis(p.a, p.b, s1, s2);
                out += static_cast<char>(s1);
                out += static_cast<char>(s2);
            } else if (to == CharCode::Euc) {
                out += static_cast<char>(p.a | 0x80);
                out += static_cast<char>(p.b | 0x80);
            } else {
                shift(Kanji);
                out += static_cast<char>(p.a);
                out += static_cast<char>(p.b);
            }
            break;
        }
        }
    }
    if (to == CharCode::Jis) shift(Ascii);
    return out;
}

bool ValidShiftJis(const std::string& t) {
    for (size_t i = 0; i < t.size(); ++i) {
        unsigned char c = At(t, i);
        if (IsSjisLead(c)) {
            if (i + 1 >= t.size() || !IsSjisTrail(At(t, i + 1))) return false;
            ++i;
        } else if (c >= 0x80 && !(c >= 0xA1 && c <= 0xDF)) {
            return false;
        }
    }
    return true;
}

// A three-byte sequence starting with 0x8F fails this check, since 0x8F is neither 0x8E nor in
// 0xA1..0xFE.
bool ValidEuc(const std::string& t) {
    for (size_t i = 0; i < t.size(); ++i) {
        unsigned char c = At(t, i);
        if (c < 0x80) continue;
        if (c == 0x8E) {
            if (i + 1 >= t.size() || At(t, i + 1) < 0xA1 || At(t, i + 1) > 0xDF) return false;
            ++i;
        } else if (IsEucByte(c)) {
            if (i + 1 >= t.size() || !IsEucByte(At(t, i + 1))) return false;
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

// A CR LF pair counts as one line end, so converting CR LF to LF gives one LF, not two. A lone CR
// and a lone LF are each replaced as well.
std::string ConvertLineEnds(const std::string& text, LineEnd lineEnd) {
    if (lineEnd == LineEnd::Keep) return text;
    const char* eol = lineEnd == LineEnd::CrLf ? "\r\n" : lineEnd == LineEnd::Cr ? "\r" : "\n";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += eol;
        } else if (text[i] == '\n') {
            out += eol;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

// For example, 0x88 0x9F gives row (0x88-0x81)*2 = 14. Because the trail byte is at least 0x9F,
// the even row applies: j1 = 14+0x22 = 0x30 and j2 = 0x9F-0x7E = 0x21. Lead bytes from 0xE0 up
// subtract 0xC1 to close the gap after 0x9F.
void ShiftJisToJis(unsigned char s1, unsigned char s2, unsigned char& j1, unsigned char& j2) {
    int row = (s1 < 0xA0 ? s1 - 0x81 : s1 - 0xC1) * 2;
    if (s2 < 0x9F) {
        j1 = static_cast<unsigned char>(row + 0x21);
        j2 = static_cast<unsigned char>(s2 - (s2 > 0x7F ? 0x20 : 0x1F));
    } else {
        j1 = static_cast<unsigned char>(row + 0x22);
        j2 = static_cast<unsigned char>(s2 - 0x7E);
    }
}

// This is the inverse. JIS 0x30 0x21 gives lead ((0x30-0x21)>>1)+0x81 = 0x88, and since the row is
// even, trail 0x21+0x7E = 0x9F. Odd rows give trail bytes 0x40..0x9E, skipping 0x7F, and leads
// past 0x9F move up to 0xE0.
void JisToShiftJis(unsigned char j1, unsigned char j2, unsigned char& s1, unsigned char& s2) {
    int lead = ((j1 - 0x21) >> 1) + 0x81;
    if (lead > 0x9F) lead += 0x40;
    s1 = static_cast<unsigned char>(lead);
    if (j1 & 1) {
        int trail = j2 + 0x1F;
        if (trail >= 0x7F) ++trail;
        s2 = static_cast<unsigned char>(trail);
    } else {
        s2 = static_cast<unsigned char>(j2 + 0x7E);
    }
}

CharCode DetectCharCode(const std::string& text) {
    if (text.find('\x1B') != std::string::npos) return CharCode::Jis;
    bool sjis = ValidShiftJis(text), euc = ValidEuc(text);
    if (sjis != euc) return sjis ? CharCode::ShiftJis : CharCode::Euc;
    // Both readings fit: Shift_JIS lead bytes below 0xA0 never occur in EUC text, and
    // plain ASCII stays Shift_JIS.
    bool high = false;
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x81 && u <= 0x9F && u != 0x8E) return CharCode::ShiftJis;
        high = high || u >= 0x80;
    }
    // Text that is valid as both encodings, such as 0xB0 0xA1 with no byte in 0x81..0x9F, is taken
    // as EUC. Text that is valid as neither ends as Shift_JIS.
    return euc && high ? CharCode::Euc : CharCode::ShiftJis;
}

std::string ConvertText(const std::string& text, CharCode to, LineEnd lineEnd) {
    std::string converted = text;
    if (to != CharCode::Keep) {
        CharCode from = DetectCharCode(text);
        std::vector<Unit> units = from == CharCode::Jis ? DecodeJis(text)
                                  : from == CharCode::Euc ? DecodeEuc(text)
                                                          : DecodeShiftJis(text);
        converted = Encode(units, to);
    }
    return ConvertLineEnds(converted, lineEnd);
}

// Expects verb "t" with the source and destination as the first two positional arguments. Options
// are tested in the order -CRLF, -CR, -LF and -s, -j, -e, so the first one present wins. The
// destination's parent folder is created when the destination path has one.
int ConvertTextCommand(const ParsedCommand& parsed) {
    if (parsed.verb != "t" || parsed.positional.size() < 2) return kErrorCommandName;
    LineEnd lineEnd = parsed.Has("-CRLF") ? LineEnd::CrLf
                      : parsed.Has("-CR") ? LineEnd::Cr
                      : parsed.Has("-LF") ? LineEnd::Lf
                                          : LineEnd::Keep;
    CharCode to = parsed.Has("-s") ? CharCode::ShiftJis
                  : parsed.Has("-j") ? CharCode::Jis
                  : parsed.Has("-e") ? CharCode::Euc
                                     : CharCode::Keep;
    std::string text;
    if (!ReadWholeFile(parsed.positional[0], text)) return kErrorNotFindFile;
    std::string parent = ParentFolder(parsed.positional[1]);
    if (!parent.empty() && !MakeFolders(parent)) return kErrorMakeDirectory;
    return WriteWholeFile(parsed.positional[1], ConvertText(text, to, lineEnd)) ? 0 : kErrorCannotWrite;
}

}  // namespace standin
