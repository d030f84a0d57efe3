#include "scratch.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#ifdef _WIN32
#include <process.h>
#endif

namespace fs = std::filesystem;

namespace zomka::test {

// Under Wine the tests of one program run side by side, each a process of its
// own, in one prefix: each gets a folder of its own.
fs::path ScratchDir()
{
    if (const char* dir = std::getenv("ZOMKA_TEST_SCRATCH"))
        return dir;
#ifdef _WIN32
    return fs::temp_directory_path() / ("zomka1-test-" + std::to_string(::_getpid()));
#else
    return fs::temp_directory_path() / "zomka1-test";
#endif
}

void ResetScratch()
{
    const fs::path root = ScratchDir();
    fs::remove_all(root);
    for (const char* sub : { "config", "run" }) {
        fs::create_directories(root / sub);
        fs::permissions(root / sub, fs::perms::owner_all, fs::perm_options::replace);
    }
#ifdef _WIN32
    // Windows keeps the settings under %APPDATA%; here, under the scratch folder.
    ::_wputenv_s(L"APPDATA", (root / "config").c_str());
#endif
}

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace zomka::test
