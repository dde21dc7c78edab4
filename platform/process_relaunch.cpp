#include "platform/process_relaunch.h"

#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

extern char** environ;

namespace orvex::platform {

namespace {

std::vector<char*> argument_vector(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

}  // namespace

std::string running_executable() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    return std::string(path, static_cast<size_t>(n));
}

bool spawn_process(const std::string& program, const std::vector<std::string>& args,
                   int& error_code) {
    std::vector<char*> argv = argument_vector(args);
    pid_t pid = 0;
    // Nothing waits for the new process: it goes on after this one ends, in the same session
    // and process group, so the terminal treats it as the program it started.
    error_code = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    return error_code == 0;
}

int exec_process(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv = argument_vector(args);
    execv(program.c_str(), argv.data());
    return errno;
}

}  // namespace orvex::platform
