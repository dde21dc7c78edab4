#include "render/system_menu.h"

#include <algorithm>
#include <cstring>

namespace orvex::render {
namespace {

constexpr const char kNameChars[] = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.|";
constexpr const char kIpChars[] = "0123456789.ABCDEFGHJKLMNPQRSTUVWXYZ ";
constexpr uint32_t kTimes[] = {0, 10, 20, 30, 60};
constexpr const char* kStages[] = {"00 CAMBODIA", "01 JAPAN",  "02 AMERICA",
                                   "03 RUSSIAN",  "04 SOUTH",  "05 ITALY",
                                   "06 SPAIN",    "07 BOSS1",  "08 BOSS2"};
constexpr const char* kLimits[] = {"< AUTO >",     "< NONE >",     "< 10 WINS >",
                                   "< 20 WINS >",  "< 30 WINS >",  "< EVENT (1) >"};
constexpr const char* kPresent[] = {"VSYNC", "IMMEDIATE", "MAILBOX"};
constexpr const char* kGpu[] = {"< AUTO >", "< INTEGRATED >", "< DEDICATED >"};
constexpr const char* kLife[] = {"< NORMAL >", "< INFINITE >", "< 1 HIT >"};
constexpr const char* kJudge[] = {"< OFF >", "< P1 WIN >", "< DRAW >", "< P2 WIN >"};

template <size_t N>
const char* pick(const char* const (&table)[N], uint64_t value) {
    return table[std::min<uint64_t>(value, N - 1)];
}

const char* on_off(bool on) { return on ? "< ON >" : "< OFF >"; }

uint32_t cycle(uint32_t value, int32_t d, uint32_t count) {
    return static_cast<uint32_t>((int64_t(value) + d + count) % count);
}
uint32_t clamp_step(uint32_t value, int32_t d, uint32_t lo, uint32_t hi) {
    return static_cast<uint32_t>(std::clamp<int64_t>(int64_t(value) + d, lo, hi));
}

int32_t rem(int32_t a, int32_t b) { return a % b; }

// Character index in an alphabet; characters outside it count as 0.
int alphabet_index(const char* alphabet, char c) {
    const char* at = c ? std::strchr(alphabet, c) : nullptr;
    return at ? static_cast<int>(at - alphabet) : 0;
}

}  // namespace

void SystemMenu::open(const SystemSettings& edit, bool launch_mode) {
    ip_editing = false;
    name_editing = false;
    settings = edit;
    opened = true;
    changed = false;
    launch = launch_mode;
    page = kMain;
    cursor = 0;
    confirm_row = -1;
}

bool SystemMenu::update_row_visible() const {
    return !latest_version.empty() && net.state == 0 && !launch && !update_busy;
}

std::vector<int32_t> SystemMenu::visible_rows() const {
    std::vector<int32_t> rows;
    switch (page) {
    case kMain:
        if (net.state == 0) {
            rows = {4, 2, 1, 3, 36, 56};
            if (update_row_visible()) rows.push_back(21);
            rows.insert(rows.end(), {23, 22});
        } else if (net.state == 2) {
            rows = {4, 36, 2, 1, 22};
        } else {
            rows = {4, 2, 1, 3, 36, 23, 22};
        }
        break;
    case kSystem:
        if (launch) rows.push_back(0);
        rows.insert(rows.end(), {11, 12, 13, 14, 15, 16, 17, 6, 5, 18, 19});
        if (net.state == 0 && !launch) rows.push_back(20);
        rows.push_back(24);
        break;
    case kCheats: rows = {7, 8, 9, 10, 25, 26, 27, 28, 29, 30, 34, 35, 32, 33, 31, 24}; break;
    case kNetplay:
        if (net.state == 2) {
            rows = {39, 50, 48, 42, 24};
        } else if (net.state == 1) {
            rows = {50, 48, 41, 24};
        } else {
            rows = {49, 37};
            if (settings.net_join) {
                const int hosts = std::min<int>(4, static_cast<int>(net.hosts.size()));
                for (int i = 0; i < hosts; ++i) rows.push_back(44 + i);
                rows.push_back(38);
                if (settings.recent_count > 0) rows.push_back(43);
            } else {
                rows.insert(rows.end(), {39, 40});
            }
            rows.insert(rows.end(), {50, 48, 41, 24});
        }
        break;
    case kOverlay: rows = {51, 52, 53, 54, 55, 24}; break;
    case kReplays:
        rows.push_back(57);
        for (int k = 0; k < 10 && replay_page * 10 + k < int(replay_rows.size()); ++k)
            rows.push_back(58 + k);
        rows.push_back(24);
        break;
    default: break;
    }
    return rows;
}

int32_t SystemMenu::current_row() const {
    const auto rows = visible_rows();
    if (cursor < 0 || cursor >= int32_t(rows.size())) return -1;
    return rows[cursor];
}

int32_t SystemMenu::cursor_row_checked() {
    const auto rows = visible_rows();
    if (rows.empty()) return -1;
    if (cursor < 0 || cursor >= int32_t(rows.size())) cursor = 0;
    return rows[cursor];
}

void SystemMenu::cursor_to(int32_t row) {
    const auto rows = visible_rows();
    cursor = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == row) cursor = int32_t(i);
}

