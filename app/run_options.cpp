#include "app/run_options.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>

#include "app/neighbour_services.h"
#include "app/player_settings.h"
#include "app/usage.h"
#include "platform/env.h"

bool g_verify_replays = false;
std::string g_verify_dir = "replays";
int g_master_volume = 10;
bool g_host_muted = false;

namespace {

using orvex::platform::env_get;

std::uint64_t u64_of(const char* text) { return std::strtoull(text, nullptr, 0); }

// An option's effect; false ends the run with status 2 after its message.
using Apply = std::function<bool(RunOptions&, const char* value, std::FILE* err)>;

struct OptionSpec {
    const char* name;
    bool takes_value;
    Apply apply;
};

Apply text(std::string RunOptions::*field) {
    return [field](RunOptions& o, const char* v, std::FILE*) {
        o.*field = v;
        return true;
    };
}
Apply count(std::uint64_t RunOptions::*field) {
    return [field](RunOptions& o, const char* v, std::FILE*) {
        o.*field = u64_of(v);
        return true;
    };
}
Apply flag(bool RunOptions::*field) {
    return [field](RunOptions& o, const char*, std::FILE*) {
        o.*field = true;
        return true;
    };
}

void read_presses(RunOptions& o, const std::string& list) {
    std::stringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        const size_t at = item.find('@');
        if (at == std::string::npos) continue;
        const std::uint16_t mask = press_button_mask(item.substr(0, at));
        if (mask == 0) continue;
        o.presses.emplace_back(u64_of(item.c_str() + at + 1), mask);
    }
}

