#include "scratch.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace zomka::test {

fs::path ScratchDir()
{
    const char* dir = std::getenv("ZOMKA_TEST_SCRATCH");
    return dir ? fs::path(dir) : fs::temp_directory_path() / "zomka1-test";
}

void ResetScratch()
{
    const fs::path root = ScratchDir();
    fs::remove_all(root);
    for (const char* sub : { "config", "run" }) {
        fs::create_directories(root / sub);
        fs::permissions(root / sub, fs::perms::owner_all, fs::perm_options::replace);
    }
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
