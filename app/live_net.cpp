// Netplay from the window: status for the menu, LAN discovery, match codes, starting and
// finishing a lobby, leaving netplay.

#include <algorithm>
#include <cstdio>

#include "app/live.h"
#include "app/live_net.h"
#include "app/player_settings.h"
#include "platform/env.h"
#include "port/net/lobby.h"
#include "port/desktop/restart.h"
#include "port/net/netplay.h"

bool g_allow_loopback_match_server = false;
bool (*g_net_status_source)(TavunNetStatus& status) = tavun_net_status;

namespace {

constexpr std::uint16_t kGamePort = 7000;

// Upper case, bytes above 0x7f as spaces, at most 160 characters.
std::string screen_safe(const std::string& text) {
    std::string out;
    for (char c : text.substr(0, 160)) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x80) out += ' ';
        else if (c >= 'a' && c <= 'z') out += char(c - 'a' + 'A');
        else out += c;
    }
    return out;
}

std::string connection_kind(const char* peer) {
    unsigned a = 0, b = 0;
    if (std::sscanf(peer, "%u.%u.", &a, &b) == 2 &&
        (a == 10 || a == 127 || (a == 192 && b == 168) || (a == 172 && b >= 16 && b <= 31)))
        return peer;
    return "INTERNET";
}

std::string player_name(const orvex::render::SystemSettings& s) {
    const std::string cleaned = tavun_net_clean_name(s.net_name);
    return cleaned.empty() ? tavun_net_default_name() : cleaned;
}

}  // namespace

std::string match_code_of(const std::string& typed) {
    std::string code;
    bool letter = false;
    for (char c : typed) {
        if (c == ' ' || c == '-') continue;
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') letter = true;
        else if (c < '0' || c > '9') return {};
        code += c;
    }
    return code.size() == 6 && letter ? code : std::string();
}

bool join_address_valid(const std::string& address) {
    if (address.empty() || address.size() > 64) return false;
    if (address.front() == '-' || address.front() == '.') return false;
    for (char c : address) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                        (c >= 'a' && c <= 'z') || c == '.' || c == ':' || c == '-' ||
                        c == '[' || c == ']';
        if (!ok) return false;
    }
    // A port, when one follows the last colon of a name or IPv4 address, is 1-65535.
    const size_t colon = address.rfind(':');
    if (colon != std::string::npos && address.find(':') == colon) {
        const std::string port = address.substr(colon + 1);
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        const unsigned long value = std::stoul(port);
        if (value == 0 || value > 65535 || colon == 0) return false;
    }
    return true;
}

bool match_server_allowed(const std::string& server) {
    if (server.rfind("https://", 0) == 0) return server.size() > 8;
    if (!g_allow_loopback_match_server) return false;
    for (const char* loop : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        const std::string prefix = loop;
        if (server.rfind(prefix, 0) == 0 &&
            (server.size() == prefix.size() || server[prefix.size()] == ':' ||
             server[prefix.size()] == '/'))
            return true;
    }
    return false;
}

std::string net_request_for(const orvex::render::SystemSettings& s, std::string& error) {
    std::string request;
    if (!s.net_join) {
        request = "host,port=7000,delay=" +
                  (s.net_delay == 7 ? std::string("auto") : std::to_string(s.net_delay)) +
                  ",window=" + std::to_string(s.net_window);
    } else if (const std::string code = match_code_of(s.net_address); !code.empty()) {
        request = "join=code:" + code + ",port=7000,delay=2";
    } else {
        if (!join_address_valid(s.net_address)) {
            error = "NOT AN ADDRESS OR A MATCH CODE";
            return {};
        }
        std::string address = s.net_address;
        if (address.find(':') == std::string::npos) address += ":7000";
        request = "join=" + address + ",port=7000,delay=2";
    }
    return request + ",name=" + player_name(s);
}

std::string Live::net_gone_text(std::int32_t reason, const char* name) {
    const std::string who = name && *name ? name : "OPPONENT";
    if (reason == 3) return who + " CLOSED THE GAME";
    if (reason == 2) return who + " LEFT THE MATCH";
    return "CONNECTION LOST";
}

std::string Live::local_ips() {
    static const std::string ips = tavun_net_local_ips();
    return ips;
}

