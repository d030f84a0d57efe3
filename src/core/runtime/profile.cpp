/*
 * Carries the profile text functions over to files. A read loads the whole text before parsing it;
 * a write hands RewriteProfileFile a callback that turns the old text into the new.
 */
#include "profile.h"

#include "os/profile_file.h"
#include "profile_text.h"

namespace zomka {

int GetPrivateProfileInt(
    std::string_view section, std::string_view key, int nDefault, const std::filesystem::path& file)
{
    const std::optional<std::string> text = ReadProfileFile(file);
    return text ? ProfileInt(*text, section, key, nDefault) : nDefault;
}

ProfileWriteResult WritePrivateProfileStrings(std::span<const ProfileString> entries, const std::filesystem::path& file)
{
    // An empty batch counts as done and leaves the file system alone, so no file is created.
    if (entries.empty())
        return ProfileWriteResult::Done;
    // All entries are checked before the rewrite starts, so one bad entry keeps the whole batch
    // out.
    for (const ProfileString& entry : entries)
        if (!FitsOnOneLine(entry.section, entry.key, entry.value))
            return ProfileWriteResult::InvalidText;
    return RewriteProfileFile(file, [entries](std::string_view old) {
        std::string text(old);
        for (const ProfileString& entry : entries)
            text = WithProfileString(text, entry.section, entry.key, entry.value);
        return text;
    });
}

bool WritePrivateProfileString(
    std::string_view section, std::string_view key, std::string_view value, const std::filesystem::path& file)
{
    const ProfileString entry { std::string(section), std::string(key), std::string(value) };
    return WritePrivateProfileStrings({ &entry, 1 }, file) == ProfileWriteResult::Done;
}

} // namespace zomka
