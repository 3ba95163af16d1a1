// What QUILDORN.DLL keeps while it is loaded.
#include "module_state.h"

#include "ansi_text.h"

#include <cstring>

namespace {

HINSTANCE g_instance = nullptr;
// One byte beyond HOST_VERSION_MAX holds the terminator.
char g_hostVersion[HOST_VERSION_MAX + 1] = "";
char* g_copyBlock = nullptr;
size_t g_copyLength = 0;

}  // namespace

HINSTANCE ModuleInstance() { return g_instance; }

void SetModuleInstance(HINSTANCE instance) { g_instance = instance; }

const char* HostVersion() { return g_hostVersion; }

void SetHostVersion(const char* version)
{
    CopyText(g_hostVersion, version != nullptr ? version : "", sizeof g_hostVersion);
}

void AttachCopyBuffer(char* block)
{
    g_copyBlock = block;
    // Each attach starts collecting at the start of the block. Detaching with null makes later
    // appends do nothing.
    g_copyLength = 0;
}

void AppendToCopyBuffer(const std::string& text)
{
    if (g_copyBlock == nullptr) return;
    CopyText(g_copyBlock + g_copyLength, text.c_str(), static_cast<int>(COPY_BUFFER_SIZE - g_copyLength));
    // The length advances by what CopyText actually wrote. That can be less than `text` when the
    // room left, COPY_BUFFER_SIZE minus the length, is too small.
    g_copyLength += std::strlen(g_copyBlock + g_copyLength);
}

const char* CopyBufferText() { return g_copyBlock != nullptr ? g_copyBlock : ""; }
