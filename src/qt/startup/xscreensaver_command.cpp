/*
 * Turns a command-line option into an edit of XScreenSaver's list and hands back an exit status
 * with one line of text; it prints nothing itself. EditXScreenSaverList holds a lock from before
 * the first read until it returns, tries the edit on that read, and goes on to RewriteSharedFile
 * only if something would change or the file exists but cannot be read. Report words the outcome
 * of the edit, and Why words a failed write.
 */
#include "xscreensaver_command.h"

#include "os/edit_lock.h"
#include "os/profile_file.h"
#include "os/settings_path.h"
#include "core/startup/start.h"
#include "core/startup/xscreensaver_list.h"

namespace fs = std::filesystem;

namespace zomka {
namespace {

// Our own edits take a moment each; a lock held longer is held by a stuck one.
constexpr std::chrono::seconds LockPatience { 10 };

std::string Why(ProfileWriteResult result)
{
    using enum ProfileWriteResult;
    // Done, InvalidText and Failed share the general wording after the switch; the one caller asks
    // only when the result is not Done.
    switch (result) {
    case ReadOnly:
        return "it is read-only";
    case FolderReadOnly:
        return "its folder may not be written";
    case NoFolder:
        return "its folder does not exist";
    case NotAFile:
        return "it is not a regular file";
    case TooLarge:
        return "it is too large";
    case Unreadable:
        return "it cannot be read";
    case LinkRefused:
        return "it is a link in a shared folder that neither you nor the folder's owner made";
    case TooManyLinks:
        return "it leads through too many links";
    case OwnerNotKept:
        return "its owner or group could not be kept";
    case DiskFull:
        return "the disk is full";
    case Done:
    case InvalidText:
    case Failed:
        break;
    }
    return "the system refused";
}

ListEditReport Report(ListEdit edit, const ListChange& change, const fs::path& file, const fs::path& appDefaults)
{
    const std::string name(SaverName());
    const std::string in = " XScreenSaver's list in " + file.string();
    switch (change.outcome) {
    case ListChange::Outcome::Changed:
        if (edit == ListEdit::Add)
            return { 0, "zomka1: added " + name + " to" + in + ", as entry " + std::to_string(change.entry) + "." };
        return { 0, "zomka1: removed " + name + " from" + in + "." };
    case ListChange::Outcome::Unchanged:
        return { 0,
            "zomka1: " + name + (edit == ListEdit::Add ? " is already in" : " is not in") + in + "; nothing changed." };
    case ListChange::Outcome::WouldChangeMore:
        return { 1,
            "zomka1: " + file.string() + " is written so that " + (edit == ListEdit::Add ? "adding " : "removing ")
                + name + " would change more than its entry; nothing changed." };
    case ListChange::Outcome::NoDefaultList:
        break;
    }
    return { 1,
        "zomka1: " + file.string()
            + " has no list of savers yet, and XScreenSaver's own list, which it would start from, " + "is not in "
            + appDefaults.string() + " (is XScreenSaver installed?)." };
}

} // namespace

std::optional<ListEdit> ListEditFor(std::string_view commandText)
{
    if (!commandText.starts_with('-'))
        return std::nullopt;
    // "--add-to-xscreensaver" loses two characters and "-add-to-xscreensaver" one, so both match
    // below; with three dashes one is left over and nothing matches.
    commandText.remove_prefix(commandText.starts_with("--") ? 2 : 1);
    if (commandText == AddToXScreenSaver)
        return ListEdit::Add;
    if (commandText == RemoveFromXScreenSaver)
        return ListEdit::Remove;
    return std::nullopt;
}

fs::path XScreenSaverFile()
{
    return HomeFolder() / ".xscreensaver";
}

ListEditReport EditXScreenSaverList(ListEdit edit, const fs::path& file, const fs::path& appDefaults)
{
    const std::string defaults = ReadProfileFile(appDefaults).value_or("");
    // Used twice, on the first read and inside the rewrite, so both passes decide by the same rule
    // and the same defaults.
    const auto change = [&](std::string_view text) {
        return edit == ListEdit::Add ? WithZomka1(text, defaults) : WithoutZomka1(text, defaults);
    };
    const auto cannot = [&file](std::string_view why) {
        return ListEditReport {
            1, "zomka1: " + file.string() + " cannot be written: " + std::string(why) + "; nothing changed."
        };
    };
    // Our own edits come one after another. A lock that cannot be made leaves
    // the reason to the rewrite, which then fails for it too.
    const EditLock lock(file, LockPatience);
    if (lock.state() == EditLock::State::Busy)
        return cannot("another zomka1 is still editing it");
    // The replacement would leave the file's other names with the old text,
    // and XScreenSaver's settings app parts them the same way when it saves.
    std::error_code error;
    // On failure hard_link_count returns the largest uintmax_t, which also passes the > 1 test, so
    // error has to be looked at last.
    if (fs::is_regular_file(file, error) && fs::hard_link_count(file, error) > 1 && !error)
        return cannot("it has other names (hard links), which its replacement would leave with the old text");
    // A file that cannot be read is left to the rewrite, which says why.
    const std::optional<std::string> before = ReadProfileFile(file);
    // A file that does not exist goes through as empty text. This pass only decides whether to
    // write: any outcome but Changed is reported here, and the file is left alone.
    if (before || !fs::exists(file, error)) {
        const ListChange needed = change(before.value_or(""));
        if (needed.outcome != ListChange::Outcome::Changed)
            return Report(edit, needed, file, appDefaults);
    }
    ListChange made;
    // The edit is worked out again on the text the rewrite supplies, because a program that does
    // not take this lock may have saved the file since the first read. If the edit is no longer
    // wanted, that text goes back as it came.
    const ProfileWriteResult written = RewriteSharedFile(file, [&](std::string_view now) {
        made = change(now);
        return made.outcome == ListChange::Outcome::Changed ? made.text : std::string(now);
    });
    if (written != ProfileWriteResult::Done)
        return cannot(Why(written));
    // Reports made rather than needed, so the entry number and outcome belong to the text that was
    // rewritten.
    return Report(edit, made, file, appDefaults);
}

} // namespace zomka
