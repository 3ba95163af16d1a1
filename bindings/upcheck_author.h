// The maker as the update checker knows it: the author key's name (the maker's e-mail
// address) and its four values. Example addresses until the maker's own are filled in.
#pragma once

inline constexpr char kUpcheckAuthorKey[] = "quorvan@example.com";
inline constexpr char kUpcheckAuthor[] = "Velkor (https://www.example.com/quorvan/)";
inline constexpr char kUpcheckInfoUrl[] = "https://www.example.com/quorvan/upcheck.txt";
inline constexpr char kUpcheckInfoUrl2[] = "https://www.example.com/quorvan/upcheck.txt";
inline constexpr char kUpcheckDisplayHost[] = "Example Downloads (www.example.com)";
