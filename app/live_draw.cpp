// Drawing one window frame: the guest image, the text layer or overlays drawn into a copy of
// the image, the overlay picture; hitch, latency and per-stage statistics; the hotkeys that
// act after presenting.

#include <cstdio>

#include "app/live.h"
#include "app/live_net.h"
#include "app/run_options.h"
#include "audio/sink.h"
#include "devices/pvr_core.h"
#include "platform/env.h"
#include "platform/heartbeat.h"
#include "port/desktop/combo_meter.h"
#include "port/desktop/overlay.h"
#include "port/net/netplay.h"
#include "render/draw.h"
#include "runtime/dc_memory.h"

namespace {

using orvex::render::draw_text;
using orvex::render::fill_rect;
using orvex::render::text_height;
using orvex::render::text_width;
using orvex::render::TextStyle;
using orvex::render::vk::Control;

constexpr const char* kModes[] = {"VSYNC", "IMMEDIATE", "MAILBOX"};
constexpr std::int64_t kMs = 1'000'000;

struct SlowFrameLog {
    Live& owner;
    std::uint64_t frame;
    std::int64_t start;
    ~SlowFrameLog() {
        const std::uint64_t previous = owner.textures_at_frame;
        owner.textures_at_frame = owner.renderer.textures.decoded;
        const double ms = double(live_now_ns() - start) / 1e6;
        if (owner.slow_frame_log && ms >= owner.slow_frame_ms) {
            const auto& s = owner.stage_ms;
            std::printf("slow frame %llu: total %.1f ms (poll %.1f decode %.1f begin %.1f upload "
                        "%.1f present %.1f) textures +%llu\n",
                        (unsigned long long)frame, ms, s[0], s[1], s[2], s[3], s[4],
                        (unsigned long long)(owner.textures_at_frame - previous));
            std::fflush(stdout);
        }
    }
};

std::string clock_text(std::uint32_t frames) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%u:%02u", frames / 3600, (frames / 60) % 60);
    return buf;
}

int direction_digit(std::uint16_t held) {
    int v = (held & 0x20) ? 2 : (held & 0x10) ? 8 : 5;
    if (held & 0x40) v = v == 8 ? 7 : v == 2 ? 1 : 4;
    if (held & 0x80) v = v == 8 ? 9 : v == 2 ? 3 : 6;
    return v;
}

}  // namespace

void Live::draw_counter(std::uint32_t* pixels, std::uint32_t width, std::uint32_t height) {
    TavunNetStatus st;
    if (net_status_now(st)) return;
    draw_info_line(pixels, width, height, "", "", false, "");
}

void Live::use_blank_frame() {
    decoded_pixels.assign(640 * 480, 0xff202020);
    shown.width = 640;
    shown.height = 480;
    shown_is_offscreen = false;
}

