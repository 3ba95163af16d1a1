// Drops onto windows of other processes. A drop handle cannot cross a process boundary,
// so the DROPFILES block is built inside the target, where DragQueryFileA reads it.
#include "robot.h"

#include <shlobj.h>

#include "remote_memory.h"

namespace robot {

bool DropFiles(HWND target, const std::vector<std::string>& paths, POINT point) {
    if (!target || paths.empty()) return false;
    DROPFILES header{};
    header.pFiles = sizeof header;
    header.pt = point;
    header.fNC = FALSE;
    header.fWide = FALSE;
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    for (const std::string& path : paths) {
        if (path.empty()) return false;   // an empty entry would end the list early
        block += path;
        block += '\0';
    }
    block += '\0';

    RemoteMemory remote(target, block.size());
    if (!remote.ok() || !remote.Write(0, block.data(), block.size())) return false;
    if (!PostMessageA(target, WM_DROPFILES, reinterpret_cast<WPARAM>(remote.address()), 0)) return false;
    remote.Release();   // the target reads it after this call and owns it from now on
    return true;
}

}  // namespace robot
