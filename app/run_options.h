#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/system_settings.h"

// The replay verification asked for on the command line; read by the window front end.
extern bool g_verify_replays;
extern std::string g_verify_dir;
// The master volume (0 to 10) and the window's mute, for the sound output of every run.
extern int g_master_volume;
extern bool g_host_muted;

// One run's choices from the command line, each starting at its default.
struct RunOptions {
    std::string config, report, dump_range, sample_file, wav, dump_aram, dump_ta, dump_vram;
    std::string settings, bindings, flash, dump_flash, vmu, press, suggest_config;
    std::string write_hash, write_log, replay_only;

    std::uint64_t max_frames = 0, max_seconds = 0, sample_every = 0;
    std::uint64_t dump_ta_frame = 0, dump_ta_at_frame = 0, screenshot_at = 0, capture_at = 0;
    std::uint64_t rtc_seed = 0, write_log_first = 0, write_log_count = 1000000;

    std::uint32_t scale = 1;
    std::uint32_t present_mode = 0;  // 0 vsync, 1 mailbox, 2 immediate

    bool stop_on_ta = false, interpret = false, no_create_vmu = false;
    bool screenshot_presented = false, launch_menu = false, smooth_present = false;
    bool window = false, validation = false, unthrottled = false, framebuffer_writeback = false;
    bool fps = false, mask_segment = false, audio = false, no_audio = false, aica_profile = false;
    bool replay = false, replay_self_check = false, flash_persist = false;
    bool settings_given = false, bindings_given = false, scale_given = false;
    bool present_given = false;

    // (first frame, active-low button mask) pairs of --press, in the order given.
    std::vector<std::pair<std::uint64_t, std::uint16_t>> presses;

    // Derived after parsing.
    std::string settings_path, bindings_path;
    bool diagnostic_scenario = false;
};

enum class OptionsOutcome { run, usage, error };

// Reads argv[1..argc-1] into `options`. A usage request prints the help text to `out`; an
// unknown option or a bad value prints its message (and for unknown options the help text) to
// `err`. Flash persistence starts on when TAVUN_FLASH_PERSIST is set.
OptionsOutcome parse_run_options(int argc, char** argv, RunOptions& options, std::FILE* out,
                                 std::FILE* err);

// The button mask of a --press name, or 0 when the name is unknown.
std::uint16_t press_button_mask(const std::string& name);

// The settings and bindings paths, the player settings and what follows from them, then the
// checks. Returns false after printing the first failed check to `err`.
bool settle_run_options(RunOptions& options, orvex::render::SystemSettings& settings,
                        std::FILE* err);

// Splits a --dump value into address and length; false unless it is "ADDR:LEN" with two numbers.
bool parse_dump_range(const std::string& text, std::uint32_t& address, std::uint32_t& length);
