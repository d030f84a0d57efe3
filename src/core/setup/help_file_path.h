#pragma once
// Where the dialog's help file lives: beside the program.
#include <string>

namespace zomka {

inline constexpr char HelpFileName[] = "zomkass1.hlp";

#ifdef _WIN32
inline constexpr char FolderSeparator = '\\';
#else
inline constexpr char FolderSeparator = '/';
#endif

// `folder` with one separator before the file name, even for the root.
inline std::string HelpFilePath(std::string folder)
{
    if (folder.empty() || folder.back() != FolderSeparator)
        folder += FolderSeparator;
    return folder + HelpFileName;
}

} // namespace zomka