uint32_t SystemMenu::life_state(uint32_t player) const {
    const bool health = player == 0 ? settings.p1_health : settings.p2_health;
    const bool ko = player == 0 ? settings.p1_ko : settings.p2_ko;
    return health ? 1 : ko ? 2 : 0;
}

void SystemMenu::set_life_state(uint32_t player, uint32_t state) {
    (player == 0 ? settings.p1_health : settings.p2_health) = state == 1;
    (player == 0 ? settings.p1_ko : settings.p2_ko) = state == 2;
}

void SystemMenu::enforce_exclusions(int32_t row) {
    if (row == 32 && settings.round_time != 0) settings.time_stop = false;
    if (row == 33 && settings.time_stop) settings.round_time = 0;
}

void SystemMenu::move(int32_t n) {
    if (n == 0 || !opened || page == kPadTest) return;
    if (name_editing || ip_editing) {
        std::string& field = name_editing ? settings.net_name : settings.net_address;
        const uint64_t at = name_editing ? name_cursor : ip_cursor;
        const char* alphabet = name_editing ? kNameChars : kIpChars;
        const int count = name_editing ? 40 : 36;
        if (at >= field.size()) field.resize(at + 1, name_editing ? ' ' : '0');
        const int index = alphabet_index(alphabet, field[at]);
        field[at] = alphabet[((index - n) % count + count) % count];
        changed = true;
        return;
    }
    confirm_row = -1;
    const int32_t count = int32_t(visible_rows().size());
    if (count > 0) cursor = rem(cursor + count + rem(n, count), count);
}