const std::vector<OptionSpec>& option_table() {
    static const std::vector<OptionSpec> table = {
        {"--config", true, text(&RunOptions::config)},
        {"--report", true, text(&RunOptions::report)},
        {"--stop-on-ta", false, flag(&RunOptions::stop_on_ta)},
        {"--max-frames", true, count(&RunOptions::max_frames)},
        {"--dump", true, text(&RunOptions::dump_range)},
        {"--sample-file", true, text(&RunOptions::sample_file)},
        {"--sample", true, count(&RunOptions::sample_every)},
        {"--interpret", false, flag(&RunOptions::interpret)},
        {"--wav", true, text(&RunOptions::wav)},
        {"--dump-aram", true, text(&RunOptions::dump_aram)},
        {"--dump-ta", true, text(&RunOptions::dump_ta)},
        {"--dump-vram", true, text(&RunOptions::dump_vram)},
        {"--no-create-vmu", false, flag(&RunOptions::no_create_vmu)},
        {"--screenshot-presented", false, flag(&RunOptions::screenshot_presented)},
        {"--present-mode", true,
         [](RunOptions& o, const char* v, std::FILE* err) {
             const std::string m = v;
             if (m == "mailbox")
                 o.present_mode = 1;
             else if (m == "immediate")
                 o.present_mode = 2;
             else if (m == "vsync" || m == "fifo")
                 o.present_mode = 0;
             else {
                 std::fprintf(err, "unknown present mode %s: vsync, mailbox or immediate\n", v);
                 return false;
             }
             o.present_given = true;
             return true;
         }},
        {"--mode", true,
         [](RunOptions&, const char* v, std::FILE* err) {
             if (std::strcmp(v, "arcade") == 0) return true;
             std::fputs("Only the original arcade game is available.\n", err);
             return false;
         }},
        {"--launch-menu", false, flag(&RunOptions::launch_menu)},
        {"--verificar-replays", false, nullptr},  // optional value: handled by the parser
        {"--settings", true,
         [](RunOptions& o, const char* v, std::FILE*) {
             o.settings = v;
             o.settings_given = true;
             return true;
         }},
        {"--bindings", true,
         [](RunOptions& o, const char* v, std::FILE*) {
             o.bindings = v;
             o.bindings_given = true;
             return true;
         }},
        {"--flash", true, text(&RunOptions::flash)},
        {"--dump-flash", true, text(&RunOptions::dump_flash)},
        {"--flash-persist", false, flag(&RunOptions::flash_persist)},
        {"--vmu", true, text(&RunOptions::vmu)},
        {"--dump-ta-frame", true, count(&RunOptions::dump_ta_frame)},
        {"--dump-ta-at-frame", true, count(&RunOptions::dump_ta_at_frame)},
        {"--press", true,
         [](RunOptions& o, const char* v, std::FILE*) {
             o.press = v;
             return true;
         }},
        {"--max-seconds", true, count(&RunOptions::max_seconds)},
        {"--smooth-present", false, flag(&RunOptions::smooth_present)},
        {"--window", false, flag(&RunOptions::window)},
        {"--validation", false, flag(&RunOptions::validation)},
        {"--unthrottled", false, flag(&RunOptions::unthrottled)},
        {"--framebuffer-writeback", false, flag(&RunOptions::framebuffer_writeback)},
        {"--fps", false, flag(&RunOptions::fps)},
        {"--suggest-config", true, text(&RunOptions::suggest_config)},
        {"--screenshot-at", true, count(&RunOptions::screenshot_at)},
        {"--capture-at", true, count(&RunOptions::capture_at)},
        {"--rtc-seed", true, count(&RunOptions::rtc_seed)},
        {"--write-hash", true, text(&RunOptions::write_hash)},
        {"--write-log", true, text(&RunOptions::write_log)},
        {"--mask-segment", false, flag(&RunOptions::mask_segment)},
        {"--audio", false, flag(&RunOptions::audio)},
        {"--no-audio", false, flag(&RunOptions::no_audio)},
        {"--aica-profile", false, flag(&RunOptions::aica_profile)},
        {"--replay", false, flag(&RunOptions::replay)},
        {"--replay-self-check", false, flag(&RunOptions::replay_self_check)},
        {"--replay-only", true, text(&RunOptions::replay_only)},
        {"--write-log-range", true,
         [](RunOptions& o, const char* v, std::FILE*) {
             o.write_log_first = u64_of(v);
             if (const char* colon = std::strchr(v, ':')) o.write_log_count = u64_of(colon + 1);
             return true;
         }},
        {"--scale", true,
         [](RunOptions& o, const char* v, std::FILE*) {
             o.scale = static_cast<std::uint32_t>(std::strtoul(v, nullptr, 0));
             o.scale_given = true;
             return true;
         }},
    };
    return table;
}

bool parse_number(const std::string& text, std::uint32_t& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ') return false;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(text.c_str(), &end, 0);
    if (*end != '\0' || n > 0xffffffffull) return false;
    out = static_cast<std::uint32_t>(n);
    return true;
}

}  // namespace

std::uint16_t press_button_mask(const std::string& name) {
    static const std::pair<const char*, std::uint16_t> kButtons[] = {
        {"c", 0x0001},    {"b", 0x0002},        {"a", 0x0004},    {"start", 0x0008},
        {"up", 0x0010},   {"down", 0x0020},     {"left", 0x0040}, {"right", 0x0080},
        {"z", 0x0100},    {"y", 0x0200},        {"x", 0x0400},    {"lp", 0x0004},
        {"hp", 0x0002},   {"blowback", 0x0001}, {"lk", 0x0400},   {"hk", 0x0200},
        {"coin", 0x0800}, {"service", 0x1000},  {"test", 0x2000},
    };
    for (const auto& [n, mask] : kButtons)
        if (name == n) return mask;
    return 0;
}

