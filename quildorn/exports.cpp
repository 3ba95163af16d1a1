// QUILDORN.DLL's entry and exports: the protocol gate a host asks before it lets the
// library show the version dialog, the host's version text and the dialog itself.
#include <windows.h>
#include <commctrl.h>

#include "QuildornInterface.h"
#include "module_state.h"
#include "version_dialog.h"

namespace {

// The dialog is offered only where the desktop work area reaches this far to the right.
constexpr LONG MIN_WORK_AREA_RIGHT = 800;
constexpr UINT JAPANESE_CODE_PAGE = 932;
constexpr DWORD SECTION_SIZE = 1024;
constexpr char SECTION_NAME[] = "QUILDORN_Dll";

HANDLE g_section = nullptr;

// A movable global block, locked while it lives.
class LockedBlock {
public:
    explicit LockedBlock(SIZE_T size) : handle_(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size))
    {
        if (handle_ != nullptr) data_ = static_cast<char*>(GlobalLock(handle_));
    }
    ~LockedBlock()
    {
        if (data_ != nullptr) GlobalUnlock(handle_);
        if (handle_ != nullptr) GlobalFree(handle_);
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;
    char* data() const { return data_; }

private:
    HGLOBAL handle_;
    char* data_ = nullptr;
};

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        SetModuleInstance(instance);
        g_section = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, SECTION_SIZE, SECTION_NAME);
    } else if (reason == DLL_PROCESS_DETACH) {
        if (g_section != nullptr) CloseHandle(g_section);
        g_section = nullptr;
    }
    return TRUE;
}

int WINAPI QdnGetVersion(void) { return QDN_LIBRARY_VERSION; }

int WINAPI QdnGetProtocolVer(void)
{
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    if (work.right < MIN_WORK_AREA_RIGHT) return 0;
    return GetACP() == JAPANESE_CODE_PAGE ? QDN_PROTOCOL_VERSION : 0;
}

void WINAPI QdnSetDrosvelVer(const char* version) { SetHostVersion(version); }

void WINAPI QdnPutVersionDialog(HWND owner)
{
    LockedBlock copy(COPY_BUFFER_SIZE);
    if (copy.data() == nullptr) return;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    AttachCopyBuffer(copy.data());
    DialogBoxParamA(ModuleInstance(), VERSION_DIALOG_NAME, owner, VersionDlgProc, 0);
    AttachCopyBuffer(nullptr);
}

}  // extern "C"