int32_t SystemMenu::step_row(int32_t row, int32_t d) {
    SystemSettings& s = settings;
    switch (row) {
    case 5: s.overlay = !s.overlay; s.overlay_set = true; break;
    case 6: s.gpu = cycle(s.gpu, d, 3); break;
    case 7: s.unlock_bosses = !s.unlock_bosses; break;
    case 8: s.same_chars = !s.same_chars; break;
    case 9: s.stage = cycle(std::min(s.stage, 9u), d, 10); break;
    case 10: s.vs_limit = cycle(std::min(s.vs_limit, 5u), d, 6); break;
    case 11: return 7;
    case 12: s.scale = clamp_step(s.scale, d, 1, 3); break;
    case 13: {
        const int v = s.filter_sharp_plus ? 1 : s.filter_smooth ? 2 : 0;
        const int next = ((v + d) % 3 + 3) % 3;
        s.filter_sharp_plus = next == 1;
        s.filter_smooth = next == 2;
        break;
    }
    case 14: s.point_textures = !s.point_textures; break;
    case 15: s.present = cycle(std::min(s.present, 2u), d, 3); break;
    case 16: s.low_latency = !s.low_latency; break;
    case 17: s.run_ahead = !s.run_ahead; break;
    case 18: s.fps = !s.fps; break;
    case 19: s.volume = clamp_step(s.volume, d, 0, 10); break;
    case 25:
    case 26: {
        const uint32_t player = row == 25 ? 0 : 1;
        set_life_state(player, (life_state(player) + d + 3) % 3);
        break;
    }
    case 27: s.p1_super = !s.p1_super; break;
    case 28: s.p2_super = !s.p2_super; break;
    case 29: s.p1_tag = !s.p1_tag; break;
    case 30: s.p2_tag = !s.p2_tag; break;
    case 31: s.judge = cycle(std::min(s.judge, 3u), d, 4); break;
    case 32: {
        int index = 0;
        for (int i = 0; i < 5; ++i)
            if (kTimes[i] == s.round_time) index = i;
        s.round_time = kTimes[((index + d) % 5 + 5) % 5];
        enforce_exclusions(32);
        break;
    }
    case 33: s.time_stop = !s.time_stop; enforce_exclusions(33); break;
    case 34: s.ldm_any = !s.ldm_any; break;
    case 35: s.cpu_stop = !s.cpu_stop; break;
    case 37:
        s.net_join = !s.net_join;
        changed = true;
        cursor_to(37);
        return 1;
    case 39:
        if (net.state == 2) {
            if (net.local_delay < 0) return 0;
            const int32_t next = std::clamp(net.local_delay + d, 0, 6);
            if (next == net.local_delay) return 0;
            net.local_delay = next;
            return 11;
        } else {
            const int v = s.net_delay == 7 ? 0 : int(s.net_delay) + 1;
            const int next = std::clamp(v + d, 0, 7);
            s.net_delay = next == 0 ? 7 : unsigned(next - 1);
        }
        break;
    case 40: s.net_window = clamp_step(s.net_window, d, 4, 8); break;
    case 43:
        if (s.recent_count <= 0) return 0;
        recent_index = uint64_t(((int64_t(recent_index) + d) % s.recent_count + s.recent_count) %
                                s.recent_count);
        changed = true;
        return 1;
    case 51: s.net_names = !s.net_names; break;
    case 52: s.net_score = !s.net_score; break;
    case 53: s.fps = !s.fps; break;
    case 54: s.net_full_stats = !s.net_full_stats; break;
    case 55: s.combo_damage = !s.combo_damage; break;
    default: return 0;
    }
    changed = true;
    return 1;
}

int32_t SystemMenu::adjust(int32_t n) {
    if (n == 0 || !opened || page == kPadTest) return 0;
    const int32_t d = n > 0 ? 1 : -1;
    if (page == kReplays) {
        if (current_row() == 57) {
            settings.save_replays = !settings.save_replays;
            changed = true;
            return 1;
        }
        const int32_t pages = std::max<int32_t>(1, (int32_t(replay_rows.size()) + 9) / 10);
        const int32_t next = std::clamp(replay_page + d, 0, pages - 1);
        if (next == replay_page) return 0;
        replay_page = next;
        cursor = 1;
        replay_message.clear();
        return 0;
    }
    if (name_editing) {
        if (d < 0) {
            if (name_cursor > 0) --name_cursor;
        } else if (name_cursor + 1 <= 23) {
            ++name_cursor;
            if (name_cursor >= settings.net_name.size())
                settings.net_name.resize(name_cursor + 1, ' ');
        }
        changed = true;
        return 1;
    }
    if (ip_editing) {
        std::string& a = settings.net_address;
        if (d < 0) {
            if (ip_cursor > 0) --ip_cursor;
        } else if (ip_cursor + 1 <= 20) {
            const char repeat = ip_cursor < a.size() ? a[ip_cursor] : '0';
            ++ip_cursor;
            if (ip_cursor >= a.size()) a.resize(ip_cursor + 1, repeat);
        }
        changed = true;
        return 1;
    }
    const int32_t row = cursor_row_checked();
    if (row < 0) return 0;
    const SystemSettings before = settings;
    const int32_t code = step_row(row, d);
    (void)before;
    return code;
}

