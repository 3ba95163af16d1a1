// QUILDORN.DLL of the build loaded into the test process for the length of one test.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include "qvtest.h"

class QuildornModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        module_ = LoadLibraryA((qvtest::BinDir() + "\\QUILDORN.DLL").c_str());
        ASSERT_NE(module_, nullptr);
    }
    void TearDown() override
    {
        if (module_ != nullptr) FreeLibrary(module_);
    }
    // An export by name, typed; null when the library lacks it.
    template <typename Proc>
    Proc Export(const char* name) const
    {
        return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }
    HMODULE module_ = nullptr;
};
