#include "app/player_settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/neighbour_services.h"
#include "port/desktop/profile.h"

std::string g_net_server;

namespace {

using orvex::render::SystemSettings;

unsigned number(const std::string& value) {
    return static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
}
unsigned at_most(const std::string& value, unsigned limit) {
    const unsigned long n = std::strtoul(value.c_str(), nullptr, 10);
    return n > limit ? limit : static_cast<unsigned>(n);
}
std::string unquoted(const std::string& value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}
void trim_right(std::string& s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
}

void read_recent(const std::string& value, SystemSettings& s) {
    s.recent_addresses = {};
    s.recent_names = {};
    s.recent_count = 0;
    std::stringstream list(unquoted(value));
    std::string entry;
    while (s.recent_count < SystemSettings::kRecentPeers && std::getline(list, entry, ',')) {
        const size_t bar = entry.find('|');
        std::string address = entry.substr(0, bar).substr(0, 21);
        if (address.empty()) continue;
        const std::string name = bar == std::string::npos ? "" : entry.substr(bar + 1);
        s.recent_addresses[s.recent_count] = address;
        s.recent_names[s.recent_count] = tavun_net_clean_name(name);
        ++s.recent_count;
    }
}

struct Reading {
    bool judge_p1 = false;
};

void apply_line(const std::string& key, const std::string& value, SystemSettings& s, Reading& r) {
    const bool on = value == "on";
    if (key == "scale") {
        const unsigned n = number(value);
        s.scale = n == 0 ? 1 : n > 3 ? 3 : n;
    } else if (key == "filter") {
        s.filter_smooth = value == "smooth";
        s.filter_sharp_plus = value == "sharp+";
    } else if (key == "textures") {
        s.point_textures = value == "point";
    } else if (key == "present") {
        s.present = value == "mailbox" ? 2 : value == "immediate" ? 1 : 0;
    } else if (key == "gpu") {
        s.gpu = value == "dedicated" ? 2 : value == "integrated" ? 1 : 0;
    } else if (key == "volume") {
        s.volume = at_most(value, 10);
    } else if (key == "fps") {
        s.fps = on;
    } else if (key == "low_latency") {
        s.low_latency = value != "off";
    } else if (key == "run_ahead") {
        s.run_ahead = std::strtol(value.c_str(), nullptr, 10) > 0;
    } else if (key == "overlay") {
        s.overlay = on;
        s.overlay_set = true;
    } else if (key == "unlock_bosses") {
        s.unlock_bosses = on;
    } else if (key == "same_chars") {
        s.same_chars = on;
    } else if (key == "cheat_p1_health") {
        s.p1_health = on;
    } else if (key == "cheat_p2_health") {
        s.p2_health = on;
    } else if (key == "cheat_p1_super") {
        s.p1_super = on;
    } else if (key == "cheat_p2_super") {
        s.p2_super = on;
    } else if (key == "cheat_p1_tag") {
        s.p1_tag = on;
    } else if (key == "cheat_p2_tag") {
        s.p2_tag = on;
    } else if (key == "cheat_p1_ko") {
        s.p1_ko = on;
    } else if (key == "cheat_p2_ko") {
        s.p2_ko = on;
    } else if (key == "cheat_judge") {
        s.judge = at_most(value, 3);
    } else if (key == "cheat_judge_p1") {
        r.judge_p1 = on;
    } else if (key == "cheat_round_time") {
        s.round_time = at_most(value, 99);
    } else if (key == "cheat_stage") {
        s.stage = at_most(value, 9);
    } else if (key == "cheat_vs_limit") {
        s.vs_limit = at_most(value, 5);
    } else if (key == "cheat_time_stop") {
        s.time_stop = on;
    } else if (key == "cheat_ldm_any") {
        s.ldm_any = on;
    } else if (key == "cheat_cpu_stop") {
        s.cpu_stop = on;
    } else if (key == "net_mode") {
        s.net_join = value == "join";
    } else if (key == "net_address") {
        s.net_address = unquoted(value).substr(0, 21);
    } else if (key == "net_delay") {
        s.net_delay = value == "auto" ? 7 : at_most(value, 6);
    } else if (key == "net_window") {
        const unsigned n = number(value);
        s.net_window = n < 4 ? 4 : n > 8 ? 8 : n;
    } else if (key == "net_recent") {
        read_recent(value, s);
    } else if (key == "net_names") {
        s.net_names = on;
    } else if (key == "net_score") {
        s.net_score = on;
    } else if (key == "net_full_stats") {
        s.net_full_stats = on;
    } else if (key == "combo_damage") {
        s.combo_damage = value != "off";
    } else if (key == "save_replays") {
        s.save_replays = value != "off";
    } else if (key == "net_name") {
        s.net_name = tavun_net_clean_name(unquoted(value));
    } else if (key == "net_server") {
        g_net_server = unquoted(value);
    }
}

}  // namespace

void apply_settings_text(std::string_view text, SystemSettings& settings) {
    settings = SystemSettings{};
    Reading reading;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        std::string value = line.substr(eq + 1);
        trim_right(key);
        trim_right(value);
        apply_line(key, value, settings, reading);
    }
    if (settings.judge == 0 && reading.judge_p1) settings.judge = 1;
    if (settings.net_name.empty()) settings.net_name = tavun_net_default_name();
}

void read_player_settings(const std::string& path, SystemSettings& settings) {
    std::string text;
    if (path.size() >= 5 && path.compare(path.size() - 5, 5, ".toml") == 0) {
        text = tavun::desktop::profile_text(path, tavun::desktop::ProfilePart::settings);
    } else if (std::ifstream file(path); file) {
        std::ostringstream all;
        all << file.rdbuf();
        text = all.str();
    }
    apply_settings_text(text, settings);
}

tavun::CheatOptions cheat_options_from(const SystemSettings& s) {
    tavun::CheatOptions c;
    c.health1 = s.p1_health;
    c.health2 = s.p2_health;
    c.super1 = s.p1_super;
    c.super2 = s.p2_super;
    c.tag1 = s.p1_tag;
    c.tag2 = s.p2_tag;
    c.ko2 = s.p2_ko;
    c.ko1 = s.p1_ko;
    c.unlock = s.unlock_bosses;
    c.judge = s.judge;
    c.time = s.round_time;
    c.same = s.same_chars;
    c.timestop = s.time_stop;
    c.ldm = s.ldm_any;
    c.cpustop = s.cpu_stop;
    c.stage = s.stage;
    c.vslimit = s.vs_limit;
    return c;
}
