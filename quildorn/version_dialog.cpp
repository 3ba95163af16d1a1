// The version dialog: the family text, the system block, the two engine lists, the copy
// button and the engine-update button.
#include "version_dialog.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstring>
#include <string>

#include "dialog_ids.h"
#include "module_proc.h"
#include "module_state.h"
#include "paths.h"
#include "version_lists.h"
#include "version_text.h"

namespace {

using GetProductInfoProc = BOOL(WINAPI*)(DWORD major, DWORD minor, DWORD spMajor, DWORD spMinor, DWORD* type);

constexpr char UPDATER_FILE[] = "CALDIX.EXE";
// EndDialog returns this value for both OK and Cancel, so the caller cannot tell them apart.
constexpr INT_PTR DIALOG_RESULT = 2;

// The updater of the dialog that is open: the host program's folder and UPDATER_FILE.
char g_updaterPath[DROSVEL_PATH_SIZE + sizeof UPDATER_FILE] = "";

// Setting the size of the extended structure asks GetVersionExA for the extended fields. On
// failure the zeroed fields stay zero.
OSVERSIONINFOEXA QueryExtendedVersion()
{
    OSVERSIONINFOEXA info{};
    info.dwOSVersionInfoSize = sizeof info;
    GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info));
    return info;
}

WindowsFacts QueryWindows()
{
    WindowsFacts facts;
    OSVERSIONINFOEXA extended = QueryExtendedVersion();
    // A zero build number is read as a failed extended query. The basic structure is then queried,
    // and the product type, suite mask and product-type lookup keep their defaults.
    facts.extended = extended.dwBuildNumber != 0;
    if (facts.extended) {
        facts.platformId = extended.dwPlatformId;
        facts.major = extended.dwMajorVersion;
        facts.minor = extended.dwMinorVersion;
        facts.build = extended.dwBuildNumber;
        facts.productType = extended.wProductType;
        facts.suiteMask = extended.wSuiteMask;
        facts.servicePack = extended.szCSDVersion;
        if (EditionNeedsProductType(facts)) facts.windowsProductType = GetWindowsProductType();
        return facts;
    }
    OSVERSIONINFOA basic{};
    basic.dwOSVersionInfoSize = sizeof basic;
    GetVersionExA(&basic);
    facts.platformId = basic.dwPlatformId;
    facts.major = basic.dwMajorVersion;
    facts.minor = basic.dwMinorVersion;
    facts.build = basic.dwBuildNumber;
    facts.servicePack = basic.szCSDVersion;
    return facts;
}

std::string UserLine()
{
    char user[256] = "";
    DWORD size = 255;
    // Any failure, including a name longer than the buffer, drops the user line altogether.
    if (!GetUserNameA(user, &size)) return "";
    return std::string("ユーザー名 :\t") + user + "\r\n";
}

std::string SystemText()
{
    MEMORYSTATUS memory{};
    memory.dwLength = sizeof memory;
    GlobalMemoryStatus(&memory);
    // The version text comes first, then the memory line, then the user line.
    return SystemVersionText(QueryWindows()) + MemoryLine(memory.dwAvailPhys, memory.dwTotalPhys) + UserLine();
}

