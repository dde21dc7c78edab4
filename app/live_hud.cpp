// Heads-up texts over the game picture: the status line and the netplay display.

#include <algorithm>
#include <cstdio>

#include "app/live.h"
#include "app/live_net.h"
#include "port/net/netplay.h"
#include "render/draw.h"

namespace {

using orvex::render::draw_text;
using orvex::render::fill_rect;
using orvex::render::text_width;
using orvex::render::TextStyle;

constexpr std::uint32_t kLightGrey = 0xffbebebe;
constexpr std::uint32_t kWhite = 0xffffffff;
constexpr std::uint32_t kGrey = 0xff8a8a8a;
constexpr std::uint32_t kNoticeBox = 0xe0141414;
constexpr std::uint32_t kDim = 0xb4000000;
constexpr std::uint32_t kEnded = 0xff2d8bee;
constexpr std::uint32_t kReconnecting = 0xff2dc8ee;
constexpr std::uint32_t kRestored = 0xff3cb43c;
constexpr std::uint32_t kRed = 0xff5546eb;
constexpr std::uint32_t kBlue = 0xffff8c50;
constexpr std::uint32_t kScore = 0xff2dd7ff;

std::int32_t pieces_width(const std::vector<Live::HudPiece>& pieces, std::uint32_t s) {
    std::int32_t w = 0;
    for (const auto& p : pieces) w += std::int32_t(text_width(p.text, s));
    return w;
}

}  // namespace

void Live::draw_pieces(std::uint32_t* pixels, std::uint32_t width, std::uint32_t height,
                       std::int32_t x, std::int32_t y, const std::vector<HudPiece>& pieces,
                       std::uint32_t s) {
    const std::int32_t si = std::int32_t(s);
    fill_rect(pixels, width, width, height, x - si, y - si, pieces_width(pieces, s) + si, 9 * si,
              0xc0000000);
    std::int32_t pen = x;
    for (const HudPiece& p : pieces) {
        draw_text(pixels, width, width, height, pen, y, p.text, TextStyle{p.color, 0, s});
        pen += std::int32_t(text_width(p.text, s));
    }
}

void Live::draw_info_line(std::uint32_t* pixels, std::uint32_t width, std::uint32_t height,
                          const std::string& text, const std::string& short_text, bool stats,
                          const std::string& second_line) {
    const std::uint32_t c = std::max<std::uint32_t>(1, width / 640);
    const std::int32_t right = std::int32_t(width * 590 / 640);
    const std::int32_t left_limit = std::int32_t(width * 356 / 640);
    std::string rate;
    if (fps_shown) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f FPS %.2fX", fps, speed);
        rate = buf;
    }
    auto pieces_of = [&](const std::string& t) {
        std::vector<HudPiece> pieces;
        if (!rate.empty()) {
            if (t.empty()) pieces.push_back({rate, kLightGrey});
            else if (stats) pieces.push_back({rate + "   ", kLightGrey});
        }
        if (!t.empty()) pieces.push_back({t, stats ? kLightGrey : kWhite});
        return pieces;
    };
    std::vector<HudPiece> line = pieces_of(text);
    if (right - pieces_width(line, c) < left_limit) {
        line = pieces_of(short_text);
        if (right - pieces_width(line, c) < left_limit) {
            line.clear();
            if (!short_text.empty()) line.push_back({short_text, stats ? kLightGrey : kWhite});
        }
    }
    if (line.empty()) return;
    const std::int32_t ci = std::int32_t(c);
    draw_pieces(pixels, width, height, std::max(right - pieces_width(line, c), 2 * ci),
                std::int32_t(height) - 10 * ci, line, c);
    if (!second_line.empty()) {
        const std::vector<HudPiece> second{{second_line, kLightGrey}};
        draw_pieces(pixels, width, height, std::max(right - pieces_width(second, c), 2 * ci),
                    std::int32_t(height) - 21 * ci, second, c);
    }
}

