#pragma once
// A fresh, empty settings folder per test, and the ZOMKA.INI in it.
#include "core/runtime/profile.h"
#include "os/profile_file.h"
#include "scratch.h"
#include "core/startup/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace zomka::test {

class ProfileFolder : public testing::Test {
protected:
    void SetUp() override { ResetScratch(); }

    static std::filesystem::path Folder() { return ScratchDir() / "config"; }
    static std::filesystem::path File() { return Folder() / SettingsFileName; }

    // Every name in the settings folder, to see that no temporary file stays.
    static std::vector<std::string> FolderNames()
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Dates a file back to the age at which a save takes it for a killed
    // save's leftover (if it is one).
    static void MakeOld(const std::filesystem::path& file)
    {
        using namespace std::chrono_literals;
        std::filesystem::last_write_time(
            file, std::filesystem::file_time_type::clock::now() - StaleTemporaryAge - 1min);
    }
};

// "[" + the real section name + "]", the header every test file uses.
inline std::string OurHeader()
{
    return "[" + std::string(SettingsSection) + "]";
}

} // namespace zomka::test
