// JACK pieces: a divided file in the stand-ins' own container,
//   "QVSTANDIN JACK\n<original name>\n<piece number>\n<piece count>\n" + the piece's bytes,
// the pieces named "<original name>.001.jak", "<original name>.002.jak" and so on.
#pragma once
#include <string>

namespace standin {

struct PieceHeader {
    std::string originalName;
    int number = 0;
    int count = 0;
    size_t dataOffset = 0;
};

bool ReadPieceHeader(const std::string& bytes, PieceHeader& header);
// Divides `file` into pieces of at most `pieceSize` bytes in `destFolder`.
int SplitFile(const std::string& file, const std::string& destFolder, size_t pieceSize);
// Joins the pieces that `anyPiece` belongs to into `destFolder`\<original name>.
int JoinPieces(const std::string& anyPiece, const std::string& destFolder);

}  // namespace standin
