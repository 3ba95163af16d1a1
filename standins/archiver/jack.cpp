/*
 * Splits a file into numbered pieces and joins them back. Each piece is a text header followed by
 * one slice of the bytes. SplitFile writes pieces 1..count into a folder. JoinPieces reads any one
 * piece for the count and original name, then opens every piece by the shared stem. It checks each
 * header against the first one before appending that piece's data, and writes the result only
 * after all pieces pass.
 */
#include "jack.h"
#include "files.h"
#include "own_format.h"
#include "results.h"
#include <cstdio>
#include <cstdlib>

namespace standin {
namespace {

const char kMagic[] = "QVSTANDIN JACK\n";

// Pads the number to three digits, so stem "a.bin" and 7 give "a.bin.007.jak".
std::string PieceName(const std::string& stem, int number) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%03d.jak", number);
    return stem + suffix;
}

}  // namespace

// Each header line comes from ReadLine after the magic text. atoi turns non-numeric text into 0,
// which fails the 1..count check. dataOffset marks where the piece's bytes begin.
bool ReadPieceHeader(const std::string& bytes, PieceHeader& header) {
    if (bytes.compare(0, sizeof kMagic - 1, kMagic) != 0) return false;
    size_t at = sizeof kMagic - 1;
    std::string number, count;
    if (!ReadLine(bytes, at, header.originalName) || !ReadLine(bytes, at, number) || !ReadLine(bytes, at, count))
        return false;
    header.number = std::atoi(number.c_str());
    header.count = std::atoi(count.c_str());
    header.dataOffset = at;
    return !header.originalName.empty() && header.number >= 1 && header.number <= header.count;
}

// A `pieceSize` of 0 means 1457664. The count rounds up, so 3,000,000 bytes at that size give 3
// pieces. An empty file still yields one piece with no data, and more than 999 pieces are refused
// before any piece is written.
int SplitFile(const std::string& file, const std::string& destFolder, size_t pieceSize) {
    std::string bytes;
    if (!ReadWholeFile(file, bytes)) return kErrorNotFindFile;
    if (pieceSize == 0) pieceSize = 1457664;
    if (!MakeFolders(destFolder)) return kErrorMakeDirectory;
    std::string name = FileNamePart(file);
    size_t count = bytes.empty() ? 1 : (bytes.size() + pieceSize - 1) / pieceSize;
    if (count > 999) return kErrorTooBig;
    for (size_t i = 0; i < count; ++i) {
        std::string piece = kMagic + name + "\n" + std::to_string(i + 1) + "\n" + std::to_string(count) + "\n" +
                            bytes.substr(i * pieceSize, pieceSize);
        // A failed write returns at once and leaves the pieces already written in place.
        if (!WriteWholeFile(JoinPath(destFolder, PieceName(name, static_cast<int>(i + 1))), piece))
            return kErrorCannotWrite;
    }
    return 0;
}

int JoinPieces(const std::string& anyPiece, const std::string& destFolder) {
    std::string bytes;
    if (!ReadWholeFile(anyPiece, bytes)) return kErrorNotFindArcFile;
    PieceHeader first;
    if (!ReadPieceHeader(bytes, first)) return kErrorNotArcFile;
    // The stem is the piece's path without its ".NNN.jak".
    std::string stem = anyPiece.size() > 8 ? anyPiece.substr(0, anyPiece.size() - 8) : anyPiece;
    std::string joined;
    // Every piece is reread by number, including the one passed in. A missing piece, or one whose
    // number, count or name differs from the first, ends the join before the destination is
    // touched.
    for (int n = 1; n <= first.count; ++n) {
        std::string piece;
        PieceHeader header;
        if (!ReadWholeFile(PieceName(stem, n), piece)) return kErrorNotFindArcFile;
        if (!ReadPieceHeader(piece, header) || header.number != n || header.count != first.count ||
            header.originalName != first.originalName)
            return kErrorHeaderBroken;
        joined += piece.substr(header.dataOffset);
    }
    if (!MakeFolders(destFolder)) return kErrorMakeDirectory;
    return WriteWholeFile(JoinPath(destFolder, FileNamePart(first.originalName)), joined) ? 0 : kErrorCannotWrite;
}

}  // namespace standin
