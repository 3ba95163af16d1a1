// The folder of a loaded module.
#include <gtest/gtest.h>

#include <string>

#include "paths.h"
#include "qvtest.h"

namespace {

TEST(ModuleFolder, ProgramAndSystemModules)
{
    char out[DROSVEL_PATH_SIZE];
    ASSERT_TRUE(GetModuleFolder(nullptr, out, sizeof out));
    EXPECT_EQ(std::string(out), qvtest::TestDir() + "\\");

    char system[MAX_PATH];
    UINT length = GetSystemDirectoryA(system, sizeof system);
    std::string expected = std::string(system, length) + "\\";
    ASSERT_TRUE(GetModuleFolder(GetModuleHandleA("KERNEL32.DLL"), out, sizeof out));
    EXPECT_EQ(lstrcmpiA(out, expected.c_str()), 0) << out;
}

TEST(ModuleFolder, ABufferTooSmallGivesNothing)
{
    char out[8] = "x";
    EXPECT_FALSE(GetModuleFolder(nullptr, out, sizeof out));
    EXPECT_STREQ(out, "");
    EXPECT_FALSE(GetModuleFolder(nullptr, out, 0));
}

}  // namespace