int32_t SystemMenu::confirm(int32_t row, int32_t code) {
    if (confirm_row != row) {
        confirm_row = row;
        return 0;
    }
    confirm_row = -1;
    return code;
}

int32_t SystemMenu::activate() {
    if (!opened) return 0;
    const int32_t row = cursor_row_checked();
    if (row < 0) return 0;
    if (row == 0 && launch) return 4;
    if ((row >= 5 && row <= 10) || (row >= 12 && row <= 19) || (row >= 25 && row <= 35))
        confirm_row = -1;
    switch (row) {
    case 1: return 6;
    case 2: page = kSystem; cursor = 0; return 0;
    case 3: page = kCheats; cursor = 0; return 0;
    case 4: return 3;
    case 7: case 8: case 9: case 10: case 25: case 26: case 27: case 28: case 29: case 30:
    case 31: case 32: case 33: case 34: case 35:
        return step_row(row, 1);
    case 11: return 7;
    case 20: return confirm(20, 14);
    case 21:
        if (update_ready && !update_failed) return confirm(21, 15);
        confirm_row = -1;
        return 16;
    case 22: return confirm(22, 2);
    case 23: return confirm(23, 5);
    case 24: return back();
    case 36: page = kNetplay; cursor = 0; return 0;
    case 37: return step_row(37, 1);
    case 38:
        if (ip_editing) {
            ip_edit_end();
            return 1;
        }
        ip_editing = true;
        if (settings.net_address.empty()) settings.net_address = kExampleAddress;
        ip_cursor = settings.net_address.size() - 1;
        return 0;
    case 41:
        if (net.state == 1) return 9;
        return !settings.net_join || !settings.net_address.empty() ? 8 : 0;
    case 42: return confirm(42, 10);
    case 43: {
        if (settings.recent_count <= 0) return 0;
        const uint64_t idx = std::min<uint64_t>(recent_index, settings.recent_count - 1);
        settings.net_address = settings.recent_addresses[idx];
        changed = true;
        return 8;
    }
    case 44: case 45: case 46: case 47: {
        const size_t i = size_t(row - 44);
        if (i >= net.hosts.size() || !net.hosts[i].same_version) return 0;
        settings.net_address = net.hosts[i].address;
        changed = true;
        return 8;
    }
    case 48: page = kPadTest; pad_buttons = 0xFFFF; return 0;
    case 49:
        if (name_editing) {
            name_edit_end();
            return 1;
        }
        name_editing = true;
        if (settings.net_name.empty()) settings.net_name = "A";
        name_cursor = std::min<uint64_t>(settings.net_name.size() - 1, 23);
        return 0;
    case 50: page = kOverlay; cursor = 0; return 0;
    case 51: case 52: case 53: case 54: case 55: case 57: return adjust(1);
    case 56:
        page = kReplays;
        replay_page = 0;
        replay_message.clear();
        cursor = replay_rows.empty() ? 0 : 1;
        return 0;
    default:
        if (row >= 58 && row <= 67) {
            const int32_t index = replay_page * 10 + (row - 58);
            if (index >= int32_t(replay_rows.size())) return 0;
            replay_pick = index;
            return 13;
        }
        return 0;
    }
}

int32_t SystemMenu::back() {
    if (!opened) return 0;
    if (name_editing) {
        name_edit_end();
        return 1;
    }
    if (ip_editing) {
        ip_edit_end();
        return 1;
    }
    switch (page) {
    case kMain: return 3;
    case kSystem: page = kMain; cursor_to(2); break;
    case kCheats: page = kMain; cursor_to(3); break;
    case kNetplay: page = kMain; cursor_to(36); break;
    case kReplays: page = kMain; cursor_to(56); break;
    case kPadTest:
        if (pad_test_local) {
            pad_test_local = false;
            pad_test_player = 0;
            page = kMain;
            cursor = 0;
            return 12;
        }
        page = kNetplay;
        cursor_to(48);
        return 0;
    case kOverlay: page = kNetplay; cursor_to(50); return 0;
    default: return 0;
    }
    confirm_row = -1;
    return 0;
}

