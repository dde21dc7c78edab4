#pragma once

// The F2 system menu: seven pages of rows over a private copy of the player's settings, two
// pad-driven text editors, and the status texts the window hands in. It holds no window or
// file; operations return small action codes that the window performs.

#include <cstdint>
#include <string>
#include <vector>

#include "app/system_settings.h"

namespace orvex::render {

struct NetFoundHost {
    std::string name;
    std::string address;  // dotted IPv4, ":port" when the port is not 7000
    bool same_version = false;
};

struct NetMenuStatus {
    int32_t state = 0;         // 0 idle, 1 lobby running, 2 session running
    int32_t local_delay = -1;  // frames while a session runs
    std::string line1;
    std::string line2;
    std::string line3;
    std::vector<NetFoundHost> hosts;
};

class SystemMenu {
public:
    struct ReplayRow {
        std::string label;
        std::string value;
        std::string p1;
        std::string p2;
    };

    // Pages.
    static constexpr int kMain = 0, kSystem = 1, kCheats = 2, kNetplay = 3, kPadTest = 4,
                         kOverlay = 5, kReplays = 6;

    std::vector<ReplayRow> replay_rows;
    int32_t replay_page = 0;
    int32_t replay_pick = -1;
    std::string replay_message;
    SystemSettings settings;
    int32_t page = 0;
    bool opened = false;
    bool changed = false;
    bool launch = false;
    bool fullscreen_shown = false;
    int32_t cursor = 0;
    int32_t confirm_row = -1;
    NetMenuStatus net;
    bool ip_editing = false;
    uint64_t ip_cursor = 0;
    uint64_t recent_index = 0;
    uint16_t pad_buttons = 0xFFFF;
    int32_t remap_index = -1;
    std::string remap_prompt;
    std::string version;
    std::string latest_version;
    bool update_ready = false;
    bool update_busy = false;
    bool update_failed = false;
    std::string update_message;
    int32_t pad_test_player = 0;
    bool pad_test_local = false;
    float hold_progress = 0.0f;
    bool name_editing = false;
    uint64_t name_cursor = 0;

    void open(const SystemSettings& edit, bool launch_mode);
    void move(int32_t n);
    int32_t adjust(int32_t n);
    int32_t activate();
    int32_t back();
    void type_text(const std::string& text);
    bool on_text_row() const;
    int32_t current_row() const;
    std::vector<int32_t> visible_rows() const;
    bool update_row_visible() const;
    uint32_t life_state(uint32_t player) const;
    void set_life_state(uint32_t player, uint32_t state);
    void enforce_exclusions(int32_t row);
    void name_edit_end();
    void ip_edit_end();
    void open_replays(int32_t index);
    void set_net_status(const NetMenuStatus& status);
    void set_version(const std::string& this_version, const std::string& latest);
    void set_remap(int32_t step, const std::string& prompt);

    void draw(uint32_t* pixels, uint32_t stride, uint32_t width, uint32_t height) const;
    void draw_pad_test(uint32_t* pixels, uint32_t stride, uint32_t width, uint32_t height) const;

    // What a row shows; exposed for the drawing and for tests.
    std::string row_label(int32_t row) const;
    std::string row_value(int32_t row) const;

private:
    int32_t cursor_row_checked();
    void cursor_to(int32_t row);
    int32_t step_row(int32_t row, int32_t d);
    int32_t confirm(int32_t row, int32_t code);
};

// Netplay host addresses, shown when the address field is empty and pad entry starts.
inline constexpr const char* kExampleAddress = "192.168.1.2";

}  // namespace orvex::render
