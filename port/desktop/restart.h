#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tavun {

// Thrown to end the current run for an in-process restart; the run catches it.
struct RestartRequested {};

// Remembers argv[0..argc-1] (null entries skipped) for later relaunches.
void remember_command_line(int argc, char** argv);
const std::vector<std::string>& restart_command();

// One argument quoted the way a Windows command-line parser undoes.
std::string quote_windows_arg(const std::string& argument);

// Registers the callable run before every restart or relaunch (empty unregisters).
void set_before_restart(std::function<void()> callable);

// Requests an in-process restart after a run of `frames` frames: throws RestartRequested when
// accepted; returns false when refused (too many short runs in a row) or a relaunch failed.
bool restart_game(std::uint64_t frames);

// Starts the executable again with the remembered arguments and ends this process with status
// 0; returns false when there is nothing to relaunch, ten relaunches were made in a row already,
// or the new process could not be started.
bool restart_process();

// Whether an in-process restart was requested since the last call; clears the request.
bool take_restart_request();

}  // namespace tavun
