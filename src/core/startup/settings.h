#pragma once
// The settings file: its name, its one section, its keys with their defaults
// and the ranges the dialog writes, and the only two operations on it.
#include "core/runtime/profile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zomka {

// "ゾムカ君の行進スクリーンセーバー" in Shift-JIS, as the section header holds it.
inline constexpr std::string_view SettingsSection = "\x83\x5D\x83\x80\x83\x4A\x8C\x4E\x82\xCC\x8D\x73\x90\x69\x83\x58"
                                                    "\x83\x4E\x83\x8A\x81\x5B\x83\x93\x83\x5A\x81\x5B\x83\x6F\x81\x5B";
inline constexpr std::string_view SettingsFileName = "ZOMKA.INI";

struct Setting {
    std::string_view key;
    std::int16_t defaultValue;
};

// A setting the dialog writes only within a range.
struct RangedSetting : Setting {
    int minimum;
    int maximum;

    int Clamp(int value) const { return value < minimum ? minimum : value > maximum ? maximum : value; }
};

inline constexpr RangedSetting HSCROLL { { "HSCROLL", 150 }, 1, 1000 }; // the saver's tick, ms
inline constexpr RangedSetting uRed { { "uRed", 200 }, 0, 255 };
inline constexpr RangedSetting uGreen { { "uGreen", 200 }, 0, 255 };
inline constexpr RangedSetting uBlue { { "uBlue", 250 }, 0, 255 };
// -1 = ghost mode off, 0 = on, any other value read as stored: the dialog
// shows it set and the saver runs without, so it has no range to clamp into.
inline constexpr Setting ObakeFlg { "ObakeFlg", -1 };

// SettingsFileName in the system's settings folder (os/settings_path.h):
// ~/.config/ZOMKA.INI, %APPDATA%\zomka1\ZOMKA.INI.
std::filesystem::path SettingsFilePath();

// The key's value from the settings section, or nDefault.
std::int16_t ReadSetting(std::string_view key, std::int16_t nDefault);

// The stored value brought into the setting's range: a hand-edited file may
// hold any number.
int ReadClamped(const RangedSetting& setting);

// One save of several keys: its writes are applied to the file's text in
// their order and the file is replaced once, at Commit, so a save stopped at
// any point leaves the old file or the new one.
class SettingsSave {
public:
    // Adds the write of the value's decimal text under the key.
    void WriteSetting(std::string_view key, int value);
    ProfileWriteResult Commit() const;

private:
    std::vector<ProfileString> writes_;
};

// A save of one key.
ProfileWriteResult WriteSetting(std::string_view key, int value);

// What the dialog says when a save failed: that it failed and why, in a few
// words (UTF-8); empty when the save was Done.
std::string SaveFailureMessage(ProfileWriteResult result);

} // namespace zomka
