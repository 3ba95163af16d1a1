// Where the ANSI code page is not 932, QUILDORN.DLL declines whatever the screen size.
#include <gtest/gtest.h>

#include "QuildornInterface.h"
#include "qvtest.h"

TEST(EnglishSystem, ProtocolIsZero)
{
    ASSERT_NE(GetACP(), 932u);
    HMODULE module = LoadLibraryA((qvtest::BinDir() + "\\QUILDORN.DLL").c_str());
    ASSERT_NE(module, nullptr);
    auto protocol = reinterpret_cast<QdnGetProtocolVerProc>(
        reinterpret_cast<void*>(GetProcAddress(module, QDN_EXPORT_GET_PROTOCOL_VER)));
    ASSERT_NE(protocol, nullptr);
    EXPECT_EQ(protocol(), 0);
    FreeLibrary(module);
}
