// Feeds arbitrary bytes to the profile reader and writer as a settings file.
// The reader must never crash, hang or leave the 16-bit range; the writer must
// store what it was given, change no other key and keep every byte of a file
// that had no line for the key. A batch of writes must leave exactly the file
// the same writes made one by one leave. Through a link in a shared sticky
// folder, only a link of ours or of the folder's owner is followed, a refused
// target keeps every byte, and a replaced file keeps its owner, group and mode.
#include "core/runtime/profile.h"
#include "core/startup/settings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int Missing = 100000;   // outside the 16-bit range, so never a read value
constexpr uid_t Stranger = 65534; // another user, who may own links and files when we are root

struct Value {
    std::string_view text;
    int reads;
};

constexpr std::string_view Sections[] = { zomka::SettingsSection, "A", "a", "" };
constexpr std::string_view Keys[] = { "uRed", "URED", "x", "ObakeFlg", "" };
constexpr Value Values[] = { { "5", 5 }, { "-1", -1 }, { "65535", -1 }, { "70000", 4464 }, { "0", 0 } };
constexpr mode_t Modes[] = { 0600, 0644, 0660, 0444 };

fs::path folder;
fs::path file;      // written directly
fs::path batchFile; // written by one batch
fs::path shared;    // sticky and world-writable, like /tmp
fs::path linkPath;  // in the shared folder, naming the target
fs::path target;

void Check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "settings_fuzz: %s\n", what);
        std::abort();
    }
}