void Live::net_tick() {
    orvex::render::NetMenuStatus status;
    TavunNetStatus session;
    if (net_status_now(session)) {
        status.state = 2;
        status.local_delay = std::int32_t(session.local_delay);
        const std::uint32_t p = session.local_player == 2 ? 2 : 1;
        const std::string me = session.local_name[0] ? session.local_name : "YOU";
        const std::string rival = session.rival_name[0] ? session.rival_name : "RIVAL";
        status.line1 = "P" + std::to_string(p) + " " + me + "  VS  P" + std::to_string(3 - p) +
                       " " + rival + " (" + connection_kind(session.peer) + ")";
        status.line2 = "PING " + std::to_string(session.ping_ms) + " MS  DELAY YOU " +
                       std::to_string(session.local_delay) + " / RIVAL " +
                       std::to_string(session.rival_delay) + "  ROLLBACK " +
                       std::to_string(session.window);
        if (session.desync) status.line3 = "DESYNC DETECTED";
        else if (session.peer_gone)
            status.line3 = net_gone_text(session.gone_reason, session.rival_name);
        else if (session.reconnecting)
            status.line3 = "CONNECTION UNSTABLE, RECONNECTING " +
                           std::to_string(session.reconnect_seconds);
        else status.line3 = "CHEATS OFF ONLINE, BOARD TEST/SERVICE OFF";
    } else if (net_state.load() == 1) {
        status.state = 1;
        {
            std::lock_guard lock(net_mutex);
            status.line1 = screen_safe(net_status_text);
        }
        status.line2 = tavun_net_lobby_internet();
        const std::string prefix = "INTERNET CODE: ";
        if (status.line2.rfind(prefix, 0) == 0) {
            const std::string code = status.line2.substr(prefix.size());
            if (code != last_code) {
                window.set_clipboard(code);
                last_code = code;
                std::puts("codigo de partida copiado al portapapeles");
            }
            status.line2 += "  (COPIED)";
        }
    } else if (net_state.load() == 3) {
        std::lock_guard lock(net_mutex);
        status.line1 = "COULD NOT CONNECT:";
        status.line2 = screen_safe(net_error_text);
    } else if (net_state.load() == 0 && system_menu.opened) {
        if (!system_menu.settings.net_join) status.line1 = "YOUR IP: " + local_ips();
    }
    discover_tick(status);
    system_menu.set_net_status(status);
    update_steps();

    if (net_state.load() != 2) return;
    net_state.store(0);
    if (lobby_thread.joinable()) lobby_thread.join();
    // The lobby ran on its own thread, which may not touch the environment: the session string
    // goes into TAVUN_NET here.
    const std::string session_string = tavun_net_lobby_session();
    if (!session_string.empty()) orvex::platform::env_set("TAVUN_NET", session_string);
    if (settings.net_join && !settings.net_address.empty() &&
        match_code_of(settings.net_address).empty())
        remember_recent(settings, settings.net_address, them_name(session_string));
    settings_dirty = true;
    save_settings_if_dirty();
    orvex::platform::env_set("TAVUN_NET_SESSION", "saves_red");
    orvex::platform::env_set("TAVUN_SAVE_DIR", "saves_red");
    orvex::platform::env_set("TAVUN_RESTART_COUNT", "0");
    std::fputs("tavun red: sala lista, relanzando en modo red\n", stderr);
    tavun::restart_process();
    std::lock_guard lock(net_mutex);
    net_error_text = "could not restart the game";
    net_state.store(3);
}

std::string them_name(const std::string& session_string) {
    const std::string all = "," + session_string;
    const size_t at = all.find(",them=");
    if (at == std::string::npos) return {};
    const size_t from = at + 6;
    const size_t end = all.find(',', from);
    return tavun_net_clean_name(all.substr(from, end == std::string::npos ? end : end - from));
}

void remember_recent(orvex::render::SystemSettings& s, const std::string& address,
                     std::string name) {
    using S = orvex::render::SystemSettings;
    std::vector<std::string> addresses(s.recent_addresses.begin(),
                                       s.recent_addresses.begin() +
                                           std::clamp(s.recent_count, 0, S::kRecentPeers));
    std::vector<std::string> names(s.recent_names.begin(),
                                   s.recent_names.begin() + addresses.size());
    for (size_t i = addresses.size(); i-- > 0;) {
        if (addresses[i] != address) continue;
        if (name.empty()) name = names[i];
        addresses.erase(addresses.begin() + i);
        names.erase(names.begin() + i);
    }
    addresses.insert(addresses.begin(), address.substr(0, 21));
    names.insert(names.begin(), tavun_net_clean_name(name));
    s.recent_count = int(std::min<size_t>(addresses.size(), S::kRecentPeers));
    s.recent_addresses = {};
    s.recent_names = {};
    for (int i = 0; i < s.recent_count; ++i) {
        s.recent_addresses[i] = addresses[i];
        s.recent_names[i] = names[i];
    }
}

