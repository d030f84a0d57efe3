#pragma once
// Turning the idle launcher's start at login on and off for this user: its
// entry in the XDG autostart folder, autostart/ in $XDG_CONFIG_HOME
// (~/.config/autostart), and nothing anywhere else.
#include "core/startup/idle/idle_command.h"

#include <filesystem>
#include <string>

namespace zomka {

std::filesystem::path AutostartFile();

struct AutostartOutcome {
    int status = 0;
    std::string message; // one sentence
};

// --idle-autostart writes the entry for `program` (replacing any earlier one
// in one step: a reader sees the old entry or the new, never a part);
// --no-idle-autostart removes it.
AutostartOutcome ChangeAutostart(const IdleCommand& command, const RunOptions& options, const std::string& program);

} // namespace zomka
