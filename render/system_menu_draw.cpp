// Drawing of the system menu pages and of the controller test page.

#include <algorithm>

#include "render/draw.h"
#include "render/system_menu.h"

namespace orvex::render {
namespace {

constexpr uint32_t kDim = 0xb4000000;
constexpr uint32_t kPanel = 0xffffffff;
constexpr uint32_t kAccent = 0xff2d8bee;
constexpr uint32_t kDark = 0xff241e1c;
constexpr uint32_t kGrey = 0xff8a8a8a;

constexpr const char* kRemapLabels[] = {"A LP", "B LK", "C HP", "D HK", "E", "START", "COIN"};

// One drawing target with the menu's metrics.
struct Canvas {
    uint32_t* pixels;
    uint32_t stride, width, height;
    int32_t s;  // scale
    int32_t r;  // row height

    void rect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t color) const {
        fill_rect(pixels, stride, width, height, x, y, w, h, color);
    }
    void text(int32_t x, int32_t y, const std::string& t, uint32_t color) const {
        draw_text(pixels, stride, width, height, x, y, t, TextStyle{color, 0, uint32_t(s)});
    }
    int32_t text_w(const std::string& t) const { return int32_t(text_width(t, uint32_t(s))); }
};

Canvas canvas(uint32_t* pixels, uint32_t stride, uint32_t width, uint32_t height) {
    const int32_t s = std::max<int32_t>(1, int32_t(width / 320));
    return Canvas{pixels, stride, width, height, s, int32_t(text_height(uint32_t(s))) + s};
}

// Splits at spaces and fills lines no wider than width; a long word keeps its own line.
std::vector<std::string> wrap(const Canvas& c, const std::string& text, int32_t width) {
    std::vector<std::string> lines;
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size()) break;
        const size_t end = text.find(' ', i);
        const std::string word = text.substr(i, end == std::string::npos ? end : end - i);
        i = end == std::string::npos ? text.size() : end;
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && c.text_w(candidate) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The panel with its title bar; returns the title bar height.
int32_t panel(const Canvas& c, int32_t X, int32_t Y, int32_t W, int32_t H,
              const std::string& title) {
    c.rect(0, 0, int32_t(c.width), int32_t(c.height), kDim);
    c.rect(X, Y, W, H, kPanel);
    const int32_t T = c.r + 6 * c.s;
    c.rect(X, Y, W, T, kAccent);
    const int32_t q = T / 3;
    c.rect(X + 6 * c.s, Y + (T - q) / 2, q, q, kPanel);
    c.text(X + 12 * c.s + q, Y + 3 * c.s, title, kPanel);
    return T;
}

}  // namespace