void Live::discover_tick(orvex::render::NetMenuStatus& status) {
    const bool active = system_menu.opened && system_menu.page == 3 &&
                        system_menu.net.state == 0 && system_menu.settings.net_join &&
                        net_state.load() != 1 && net_state.load() != 2;
    if (!active) {
        std::lock_guard lock(net_mutex);
        find_sweeps = 0;
        found_hosts.clear();
        return;
    }
    const Clock now = live_now_ns();
    if (!finding.load() && now >= next_find) {
        if (find_thread.joinable()) find_thread.join();
        finding.store(true);
        find_thread = std::thread([this] {
            const std::vector<TavunNetHost> hosts = tavun_net_discover(kGamePort, 700);
            std::vector<orvex::render::NetFoundHost> found;
            for (size_t i = 0; i < hosts.size() && i < 4; ++i)
                found.push_back({hosts[i].name, hosts[i].address, hosts[i].compatible});
            {
                std::lock_guard lock(net_mutex);
                found_hosts = std::move(found);
                ++find_sweeps;
            }
            finding.store(false);
        });
        next_find = now + 1'500'000'000;
    }
    std::lock_guard lock(net_mutex);
    status.hosts = found_hosts;
    if (net_state.load() != 3) {
        status.line1 = !found_hosts.empty() ? "GAMES ON YOUR NETWORK: CHOOSE ONE AND PRESS ENTER"
                       : find_sweeps == 0   ? "SEARCHING YOUR NETWORK..."
                                            : "NO GAMES FOUND ON YOUR NETWORK, TYPE THE HOST IP";
        status.line2 = "CTRL+V PASTES AN IP";
    }
}

void Live::net_start() {
    if (net_state.load() == 1) return;
    if (lobby_thread.joinable()) lobby_thread.join();
    settings = system_menu.settings;
    settings_dirty = true;
    save_settings_if_dirty();
    std::string error;
    const std::string request = net_request_for(settings, error);
    if (request.empty()) {
        std::lock_guard lock(net_mutex);
        net_error_text = error;
        net_state.store(3);
        return;
    }
    orvex::platform::env_set("TAVUN_NET", request);
    if (!g_net_server.empty()) {
        if (match_server_allowed(g_net_server)) {
            orvex::platform::env_set("TAVUN_MATCH_SERVER", g_net_server);
        } else {
            std::fprintf(stderr, "tavun sala: servidor de partidas ignorado (solo https): %s\n",
                         g_net_server.c_str());
        }
    }
    {
        std::lock_guard lock(net_mutex);
        net_status_text = settings.net_join ? "CONNECTING" : "WAITING FOR PLAYER 2";
        net_error_text.clear();
    }
    tavun_net_lobby_set_status([this](const std::string& text) {
        std::lock_guard lock(net_mutex);
        net_status_text = text;
    });
    net_state.store(1);
    lobby_thread = std::thread([this] {
        std::string lobby_error;
        if (tavun_net_lobby("saves", "saves_red", lobby_error)) {
            net_state.store(2);
            return;
        }
        std::fprintf(stderr, "tavun sala: ERROR %s\n", lobby_error.c_str());
        {
            const std::string ui = tavun_net_lobby_error_ui();
            std::lock_guard lock(net_mutex);
            net_error_text = ui.empty() ? lobby_error : ui;
        }
        net_state.store(3);
    });
}

void Live::net_leave() {
    settings = system_menu.settings;
    settings_dirty = true;
    save_settings_if_dirty();
    tavun_net_goodbye(1);
    tavun_net_finish();
    orvex::platform::env_set("TAVUN_NET", "");
    orvex::platform::env_set("TAVUN_NET_SESSION", "");
    orvex::platform::env_set("TAVUN_SAVE_DIR", "saves");
    orvex::platform::env_set("TAVUN_RESTART_COUNT", "0");
    if (!tavun::restart_process()) std::fputs("tavun red: no se pudo relanzar sin red\n", stderr);
}
