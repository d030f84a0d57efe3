#include "scratch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace zomka::test {
namespace {

fs::path Scratch;

struct Variable {
    const char* name;
    const char* folder; // in the scratch folder
};

const Variable Variables[] = {
    { "HOME", "home" },
    { "XDG_CONFIG_HOME", "config" },
    { "XDG_RUNTIME_DIR", "run" },
    { "TMPDIR", "tmp" },
#ifdef _WIN32
    { "APPDATA", "config" },
    { "TEMP", "tmp" },
    { "TMP", "tmp" },
#endif
};

#ifndef _WIN32
// Set, these name the user's own folders and bus; unset, they follow HOME and
// the runtime folder into the scratch folder.
const char* const Unset[] = { "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "DBUS_SESSION_BUS_ADDRESS" };
#endif

int ProcessId()
{
#ifdef _WIN32
    return ::_getpid();
#else
    return ::getpid();
#endif
}

fs::path Program()
{
#ifdef _WIN32
    wchar_t path[MAX_PATH];
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
#else
    return fs::read_symlink("/proc/self/exe");
#endif
}

// Beside the program, in the build tree, named after it and this process:
// the cases of one program run side by side, each a process of its own.
fs::path MakeScratch()
{
    const fs::path program = Program();
    const std::string name = program.stem().string() + ".scratch-" + std::to_string(ProcessId());
    fs::path folder = program.parent_path() / name;
    for (int n = 1; !fs::create_directory(folder); ++n)
        folder = program.parent_path() / (name + "-" + std::to_string(n)); // a killed run's leftover
    return folder;
}

void MakeFolders()
{
    for (const Variable& variable : Variables) {
        fs::create_directories(Scratch / variable.folder);
        fs::permissions(Scratch / variable.folder, fs::perms::owner_all, fs::perm_options::replace);
    }
}

void Point(const char* name, const fs::path& folder)
{
#ifdef _WIN32
    ::_wputenv_s(std::wstring(name, name + std::strlen(name)).c_str(), folder.c_str());
#else
    ::setenv(name, folder.c_str(), 1);
#endif
}

} // namespace

TestProcess::TestProcess()
{
    Scratch = MakeScratch();
    MakeFolders();
    for (const Variable& variable : Variables)
        Point(variable.name, Scratch / variable.folder);
#ifndef _WIN32
    for (const char* name : Unset)
        ::unsetenv(name);
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || !*platform) // one 640x480 screen at 96 DPI, 15 twips per pixel
        ::setenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZOMKA_TEST_SCREEN, 1);
#endif
}

TestProcess::~TestProcess()
{
    std::error_code error;
    fs::remove_all(Scratch, error);
    if (error)
        std::fprintf(stderr, "%s stays: %s\n", Scratch.string().c_str(), error.message().c_str());
}

fs::path ScratchDir()
{
    return Scratch;
}

void ResetScratch()
{
    fs::create_directories(Scratch);
    for (const auto& entry : fs::directory_iterator(Scratch))
        fs::remove_all(entry.path());
    MakeFolders();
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
