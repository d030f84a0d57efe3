#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace zomka {

// True when another copy holding the lock `name` is running. The first caller
// takes the lock and keeps it for the life of the process; the kernel drops it
// when the process ends, however it ends, so a killed copy never blocks the next.
//
// The lock lives in the first of these folders that only this user controls
// and where it is a plain file of this user's: $XDG_RUNTIME_DIR, a private
// folder in $TMPDIR (or /tmp), `fallbackFolder` (beside the settings file). A
// link, a folder or a stranger's file in its place is passed by, never
// followed. Where no folder will do, this copy runs: a saver must start.
// On Windows the lock is a named mutex in the logon session.
bool PrevInstance(const std::string& name, const std::string& fallbackFolder);

// POSIX: removes the file of the lock this process took, keeping the lock
// until the process ends; a step of a clean way out. Does nothing after the
// first call, or when this process took no lock.
void RemoveOwnLockFile();

// True when a running copy holds the lock `name`, looked for where
// PrevInstance would take it. The lock is tried and let go at once, never kept.
bool InstanceRuns(const std::string& name, const std::string& fallbackFolder);

// Removes the lock files (POSIX), in the same folders, whose names (without ".lock")
// `stale` picks, unless a running copy holds one.
void RemoveStaleLocks(const std::string& fallbackFolder, const std::function<bool(std::string_view name)>& stale);

// PrevInstance with `beforeLock` run between opening the lock file and locking
// it, in each attempt (POSIX): a test plays other copies there.
bool PrevInstance(const std::string& name, const std::string& fallbackFolder, const std::function<void()>& beforeLock);

} // namespace zomka
