#pragma once
// A saver's command line as a host's shell hands it over: split at spaces.
#include "startup/run_options.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace zomka::test {

inline ParsedOptions ParseCommand(const std::string& command)
{
    std::istringstream words(command);
    std::vector<std::string> owned;
    for (std::string word; words >> word;)
        owned.push_back(word);
    const std::vector<std::string_view> arguments(owned.begin(), owned.end());
    return ParseRunOptions(arguments);
}

} // namespace zomka::test
