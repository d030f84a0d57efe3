#pragma once

namespace zomka {

// How a write of a profile file ended: Done, or why nothing was written.
enum class ProfileWriteResult {
    Done,
    ReadOnly,       // the file, or the file system, may not be written
    FolderReadOnly, // no new file may be made in the file's folder
    NoFolder,
    NotAFile, // a folder or something else that is no regular file is in the way
    TooLarge, // too big to have been read whole, so its tail would be lost
    Unreadable,
    LinkRefused, // a link in a shared folder that neither we nor the folder's owner made
    TooManyLinks,
    OwnerNotKept, // the replacement would take the file from its owner or group
    DiskFull,
    InvalidText, // a line break in a name or value, or an '=' in a key
    Failed,      // any other error of the system
};

} // namespace zomka