void SystemMenu::name_edit_end() {
    name_editing = false;
    std::string& n = settings.net_name;
    while (!n.empty() && n.back() == ' ') n.pop_back();
    const size_t first = n.find_first_not_of(' ');
    n.erase(0, first == std::string::npos ? n.size() : first);
    changed = true;
}

void SystemMenu::ip_edit_end() {
    ip_editing = false;
    std::string& a = settings.net_address;
    a.erase(std::remove(a.begin(), a.end(), ' '), a.end());
    changed = true;
}

bool SystemMenu::on_text_row() const {
    if (!opened || page != kNetplay || net.state != 0) return false;
    const int32_t row = current_row();
    return row == 49 || row == 38;
}

void SystemMenu::type_text(const std::string& text) {
    if (!opened || text.empty() || page != kNetplay || net.state != 0) return;
    if (ip_editing) ip_edit_end();
    if (name_editing) name_edit_end();
    const int32_t row = current_row();
    if (row != 38 && row != 49) return;
    std::string& field = row == 38 ? settings.net_address : settings.net_name;
    for (char c : text) {
        if (c == 8) {
            if (!field.empty()) field.pop_back();
            continue;
        }
        if (c == 22) {
            field.clear();
            continue;
        }
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        const bool alnum = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (row == 38) {
            if ((alnum || c == ':' || c == '-' || c == '.') && field.size() <= 20) field += c;
        } else {
            const bool ok = alnum || c == ' ' || c == '-' || c == '.' || c == '|';
            if (ok && field.size() <= 23 && !(c == ' ' && field.empty())) field += c;
        }
    }
    changed = true;
}

void SystemMenu::open_replays(int32_t index) {
    if (!opened) return;
    page = kReplays;
    replay_message.clear();
    if (index < 0 || index >= int32_t(replay_rows.size())) index = 0;
    replay_page = replay_rows.empty() ? 0 : index / 10;
    cursor = 0;
    cursor_to(58 + index % 10);
}

void SystemMenu::set_net_status(const NetMenuStatus& status) {
    if (status.state != net.state && page == kNetplay) {
        cursor = 0;
        confirm_row = -1;
        net = status;
        return;
    }
    const int32_t remembered = current_row();
    net = status;
    if (page == kNetplay && remembered >= 0) {
        const auto rows = visible_rows();
        const auto at = std::find(rows.begin(), rows.end(), remembered);
        if (at != rows.end()) cursor = int32_t(at - rows.begin());
        else if (!rows.empty() && cursor >= int32_t(rows.size())) cursor = int32_t(rows.size()) - 1;
    }
}

void SystemMenu::set_version(const std::string& this_version, const std::string& latest) {
    version = this_version;
    latest_version = latest;
}

void SystemMenu::set_remap(int32_t step, const std::string& prompt) {
    remap_index = step;
    remap_prompt = prompt;
}

