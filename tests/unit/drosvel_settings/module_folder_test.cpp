// The folder of a loaded module.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "paths.h"
#include "qvtest.h"

namespace {

TEST(ModuleFolder, ProgramAndSystemModules)
{
    char out[DROSVEL_PATH_SIZE];
    // A null module handle is expected to give the running test program's own folder, ending in a
    // backslash.
    ASSERT_TRUE(GetModuleFolder(nullptr, out, sizeof out));
    EXPECT_EQ(std::string(out), qvtest::TestDir() + "\\");

    char system[MAX_PATH];
    UINT length = GetSystemDirectoryA(system, sizeof system);
    std::string expected = std::string(system, length) + "\\";
    ASSERT_TRUE(GetModuleFolder(GetModuleHandleA("KERNEL32.DLL"), out, sizeof out));
    // lstrcmpiA ignores letter case, so the folder of the loaded KERNEL32.DLL matches the system
    // directory even when the two differ only in case.
    EXPECT_EQ(lstrcmpiA(out, expected.c_str()), 0) << out;
}

TEST(ModuleFolder, ABufferTooSmallGivesNothing)
{
    char out[8] = "x";
    // Eight bytes cannot hold the folder, so the call fails and also empties out, which started as
    // "x"; a size of zero fails too.
    EXPECT_FALSE(GetModuleFolder(nullptr, out, sizeof out));
    EXPECT_STREQ(out, "");
    EXPECT_FALSE(GetModuleFolder(nullptr, out, 0));
}

// The whole path, or nothing at all: a buffer one byte short gets an empty string.
TEST(ModulePath, WholeOrNothing)
{
    char path[DROSVEL_PATH_SIZE];
    ASSERT_TRUE(GetModulePath(nullptr, path, sizeof path));
    char folder[DROSVEL_PATH_SIZE];
    ASSERT_TRUE(GetModuleFolder(nullptr, folder, sizeof folder));
    const std::string full = path;
    // rfind at position 0 checks that the path starts with the folder, and the find after it that
    // no backslash follows, so only the file name is left.
    EXPECT_EQ(full.rfind(folder, 0), 0u) << full;
    EXPECT_EQ(full.find('\\', std::string(folder).size()), std::string::npos) << full;

    char small[DROSVEL_PATH_SIZE];
    std::strcpy(small, "x");
    // full.size() leaves no byte for the terminator: a 30-character path fails at 30 and empties
    // the buffer, and succeeds at 31.
    EXPECT_FALSE(GetModulePath(nullptr, small, static_cast<int>(full.size())));
    EXPECT_STREQ(small, "");
    EXPECT_TRUE(GetModulePath(nullptr, small, static_cast<int>(full.size()) + 1));
    EXPECT_EQ(std::string(small), full);
}

}  // namespace