OptionsOutcome parse_run_options(int argc, char** argv, RunOptions& o, std::FILE* out,
                                 std::FILE* err) {
    o = RunOptions{};
    o.flash_persist = env_get("TAVUN_FLASH_PERSIST").has_value();
    const char* program = argc > 0 && argv[0] ? argv[0] : "tavun_boot";
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const bool has_next = i + 1 < argc;
        if (std::strcmp(arg, "--verificar-replays") == 0) {
            g_verify_replays = true;
            if (has_next && std::strncmp(argv[i + 1], "--", 2) != 0) g_verify_dir = argv[++i];
            continue;
        }
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            usage(program, out);
            return OptionsOutcome::usage;
        }
        const OptionSpec* match = nullptr;
        for (const OptionSpec& entry : option_table()) {
            if (entry.apply && std::strcmp(arg, entry.name) == 0 && (!entry.takes_value || has_next)) {
                match = &entry;
                break;
            }
        }
        if (!match) {
            std::fprintf(err, "unknown option: %s\n\n", arg);
            usage(program, err);
            return OptionsOutcome::error;
        }
        const char* value = match->takes_value ? argv[++i] : nullptr;
        if (!match->apply(o, value, err)) return OptionsOutcome::error;
    }
    read_presses(o, o.press);
    return OptionsOutcome::run;
}

bool parse_dump_range(const std::string& text, std::uint32_t& address, std::uint32_t& length) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    return parse_number(text.substr(0, colon), address) &&
           parse_number(text.substr(colon + 1), length);
}

bool settle_run_options(RunOptions& o, orvex::render::SystemSettings& settings, std::FILE* err) {
    o.bindings_path = o.bindings_given ? o.bindings : o.config;
    if (o.settings_given) {
        o.settings_path = o.settings;
    } else if (!o.config.empty()) {
        o.settings_path = o.config;
    } else {
        const std::string bindings = orvex::render::vk::default_bindings_path();
        const size_t slash = bindings.find_last_of("/\\");
        o.settings_path = slash == std::string::npos
                              ? "settings.txt"
                              : bindings.substr(0, slash + 1) + "settings.txt";
    }

    read_player_settings(o.settings_path, settings);
    if (const auto textures = env_get("TAVUN_TEXTURES")) {
        if (*textures == "point") settings.point_textures = true;
        if (*textures == "bilinear") settings.point_textures = false;
    }
    if (env_get("TAVUN_POINT_TEXTURES")) settings.point_textures = true;
    tavun::set_cheats(cheat_options_from(settings));
    tavun_runahead_set(settings.run_ahead ? 1 : 0);
    if (settings.gpu != 0 && !env_get("TAVUN_GPU"))
        orvex::platform::env_set("TAVUN_GPU", settings.gpu == 1 ? "integrada" : "dedicada");
    g_master_volume = static_cast<int>(settings.volume > 10 ? 10 : settings.volume);
    if (!o.scale_given) o.scale = settings.scale;
    if (!o.present_given)
        o.present_mode = settings.present == 1 ? 2 : settings.present == 2 ? 1 : 0;
    if (!o.fps) o.fps = settings.fps;

    o.diagnostic_scenario = env_get("TAVUN_VERSUS_SPEC") || env_get("TAVUN_ARCADE_CAPTURE_DIR") ||
                            env_get("TAVUN_ARCADE_REPLAY_INPUTS");
    if (o.launch_menu && !o.window) {
        std::fputs("--launch-menu requires --window\n", err);
        return false;
    }
    if (o.launch_menu && o.diagnostic_scenario) {
        std::fputs("--launch-menu cannot override a diagnostic scenario\n", err);
        return false;
    }
    if (o.config.empty()) {
        std::fputs("--config is required\n", err);
        return false;
    }
    if (o.scale < 1 || o.scale > 4) {
        std::fputs("--scale must be 1 to 4\n", err);
        return false;
    }
    std::uint32_t address = 0, length = 0;
    if (!o.dump_range.empty() && !parse_dump_range(o.dump_range, address, length)) {
        std::fprintf(err, "--dump takes ADDR:LEN (for example 0x8c010000:64), not %s\n",
                     o.dump_range.c_str());
        return false;
    }
    return true;
}