void Live::draw_layer_contents(std::uint32_t* px, std::uint32_t W, std::uint32_t H,
                               bool combo_shown, bool replay_hud, const TavunReplayStatus& rs,
                               bool message_visible, bool net_on, bool quit_prompt) {
    const std::uint32_t s1 = std::max<std::uint32_t>(1, H / 240);
    const std::uint32_t s2 = std::max<std::uint32_t>(1, H / 480);
    const std::int32_t Wi = std::int32_t(W), Hi = std::int32_t(H);
    auto centred = [&](const std::string& t, std::int32_t y, std::uint32_t s, std::uint32_t c) {
        const std::int32_t w = std::int32_t(text_width(t, s)), si = std::int32_t(s);
        const std::int32_t x = Wi / 2 - (w - si) / 2;
        fill_rect(px, W, W, H, x - 3 * si, y - 2 * si, (w - si) + 6 * si,
                  std::int32_t(text_height(s)) + 4 * si, 0xb0000000);
        draw_text(px, W, W, H, x, y, t, TextStyle{c, 0, s});
    };
    if (combo_shown) {
        for (std::uint32_t side = 0; side < 2; ++side) {
            const int damage = tavun_combo_damage(side);
            if (damage < 0) continue;
            const std::string t = std::to_string(damage) + " DMG";
            const std::int32_t w = std::int32_t(text_width(t, s1)), si = std::int32_t(s1);
            const std::int32_t cx = side == 0 ? Wi * 65 / 640 : Wi * 575 / 640;
            const std::int32_t x = cx - (w - si) / 2, y = Hi * 244 / 480;
            fill_rect(px, W, W, H, x - 2 * si, y - 2 * si, (w - si) + 4 * si,
                      std::int32_t(text_height(s1)) + 3 * si, 0xb0000000);
            draw_text(px, W, W, H, x, y, t, TextStyle{0xffffffff, 0, s1});
        }
    }
    if (replay_hud) {
        if (rs.playing) {
            centred("REPLAY  " + rs.p1_name + " VS " + rs.p2_name, Hi * 98 / 480, s1, 0xffffffff);
            std::string time = clock_text(rs.frame) + " / " + clock_text(rs.total_frames);
            if (rs.paused) time += "   PAUSED";
            else if (rs.skipping) time += "   >> NEXT ROUND";
            else if (rs.speed > 1) time += "   X" + std::to_string(rs.speed);
            centred(time, Hi * 124 / 480, s2, 0xffffffff);
            const bool verifying = tavun_replay_verifying();
            if (verifying) {
                std::string t = "CHECKING " + std::to_string(rs.verify_index) + "/" +
                                std::to_string(rs.verify_count);
                if (rs.verify_problems)
                    t += "   " + std::to_string(rs.verify_problems) + " WITH PROBLEMS";
                t += "   ESC STOPS";
                centred(t, Hi * 156 / 480, s2, rs.verify_problems ? 0xffff9030 : 0xffffffff);
            }
            if (rs.out_of_sync)
                centred("OUT OF SYNC FROM " + clock_text(rs.drift_frame), Hi * 140 / 480, s2,
                        0xffff9030);
            if (!verifying && (rs.paused || rs.frame < 240))
                centred("ENTER PAUSE   RIGHT STEP   UP/DOWN SPEED   W/RT NEXT ROUND   ESC EXIT",
                        Hi * 404 / 480, s2, 0xffffffff);
            const std::int32_t s = std::int32_t(s2);
            const std::int32_t cw = std::int32_t(text_width("6 ABCDE ST CO 999", s2)) + 2 * s;
            const std::vector<TavunReplayHistoryEntry>* histories[2] = {&rs.p1_history,
                                                                         &rs.p2_history};
            for (int p = 0; p < 2; ++p) {
                const std::int32_t centre = p == 0 ? Wi * 65 / 640 : Wi * 575 / 640;
                const std::int32_t x =
                    std::max(2 * s, std::min(centre - cw / 2, Wi - 2 * s - cw));
                std::int32_t y = Hi * 272 / 480;
                for (const TavunReplayHistoryEntry& e : *histories[p]) {
                    std::string t = std::to_string(direction_digit(e.held)) + " ";
                    t += (e.held & 0x0004) ? 'A' : ' ';
                    t += (e.held & 0x0400) ? 'B' : ' ';
                    t += (e.held & 0x0002) ? 'C' : ' ';
                    t += (e.held & 0x0200) ? 'D' : ' ';
                    t += (e.held & 0x0001) ? 'E' : ' ';
                    t += (e.held & 0x0008) ? " ST" : "   ";
                    t += (e.held & 0x0800) ? " CO" : "   ";
                    fill_rect(px, W, W, H, x, y - s, cw, std::int32_t(text_height(s2)) + 2 * s,
                              0x90000000);
                    draw_text(px, W, W, H, x + s, y, t, TextStyle{0xffffffff, 0, s2});
                    const std::string count =
                        std::to_string(std::min<std::uint32_t>(e.frames, 999));
                    draw_text(px, W, W, H, x + cw - s - std::int32_t(text_width(count, s2)), y,
                              count, TextStyle{0xffa0a0a0, 0, s2});
                    y += std::int32_t(text_height(s2)) + 2 * s;
                }
            }
        }
        if (message_visible) centred(replay_message, Hi * 210 / 480, s1, 0xffff9030);
    }
    if (fps_shown && !net_on) draw_info_line(px, W, H, "", "", false, "");
    if (net_on) draw_net_hud(px, W, H);
    if (quit_prompt) {
        const std::string t = "PRESS ESC AGAIN TO EXIT";
        const std::int32_t w = std::int32_t(text_width(t, s1)), si = std::int32_t(s1);
        const std::int32_t x = Wi / 2 - (w - si) / 2;
        const std::int32_t y = Hi / 2 - std::int32_t(text_height(s1)) / 2;
        fill_rect(px, W, W, H, x - 4 * si, y - 4 * si, (w - si) + 8 * si,
                  std::int32_t(text_height(s1)) + 8 * si, 0xd0000000);
        fill_rect(px, W, W, H, x - 4 * si, y - 4 * si, (w - si) + 8 * si, si, 0xff2d8bee);
        draw_text(px, W, W, H, x, y, t, TextStyle{0xffffffff, 0, s1});
    }
    if (controllers_menu.open) controllers_menu.draw(px, W, W, H, window.device_names);
    else if (system_menu.opened) system_menu.draw(px, W, W, H);
}

