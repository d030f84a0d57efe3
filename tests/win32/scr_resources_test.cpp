// The resources of the built zomka1.scr as Windows reads them: the name the
// screen saver list shows, the version record, the icon, the pictures, the
// manifest and the help text.
#include "core/startup/start.h"
#include "win32/runtime/resource_ids.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// UTF-16 never needs more units than UTF-8 has bytes, so a buffer of utf8.size() is large enough.
// The call returns the units it wrote and the second resize cuts the rest: one three-byte kana
// starts as 3 units and ends as 1.
std::wstring Wide(std::string_view utf8)
{
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), int(wide.size())));
    return wide;
}

// zomka1.scr sits beside the test programs.
std::wstring ScrPath()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    // The + 1 keeps the separator in the folder. With no separator at all, npos + 1 wraps to 0 and
    // the bare file name is left.
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + L"zomka1.scr";
}

class ScrResources : public testing::Test {
protected:
    void SetUp() override
    {
        // Mapped for its resources only: none of the saver's code runs.
        scr = LoadLibraryExW(ScrPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(scr, nullptr) << "cannot open zomka1.scr, error " << GetLastError();
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp failed, and then there is no module to free.
        if (scr)
            FreeLibrary(scr);
    }

    // Reads the file by its path, not through `scr`. A missing record or name gives an empty
    // string, so the comparison in the test fails with both values shown.
    std::wstring VersionValue(const wchar_t* name)
    {
        const std::wstring path = ScrPath();
        std::vector<char> block(GetFileVersionInfoSizeW(path.c_str(), nullptr));
        if (block.empty() || !GetFileVersionInfoW(path.c_str(), 0, DWORD(block.size()), block.data()))
            return {};
        void* value = nullptr;
        UINT length = 0;
        // The table is named by its language and code page in hex; a record built under another
        // pair is not found.
        const std::wstring key = std::wstring(L"\\StringFileInfo\\041104B0\\") + name;
        if (!VerQueryValueW(block.data(), key.c_str(), &value, &length) || length == 0)
            return {};
        // `value` points into `block`, so the text is copied out before the block goes.
        return static_cast<const wchar_t*>(value);
    }

    HMODULE scr = nullptr;
};

TEST_F(ScrResources, DescriptionIsTheSaversName)
{
    const wchar_t* text = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the resource itself in `text`. That
    // string has no closing null, so the returned length must bound it.
    const int length = LoadStringW(scr, IDS_DESCRIPTION, reinterpret_cast<wchar_t*>(&text), 0);
    ASSERT_GT(length, 0);
    EXPECT_EQ(std::wstring(text, length), Wide(zomka::SaverName()));
}

TEST_F(ScrResources, VersionRecordNamesTheSaverAndItsFile)
{
    EXPECT_EQ(VersionValue(L"FileDescription"), Wide(zomka::SaverName()));
    EXPECT_EQ(VersionValue(L"OriginalFilename"), L"zomka1.scr");
    EXPECT_EQ(VersionValue(L"FileVersion"), Wide(ZOMKA_VERSION));
}

// The program's, and the ghost the settings dialog carries.
TEST_F(ScrResources, HasTheIcons)
{
    for (const int id : { IDI_PROGRAM, IDI_GHOST })
        EXPECT_NE(FindResourceW(scr, MAKEINTRESOURCEW(id), RT_GROUP_ICON), nullptr) << "icon " << id;
}

TEST_F(ScrResources, HasTheSheetAndTheTitlesPictures)
{
    for (const int id : { IDB_MARCHER_SHEET, IDB_TITLE_PICTURE, IDB_TITLE_FRAME0, IDB_TITLE_FRAME1, IDB_TITLE_FRAME2,
             IDB_TITLE_FRAME3, IDB_TITLE_FRAME4 })
        EXPECT_NE(FindResourceW(scr, MAKEINTRESOURCEW(id), RT_BITMAP), nullptr) << "bitmap " << id;
}

// Per-monitor DPI aware, so Windows leaves the scaling to the saver.
TEST_F(ScrResources, ManifestAsksForPerMonitorDpi)
{
    HRSRC found = FindResourceW(scr, MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_NE(found, nullptr);
    const char* text = static_cast<const char*>(LockResource(LoadResource(scr, found)));
    // Resource data has no closing null either; its size comes from SizeofResource.
    const std::string manifest(text, SizeofResource(scr, found));
    EXPECT_NE(manifest.find(">PerMonitorV2<"), std::string::npos) << manifest;
    EXPECT_NE(manifest.find(">true/pm<"), std::string::npos) << manifest;
}

// The help window's text is in the program itself: it is installed alone.
TEST_F(ScrResources, HoldsTheHelpTextFromItsHeading)
{
    HRSRC found = FindResourceW(scr, MAKEINTRESOURCEW(IDR_HELP_TEXT), RT_RCDATA);
    ASSERT_NE(found, nullptr);
    const char* text = static_cast<const char*>(LockResource(LoadResource(scr, found)));
    const std::string help(text, SizeofResource(scr, found));
    // rfind from position 0 can match only at the very start, so the heading must be the first
    // bytes.
    EXPECT_EQ(help.rfind(std::string("【").append(zomka::SaverName()), 0), 0u) << help.substr(0, 80);
    EXPECT_EQ(help.find('<'), std::string::npos);
}

} // namespace
