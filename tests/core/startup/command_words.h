#pragma once
// A saver's command line as a host's shell hands it over: split at spaces.
#include "core/startup/run_options.h"

#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace zomka::test {

// What `read` makes of the command's words.
inline auto ReadCommand(const std::string& command, auto read)
{
    std::istringstream words(command);
    std::vector<std::string> owned;
    for (std::string word; words >> word;)
        owned.push_back(word);
    const std::vector<std::string_view> arguments(owned.begin(), owned.end());
    return read(std::span<const std::string_view>(arguments));
}

inline ParsedOptions ParseCommand(const std::string& command)
{
    return ReadCommand(command, ParseRunOptions);
}

inline std::optional<TextRequest> TextRequestForCommand(const std::string& command)
{
    return ReadCommand(command, TextRequestFor);
}

} // namespace zomka::test
