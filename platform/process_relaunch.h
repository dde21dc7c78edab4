#pragma once

#include <string>
#include <vector>

namespace orvex::platform {

// The file of the running executable (/proc/self/exe resolved); empty when it cannot be read.
std::string running_executable();

// Starts `program` as a new process with `args` as its argument vector (args[0] first), the
// current environment and directory, no shell involved. True when the process was started;
// otherwise false with the system's error number in `error_code`.
bool spawn_process(const std::string& program, const std::vector<std::string>& args,
                   int& error_code);

// Replaces the running process image with `program` and `args`; returns only on failure, with
// the system's error number.
int exec_process(const std::string& program, const std::vector<std::string>& args);

}  // namespace orvex::platform