void Live::present_draw(std::uint64_t frame) {
    g_tavun_heartbeat.fetch_add(1);
    Measurement timing(&draw_seconds, &draw_calls);
    const Clock now = live_now_ns();
    if (last_draw_at != 0) {
        const double dt = double(now - last_draw_at) / 1e6;
        if (dt > 50 && dt < 5000 && tavun_replay_speed_now() == 1) {
            ++hitches;
            worst_hitch_ms = std::max(worst_hitch_ms, dt);
            const double p = renderer.pipeline_ms - pipeline_ms_mark;
            const double t = renderer.textures.get_ms - texture_ms_mark;
            const double limit = (dt - 16.7) * 0.4;
            const char* cause = "otra (emulacion o Windows)";
            if (p > limit) {
                cause = "pipelines nuevas";
                ++pipeline_hitches;
            } else if (t > limit) {
                cause = "texturas";
                ++texture_hitches;
            } else if (last_draw_ms > limit) {
                cause = "presentacion (ventana o driver)";
            }
            if (hitch_reports < 40) {
                ++hitch_reports;
                std::printf("tiron: %.0f ms antes del cuadro %llu: presentacion anterior %.0f ms, "
                            "%u pipelines nuevas (%.0f ms), %u texturas (%.0f ms); causa "
                            "probable: %s\n",
                            dt, (unsigned long long)frame, last_draw_ms,
                            renderer.pipelines_while_playing - pipelines_mark, p,
                            renderer.textures.decoded - textures_mark, t, cause);
            }
        }
    }
    last_draw_at = now;
    last_draw_ms = 0;
    pipeline_ms_mark = renderer.pipeline_ms;
    pipelines_mark = renderer.pipelines_while_playing;
    texture_ms_mark = renderer.textures.get_ms;
    textures_mark = renderer.textures.decoded;
    guest_frame = frame;
    {
        SlowFrameLog slow{*this, frame, now};
        const std::uint32_t* regs = core->state.regs;
        {
            PresentStageTiming stage(*this, 1);
            orvex::render::FramebufferInfo info;
            info.address = 0;
            info.width = 640;
            info.height = 480;
            info.format = 1;
            info.enabled = 0;
            const bool described = orvex::render::describe_framebuffer(regs, info);
            if (described && info.enabled) {
                if (std::find(render_targets.begin(), render_targets.end(), info.address) !=
                    render_targets.end()) {
                    shown_from_renderer = true;
                    shown = info;
                    shown.width = offscreen.width;
                    shown.height = offscreen.height;
                    have_image = true;
                    shown_is_offscreen = true;
                } else {
                    shown_from_renderer = false;
                    if (orvex::render::decode_framebuffer(info, memory->vram.get(), 0x800000,
                                                          decoded_pixels)) {
                        shown = info;
                        have_image = true;
                        ++framebuffer_decodes;
                        shown_is_offscreen = false;
                    }
                }
            } else {
                shown_from_renderer = false;
            }
            static const bool trace = orvex::platform::env_get("ORVEX_PRESENT_TRACE").has_value();
            if (trace)
                std::fprintf(stderr,
                             "present: frame=%llu described=%d fb=%ux%u from_renderer=%d "
                             "shown=%ux%u source=%p offscreen=%ux%u pixels=%zu\n",
                             (unsigned long long)frame, described ? 1 : 0, info.width,
                             info.height, shown_from_renderer ? 1 : 0, shown.width, shown.height,
                             shown_from_renderer
                                 ? static_cast<const void*>(offscreen.readback.mapped)
                                 : static_cast<const void*>(decoded_pixels.data()),
                             offscreen.width, offscreen.height, decoded_pixels.size());
        }
        if (have_image) {
            draw_window_frame(now);
            blank_presented = false;
        } else if (menus_open() || blank_presented) {
            // The guest shows nothing yet: the menus are drawn over a blank frame.
            use_blank_frame();
            blank_presented = menus_open();
            draw_window_frame(now);
        }
    }
    last_draw_ms = double(live_now_ns() - last_draw_at) / 1e6;
}

