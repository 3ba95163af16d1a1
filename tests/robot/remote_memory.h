// A block of memory inside another process, for messages whose pointers the system
// does not marshal (WM_DROPFILES, the list-view messages).
#pragma once
#include <windows.h>
#include <cstddef>

namespace robot {

class RemoteMemory {
public:
    // Opens the process that owns `window` and reserves `size` read-write bytes in it.
    RemoteMemory(HWND window, size_t size);
    ~RemoteMemory();
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    bool ok() const { return address_ != nullptr; }
    void* address() const { return address_; }
    bool Write(size_t offset, const void* data, size_t size) const;
    bool Read(size_t offset, void* data, size_t size) const;
    // Leaves the block in the target when it is closed (the target owns it from now on).
    void Release() { keep_ = true; }

private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
    bool keep_ = false;
};

}  // namespace robot
