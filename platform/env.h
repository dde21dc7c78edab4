#pragma once

#include <optional>
#include <string>

namespace orvex::platform {

// The one place that changes the process environment. setenv is not safe while another thread
// reads the environment, so changes are made only on the main thread (the thread that started
// the process) and under one lock that env_get also takes; side threads may still read.

// The variable's value, or nothing when it is unset.
std::optional<std::string> env_get(const char* name);

// Sets the variable (an empty value is kept as set-but-empty). Returns false, changing nothing,
// when called off the main thread or when the system refuses the change.
bool env_set(const char* name, const std::string& value);

// True on the thread that ran the program's static initialisation.
bool on_main_thread();

}  // namespace orvex::platform
