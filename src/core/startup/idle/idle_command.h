#pragma once
// The idle launcher's command lines: --idle MINUTES runs it, --idle-autostart
// MINUTES and --no-idle-autostart turn its start at login on and off.
#include "core/startup/run_options.h"

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zomka {

enum class IdleAction { Launch, AutostartOn, AutostartOff };

struct IdleCommand {
    IdleAction action = IdleAction::Launch;
    std::string minutes; // as given (Launch, AutostartOn)
    std::chrono::milliseconds idleTime { 0 };
    std::string complaint; // the one sentence when MINUTES cannot be read

    bool operator==(const IdleCommand&) const = default;
};

// The first of the three options anywhere among the arguments, with one dash
// or two and MINUTES after a space or "="; none on any other command line.
std::optional<IdleCommand> IdleCommandFor(std::span<const std::string_view> arguments);

// The saver's command line for these options of the launcher's: each written
// as the saver reads it back.
std::vector<std::string> SaverArguments(const RunOptions& options);

} // namespace zomka
