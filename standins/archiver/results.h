// Result codes the stand-ins return, in the family's error range.
#pragma once

namespace standin {

constexpr int kErrorMakeDirectory = 0x8012;
constexpr int kErrorCannotWrite = 0x8013;
constexpr int kErrorHeaderBroken = 0x8017;
constexpr int kErrorNotArcFile = 0x8019;
constexpr int kErrorCommandName = 0x801C;
constexpr int kErrorEnoughMemory = 0x801E;
constexpr int kErrorHarcIsNotOpened = 0x8021;
constexpr int kErrorNotFindArcFile = 0x8029;
constexpr int kErrorNotFindFile = 0x8031;
constexpr int kErrorTooBig = 0x804A;

}  // namespace standin
