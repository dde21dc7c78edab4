#pragma once

#include <array>
#include <string>

namespace orvex::render {

// The player's settings (video, sound, cheats, netplay preferences) as one record: read at the
// start of every run, handed whole to the window front end, whose menu edits and saves it.
struct SystemSettings {
    static constexpr int kRecentPeers = 5;

    unsigned scale = 1;           // 1 to 3
    bool filter_smooth = false;   // neither smooth nor sharp-plus: the sharp filter
    bool filter_sharp_plus = false;
    bool point_textures = false;  // false: bilinear
    unsigned present = 0;         // 0 vsync, 1 immediate, 2 mailbox
    unsigned gpu = 0;             // 0 no preference, 1 integrated, 2 dedicated
    unsigned volume = 10;         // 0 to 10
    bool fps = false;
    bool low_latency = true;
    bool run_ahead = false;
    bool overlay = true;
    bool overlay_set = false;     // the settings text named the overlay

    bool unlock_bosses = false;
    bool same_chars = false;
    bool p1_health = false, p2_health = false;
    bool p1_super = false, p2_super = false;
    bool p1_tag = false, p2_tag = false;
    bool p1_ko = false, p2_ko = false;
    unsigned judge = 0;           // 0 to 3
    unsigned round_time = 0;      // 0 to 99
    unsigned stage = 0;           // 0 to 9
    unsigned vs_limit = 0;        // 0 to 5
    bool time_stop = false;
    bool ldm_any = false;
    bool cpu_stop = false;

    bool net_join = false;        // false: host
    std::string net_address;      // at most 21 characters
    unsigned net_delay = 7;       // 0 to 6, 7 automatic
    unsigned net_window = 6;      // 4 to 8
    std::array<std::string, kRecentPeers> recent_addresses;
    std::array<std::string, kRecentPeers> recent_names;
    int recent_count = 0;
    bool net_names = true;
    bool net_score = true;
    bool net_full_stats = false;
    bool combo_damage = true;
    bool save_replays = true;
    std::string net_name;
};

}  // namespace orvex::render
