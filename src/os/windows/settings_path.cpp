#include "os/settings_path.h"

#include <cstdlib>

#include <windows.h>
#include <shlobj.h>

namespace fs = std::filesystem;

namespace zomka {
namespace {

constexpr std::wstring_view SettingsFolderName = L"zomka1";

// %APPDATA%, the user's roaming folder: the Windows folder, where the
// original kept its file, is no longer writable for users.
fs::path RoamingFolder()
{
    const wchar_t* variable = ::_wgetenv(L"APPDATA");
    if (variable && fs::path(variable).is_absolute())
        return variable;
    wchar_t* known = nullptr;
    fs::path folder;
    if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK)
        folder = known;
    ::CoTaskMemFree(known);
    return folder;
}

} // namespace

fs::path SettingsFolder()
{
    return RoamingFolder() / SettingsFolderName;
}

// The new folder takes its rights from %APPDATA%, which is the user's own.
void MakeSettingsFolder(const fs::path& folder)
{
    std::error_code error;
    if (!folder.empty())
        fs::create_directories(folder, error);
}

} // namespace zomka
