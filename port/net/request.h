#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// The lobby request, the status texts every lobby step reports through, and player names.
namespace tavun::net {

struct Config {
    bool host = false;
    bool test = false;
    std::string join;
    std::uint16_t port = 7000;
    std::uint32_t delay = 2;
    std::uint32_t window = 6;
    std::uint32_t timeout = 300;
    bool auto_delay = false;
    std::string name;  // cleaned
};

// Reads a request "key=value,key,..." over cfg (which holds the defaults or earlier values).
void parse(const char* text, Config& cfg);

// A-Z, 0-9, space, "-", "." and "|" only, lower case raised, at most 24, no outer spaces.
std::string clean_name(const std::string& name);

// The host name cut to 32 characters, "TAVUN" when there is none. Not cleaned.
std::string computer_name();

// This computer's IPv4 addresses on interfaces that are up, without loopback and link-local
// ones, each once.
std::vector<std::string> local_ipv4_addresses();

// Logs "tavun sala: <formatted>" on standard error and, when screen is not empty, hands screen
// to the status callback.
void say(const std::string& screen, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// printf into a screen text (at most 255 characters).
std::string fmt_ui(const char* format, ...) __attribute__((format(printf, 1, 2)));

void error_ui(const std::string& text);
void set_inet(const std::string& text);

extern std::atomic<bool> g_cancel;

// The session string of the last successful run.
void set_last_session(const std::string& session);

}  // namespace tavun::net
