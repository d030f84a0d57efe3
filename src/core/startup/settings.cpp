/*
 * Reads go straight to the settings file, one key per call, while writes gather in a SettingsSave
 * and reach it together at Commit. Both sides ask SettingsFilePath for the place and use the one
 * section. A failed save comes back as a result code, which SaveFailureMessage turns into text.
 */
#include "settings.h"

#include "core/runtime/profile.h"
#include "os/settings_path.h"

#include <string>

namespace fs = std::filesystem;

namespace zomka {

fs::path SettingsFilePath()
{
    return SettingsFolder() / SettingsFileName;
}

std::int16_t ReadSetting(std::string_view key, std::int16_t nDefault)
{
    // The result is narrowed to 16 bits before ReadClamped sees it, so 65736 would arrive as 200.
    return static_cast<std::int16_t>(GetPrivateProfileInt(SettingsSection, key, nDefault, SettingsFilePath()));
}

int ReadClamped(const RangedSetting& setting)
{
    return setting.Clamp(ReadSetting(setting.key, setting.defaultValue));
}

void SettingsSave::WriteSetting(std::string_view key, int value)
{
    // The key is copied, so the caller's view need not last until Commit. The value is not clamped
    // here.
    writes_.push_back({ std::string(SettingsSection), std::string(key), std::to_string(value) });
}

ProfileWriteResult SettingsSave::Commit() const
{
    const fs::path file = SettingsFilePath();
    // The folder comes first, since the write needs it; only the write's result is reported.
    MakeSettingsFolder(file.parent_path());
    return WritePrivateProfileStrings(writes_, file);
}

ProfileWriteResult WriteSetting(std::string_view key, int value)
{
    SettingsSave save;
    save.WriteSetting(key, value);
    return save.Commit();
}

std::string SaveFailureMessage(ProfileWriteResult result)
{
    using enum ProfileWriteResult;
    const char* reason = "";
    switch (result) {
    case Done:
        // Returns before the headline is added, so success gives an empty string.
        return {};
    case ReadOnly:
        reason = "ファイルが読み取り専用です";
        break;
    case FolderReadOnly:
        reason = "フォルダに書き込めません";
        break;
    case NoFolder:
        reason = "保存先のフォルダがありません";
        break;
    case NotAFile:
        reason = "保存先がファイルではありません";
        break;
    case TooLarge:
        reason = "ファイルが大きすぎます";
        break;
    case Unreadable:
        reason = "ファイルを読み込めません";
        break;
    case LinkRefused:
        reason = "信頼できないリンクです";
        break;
    case TooManyLinks:
        reason = "リンクが多すぎます";
        break;
    case OwnerNotKept:
        reason = "ファイルの所有者を保てません";
        break;
    case DiskFull:
        reason = "ディスクがいっぱいです";
        break;
    case InvalidText:
        reason = "書き込めない文字があります";
        break;
    case Failed:
        reason = "書き込みに失敗しました";
        break;
    }
    return std::string("設定を保存できませんでした\n") + reason;
}

} // namespace zomka
