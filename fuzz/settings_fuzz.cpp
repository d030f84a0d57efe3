// Feeds arbitrary bytes to the profile reader and writer as a settings file.
// The reader must never crash, hang or leave the 16-bit range; the writer must
// store what it was given, change no other key and keep every byte of a file
// that had no line for the key.
#include "platform/profile.h"
#include "startup/settings.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int Missing = 100000; // outside the 16-bit range, so never a read value

struct Value {
    std::string_view text;
    int reads;
};

constexpr std::string_view Sections[] = { zomka::SettingsSection, "A", "a", "" };
constexpr std::string_view Keys[] = { "uRed", "URED", "x", "ObakeFlg", "" };
constexpr Value Values[] = { { "5", 5 }, { "-1", -1 }, { "65535", -1 }, { "70000", 4464 }, { "0", 0 } };

fs::path folder;
fs::path file;

void Check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "settings_fuzz: %s\n", what);
        std::abort();
    }
}

void Store(const std::string& bytes) { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }

std::string Load()
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Without the key's letters anywhere, the file cannot have a line for it.
bool Mentions(std::string_view text, std::string_view key)
{
    return std::search(text.begin(), text.end(), key.begin(), key.end(),
               [](char x, char y) { return Lower(x) == Lower(y); })
        != text.end();
}

bool IsSubsequence(std::string_view part, std::string_view whole)
{
    std::size_t at = 0;
    for (const char c : whole)
        if (at < part.size() && part[at] == c)
            ++at;
    return at == part.size();
}

struct Probe {
    std::string_view section, key;
    int value;
};

std::vector<Probe> ReadAll()
{
    std::vector<Probe> probes;
    for (const std::string_view section : Sections)
        for (const std::string_view key : Keys) {
            const int value = zomka::GetPrivateProfileInt(section, key, Missing, file);
            Check(value == Missing || (value >= INT16_MIN && value <= INT16_MAX), "a read left the 16-bit range");
            probes.push_back({ section, key, value });
        }
    return probes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A memory-backed folder when there is one: every run rewrites the file.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string name = (base / "settings_fuzz.XXXXXX").string();
    Check(::mkdtemp(name.data()) != nullptr, "no scratch folder");
    folder = name;
    file = folder / "ZOMKA.INI";
    std::atexit([] { fs::remove_all(folder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks what to write, the rest is the file.
    if (size == 0)
        return 0;
    const std::uint8_t pick = data[0];
    const std::string original(reinterpret_cast<const char*>(data) + 1, size - 1);
    Store(original);
    const std::vector<Probe> before = ReadAll();

    const std::string_view section = Sections[pick % std::size(Sections)];
    const std::string_view key = Keys[(pick / 4) % 4]; // never the empty key
    const Value& value = Values[(pick / 16) % std::size(Values)];

    Check(zomka::WritePrivateProfileString(section, key, value.text, file), "the write failed");
    const std::string written = Load();
    Check(zomka::GetPrivateProfileInt(section, key, Missing, file) == value.reads, "the key does not read back");
    if (!Mentions(original, key))
        Check(IsSubsequence(original, written), "bytes of the old file were lost");
    for (const Probe& probe : before)
        if (!(SameName(probe.section, section) && SameName(probe.key, key)))
            Check(zomka::GetPrivateProfileInt(probe.section, probe.key, Missing, file) == probe.value,
                "another key changed");

    Check(zomka::WritePrivateProfileString(section, key, value.text, file), "the second write failed");
    Check(Load() == written, "writing the same value again changed the file");
    Check(std::distance(fs::directory_iterator(folder), fs::directory_iterator()) == 1, "a temporary file was left");
    return 0;
}
