#include "port/desktop/restart.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/env.h"
#include "platform/process_relaunch.h"
#include "port/replay/record.h"


namespace tavun {

namespace {

constexpr int kMaxQuickRestarts = 10;
constexpr std::uint64_t kShortSessionFrames = 600;
constexpr long kMaxRelaunches = 10;

std::vector<std::string> g_command;
std::function<void()> g_before_restart;
int g_quick_restarts = 0;
bool g_pending = false;

void before_restart() {
    if (g_before_restart) g_before_restart();
}

}  // namespace

void remember_command_line(int argc, char** argv) {
    g_command.clear();
    for (int i = 0; i < argc; ++i)
        if (argv[i]) g_command.emplace_back(argv[i]);
}

const std::vector<std::string>& restart_command() { return g_command; }

std::string quote_windows_arg(const std::string& argument) {
    if (argument.empty()) return "\"\"";
    if (argument.find_first_of(" \t\"") == std::string::npos) return argument;
    std::string out = "\"";
    size_t backslashes = 0;
    for (char ch : argument) {
        if (ch == '\\') {
            ++backslashes;
            continue;
        }
        if (ch == '"')
            out.append(2 * backslashes + 1, '\\');
        else
            out.append(backslashes, '\\');
        out += ch;
        backslashes = 0;
    }
    out.append(2 * backslashes, '\\');
    out += '"';
    return out;
}

void set_before_restart(std::function<void()> callable) {
    g_before_restart = nullptr;  // the old callable is destroyed before the new one is kept
    g_before_restart = std::move(callable);
}

bool restart_game(std::uint64_t frames) {
    if (orvex::platform::env_get("TAVUN_RESTART_EXEC")) {
        restart_process();
        return false;
    }
    if (frames < kShortSessionFrames)
        ++g_quick_restarts;
    else
        g_quick_restarts = 1;
    if (g_quick_restarts > kMaxQuickRestarts) {
        std::fprintf(stderr,
                     "tavun restart: %d reinicios seguidos con sesiones muy cortas; no se reinicia "
                     "otra vez\n",
                     kMaxQuickRestarts);
        g_quick_restarts = 0;
        return false;
    }
    before_restart();
    g_pending = true;
    throw RestartRequested{};
}

bool restart_process() {
    if (g_command.empty()) return false;
    const auto count_text = orvex::platform::env_get("TAVUN_RESTART_COUNT");
    const long count = count_text ? std::strtol(count_text->c_str(), nullptr, 10) : 0;
    if (count_text && count >= kMaxRelaunches) {
        std::fprintf(stderr, "tavun restart: %ld reinicios seguidos; no se relanza otra vez\n",
                     count);
        return false;
    }
    before_restart();
    tavun_replay_shutdown(5000);
    orvex::platform::env_set("TAVUN_RESTART_COUNT",
                             count_text ? std::to_string(count + 1) : std::string("1"));
    std::fflush(stdout);
    std::fflush(stderr);

    // The arguments travel as a vector: no command line is built, so nothing is quoted.
    std::string program = orvex::platform::running_executable();
    if (program.empty()) program = g_command.front();
    int error = 0;
    if (orvex::platform::spawn_process(program, g_command, error)) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
    std::fprintf(stderr, "tavun restart: CreateProcess fallo (%d); se intenta con _execv\n", error);
    error = orvex::platform::exec_process(g_command.front(), g_command);
    std::fprintf(stderr, "tavun restart: %s\n", std::strerror(error));
    return false;
}

bool take_restart_request() {
    const bool pending = g_pending;
    g_pending = false;
    return pending;
}

}  // namespace tavun