void Live::draw_window_frame(Clock now) {
    std::uint32_t image = 0;
    VkCommandBuffer cmd = VK_NULL_HANDLE;
    {
        PresentStageTiming stage(*this, 2);
        const Clock t0 = live_now_ns();
        const bool ok = window.begin_frame(image, cmd);
        acquire_ms += double(live_now_ns() - t0) / 1e6;
        if (!ok) {
            window.recreate_swapchain();
            return;
        }
    }
    const std::uint32_t W = shown.width, H = shown.height;
    {
        PresentStageTiming stage(*this, 3);
        TavunNetStatus net;
        const bool net_on = net_status_now(net);
        const bool net_alert = net_on && (net.peer_gone || net.reconnecting || net.restored);
        tavun_combo_update(memory->ram.get(), guest_frame);
        const bool combo_shown = settings.combo_damage && text_layer_ok &&
                                 (tavun_combo_damage(0) >= 0 || tavun_combo_damage(1) >= 0);
        const TavunReplayStatus rs = tavun_replay_status();
        if (std::int32_t(rs.message_id) != replay_message_id) {
            replay_message_id = std::int32_t(rs.message_id);
            replay_message = rs.message;
            replay_message_until = now + 5000 * kMs;
        }
        const bool message_visible = !replay_message.empty() && now < replay_message_until;
        const bool replay_hud = text_layer_ok && (rs.playing || message_visible);
        auto plain_upload = [&] {
            if (shown_is_offscreen)
                presenter.upload_buffer(
                    cmd, offscreen.rendered ? offscreen.readback.buffer : VK_NULL_HANDLE, W, H);
            else
                presenter.upload(cmd, decoded_pixels.data(), W, H, nullptr);
        };
        const bool menus = menus_open();
        if (text_layer_ok) {
            const bool quit_prompt = window.quit_prompt();
            layer_shown = false;
            if (!(replay_hud || combo_shown || quit_prompt || net_on || fps_shown || menus)) {
                plain_upload();
            } else {
                plain_upload();
                const VkExtent2D extent =
                    orvex::render::vk::Presenter::layer_extent(window.extent, W, H);
                std::uint32_t dummy = 0;
                orvex::render::begin_layer(nullptr, extent.width, extent.height, W, H);
                draw_layer_contents(&dummy, W, H, combo_shown, replay_hud, rs, message_visible,
                                    net_on, quit_prompt);
                const std::uint64_t hash = orvex::render::end_layer();
                ++layer_passes;
                if (extent.width && extent.height && (hash != layer_hash || !layer_uploaded)) {
                    layer_pixels.assign(size_t(extent.width) * extent.height, 0);
                    orvex::render::begin_layer(layer_pixels.data(), extent.width, extent.height,
                                               W, H);
                    draw_layer_contents(layer_pixels.data(), W, H, combo_shown, replay_hud, rs,
                                        message_visible, net_on, quit_prompt);
                    orvex::render::end_layer();
                    layer_uploaded = text_layer.upload(cmd, layer_pixels.data(), extent.width,
                                                       extent.height, nullptr);
                    layer_hash = hash;
                    ++layer_uploads;
                }
                layer_shown = layer_uploaded;
            }
        } else if (fps_shown || net_on || menus) {
            // Overlays go into a copy of the image, so the same pixels are never drawn twice
            // and screenshots keep the clean image.
            const std::uint32_t* source =
                shown_is_offscreen ? offscreen.pixels() : decoded_pixels.data();
            if (source) overlay_frame.assign(source, source + size_t(W) * H);
            else overlay_frame.assign(size_t(W) * H, 0xff000000);
            if (fps_shown && !net_on) draw_info_line(overlay_frame.data(), W, H, "", "", false, "");
            if (net_on) draw_net_hud(overlay_frame.data(), W, H);
            if (controllers_menu.open)
                controllers_menu.draw(overlay_frame.data(), W, W, H, window.device_names);
            else if (system_menu.opened)
                system_menu.draw(overlay_frame.data(), W, W, H);
            presenter.upload(cmd, overlay_frame.data(), W, H, nullptr);
            (void)net_alert;
        } else {
            plain_upload();
        }
    }
    if (!overlay_loaded && !overlay_tried && display.show_overlay &&
        !display.overlay_file.empty() && window.fullscreen()) {
        overlay_tried = true;
        VkPhysicalDeviceProperties props{};
        vkGetPhysicalDeviceProperties(window.ctx.physical, &props);
        std::uint32_t ow = 0, oh = 0;
        std::vector<std::uint32_t> pixels;
        if (tavun::desktop::read_overlay(display.overlay_file, props.limits.maxImageDimension2D,
                                         ow, oh, pixels)) {
            overlay.overlay = true;
            overlay.smooth = true;
            if (overlay.create(window.ctx, window.render_pass) &&
                overlay.upload(cmd, pixels.data(), ow, oh, nullptr)) {
                overlay_loaded = true;
                std::printf("overlay PNG: %ux%u\n", ow, oh);
            } else {
                std::fprintf(stderr, "overlay Vulkan: %s\n", overlay.error.c_str());
                overlay.destroy();
            }
        }
    }
    {
        PresentStageTiming stage(*this, 4);
        VkClearValue clears[2]{};
        clears[0].color = {{0.0f, 0.0f, 0.0f, 1.0f}};
        clears[1].depthStencil = {0.0f, 0};
        VkRenderPassBeginInfo begin{VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO};
        begin.renderPass = window.render_pass;
        begin.framebuffer = window.framebuffers[image];
        begin.renderArea.extent = window.extent;
        begin.clearValueCount = 2;
        begin.pClearValues = clears;
        vkCmdBeginRenderPass(cmd, &begin, VK_SUBPASS_CONTENTS_INLINE);
        const VkViewport viewport{0, 0, float(window.extent.width), float(window.extent.height),
                                  0.0f, 1.0f};
        vkCmdSetViewport(cmd, 0, 1, &viewport);
        const VkRect2D scissor{{0, 0}, window.extent};
        vkCmdSetScissor(cmd, 0, 1, &scissor);
        presenter.draw(cmd, window.extent);
        if (window.fullscreen() && display.show_overlay && overlay_loaded)
            overlay.draw(cmd, window.extent);
        if (layer_shown) text_layer.draw_layer(cmd, window.extent);
        vkCmdEndRenderPass(cmd);
    }
    const bool shot = window.pressed(Control::Screenshot) || window.pressed(Control::Capture) ||
                      (screenshot_at && presented_frames + 1 == screenshot_at) ||
                      (capture_at && presented_frames + 1 == capture_at);
    {
        PresentStageTiming stage(*this, 5);
        if (screenshot_presented && shot) window.capture_pixels(cmd, image);
        if (!window.end_frame(image)) window.recreate_swapchain();
    }
    after_present();
}