void CentreInWorkArea(HWND dialog)
{
    RECT work{}, own{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(dialog, &own);
    // Only the right and bottom edges of the work area are used. For example, a 1024 by 768 area
    // and a 400 by 300 dialog give x = 312 and y = 234.
    int x = (work.right - (own.right - own.left)) / 2;
    int y = (work.bottom - (own.bottom - own.top)) / 2;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
}

void OfferUpdater(HWND dialog)
{
    char folder[DROSVEL_PATH_SIZE];
    // The update button stays hidden when the folder is unknown or the updater file is not found
    // there.
    if (GetProgramFolder(folder, sizeof folder)[0] == '\0') return;   // the host's folder is unknown
    lstrcpynA(g_updaterPath, folder, sizeof g_updaterPath);
    // The updater's file name is appended directly to the folder text.
    lstrcatA(g_updaterPath, UPDATER_FILE);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(g_updaterPath, &found);
    if (search == INVALID_HANDLE_VALUE) return;
    FindClose(search);
    HWND button = GetDlgItem(dialog, IDC_UPDATE_ENGINES);
    ShowWindow(button, SW_SHOW);
    // BCM_SETSHIELD puts the elevation shield on the button.
    SendMessageA(button, BCM_SETSHIELD, 0, TRUE);
}

HIMAGELIST MarkImages(int count) { return ImageList_Create(16, 16, ILC_COLORDDB, count, 0); }

// The order of the appends fixes the copied text: the family text, then the system heading and
// block, then the two lists with their own headings.
void InitDialog(HWND dialog)
{
    CentreInWorkArea(dialog);

    const std::string family = FamilyText(HostVersion());
    AppendToCopyBuffer(family);
    AppendToCopyBuffer("\r\n\r\n[システム情報]");
    SetDlgItemTextA(dialog, IDC_FAMILY_TEXT, family.c_str());

    OfferUpdater(dialog);

    const std::string system = SystemText();
    AppendToCopyBuffer(system);
    SetDlgItemTextA(dialog, IDC_SYSTEM_TEXT, system.c_str());

    // The image lists are created here and are filled and attached by FillVersionLists, with room
    // for seven marks and six marks.
    FillVersionLists(GetDlgItem(dialog, IDC_EXTRACT_LIST), GetDlgItem(dialog, IDC_COMPRESS_LIST),
                     MarkImages(EXTRACT_IMAGE_COUNT), MarkImages(COMPRESS_IMAGE_COUNT));

    SetActiveWindow(dialog);
    SetForegroundWindow(dialog);
}

// The clipboard owns the block once SetClipboardData took it; until then it is ours.
void CopyToClipboard(HWND dialog)
{
    const char* text = CopyBufferText();
    // The block holds the text and its terminator, which is one byte when nothing was collected.
    const size_t size = std::strlen(text) + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (block == nullptr) return;
    void* data = GlobalLock(block);
    if (data == nullptr) {
        GlobalFree(block);
        return;
    }
    std::memcpy(data, text, size);
    GlobalUnlock(block);
    if (!OpenClipboard(dialog)) {
        GlobalFree(block);
        return;
    }
    EmptyClipboard();
    // When SetClipboardData refuses the block, it is still ours, so it is freed here.
    if (SetClipboardData(CF_TEXT, block) == nullptr) GlobalFree(block);
    CloseClipboard();
}

}  // namespace

int GetWindowsProductType()
{
    // GetProductInfo is looked up at run time, so the library still runs where KERNEL32 lacks that
    // export. It is given the major, minor and service pack numbers from the extended query.
    HMODULE kernel = GetModuleHandleA("KERNEL32.DLL");
    auto getProductInfo = kernel ? LookupProc<GetProductInfoProc>(kernel, "GetProductInfo") : nullptr;
    if (getProductInfo == nullptr) return 0;
    OSVERSIONINFOEXA info = QueryExtendedVersion();
    DWORD type = 0;
    if (!getProductInfo(info.dwMajorVersion, info.dwMinorVersion, info.wServicePackMajor, info.wServicePackMinor,
                        &type))
        return 0;
    return static_cast<int>(type);
}

INT_PTR CALLBACK VersionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    // Every message reports FALSE. The update button opens the path OfferUpdater stored, and that
    // button is visible only once the file was found.
    if (message == WM_INITDIALOG) {
        InitDialog(dialog);
    } else if (message == WM_COMMAND) {
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL: EndDialog(dialog, DIALOG_RESULT); break;
        case IDC_UPDATE_ENGINES: ShellExecuteA(dialog, "open", g_updaterPath, nullptr, nullptr, SW_SHOW); break;
        case IDC_COPY: CopyToClipboard(dialog); break;
        default: break;
        }
    }
    return FALSE;
}
