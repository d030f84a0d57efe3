#pragma once
// A lock of our own beside a file that other programs write too, so that our
// edits of it come one after another: "NAME.lock" in the file's folder, there
// only while an edit holds it. Programs that do not know it are not held back.
// POSIX only: its one user is the editor of XScreenSaver's list.
#include <chrono>
#include <filesystem>

namespace zomka {

class EditLock {
public:
    enum class State {
        Held,
        Busy,      // another edit held it all the time we waited
        Unusable,  // it cannot be made (the folder may not be written, a link or a folder in its place)
    };

    // Takes the lock for `file`, waiting up to `patience` for another holder.
    EditLock(const std::filesystem::path& file, std::chrono::milliseconds patience);
    // Removes the lock's file, then lets the lock go.
    ~EditLock();
    EditLock(const EditLock&) = delete;
    EditLock& operator=(const EditLock&) = delete;

    State state() const { return state_; }

private:
    std::filesystem::path path_;
    int fd_ = -1;
    State state_ = State::Unusable;
};

} // namespace zomka
