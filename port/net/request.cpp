#include "port/net/request.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>

#include "platform/env.h"
#include "port/net/lobby.h"

namespace tavun::net {
namespace {

std::mutex g_status_mutex;
std::function<void(const std::string&)> g_status;
std::mutex g_error_mutex;
std::string g_error_en;
std::mutex g_inet_mutex;
std::string g_inet;
std::mutex g_session_mutex;
std::string g_session;

bool allowed_name_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
           c == '.' || c == '|';
}

}  // namespace

std::atomic<bool> g_cancel{false};

void parse(const char* text, Config& cfg) {
    if (!text) return;
    std::string all(text);
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t comma = all.find(',', start);
        if (comma == std::string::npos) comma = all.size();
        std::string token = all.substr(start, comma - start);
        start = comma + 1;
        if (token.empty()) continue;
        std::size_t eq = token.find('=');
        std::string key = token.substr(0, eq);
        std::string value = eq == std::string::npos ? std::string() : token.substr(eq + 1);
        int number = std::atoi(value.c_str());
        if (key == "host") {
            cfg.host = true;
        } else if (key == "test") {
            cfg.test = true;
        } else if (key == "join") {
            cfg.join = value;
        } else if (key == "port") {
            cfg.port = static_cast<std::uint16_t>(number);
        } else if (key == "delay") {
            if (value == "auto") cfg.auto_delay = true;
            else cfg.delay = static_cast<std::uint32_t>(std::clamp(number, 0, 10));
        } else if (key == "window") {
            cfg.window = static_cast<std::uint32_t>(std::clamp(number, 1, 12));
        } else if (key == "timeout") {
            cfg.timeout = static_cast<std::uint32_t>(std::max(number, 5));
        } else if (key == "name") {
            cfg.name = clean_name(value);
        }
    }
}

std::string clean_name(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (allowed_name_char(c)) out += c;
        if (out.size() > 23) break;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    std::size_t lead = out.find_first_not_of(' ');
    return lead == std::string::npos ? std::string() : out.substr(lead);
}

std::string computer_name() {
    char buffer[256] = {};
    if (::gethostname(buffer, sizeof buffer - 1) != 0 || buffer[0] == 0) return "TAVUN";
    return std::string(buffer).substr(0, 32);
}

std::vector<std::string> local_ipv4_addresses() {
    // The interface list rather than a look-up of the host name: on this platform the host
    // name usually resolves to a loopback alias only, and looking it up may query a server.
    std::vector<std::string> out;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return out;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET) continue;
        if (!(it->ifa_flags & IFF_UP)) continue;
        const auto* sin = reinterpret_cast<const sockaddr_in*>(it->ifa_addr);
        char text[INET_ADDRSTRLEN] = {};
        if (!::inet_ntop(AF_INET, &sin->sin_addr, text, sizeof text)) continue;
        std::string address(text);
        if (address.rfind("127.", 0) == 0 || address.rfind("169.254.", 0) == 0) continue;
        if (std::find(out.begin(), out.end(), address) == out.end()) out.push_back(address);
    }
    ::freeifaddrs(list);
    return out;
}

void say(const std::string& screen, const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::fprintf(stderr, "tavun sala: %s\n", buffer);
    std::fflush(stderr);
    if (screen.empty()) return;
    std::lock_guard<std::mutex> lock(g_status_mutex);
    if (g_status) g_status(screen);
}

std::string fmt_ui(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

void error_ui(const std::string& text) {
    std::lock_guard<std::mutex> lock(g_error_mutex);
    g_error_en = text;
}

void set_inet(const std::string& text) {
    std::lock_guard<std::mutex> lock(g_inet_mutex);
    g_inet = text;
}

void set_last_session(const std::string& session) {
    std::lock_guard<std::mutex> lock(g_session_mutex);
    g_session = session;
}

}  // namespace tavun::net

using namespace tavun::net;

bool tavun_net_lobby_wanted() {
    auto text = orvex::platform::env_get("TAVUN_NET");
    if (!text || text->empty()) return false;
    Config cfg;
    parse(text->c_str(), cfg);
    return cfg.host || !cfg.join.empty();
}

void tavun_net_lobby_set_status(std::function<void(const std::string&)> callback) {
    std::lock_guard<std::mutex> lock(g_status_mutex);
    g_status = std::move(callback);
}

bool tavun_net_lobby_cancel() { return g_cancel.exchange(true); }

std::string tavun_net_lobby_error_ui() {
    std::lock_guard<std::mutex> lock(g_error_mutex);
    return g_error_en;
}

std::string tavun_net_lobby_internet() {
    std::lock_guard<std::mutex> lock(g_inet_mutex);
    return g_inet;
}

std::string tavun_net_lobby_session() {
    std::lock_guard<std::mutex> lock(g_session_mutex);
    return g_session;
}

std::string tavun_net_local_ips() {
    std::string out;
    for (const std::string& address : local_ipv4_addresses()) {
        if (!out.empty()) out += ' ';
        out += address;
    }
    return out.empty() ? "SEE IPCONFIG" : out;
}

std::string tavun_net_clean_name(const std::string& name) { return clean_name(name); }

std::string tavun_net_default_name() {
    std::string name = clean_name(computer_name());
    return name.empty() ? "PLAYER" : name;
}
