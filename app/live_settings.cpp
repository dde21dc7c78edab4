// The settings text writer: one key=value line per setting, saved in one step.

#include <cstdio>
#include <filesystem>

#include "app/live.h"
#include "app/player_settings.h"
#include "platform/replace_file.h"

namespace {

// Free text never carries what would end or split a line of the text.
std::string clean_value(const std::string& value, bool address) {
    std::string out;
    for (char c : value) {
        if (c == '\n' || c == '\r' || c == '=' || c == ',') continue;
        if (address && c == '|') continue;
        out += c;
    }
    return out;
}

}  // namespace

std::string settings_text(const orvex::render::SystemSettings& s, const std::string& net_server) {
    std::string t;
    auto line = [&](const char* key, const std::string& value) {
        t += key;
        t += '=';
        t += value;
        t += '\n';
    };
    auto on = [](bool b) { return std::string(b ? "on" : "off"); };
    auto num = [](unsigned v) { return std::to_string(v); };
    line("scale", num(s.scale));
    line("filter", s.filter_sharp_plus ? "sharp+" : s.filter_smooth ? "smooth" : "sharp");
    line("textures", s.point_textures ? "point" : "bilinear");
    line("present", s.present == 1 ? "immediate" : s.present == 2 ? "mailbox" : "vsync");
    line("fps", on(s.fps));
    line("low_latency", on(s.low_latency));
    line("run_ahead", num(s.run_ahead ? 1 : 0));
    if (s.overlay_set) line("overlay", on(s.overlay));
    line("gpu", s.gpu == 1 ? "integrated" : s.gpu == 2 ? "dedicated" : "auto");
    line("volume", num(s.volume));
    line("cheat_p1_health", on(s.p1_health));
    line("cheat_p2_health", on(s.p2_health));
    line("cheat_p1_super", on(s.p1_super));
    line("cheat_p2_super", on(s.p2_super));
    line("cheat_p1_tag", on(s.p1_tag));
    line("cheat_p2_tag", on(s.p2_tag));
    line("cheat_p2_ko", on(s.p2_ko));
    line("cheat_judge", num(s.judge));
    line("cheat_round_time", num(s.round_time));
    line("cheat_p1_ko", on(s.p1_ko));
    line("unlock_bosses", on(s.unlock_bosses));
    line("cheat_stage", num(s.stage));
    line("cheat_vs_limit", num(s.vs_limit));
    line("same_chars", on(s.same_chars));
    line("cheat_time_stop", on(s.time_stop));
    line("cheat_ldm_any", on(s.ldm_any));
    line("cheat_cpu_stop", on(s.cpu_stop));
    line("net_mode", s.net_join ? "join" : "host");
    const std::string address = clean_value(s.net_address, true);
    if (!address.empty()) line("net_address", address);
    line("net_delay", s.net_delay == 7 ? "auto" : num(s.net_delay));
    if (s.recent_count > 0) {
        std::string recent;
        for (int i = 0; i < s.recent_count && i < orvex::render::SystemSettings::kRecentPeers;
             ++i) {
            if (i) recent += ',';
            recent += clean_value(s.recent_addresses[i], true);
            const std::string name = clean_value(s.recent_names[i], false);
            if (!name.empty()) recent += "|" + name;
        }
        line("net_recent", recent);
    }
    const std::string name = clean_value(s.net_name, false);
    if (!name.empty()) line("net_name", name);
    line("net_names", on(s.net_names));
    line("net_score", on(s.net_score));
    line("net_full_stats", on(s.net_full_stats));
    line("combo_damage", on(s.combo_damage));
    line("save_replays", on(s.save_replays));
    line("net_window", num(s.net_window));
    const std::string server = clean_value(net_server, false);
    if (!server.empty()) line("net_server", server);
    return t;
}

void Live::save_settings_if_dirty() {
    if (!settings_dirty) return;
    settings_dirty = false;
    if (settings_path.empty()) return;
    const std::string text = settings_text(settings, g_net_server);
    bool ok = false;
    if (std::filesystem::path(settings_path).extension() == ".toml")
        ok = tavun::desktop::store_profile(settings_path, tavun::desktop::ProfilePart::settings,
                                           text);
    else
        ok = orvex::platform::replace_file_contents(settings_path, settings_path + ".tmp", text);
    if (ok) std::printf("settings saved to %s\n", settings_path.c_str());
    else std::fprintf(stderr, "cannot write the settings to %s\n", settings_path.c_str());
}
