#pragma once
// The profile functions' one contact with files, implemented once per system
// behind these names (POSIX: a temporary file, fsync and rename).
#include "os/profile_write_result.h"

#include <chrono>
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
// file left beside it are removed first, once they are old enough that no
// save still running can own them.
ProfileWriteResult RewriteProfileFile(
    const std::filesystem::path& file, const std::function<std::string(std::string_view)>& edit);

// The age at which a temporary that nobody holds counts as a killed save's.
// Younger ones are spared: a save makes its temporary a moment before it can
// hold it, and the clocks of two machines sharing a home folder may be
// minutes apart.
inline constexpr std::chrono::hours StaleTemporaryAge { 1 };

// The steps of a replacement, in order; a test stops a save between two of
// them through the hook (none by default). TemporaryNamed: the temporary
// exists but its writer does not hold it yet (on Windows it is held from the
// start, so both come at once).
enum class ReplaceStep { TemporaryNamed, TemporaryMade, Written, Synced, Replaced };
void SetReplaceStepHook(void (*hook)(ReplaceStep));

#ifndef _WIN32
// RewriteProfileFile for a file that other programs rewrite too: where the
// file changed between the read and the replacement, it is read and edited
// again instead (`edit` may run more than once), so that another program's
// write is lost only in the instant between the last look and the rename.
ProfileWriteResult RewriteSharedFile(
    const std::filesystem::path& file, const std::function<std::string(std::string_view)>& edit);

// What makes the temporary's bytes durable before the rename, and the folder's
// new entry after it: fsync, unless a test puts a watcher in its place.
using FileSync = int (*)(int fd);
void SetFileSync(FileSync sync);
#endif

} // namespace zomka