void Live::after_present() {
    ++presented_frames;
    if (input_taken_at != 0) {
        const double d = double(live_now_ns() - input_taken_at) / 1e6;
        if (d < 200) {
            latency_sum_ms += d;
            latency_max_ms = std::max(latency_max_ms, d);
            ++latency_frames;
        }
    }
    input_taken_at = 0;
    if (presented_frames % 1800 == 0) {
        if (latency_frames != 0) {
            std::printf("latencia: control->pantalla prom %.1f ms, max %.1f ms (%llu cuadros); "
                        "espera GPU prom %.1f ms; INPUT LAG %s, PRESENT %s, RUN-AHEAD %u\n",
                        latency_sum_ms / double(latency_frames), latency_max_ms,
                        (unsigned long long)latency_frames, acquire_ms / 1800,
                        settings.low_latency ? "LOW" : "CLASSIC",
                        kModes[std::min(settings.present, 2u)], settings.run_ahead ? 1u : 0u);
            latency_sum_ms = latency_max_ms = 0;
            latency_frames = 0;
        }
        acquire_ms = 0;
    }
    if (window.pressed(Control::Fps)) {
        fps_shown = !fps_shown;
        fps_window_start = 0;
        settings.fps = fps_shown;
        settings_dirty = true;
    }
    static int audio_sec = 0;
    static Clock audio_t0 = 0;
    if (g_live_sink && audio_sec < 8) {
        TavunNetStatus st;
        if (net_status_now(st) && st.started && !st.to_select) {
            const Clock now = live_now_ns();
            if (audio_t0 == 0) audio_t0 = now;
            const int n = audio_sec + 1;
            if (now - audio_t0 >= Clock(n) * 1'000'000'000) {
                audio_sec = n;
                std::printf("audio red: segundo %d: cola %u muestras, cortes %llu, descartadas "
                            "%llu\n",
                            n, g_live_sink->queued_samples(),
                            (unsigned long long)g_live_sink->underruns,
                            (unsigned long long)g_live_sink->overfull_dropped);
            }
        }
    }
    if (window.pressed(Control::Names)) {
        settings.net_names = !settings.net_names;
        settings_dirty = true;
        std::printf("nombres en pantalla: %s (F7)\n", settings.net_names ? "si" : "no");
    }
    if (window.pressed(Control::Mute)) {
        std::printf("audio: %s (F9)\n", g_host_muted ? "unmuted" : "muted");
        g_host_muted = !g_host_muted;
    }
    if (window.pressed(Control::Screenshot)) screenshot();
    if (window.pressed(Control::Capture)) capture();
    if (screenshot_at && presented_frames == screenshot_at) screenshot();
    if (capture_at && presented_frames == capture_at) capture();
}