void Store(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Load(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Without the key's letters anywhere, the file cannot have a line for it.
bool Mentions(std::string_view text, std::string_view key)
{
    return std::search(text.begin(), text.end(), key.begin(), key.end(), [](char x, char y) {
        return Lower(x) == Lower(y);
    }) != text.end();
}

bool IsSubsequence(std::string_view part, std::string_view whole)
{
    std::size_t at = 0;
    for (const char c : whole)
        if (at < part.size() && part[at] == c)
            ++at;
    return at == part.size();
}

bool NoTemporaryFiles(const fs::path& in)
{
    return std::none_of(fs::directory_iterator(in), fs::directory_iterator(),
        [](const fs::directory_entry& entry) { return entry.path().filename().string().starts_with('.'); });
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

struct Write {
    std::string_view section, key;
    const Value* value;
};

Write Picked(std::uint8_t pick)
{
    return { Sections[pick % std::size(Sections)], Keys[(pick / 4) % 4], // never the empty key
        &Values[(pick / 16) % std::size(Values)] };
}

struct Owner {
    uid_t uid;
    gid_t gid;
    mode_t mode;
};

Owner OwnerOf(const fs::path& path)
{
    struct stat info { };
    Check(::stat(path.c_str(), &info) == 0, "a file went missing");
    return { info.st_uid, info.st_gid, info.st_mode & 07777 };
}

// The batch and the same writes one by one, from the same file.
void CheckBatch(const std::string& original, const std::vector<Write>& writes)
{
    std::vector<zomka::ProfileString> batch;
    Store(file, original);
    for (const Write& w : writes) {
        batch.push_back({ std::string(w.section), std::string(w.key), std::string(w.value->text) });
        Check(zomka::WritePrivateProfileString(w.section, w.key, w.value->text, file), "a single write failed");
    }
    Store(batchFile, original);
    Check(zomka::WritePrivateProfileStrings(batch, batchFile) == zomka::ProfileWriteResult::Done, "the batch failed");
    Check(Load(batchFile) == Load(file), "the batch differs from the writes one by one");
}

// The set-up byte: who owns the link and the shared folder, the target's mode
// and owner. Other owners than ourselves need root.
void CheckLink(const std::string& original, std::uint8_t setup, const Write& w, const std::string& written)
{
    const bool root = ::geteuid() == 0;
    const uid_t us = ::geteuid();
    const uid_t folderOwner = root && (setup & 1) ? Stranger : us;
    const uid_t linkOwner = !root ? us : (setup & 6) == 0 ? us : (setup & 6) == 2 ? folderOwner : Stranger + 1;
    const mode_t mode = Modes[(setup >> 3) % std::size(Modes)];
    const uid_t targetOwner = root && (setup & 0x20) ? Stranger : us;

    Check(::chown(shared.c_str(), folderOwner, static_cast<gid_t>(-1)) == 0, "no chown of the shared folder");
    Check(::lchown(linkPath.c_str(), linkOwner, static_cast<gid_t>(-1)) == 0, "no chown of the link");
    Store(target, original);
    Check(::chown(target.c_str(), targetOwner, targetOwner) == 0 && ::chmod(target.c_str(), mode) == 0,
        "no chown of the target");
    const Owner before = OwnerOf(target);

    const bool followed = linkOwner == us || linkOwner == folderOwner;
    const bool writable = (mode & 0222) != 0;
    const bool saved = zomka::WritePrivateProfileString(w.section, w.key, w.value->text, linkPath);
    Check(saved == (followed && writable), "a link was followed against the rule, or a good one refused");
    Check(Load(target) == (saved ? written : original), "the target holds the wrong bytes");
    const Owner after = OwnerOf(target);
    Check(after.uid == before.uid && after.gid == before.gid && after.mode == before.mode,
        "the target's owner, group or mode changed");
    Check(fs::is_symlink(linkPath), "the link was replaced");
    Check(NoTemporaryFiles(shared) && NoTemporaryFiles(folder), "a temporary file was left");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A memory-backed folder when there is one: every run rewrites the files.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string name = (base / "settings_fuzz.XXXXXX").string();
    Check(::mkdtemp(name.data()) != nullptr, "no scratch folder");
    folder = name;
    file = folder / "ZOMKA.INI";
    batchFile = folder / "BATCH.INI";
    target = folder / "target.ini";
    shared = folder / "shared";
    linkPath = shared / "ZOMKA.INI";
    // Others must reach the shared folder, as they would /tmp.
    Check(::chmod(folder.c_str(), 0755) == 0 && ::mkdir(shared.c_str(), 01777) == 0
            && ::chmod(shared.c_str(), 01777) == 0,
        "no shared folder");
    fs::create_symlink(target, linkPath);
    std::atexit([] { fs::remove_all(folder); });
    return 0;
}

// Input: a byte picking the single write, a set-up byte for the link, four
// more picks for the batch, then the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t Header = 6;
    if (size < Header)
        return 0;
    const std::uint8_t setup = data[1];
    const std::string original(reinterpret_cast<const char*>(data) + Header, size - Header);
    const Write w = Picked(data[0]);

    Store(file, original);
    const std::vector<Probe> before = ReadAll();
    Check(zomka::WritePrivateProfileString(w.section, w.key, w.value->text, file), "the write failed");
    const std::string written = Load(file);
    Check(zomka::GetPrivateProfileInt(w.section, w.key, Missing, file) == w.value->reads, "the key does not read back");
    if (!Mentions(original, w.key))
        Check(IsSubsequence(original, written), "bytes of the old file were lost");
    for (const Probe& probe : before)
        if (!(SameName(probe.section, w.section) && SameName(probe.key, w.key)))
            Check(zomka::GetPrivateProfileInt(probe.section, probe.key, Missing, file) == probe.value,
                "another key changed");

    Check(zomka::WritePrivateProfileString(w.section, w.key, w.value->text, file), "the second write failed");
    Check(Load(file) == written, "writing the same value again changed the file");

    std::vector<Write> writes { w };
    for (std::size_t i = 2; i < 2 + (setup >> 6) + 1; ++i)
        writes.push_back(Picked(data[i]));
    CheckBatch(original, writes);

    CheckLink(original, setup, w, written);
    Check(NoTemporaryFiles(folder), "a temporary file was left");
    return 0;
}