void SystemMenu::draw(uint32_t* pixels, uint32_t stride, uint32_t width, uint32_t height) const {
    if (!pixels || width == 0 || height == 0 || !opened) return;
    if (page == kPadTest) {
        draw_pad_test(pixels, stride, width, height);
        return;
    }
    const Canvas c = canvas(pixels, stride, width, height);
    const int32_t S = c.s, R = c.r;
    const std::vector<int32_t> rows = visible_rows();
    const int32_t n = int32_t(rows.size());
    const int32_t E = page == kNetplay ? 6 : page == kReplays ? 4 : 0;
    const int32_t W = std::min<int32_t>(250 * S, int32_t(width) - 12 * S);
    const int32_t H = std::min<int32_t>((n + E + 6) * R + 12 * S, int32_t(height) - 12 * S);
    const int32_t X = (int32_t(width) - W) / 2, Y = (int32_t(height) - H) / 2;
    static const char* kTitles[] = {"TAVUN", "SYSTEM", "CHEATS", "NETPLAY", "", "OVERLAY",
                                    "REPLAYS"};
    const int32_t T = panel(c, X, Y, W, H, kTitles[std::clamp(page, 0, 6)]);
    std::string corner;
    if (page == kReplays && replay_rows.size() >= 11)
        corner = std::to_string(replay_page + 1) + "/" +
                 std::to_string(std::max<size_t>(1, (replay_rows.size() + 9) / 10));
    else if (page == kMain && !version.empty())
        corner = "V" + version;
    if (!corner.empty()) c.text(X + W - 6 * S - c.text_w(corner), Y + 3 * S, corner, kPanel);

    const int32_t L = X + 6 * S, Er = X + W - 6 * S;
    int32_t y = Y + T + 6 * S;
    const int32_t under = current_row();
    auto row = [&](int32_t id) {
        uint32_t color = kDark;
        if (id == under) {
            c.rect(L - 2 * S, y - S, Er - L + 4 * S, R, kAccent);
            color = kPanel;
        }
        c.text(L, y, row_label(id), color);
        const std::string value = row_value(id);
        if (!value.empty()) c.text(Er - c.text_w(value), y, value, color);
        y += R;
    };
    auto separator = [&] {
        y += 2 * S;
        c.rect(L, y, Er - L, S, kGrey);
        y += 3 * S;
    };
    // Rows in their page order, with the separators of each page before the listed rows.
    auto separator_before = [&](int32_t id) {
        switch (page) {
        case kMain: return id == 23 || (id == 22 && net.state == 2);
        case kSystem: return id == 20 || (id == 24 && !(net.state == 0 && !launch));
        case kCheats: return id == 25 || id == 24;
        case kNetplay: case kOverlay: case kReplays: return id == 24;
        default: return false;
        }
    };
    for (int32_t id : rows) {
        if (separator_before(id)) separator();
        row(id);
        if (page == kReplays && id == 57) {
            separator();
            if (replay_rows.empty()) {
                c.text(L, y, "NO REPLAYS YET.", kDark);
                y += R;
                c.text(L, y,
                       settings.save_replays ? "EVERY FIGHT IS SAVED BY ITSELF."
                                             : "SAVE REPLAYS IS OFF.",
                       kGrey);
                y += R;
            }
        }
    }
    if (page == kNetplay) {
        y += 2 * S;
        for (const std::string* line : {&net.line1, &net.line2, &net.line3}) {
            if (line->empty()) continue;
            for (const std::string& part : wrap(c, *line, Er - L)) {
                c.text(L, y, part, kDark);
                y += R;
            }
        }
    }

    std::string hint = "ARROWS CHANGE, ESC GOES BACK";
    if (page == kMain) hint = "ENTER SELECTS, ESC RESUMES";
    else if (page == kOverlay) hint = "IN GAME: F7 NAMES, F10 FPS + STATS";
    else if (ip_editing) hint = "UP DOWN CHANGE, LEFT RIGHT MOVE";
    else if (name_editing) hint = "UP DOWN LETTER, LEFT RIGHT MOVE, ENTER DONE";
    else if (page == kNetplay && net.state == 0 && cursor == 0 && under == 49)
        hint = "NAME: TYPE IT, OR ENTER TO EDIT WITH THE PAD";
    else if (page == kNetplay && net.state == 2 && under == 39)
        hint = "ONLY YOUR SIDE. BEST BETWEEN ROUNDS";
    else if (page == kNetplay && net.state == 0 && settings.net_join)
        hint = "HOST IP OR CODE: TYPE IT OR PRESS ENTER";
    else if (page == kReplays)
        hint = replay_rows.size() >= 11 ? "ENTER PLAYS, LEFT/RIGHT CHANGE PAGE"
                                        : "ENTER PLAYS, ESC GOES BACK";
    c.text(L, Y + H - R, hint, kGrey);
    if (page == kSystem) c.text(L, Y + H - 2 * R, "SCALE AND GPU APPLY ON NEXT LAUNCH", kGrey);
    if (page == kReplays) {
        if (!replay_message.empty()) {
            c.text(L, Y + H - 3 * R, replay_message, kAccent);
        } else if (under >= 58 && under <= 67) {
            const size_t i = size_t(replay_page * 10 + (under - 58));
            if (i < replay_rows.size()) {
                c.text(L, Y + H - 3 * R, "P1 " + replay_rows[i].p1, kGrey);
                c.text(L, Y + H - 2 * R, "P2 " + replay_rows[i].p2, kGrey);
            }
        }
    }
    if (page == kMain && (!latest_version.empty() || !update_message.empty())) {
        const std::string text = !update_message.empty()
                                     ? update_message
                                     : "NEW VERSION V" + latest_version + " ON GITHUB";
        std::vector<std::string> lines = wrap(c, text, Er - L);
        if (lines.size() > 3) lines.erase(lines.begin(), lines.end() - 3);
        int32_t ly = Y + H - (int32_t(lines.size()) + 1) * R;
        for (const std::string& line : lines) {
            c.text(L, ly, line, kAccent);
            ly += R;
        }
    }
}

