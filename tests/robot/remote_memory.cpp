#include "remote_memory.h"

namespace robot {

RemoteMemory::RemoteMemory(HWND window, size_t size) {
    // Commits a read-write block inside the process that owns a window and copies bytes in and out
    // of it at given offsets. The destructor frees the block unless Release was called, then
    // closes the process handle.
    DWORD pid = 0;
    // A window whose process is gone yields no process id, so the object stays empty: ok() is
    // false and every Write and Read fails.
    if (!GetWindowThreadProcessId(window, &pid) || pid == 0) return;
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION,
                           FALSE, pid);
    if (!process_) return;
    address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

RemoteMemory::~RemoteMemory() {
    if (address_ && !keep_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
}

bool RemoteMemory::Write(size_t offset, const void* data, size_t size) const {
    SIZE_T done = 0;
    return address_ && WriteProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, &done) &&
           done == size;
}

bool RemoteMemory::Read(size_t offset, void* data, size_t size) const {
    SIZE_T done = 0;
    return address_ && ReadProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, &done) &&
           done == size;
}

}  // namespace robot
