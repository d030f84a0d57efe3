#pragma once
// The profile functions' one contact with files, implemented once per system
// behind these names (POSIX: a temporary file, fsync and rename).
#include "profile.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zomka {

// A profile is a tiny file; anything bigger is read only this far, and is
// never rewritten, since its tail would be lost.
inline constexpr std::size_t MaxProfileBytes = 16 * 1024 * 1024;

// The file's bytes, or nothing when it cannot be read or is no regular file.
std::optional<std::string> ReadProfileFile(const std::filesystem::path& file);

// Reads the file (empty when there is none yet) and replaces it once with
// edit(its bytes). Temporary files that earlier, killed rewrites of the same
// file left beside it are removed first.
ProfileWriteResult RewriteProfileFile(
    const std::filesystem::path& file, const std::function<std::string(std::string_view)>& edit);

// The steps of a replacement, in order; a test stops a save between two of
// them through the hook (none by default).
enum class ReplaceStep { TemporaryMade, Written, Synced, Replaced };
void SetReplaceStepHook(void (*hook)(ReplaceStep));

} // namespace zomka