void SystemMenu::draw_pad_test(uint32_t* pixels, uint32_t stride, uint32_t width,
                               uint32_t height) const {
    if (!pixels || width == 0 || height == 0) return;
    const Canvas c = canvas(pixels, stride, width, height);
    const int32_t S = c.s, R = c.r;
    const int32_t W = std::min<int32_t>(250 * S, int32_t(width) - 12 * S);
    const int32_t H = std::min<int32_t>(15 * R + 12 * S, int32_t(height) - 12 * S);
    const int32_t X = (int32_t(width) - W) / 2, Y = (int32_t(height) - H) / 2;
    const int32_t T = panel(c, X, Y, W, H, "CONTROLLER TEST");
    const int32_t x0 = X + 6 * S, y0 = Y + T + 6 * S;
    if (remap_index >= 0 && remap_index <= 6) {
        c.text(x0, y0,
               std::string("PRESS THE BUTTON FOR ") + kRemapLabels[remap_index] + "  (" +
                   std::to_string(remap_index + 1) + "/7)",
               kAccent);
    } else {
        c.text(x0, y0,
               pad_test_local ? (pad_test_player == 1 ? "PLAYER 2" : "PLAYER 1")
                              : "PLAYER 1, AS NETPLAY SENDS IT",
               kDark);
    }
    if (!remap_prompt.empty()) c.text(x0, y0 + R, remap_prompt, kGrey);

    auto held = [&](uint16_t bit) { return (pad_buttons & bit) == 0; };
    auto box = [&](int32_t x, int32_t y, int32_t w, int32_t h, const std::string& label,
                   bool lit) {
        uint32_t text_color = kPanel;
        if (lit) {
            c.rect(x, y, w, h, kAccent);
        } else {
            c.rect(x, y, w, h, kGrey);
            c.rect(x + S, y + S, w - 2 * S, h - 2 * S, kPanel);
            text_color = kDark;
        }
        if (!label.empty())
            c.text(x + (w - c.text_w(label)) / 2, y + (h - int32_t(text_height(S))) / 2, label,
                   text_color);
    };
    const int32_t B = 2 * R, GY = y0 + 2 * R;
    const bool up = held(0x0010), down = held(0x0020), left = held(0x0040),
               right = held(0x0080);
    const int h = left && !right ? 0 : right && !left ? 2 : 1;
    const int v = up && !down ? 0 : down && !up ? 2 : 1;
    static const char* kGrid[3][3] = {{"UL", "U", "UR"}, {"L", "", "R"}, {"DL", "D", "DR"}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            box(x0 + col * (B + S), GY + row * (B + S), B, B, kGrid[row][col],
                col == h && row == v);

    const int32_t bx0 = x0 + 3 * (B + S) + 12 * S;
    const int32_t BW = std::max<int32_t>(B, (X + W - bx0 - 14 * S) / 5);
    struct Button {
        const char* label;
        uint16_t bit;
    };
    static const Button kButtons[] = {
        {"A LP", 0x0004}, {"B LK", 0x0400}, {"C HP", 0x0002}, {"D HK", 0x0200}, {"E", 0x0001}};
    for (int i = 0; i < 5; ++i)
        box(bx0 + i * (BW + 2 * S), GY, BW, B, kButtons[i].label,
            remap_index == i || held(kButtons[i].bit));
    box(bx0, GY + 4 * R, 2 * (BW + S), B, "START", remap_index == 5 || held(0x0008));
    box(bx0 + 2 * BW + 4 * S, GY + 4 * R, 2 * (BW + S), B, "COIN",
        remap_index == 6 || held(0x0800));
    if (remap_index < 0 && hold_progress > 0)
        c.rect(bx0, GY + 6 * R + S,
               int32_t(std::min(hold_progress, 1.0f) * float(2 * (BW + S))), 2 * S, kAccent);
    int32_t ny = GY + 7 * R + 3 * S;
    if (left && right) {
        c.text(x0, ny, "LEFT AND RIGHT AT ONCE: THE GAME SEES NEUTRAL", kAccent);
        ny += R;
    }
    if (up && down) c.text(x0, ny, "UP AND DOWN AT ONCE: THE GAME SEES NEUTRAL", kAccent);
    const bool remapping = remap_index >= 0;
    c.text(x0, Y + H - 2 * R,
           remapping ? "KEY OR GAMEPAD BUTTON, DEL CLEARS" : "HOLD START 2 S: QUICK REMAP",
           kGrey);
    c.text(x0, Y + H - R, remapping ? "ESC SKIPS THIS ONE" : "HOLD ESC TO GO BACK, F2 CLOSES",
           kGrey);
}

}  // namespace orvex::render
