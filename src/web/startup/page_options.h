#pragma once
// The page's settings for one visit, from its URL's query: the command line's
// options by the same names and rules (delay, ghost, no-ghost, backdrop,
// scale, no-title), and the page's own: seed and ticks for stills, setup for the dialog.
#include "core/startup/run_options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zomka {

struct PageOptions {
    RunOptions run;
    std::optional<std::uint64_t> seed;   // the random start, as zomka-render --seed takes it
    std::optional<int> ticks;            // the parade stops after this many
    bool setup = false;                  // the settings dialog instead of the saver
    std::vector<std::string> complaints; // one line for each value that cannot be read
};

// `query` is the URL's after its "?": name=value pairs joined by "&", each
// percent-encoded ("+" a space). A name alone is an option with no value,
// as on the command line.
PageOptions ParsePageQuery(std::string_view query);

// The query that holds a choice, for a host that keeps no storage.
std::string ChoiceQuery(int delay, int red, int green, int blue, bool ghostMode);

} // namespace zomka
