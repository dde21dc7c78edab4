// The window front end's construction, start-up, bindings, rebinding and render hand-off.

#include "app/live.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/session.h"
#include "devices/pvr_core.h"
#include "platform/env.h"
#include "platform/heartbeat.h"
#include "platform/sdl_platform.h"
#include "port/net/lobby.h"
#include "render/background.h"
#include "runtime/dc_memory.h"

namespace {

constexpr std::uint32_t kVramSize = 0x800000;
constexpr std::uint32_t kPtAlphaRef = 0x11c / 4;
constexpr std::uint32_t kPalRamCtrl = 0x108 / 4;
constexpr std::uint32_t kPaletteWords = 0x1000 / 4;

bool is_toml(const std::string& path) {
    return std::filesystem::path(path).extension() == ".toml";
}

std::string read_whole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

// The desktop layer's clock, so scripted runs control time.
std::int64_t live_now_ns() {
    return static_cast<std::int64_t>(orvex::platform::current().get_ticks_ns());
}

Live::PresentStageTiming::PresentStageTiming(Live& o, std::uint32_t s) : owner(o), stage(s) {
    if (owner.present_profile || owner.slow_frame_log) start = live_now_ns();
}

Live::PresentStageTiming::~PresentStageTiming() {
    if (!owner.present_profile && !owner.slow_frame_log) return;
    const double seconds = double(live_now_ns() - start) / 1e9;
    if (owner.present_profile) {
        owner.stage_seconds[stage] += seconds;
        owner.stage_calls[stage] += 1;
    }
    if (owner.slow_frame_log) owner.stage_ms[stage] += seconds * 1000.0;
}

Live::Measurement::Measurement(double* s, std::uint64_t* c)
    : seconds(s), calls(c), start(live_now_ns()) {}

Live::Measurement::~Measurement() {
    *seconds += double(live_now_ns() - start) / 1e9;
    *calls += 1;
}

Live::FindThreadGuard::~FindThreadGuard() {
    if (thread->joinable()) thread->join();
}

Live::NetThreadGuard::~NetThreadGuard() {
    if (thread->joinable()) {
        tavun_net_lobby_cancel();
        thread->join();
    }
}

Live::Live(orvex::mem::DcMemory& m, const orvex::pvr::Core& c) : memory(&m), core(&c) {
    // Read once per window: the frame drawing consults these every frame.
    present_profile = orvex::platform::env_get("ORVEX_PRESENT_PROFILE").has_value();
    if (const auto slow = orvex::platform::env_get("TAVUN_SLOW_FRAME_MS")) {
        slow_frame_log = true;
        slow_frame_ms = std::strtod(slow->c_str(), nullptr);
    }
}

Live::~Live() {
    // The lobby's status callback points into this object: uninstall it before anything goes.
    tavun_net_lobby_set_status(nullptr);
    if (window.ctx.device != VK_NULL_HANDLE) vkDeviceWaitIdle(window.ctx.device);
    // Members then go in reverse order: presenters, offscreen, renderer, window, and the
    // thread guards (lobby cancelled and joined, discovery joined) before the thread objects.
}

bool Live::start(std::uint32_t scale, bool validation, bool smooth_present,
                 const std::string& title) {
    window.start_fullscreen = display.fullscreen;
    if (!window.create(title.c_str(), 960, 720, validation)) {
        error = window.error;
        return false;
    }
    if (!offscreen.create(window.ctx, scale * 640, scale * 480)) {
        error = offscreen.error;
        return false;
    }
    VkPhysicalDeviceProperties props{};
    vkGetPhysicalDeviceProperties(window.ctx.physical, &props);
    char path[64];
    std::snprintf(path, sizeof path, "cache/pipelines-%04x-%04x.bin", props.vendorID,
                  props.deviceID);
    pipeline_cache_path = path;
    const std::string blob = read_whole(pipeline_cache_path);
    renderer.cache_blob.assign(blob.begin(), blob.end());
    if (!renderer.create(window.ctx, offscreen.render_pass)) {
        error = renderer.error;
        return false;
    }
    const std::string key_bytes = read_whole("cache/pipelines.keys");
    std::vector<std::uint16_t> keys;
    for (size_t i = 0; i + 1 < key_bytes.size(); i += 2)
        keys.push_back(std::uint16_t(std::uint8_t(key_bytes[i]) |
                                     (std::uint8_t(key_bytes[i + 1]) << 8)));
    if (!keys.empty()) {
        const auto t0 = live_now_ns();
        renderer.warm(keys);
        std::printf("pipelines: %zu preparadas al arrancar en %.0f ms\n", keys.size(),
                    double(live_now_ns() - t0) / 1e6);
    }
    presenter.smooth = smooth_present;
    if (!presenter.create(window.ctx, window.render_pass)) {
        error = presenter.error;
        return false;
    }
    presenter.sharp = settings.filter_sharp_plus;
    presenter.set_smooth(settings.filter_sharp_plus || settings.filter_smooth);
    text_layer.layer = true;
    text_layer_ok = text_layer.create(window.ctx, window.render_pass);
    if (!text_layer_ok)
        std::fprintf(stderr, "capa de texto: %s (se dibuja sobre el cuadro, como antes)\n",
                     text_layer.error.c_str());
    renderer.textures.force_nearest = settings.point_textures;
    const std::uint32_t* regs = core->state.regs;
    renderer.set_memory(memory->vram.get(), kVramSize, regs + kPaletteWords,
                        orvex::render::PaletteFormat(regs[kPalRamCtrl] & 3));
    std::printf("window: %s, drawing at %ux%u\n", window.ctx.device_name.c_str(), scale * 640,
                scale * 480);
    return true;
}

void Live::load_bindings() {
    orvex::render::Bindings bindings = orvex::render::Bindings::defaults();
    std::string text;
    if (is_toml(bindings_path))
        text = tavun::desktop::profile_text(bindings_path, tavun::desktop::ProfilePart::bindings);
    else if (!bindings_path.empty())
        text = read_whole(bindings_path);
    if (!text.empty()) {
        std::string messages;
        bindings = orvex::render::Bindings::from_text(text, &messages);
        if (!messages.empty())
            std::fprintf(stderr, "%s:\n%s", bindings_path.c_str(), messages.c_str());
        std::printf("bindings: %s\n", bindings_path.c_str());
    }
    window.set_bindings(bindings);
}

void Live::rebind(orvex::mem::DcMemory& m, const orvex::pvr::Core& c) {
    memory = &m;
    core = &c;
    const std::uint32_t* regs = core->state.regs;
    renderer.set_memory(memory->vram.get(), kVramSize, regs + kPaletteWords,
                        orvex::render::PaletteFormat(regs[kPalRamCtrl] & 3));
    renderer.textures.invalidate();
    ta_words.clear();
    have_image = false;
}

bool Live::present(std::uint64_t frame, std::uint64_t cycles) {
    const bool open = present_poll(frame, cycles);
    if (open) present_draw(frame);
    return open;
}

void Live::render(std::span<const std::uint32_t> words) {
    Measurement timing(&render_seconds, &render_calls);
    ta_words.assign(words.begin(), words.end());
    const std::uint32_t* regs = core->state.regs;
    const std::uint8_t* vram = memory->vram.get();
    display_list.reset();
    display_list.feed_stream(words.data(), words.size());
    if (orvex::render::add_background(display_list.frame, regs, vram, kVramSize)) ++backgrounds;
    geometry.alpha_ref = float(regs[kPtAlphaRef] & 0xff) / 255.0f;
    if (renderer.textures.set_palette(regs + kPaletteWords,
                                      orvex::render::PaletteFormat(regs[kPalRamCtrl] & 3)))
        ++palette_changes;
    if (!offscreen.render(renderer, display_list.frame, geometry)) {
        if (!render_error_reported) {
            render_error_reported = true;
            std::fprintf(stderr, "render: %s\n", offscreen.error.c_str());
        }
        return;
    }
    ++renders;
    orvex::render::FramebufferInfo shown_info;
    const bool described = orvex::render::describe_framebuffer(regs, shown_info);
    orvex::render::FramebufferInfo target;
    if (!orvex::render::describe_write_framebuffer(regs, described ? shown_info.width : 640,
                                                   described ? shown_info.height : 480, target))
        return;
    write_framebuffer = target.address;
    if (render_targets.size() < 8 &&
        std::find(render_targets.begin(), render_targets.end(), target.address) ==
            render_targets.end())
        render_targets.push_back(target.address);
    if (!framebuffer_writeback) return;
    if (!orvex::render::encode_framebuffer(target, offscreen.pixels(), offscreen.width,
                                           offscreen.height, memory->vram.get(), kVramSize))
        return;
    ++written_back;
    static const bool keep_cache = orvex::platform::env_get("ORVEX_NO_WRITEBACK_INVALIDATE")
                                       .has_value();
    if (!keep_cache)
        renderer.textures.invalidate_range(
            target.address, std::uint32_t(target.address + target.span_bytes()));
}
