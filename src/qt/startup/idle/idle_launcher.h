#pragma once
// zomka1 --idle MINUTES: stays in the foreground, watches the desktop's idle
// time and starts the saver, as a child, whenever it has been idle that long.
// Also --idle-autostart and --no-idle-autostart.
#include "core/startup/idle/idle_command.h"

#include <span>
#include <string_view>

namespace zomka {

// Runs the command; returns the exit status.
int RunIdleCommand(const IdleCommand& command, std::span<const std::string_view> arguments, int argc, char** argv);

} // namespace zomka
