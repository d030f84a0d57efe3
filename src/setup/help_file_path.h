#pragma once
// Where the dialog's help file lives: beside the program.
#include <string>

namespace zomka {

inline constexpr char HelpFileName[] = "zomkass1.hlp";

// `folder` with one separator before the file name, even for the root.
inline std::string HelpFilePath(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder + HelpFileName;
}

} // namespace zomka