std::string SystemMenu::row_label(int32_t row) const {
    switch (row) {
    case 0: return "START GAME";
    case 1: return "CONTROLLERS";
    case 2: return "SYSTEM";
    case 3: return "CHEATS";
    case 4: return "RESUME GAME";
    case 5: return "OVERLAY";
    case 6: return "GPU";
    case 7: return "ALL BOSSES";
    case 8: return "SAME CHARS";
    case 9: return "STAGE";
    case 10: return "VS LIMIT";
    case 11: return "DISPLAY MODE";
    case 12: return "SCALE";
    case 13: return "FILTER";
    case 14: return "TEXTURES";
    case 15: return "PRESENT";
    case 16: return "INPUT LAG";
    case 17: return "RUN-AHEAD";
    case 18: return "FPS COUNTER";
    case 19: return "MASTER VOLUME";
    case 20: return "BOARD TEST";
    case 21: return update_ready && !update_failed ? "UPDATE GAME" : "DOWNLOAD PAGE";
    case 22: return "EXIT GAME";
    case 23: return "RESET GAME";
    case 24: return "BACK";
    case 25: return "P1 LIFE";
    case 26: return "P2 LIFE";
    case 27: return "P1 SUPER 224";
    case 28: return "P2 SUPER 224";
    case 29: return "P1 TAG 224";
    case 30: return "P2 TAG 224";
    case 31: return "JUDGEMENT";
    case 32: return "ROUND TIME";
    case 33: return "TIME STOP";
    case 34: return "LDM ANY CHAR";
    case 35: return "CPU STOP";
    case 36: return "NETPLAY";
    case 37: return "MODE";
    case 38: return "HOST IP / CODE";
    case 39: return net.state == 2 ? "YOUR INPUT DELAY" : "INPUT DELAY";
    case 40: return "MAX ROLLBACK";
    case 41: return net.state == 1 ? "CANCEL" : settings.net_join ? "CONNECT" : "WAIT FOR PLAYER 2";
    case 42: return "LEAVE NETPLAY";
    case 43: return "RECENT";
    case 44: case 45: case 46: case 47: {
        const size_t i = size_t(row - 44);
        if (i >= net.hosts.size()) return "TAVUN";
        const NetFoundHost& h = net.hosts[i];
        const size_t limit = h.same_version ? 20 : 12;
        std::string label;
        for (char c : h.name) {
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
            const bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                            c == '-' || c == '.' || c == '|';
            if (ok && label.size() < limit) label += c;
        }
        while (!label.empty() && label.back() == ' ') label.pop_back();
        return label.empty() ? "TAVUN" : label;
    }
    case 48: return "TEST CONTROLLER";
    case 49: return "NAME";
    case 50: return "OVERLAY";
    case 51: return "PLAYER NAMES  (F7)";
    case 52: return "SCORE";
    case 53: return "FPS + STATS  (F10)";
    case 54: return "STATS DETAIL";
    case 55: return "COMBO DAMAGE";
    case 56: return "REPLAYS";
    case 57: return "SAVE REPLAYS";
    default:
        if (row >= 58 && row <= 67) {
            const size_t i = size_t(replay_page * 10 + (row - 58));
            return i < replay_rows.size() ? replay_rows[i].label : "";
        }
        return "";
    }
}

namespace {

// A field in pad entry: placeholders for spaces, the character under the cursor bracketed.
std::string entry_view(const std::string& field, uint64_t at, char space) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        const char c = field[i] == ' ' ? space : field[i];
        if (i == at) out += std::string("(") + c + ")";
        else out += c;
    }
    return out;
}

}  // namespace