void Live::draw_net_hud(std::uint32_t* pixels, std::uint32_t width, std::uint32_t height) {
    TavunNetStatus st;
    if (!net_status_now(st)) return;
    const std::int32_t W = std::int32_t(width), H = std::int32_t(height);

    if (!menus_open()) {
        std::string title, line1, line2;
        std::uint32_t colour = 0;
        if (st.peer_gone) {
            title = net_gone_text(st.gone_reason, st.rival_name);
            line1 = "THE NETPLAY SESSION HAS ENDED";
            line2 = "ENTER OR A: PLAY OFFLINE    F2: MENU";
            colour = kEnded;
            fill_rect(pixels, width, width, height, 0, 0, W, H, kDim);
        } else if (st.reconnecting) {
            title = "CONNECTION UNSTABLE";
            line1 = "RECONNECTING... " + std::to_string(st.reconnect_seconds);
            colour = kReconnecting;
        } else if (st.restored) {
            title = "CONNECTION RESTORED";
            colour = kRestored;
        }
        if (colour != 0) {
            std::uint32_t s = std::max<std::uint32_t>(2, (width / 320) & ~1u);
            std::uint32_t ts = s + s / 2;
            if (std::int32_t(text_width(title, ts)) > W - 20 * std::int32_t(s)) ts = s;
            const std::int32_t si = std::int32_t(s);
            const std::int32_t lines = (line1.empty() ? 0 : 1) + (line2.empty() ? 0 : 1);
            const std::int32_t bw =
                std::max({std::int32_t(text_width(title, ts)), std::int32_t(text_width(line1, s)),
                          std::int32_t(text_width(line2, s))}) +
                16 * si;
            const std::int32_t bh = 8 * (si / 2 + 1) + (2 + lines) * 10 * si;
            const std::int32_t bx = (W - bw) / 2, by = (H - bh) / 2;
            fill_rect(pixels, width, width, height, bx, by, bw, bh, kNoticeBox);
            fill_rect(pixels, width, width, height, bx, by, bw, 2 * si, colour);
            auto centred = [&](const std::string& t, std::int32_t y, std::uint32_t sc,
                               std::uint32_t col) {
                draw_text(pixels, width, width, height, W / 2 - std::int32_t(text_width(t, sc)) / 2,
                          y, t, TextStyle{col, 0, sc});
            };
            const std::int32_t ty = by + 7 * si;
            centred(title, ty, ts, colour);
            std::int32_t ly = ty + 8 * std::int32_t(ts) + 3 * si;
            if (!line1.empty()) {
                centred(line1, ly, s, kWhite);
                ly += 11 * si;
            }
            if (!line2.empty()) centred(line2, ly, s, kGrey);
        }
    }

    const std::uint32_t b = std::max<std::uint32_t>(1, width / 640);
    const bool live_fight = st.started && !st.to_select && !st.peer_gone;
    if (settings.net_names && live_fight) {
        const bool local_p1 = st.local_player != 2;
        std::string p1 = local_p1 ? st.local_name : st.rival_name;
        std::string p2 = local_p1 ? st.rival_name : st.local_name;
        if (p1.empty()) p1 = "-";
        if (p2.empty()) p2 = "-";
        std::string s1, s2;
        if (settings.net_score) {
            s1 = "  " + std::to_string(st.score1);
            s2 = std::to_string(st.score2) + "  ";
        }
        const std::int32_t y = H * 23 / 480;
        draw_pieces(pixels, width, height, W * 65 / 640, y,
                    {{"P1 ", kRed}, {p1, kWhite}, {s1, kScore}}, b);
        const std::vector<HudPiece> right{{s2, kScore}, {p2 + " ", kWhite}, {"P2", kBlue}};
        draw_pieces(pixels, width, height, W * 572 / 640 - pieces_width(right, b), y, right, b);
    }

    std::string text, short_text, second;
    bool stats = false;
    if (st.to_select) {
        text = short_text = "NETPLAY  GOING TO CHARACTER SELECT...";
    } else if (!st.started) {
        text = short_text = "NETPLAY  WAITING FOR THE OTHER PLAYER...";
    } else if (st.desync) {
        text = "NETPLAY  DESYNC DETECTED (FRAME " + std::to_string(st.desync_frame) + ")";
        short_text = "DESYNC";
    } else if (st.peer_gone) {
        text = "NETPLAY  " + net_gone_text(st.gone_reason, st.rival_name);
        short_text = net_gone_text(st.gone_reason, nullptr);
    } else if (fps_shown) {
        char delay[32];
        if (st.local_delay == st.rival_delay)
            std::snprintf(delay, sizeof delay, "D%u", st.local_delay);
        else
            std::snprintf(delay, sizeof delay, "D%u/%u", st.local_delay, st.rival_delay);
        char line[96];
        std::snprintf(line, sizeof line, "%uMS %s RB%u%s", st.ping_ms, delay, st.last_rollback,
                      st.waiting ? " WAIT" : "");
        text = short_text = line;
        stats = true;
        if (settings.net_full_stats) {
            char full[96];
            std::snprintf(full, sizeof full, "JITTER %uMS  RB AVG %.1f MAX %u", st.jitter_ms,
                          double(st.avg_rollback), st.max_rollback);
            second = full;
        }
    }
    if (live_fight && st.in_fight) {
        if (!second.empty())
            draw_pieces(pixels, width, height, W * 54 / 640, H - 10 * std::int32_t(b),
                        {{second, kLightGrey}}, b);
        second.clear();
    }
    draw_info_line(pixels, width, height, text, short_text, stats, second);
}
