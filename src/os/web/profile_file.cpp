// The settings file of the page: the bytes of ZOMKA.INI, exactly as the
// desktop writes them, kept in the browser's localStorage under the file's
// name. Storage holds text, so the bytes are kept in base64: the section's
// Shift-JIS name comes back byte for byte. The profile functions above this
// layer are the desktop's own.
#include "os/profile_file.h"

#include <emscripten.h>

#include <cstdlib>

namespace fs = std::filesystem;

// clang-format off
// The item's bytes into *bytes (malloc'd); their count, or -1 when there is
// no item (or it is not base64), -2 when the storage refuses to be read.
EM_JS(int, ReadStorageItem, (const char* key, char** bytes), {
    let binary;
    try {
        const text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null)
            return -1;
        binary = atob(text);
    } catch (error) {
        return error && error.name === "InvalidCharacterError" ? -1 : -2;
    }
    const buffer = _malloc(binary.length + 1);
    for (let i = 0; i < binary.length; ++i)
        HEAPU8[buffer + i] = binary.charCodeAt(i);
    HEAPU32[bytes >> 2] = buffer;
    return binary.length;
});

// 0 when stored; 1 when the storage is full, 2 when it refuses.
EM_JS(int, WriteStorageItem, (const char* key, const char* bytes, int length), {
    let binary = "";
    for (let i = 0; i < length; i += 0x8000)
        binary += String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(length, i + 0x8000)));
    try {
        window.localStorage.setItem(UTF8ToString(key), btoa(binary));
        return 0;
    } catch (error) {
        return error && error.name === "QuotaExceededError" ? 1 : 2;
    }
});
// clang-format on

namespace zomka {
namespace {

constexpr int NoItem = -1;
constexpr int Refused = -2;

struct Item {
    int status = NoItem; // the byte count, or NoItem, or Refused
    std::string bytes;
};

Item ReadItem(const fs::path& file)
{
    char* bytes = nullptr;
    Item item;
    item.status = ReadStorageItem(file.string().c_str(), &bytes);
    if (item.status >= 0)
        item.bytes.assign(bytes, static_cast<std::size_t>(item.status));
    std::free(bytes);
    return item;
}

} // namespace

std::optional<std::string> ReadProfileFile(const fs::path& file)
{
    Item item = ReadItem(file);
    if (item.status < 0)
        return std::nullopt;
    return std::move(item.bytes);
}

// One setItem replaces the whole text at once.
ProfileWriteResult RewriteProfileFile(const fs::path& file, const std::function<std::string(std::string_view)>& edit)
{
    const Item old = ReadItem(file);
    if (old.status == Refused)
        return ProfileWriteResult::Failed;
    const std::string text = edit(old.bytes);
    switch (WriteStorageItem(file.string().c_str(), text.data(), static_cast<int>(text.size()))) {
    case 0:
        return ProfileWriteResult::Done;
    case 1:
        return ProfileWriteResult::DiskFull;
    default:
        return ProfileWriteResult::Failed;
    }
}

} // namespace zomka