std::string SystemMenu::row_value(int32_t row) const {
    const SystemSettings& s = settings;
    const bool armed = confirm_row == row;
    switch (row) {
    case 0: return "ENTER";
    case 1: case 2: case 3: return ">";
    case 4: case 24: return "";
    case 5: return on_off(s.overlay);
    case 6: return pick(kGpu, s.gpu);
    case 7: return on_off(s.unlock_bosses);
    case 8: return on_off(s.same_chars);
    case 9:
        return s.stage == 0 ? "< AUTO >"
                            : std::string("< ") + kStages[std::min(s.stage, 9u) - 1] + " >";
    case 10: return pick(kLimits, s.vs_limit);
    case 11: return fullscreen_shown ? "< FULLSCREEN >" : "< WINDOWED >";
    case 12: return "< " + std::to_string(s.scale) + "X >";
    case 13:
        return s.filter_sharp_plus ? "< SHARP+ >" : s.filter_smooth ? "< SMOOTH >" : "< SHARP >";
    case 14: return s.point_textures ? "< POINT >" : "< BILINEAR >";
    case 15: return std::string("< ") + pick(kPresent, s.present) + " >";
    case 16: return s.low_latency ? "< LOW >" : "< CLASSIC >";
    case 17: return s.run_ahead ? "< 1 FRAME >" : "< OFF >";
    case 18: return on_off(s.fps);
    case 19: return s.volume == 0 ? "< MUTE >" : "< " + std::to_string(10 * s.volume) + "% >";
    case 20: return armed ? "PRESS AGAIN TO CONFIRM" : "ATOMISWAVE TEST MENU";
    case 21: {
        const std::string v = ("V" + latest_version).substr(0, 16);
        if (update_ready && !update_failed) return armed ? "PRESS AGAIN TO CONFIRM" : "TO " + v;
        return v;
    }
    case 22: return armed ? "PRESS AGAIN TO CONFIRM" : "CLOSES THE GAME";
    case 23: return armed ? "PRESS AGAIN TO CONFIRM" : "RESTARTS THE ROM";
    case 25: return pick(kLife, life_state(0));
    case 26: return pick(kLife, life_state(1));
    case 27: return on_off(s.p1_super);
    case 28: return on_off(s.p2_super);
    case 29: return on_off(s.p1_tag);
    case 30: return on_off(s.p2_tag);
    case 31: return pick(kJudge, s.judge);
    case 32: return s.round_time == 0 ? "< OFF >" : "< " + std::to_string(s.round_time) + " S >";
    case 33: return on_off(s.time_stop);
    case 34: return on_off(s.ldm_any);
    case 35: return on_off(s.cpu_stop);
    case 36: return net.state == 1 ? "CONNECTING >" : net.state == 2 ? "ONLINE >" : ">";
    case 37: return s.net_join ? "< JOIN (PLAYER 2) >" : "< HOST (PLAYER 1) >";
    case 38:
        if (ip_editing) return entry_view(s.net_address, ip_cursor, '-');
        if (!s.net_address.empty()) return s.net_address;
        return current_row() == 38 ? "TYPE IT OR PRESS ENTER" : "IP OR INTERNET CODE";
    case 39:
        if (net.state == 2)
            return net.local_delay < 0 ? "-" : "< " + std::to_string(net.local_delay) + " >";
        return s.net_delay == 7 ? "< AUTO (PING) >" : "< " + std::to_string(s.net_delay) + " >";
    case 40: return "< " + std::to_string(s.net_window) + " >";
    case 41: return "ENTER";
    case 42: return armed ? "PRESS AGAIN TO CONFIRM" : "RESTARTS OFFLINE";
    case 43: {
        if (s.recent_count <= 0) return "";
        const uint64_t idx = std::min<uint64_t>(recent_index, s.recent_count - 1);
        std::string name = s.recent_names[idx];
        if (name.size() >= 11) name.resize(10);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        return "< " + (name.empty() ? "" : name + " ") + s.recent_addresses[idx] + " >";
    }
    case 44: case 45: case 46: case 47: {
        const size_t i = size_t(row - 44);
        if (i >= net.hosts.size()) return "";
        return net.hosts[i].address + (net.hosts[i].same_version ? "" : " OTHER VER");
    }
    case 48: case 50: case 56: return ">";
    case 49:
        if (name_editing) return entry_view(s.net_name, name_cursor, '_');
        return s.net_name.empty() ? "TYPE YOUR NAME" : s.net_name;
    case 51: return on_off(s.net_names);
    case 52: return on_off(s.net_score);
    case 53: return on_off(s.fps);
    case 54: return s.net_full_stats ? "< FULL >" : "< SIMPLE >";
    case 55: return on_off(s.combo_damage);
    case 57: return on_off(s.save_replays);
    default:
        if (row >= 58 && row <= 67) {
            const size_t i = size_t(replay_page * 10 + (row - 58));
            return i < replay_rows.size() ? replay_rows[i].value : "";
        }
        return "";
    }
}

}  // namespace orvex::render
