// The library images the search has read, each with the size and last-write time its file
// had when it was read.
#include "library_images.h"
#include <windows.h>
#include <vector>

namespace {

// Far more files than the search meets in a run: the archiver libraries in the four folders
// where they are installed and the libraries they import.
constexpr size_t kMaxKept = 64;

// What changes when a file is written or replaced.
struct Stamp {
    DWORD sizeHigh = 0;
    DWORD sizeLow = 0;
    FILETIME written{};
};

bool Same(const Stamp& a, const Stamp& b)
{
    return a.sizeHigh == b.sizeHigh && a.sizeLow == b.sizeLow && CompareFileTime(&a.written, &b.written) == 0;
}

struct Kept {
    std::wstring path;
    Stamp stamp;
    LibraryImage image;
};

// At most kMaxKept files, one entry per path; when full, the entry kept longest makes room.
// The search runs on the program's one thread.
class KeptImages {
public:
    const LibraryImage* Find(const std::wstring& path, const Stamp& stamp) const
    {
        for (const Kept& kept : kept_)
            if (kept.path == path)
                return Same(kept.stamp, stamp) ? &kept.image : nullptr;
        return nullptr;
    }
    void Keep(const std::wstring& path, const Stamp& stamp, const LibraryImage& image)
    {
        for (Kept& kept : kept_) {
            if (kept.path == path) {
                kept.stamp = stamp;
                kept.image = image;
                return;
            }
        }
        if (kept_.size() < kMaxKept) {
            kept_.push_back({path, stamp, image});
            return;
        }
        kept_[next_] = {path, stamp, image};
        next_ = (next_ + 1) % kMaxKept;
    }

private:
    std::vector<Kept> kept_;
    size_t next_ = 0;   // the entry that makes room next
};

}  // namespace

LibraryImage LibraryImageOf(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = GetLastError();
        // A file whose size and time cannot be had is read each time.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? LibraryImage() : ReadLibraryImage(path);
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return LibraryImage();
    const Stamp stamp{data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime};
    static KeptImages kept;
    if (const LibraryImage* image = kept.Find(path, stamp))
        return *image;
    LibraryImage image = ReadLibraryImage(path);
    if (image.opened)
        kept.Keep(path, stamp, image);
    return image;
}
