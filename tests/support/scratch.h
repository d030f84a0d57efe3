#pragma once
// A private folder per test process, emptied on request, holding the home
// folder, the settings folder ($XDG_CONFIG_HOME, %APPDATA% on Windows), the
// runtime folder and the temporary folder.
#include <filesystem>
#include <string>

namespace zomka::test {

// What the test main makes before any test runs, however the program is run
// (by ctest, by hand, under Wine, one case of it): the scratch folder, beside
// the program, with the variables that name the user's folders pointed into
// it, so that no test reads or writes the user's own; and Qt's offscreen
// platform unless QT_QPA_PLATFORM names one. The folder goes at the end.
class TestProcess {
public:
    TestProcess();
    ~TestProcess();
    TestProcess(const TestProcess&) = delete;
    TestProcess& operator=(const TestProcess&) = delete;
};

std::filesystem::path ScratchDir();

// Empties the scratch folder and makes home/, config/, run/ and tmp/ (0700) anew.
void ResetScratch();

// The whole content of a file, or "" when it cannot be read.
std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

} // namespace zomka::test
