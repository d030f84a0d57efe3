#pragma once
// A private folder per test binary (ZOMKA_TEST_SCRATCH), emptied on request,
// holding the settings folder ($XDG_CONFIG_HOME) and the runtime folder.
#include <filesystem>
#include <string>

namespace zomka::test {

std::filesystem::path ScratchDir();

// Empties the scratch folder and makes config/ and run/ (0700) anew.
void ResetScratch();

// The whole content of a file, or "" when it cannot be read.
std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

} // namespace zomka::test
