// Owners for the few Windows handles the bindings keep.
#pragma once
#include <windows.h>
#include <utility>

// Owns one registry key and closes it with RegCloseKey on reset or destruction. Being move-only,
// it closes each key once.
class UniqueHKey {
public:
    UniqueHKey() = default;
    explicit UniqueHKey(HKEY key) : key_(key) {}
    ~UniqueHKey() { reset(); }
    // The moved-from object holds null, so its destructor closes nothing.
    UniqueHKey(UniqueHKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
    UniqueHKey& operator=(UniqueHKey&& other) noexcept {
        // Without the self-move test, reset would close the very key being kept.
        if (this != &other) { reset(); key_ = std::exchange(other.key_, nullptr); }
        return *this;
    }
    UniqueHKey(const UniqueHKey&) = delete;
    UniqueHKey& operator=(const UniqueHKey&) = delete;
    HKEY get() const { return key_; }
    // reset on an empty owner does nothing.
    void reset() { if (key_) RegCloseKey(key_); key_ = nullptr; }
private:
    HKEY key_ = nullptr;
};

// The same ownership for kernel handles, which are closed with CloseHandle.
class UniqueHandle {
public:
    UniqueHandle() = default;
    // Both failure values of the kernel calls (INVALID_HANDLE_VALUE, null) own nothing.
    explicit UniqueHandle(HANDLE h) : h_(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : h_(std::exchange(other.h_, nullptr)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) { reset(); h_ = std::exchange(other.h_, nullptr); }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    HANDLE get() const { return h_; }
    void reset() { if (h_) CloseHandle(h_); h_ = nullptr; }
private:
    HANDLE h_ = nullptr;
};
