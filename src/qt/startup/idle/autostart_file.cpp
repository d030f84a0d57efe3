/*
 * Turns the launcher's start at login on or off by writing or deleting one file, and reports the
 * result as an exit status with a sentence for the user. ChangeAutostart picks the direction, and
 * both directions get the file's place from AutostartFile, so what one writes the other finds.
 * Failures come back in the outcome with status 1; nothing is printed here.
 */
#include "autostart_file.h"

#include "core/startup/idle/autostart_entry.h"
#include "core/startup/settings.h"
#include "os/profile_file.h"
#include "os/settings_path.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace zomka {
namespace {

const char* Reason(ProfileWriteResult result)
{
    switch (result) {
    case ProfileWriteResult::ReadOnly:
    case ProfileWriteResult::FolderReadOnly:
        return "it may not be written";
    case ProfileWriteResult::NoFolder:
        return "its folder cannot be made";
    case ProfileWriteResult::NotAFile:
        return "something that is not a file is in its place";
    case ProfileWriteResult::LinkRefused:
    case ProfileWriteResult::TooManyLinks:
        return "a link in its place is not followed";
    case ProfileWriteResult::DiskFull:
        return "the disk is full";
    default:
        return "the system refused";
    }
}

AutostartOutcome TurnOn(const IdleCommand& command, const RunOptions& options, const std::string& program)
{
    // The entry is composed before the disk is touched, so a program path that cannot be used
    // leaves folder and file as they were.
    const std::optional<std::string> entry = AutostartEntry(program, command.minutes, SaverArguments(options));
    if (!entry)
        return { 1, "zomka1: the desktop would not start \"" + program + "\" from an autostart entry: its path "
                + WhyNotStartable(program) + "; nothing is written." };
    const std::filesystem::path file = AutostartFile();
    MakeSettingsFolder(file.parent_path());
    // The callback ignores the old text it is handed: the entry is replaced whole, and edits made
    // to it by hand are lost.
    const ProfileWriteResult written = RewriteProfileFile(file, [&entry](std::string_view) { return *entry; });
    if (written != ProfileWriteResult::Done)
        return { 1, "zomka1: " + file.string() + " cannot be written: " + Reason(written) + "." };
    return { 0,
        "zomka1: from the next login on, the idle launcher starts the saver after " + command.minutes
            + " idle minutes (" + file.string() + ")." };
}

AutostartOutcome TurnOff()
{
    const std::filesystem::path file = AutostartFile();
    // unlink removes the name itself, so a symbolic link here goes while its target stays.
    if (::unlink(file.c_str()) == 0)
        return { 0, "zomka1: the idle launcher no longer starts at login (" + file.string() + " is removed)." };
    // A file that was never there counts as success, so turning autostart off twice gives status 0
    // both times.
    if (errno == ENOENT)
        return { 0, "zomka1: the idle launcher was not set to start at login (there is no " + file.string() + ")." };
    return { 1, "zomka1: " + file.string() + " cannot be removed: " + std::strerror(errno) + "." };
}

} // namespace

std::filesystem::path AutostartFile()
{
    // The folder is a sibling of the settings file: with settings in ~/.config, the entry lands in
    // ~/.config/autostart.
    return SettingsFilePath().parent_path() / "autostart" / AutostartFileName;
}

AutostartOutcome ChangeAutostart(const IdleCommand& command, const RunOptions& options, const std::string& program)
{
    return command.action == IdleAction::AutostartOff ? TurnOff() : TurnOn(command, options, program);
}

} // namespace zomka
