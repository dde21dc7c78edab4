// Replay playback: arming a file, the replay frame point (start, play, end), the drift check,
// the vblank input substitution, the player's controls, the status record and the replay list.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <stdexcept>

#include "port/input/pad.h"
#include "port/cheats/cheats.h"
#include "port/cart/flash_save_gate.h"
#include "port/wiring/guest_readers.h"
#include "port/frame/links.h"
#include "port/replay/replay.h"
#include "port/replay/internal.h"
#include "port/replay/play.h"
#include "port/replay/record.h"
#include "port/state/snapshot.h"
#include "runtime/dc_memory.h"
#include "runtime/machine/system.h"

using namespace tavun::replay;

namespace {

constexpr std::uint32_t kClockReal = 0x8c27cb78;
constexpr std::uint32_t kSpeeds[3] = {1, 2, 4};
constexpr std::size_t kHistoryRuns = 12;

enum State { kIdle = 0, kArmed = 1, kPlaying = 2, kEnding = 3 };

struct Playback {
    int state = kIdle;
    bool frame_point_seen = false;  // the game has reached its frame point in this process
    TavunReplayFile file;
    std::vector<std::uint8_t> return_state;
    TavunInputSnap saved_input;
    tavun::CheatRuntime saved_cheats;
    bool saved_net_on = false;
    std::uint16_t saved_net[2] = {0xFFFF, 0xFFFF};
    std::vector<std::uint8_t> flash_backup;
    std::uint32_t frame = 0;
    bool paused = false;
    std::int32_t steps = 0;
    std::uint32_t speed = 1;
    bool skipping = false;
    std::uint16_t last_clock = 0;
    bool diverged = false;
    std::uint32_t diverge_frame = 0;
    std::uint16_t last_word[2] = {0, 0};
    std::deque<TavunReplayHistoryEntry> history[2];
};
Playback P;

std::string g_message;
std::uint32_t g_message_id = 0;

void say(const std::string& text) {
    g_message = text;
    ++g_message_id;
}

std::uint32_t total_frames() {
    return std::uint32_t(P.file.net ? P.file.inputs.size() : P.file.hashes.size());
}

std::uint16_t clock_real(const std::uint8_t* ram) {
    std::uint16_t v;
    std::memcpy(&v, ram + (kClockReal - 0x8c000000u), 2);
    return v;
}

std::string kind_label(const std::string& kind) {
    if (kind == "vs") return "VS";
    if (kind == "net") return "NET";
    return "CPU";
}

tavun::CheatRuntime initial_cheat_runtime() { return tavun::CheatRuntime{}; }

void note_input(int player, std::uint16_t word) {
    const std::uint16_t held = std::uint16_t(~word);
    auto& h = P.history[player];
    if (!h.empty() && h.front().held == held) {
        ++h.front().frames;
        return;
    }
    h.push_front({held, 1});
    while (h.size() > kHistoryRuns) h.pop_back();
}

void restore_after() {
    tavun_input_apply(P.saved_input);
    tavun::set_cheat_runtime(P.saved_cheats);
    tavun::set_replay_cheat_lock(false);
    tavun::set_replay_net_rules(false);
    g_tavun_net_inputs_on = P.saved_net_on;
    g_tavun_net_inputs[0] = P.saved_net[0];
    g_tavun_net_inputs[1] = P.saved_net[1];
    tavun::tavun_replay_flash_set_suspended(false);
    P.state = kIdle;
    give_buffer(std::move(P.return_state));
    P.return_state = {};
    P.file = TavunReplayFile{};
}

void check_hash(const std::uint8_t* ram) {
    if (P.diverged) return;
    const std::uint32_t f = P.frame;
    std::int64_t seed;
    std::size_t index;
    if (P.file.net) {
        if (f == 0) return;
        seed = std::int64_t(P.file.begin_frame) + f - 1;
        index = f - 1;
    } else {
        seed = f;
        index = f;
    }
    if (index >= P.file.hashes.size() || P.file.hashes[index] == 0) return;
    if (tavun_replay_ram_hash(ram, seed, std::uint32_t(std::uint64_t(seed) % 16)) == P.file.hashes[index]) return;
    P.diverged = true;
    P.diverge_frame = f;
    std::fprintf(stderr, "repeticion: se separo de la grabacion en el cuadro %u\n", f);
    if (verifying() && P.state == kPlaying) P.state = kEnding;
}

// Loads the player's game back. A machine left half-loaded must not play on: that stops the run.
void load_return_state(orvex::System& machine) {
    try {
        tavun_state_load_portable(machine, P.return_state);
    } catch (const std::exception& e) {
        std::fputs("repeticion: ERROR al volver al juego\n", stderr);
        throw std::runtime_error(std::string("repeticion: no se pudo volver al juego: ") + e.what());
    }
}

void start(orvex::System& machine) {
    if (local_recording()) local_abort("empieza una repeticion");

    // The start state is checked whole before anything of the player's game is touched.
    try {
        tavun::state::check_stream(machine, P.file.state.data(), P.file.state.size(), true);
    } catch (const std::exception&) {
        std::fputs("repeticion: el estado no se pudo cargar (otra version)\n", stderr);
        if (verifying()) verify_close(false, "el estado no se pudo cargar (otra version del formato)", 0);
        say("REPLAY FROM ANOTHER VERSION: CANNOT PLAY IT");
        P.state = kIdle;
        P.file = TavunReplayFile{};
        return;
    }

    P.return_state = take_buffer();
    bool saved = false;
    try {
        saved = !machine.in_exception_frame() && tavun_state_save_portable(machine, P.return_state);
    } catch (const std::exception&) {
        saved = false;
    }
    if (!saved) {
        give_buffer(std::move(P.return_state));
        P.return_state = {};
        P.state = kIdle;
        P.file = TavunReplayFile{};
        say("REPLAY: COULD NOT SAVE THE GAME FIRST");
        return;
    }

    P.saved_input = tavun_input_capture();
    P.saved_cheats = tavun::cheat_runtime();
    P.saved_net_on = g_tavun_net_inputs_on;
    P.saved_net[0] = g_tavun_net_inputs[0];
    P.saved_net[1] = g_tavun_net_inputs[1];
    const std::uint8_t* flash = machine.memory.flash.get();
    if (flash) P.flash_backup.assign(flash, flash + orvex::mem::kFlashSize);
    else P.flash_backup.clear();
    tavun::tavun_replay_flash_set_suspended(true);
    tavun::set_replay_cheat_lock(true);

    try {
        tavun_state_load_portable(machine, P.file.state);
    } catch (const std::exception&) {
        load_return_state(machine);
        restore_after();
        if (verifying()) verify_close(false, "el estado no se pudo cargar (otra version del formato)", 0);
        say("REPLAY FROM ANOTHER VERSION: CANNOT PLAY IT");
        std::fputs("repeticion: el estado no se pudo cargar (otra version)\n", stderr);
        tavun_state_resume(machine, kFrameEntry);
    }

    if (!P.file.net) {
        tavun_input_apply(input_snap_from(P.file.input_snap));
        tavun::set_cheat_runtime(P.file.cheat_state.size() == tavun::CheatRuntime::kSize
                                     ? tavun::CheatRuntime::from_bytes(P.file.cheat_state.data())
                                     : initial_cheat_runtime());
    } else {
        tavun::set_cheat_runtime(initial_cheat_runtime());
        tavun::set_replay_net_rules(true);
        g_tavun_net_inputs_on = true;
    }
    std::vector<std::uint8_t>().swap(P.file.state);

    P.state = kPlaying;
    P.frame = 0;
    P.paused = false;
    P.steps = 0;
    P.speed = 1;
    P.skipping = false;
    P.diverged = false;
    P.diverge_frame = 0;
    P.last_clock = clock_real(machine.memory.ram.get());
    P.history[0].clear();
    P.history[1].clear();
    std::fprintf(stderr, "repeticion: reproduciendo (%u cuadros)\n", total_frames());
    tavun_state_resume(machine, kFrameEntry);
}

void play_frame(orvex::System& machine) {
    const std::uint8_t* ram = machine.memory.ram.get();
    check_hash(ram);
    if (P.state != kPlaying) return;  // a drift under verification ends it now
    if (P.file.net) {
        const std::uint32_t pair = P.frame < P.file.inputs.size() ? P.file.inputs[P.frame] : 0xFFFFFFFFu;
        g_tavun_net_inputs[0] = std::uint16_t(pair);
        g_tavun_net_inputs[1] = std::uint16_t(pair >> 16);
        note_input(0, g_tavun_net_inputs[0]);
        note_input(1, g_tavun_net_inputs[1]);
    }
    const std::uint16_t clock = clock_real(ram);
    if (P.skipping && ((tavun_match_signature(ram) & 0xFFFF) != kTavunFightScene || P.last_clock < clock))
        P.skipping = false;
    if (++P.frame >= total_frames()) P.state = kEnding;
    P.last_clock = clock;
}

void end(orvex::System& machine) {
    if (P.file.net) check_hash(machine.memory.ram.get());
    if (verifying()) {
        const std::uint32_t total = total_frames();
        if (P.diverged) {
            char detail[96];
            std::snprintf(detail, sizeof detail, "se separa en el cuadro %u de %u", P.diverge_frame, total);
            verify_close(false, detail, P.frame);
        } else {
            const bool whole = P.frame >= total;
            verify_close(whole, whole ? "" : "interrumpida", P.frame);
        }
    }
    load_return_state(machine);
    restore_after();
    std::fputs("repeticion: fin, de vuelta al juego\n", stderr);
    tavun_state_resume(machine, kFrameEntry);
}

void substitute(int player, std::uint64_t vblank, std::uint16_t& word) {
    const auto& inputs = P.file.inputs;
    if (vblank >= P.file.first_vblank && vblank - P.file.first_vblank < inputs.size()) {
        const std::uint32_t entry = inputs[std::size_t(vblank - P.file.first_vblank)];
        word = std::uint16_t(player == 0 ? entry : entry >> 16);
    } else {
        word = P.last_word[player];
    }
    P.last_word[player] = word;
    note_input(player, word);
}

bool local_playback() { return (P.state == kPlaying || P.state == kEnding) && !P.file.net; }

void vblank_hook(int player, std::uint64_t vblank, std::uint16_t& word) {
    if (local_playback()) substitute(player, vblank, word);
    else if (P.state == kIdle) local_capture(player, vblank, word);
}

}  // namespace

void tavun::replay::reset_for_tests() {
    P = Playback{};
    g_message.clear();
    tavun::tavun_replay_flash_set_suspended(false);
    tavun::set_replay_cheat_lock(false);
    tavun::set_replay_net_rules(false);
    g_tavun_net_inputs_on = false;
    reset_recording_for_tests();
}

bool tavun::replay::armed() { return P.state == kArmed; }

bool tavun::replay::frame_point_seen() { return P.frame_point_seen; }

bool tavun_replay_play(const std::string& path, std::string& error) {
    if (tavun_net_on()) {
        error = "NOT DURING NETPLAY";
        return false;
    }
    if (P.state != kIdle) {
        error = "A REPLAY IS ALREADY PLAYING";
        return false;
    }
    TavunReplayFile file;
    std::string why;
    if (!tavun_replay_read_file(path, file, false, why)) {
        error = "CANNOT READ THIS REPLAY";
        std::fprintf(stderr, "repeticion: %s: %s\n", path.c_str(), why.c_str());
        return false;
    }
    if (file.state.empty() || (file.net && file.inputs.empty()) || (!file.net && file.hashes.empty())) {
        error = "EMPTY REPLAY";
        return false;
    }
    const std::string version = meta_of(file, "version");
    if (!version.empty() && version != tavun::replay::version())
        say("REPLAY FROM V" + version + ": IT MAY NOT MATCH THIS VERSION");
    P.file = std::move(file);
    P.state = kArmed;
    std::fprintf(stderr, "repeticion: %s\n", path.c_str());
    return true;
}

void tavun_replay_frame_point(orvex::System& machine) {
    P.frame_point_seen = true;
    switch (P.state) {
    case kIdle:
        if (verifying()) {
            verify_step();
            if (P.state == kArmed) start(machine);
        } else {
            local_record(machine);
        }
        return;
    case kArmed: start(machine); return;
    case kPlaying:
        play_frame(machine);
        return;
    case kEnding: end(machine); return;
    }
}

void tavun_replay_stop() {
    if (P.state == kArmed) {
        P.state = kIdle;
        P.file = TavunReplayFile{};
    } else if (P.state == kPlaying) {
        P.state = kEnding;
    }
    P.paused = false;
}

void tavun_replay_toggle_pause() {
    if (P.state != kPlaying) return;
    P.paused = !P.paused;
    P.steps = 0;
}

void tavun_replay_step() {
    if (P.state == kPlaying && P.paused) ++P.steps;
}

void tavun_replay_change_speed(std::int32_t delta) {
    int index = P.speed >= 4 ? 2 : P.speed >= 2 ? 1 : 0;
    index = std::clamp(index + int(delta), 0, 2);
    P.speed = kSpeeds[index];
}

void tavun_replay_skip_round() {
    if (P.state != kPlaying) return;
    P.skipping = true;
    P.paused = false;
}

bool tavun_replay_playing() { return P.state != kIdle; }

bool tavun_replay_hold_vblank() {
    if (P.state != kPlaying || !P.paused) return false;
    if (P.steps == 0) return true;
    --P.steps;
    return false;
}

std::uint32_t tavun_replay_speed_now() {
    if (verifying()) return 0;
    if (P.state == kIdle) return 1;
    if (P.skipping) return 0;
    return P.speed;
}

bool tavun_replay_should_present(std::uint64_t vblank) {
    if (verifying()) return vblank % 30 == 0;
    if (P.state == kIdle) return true;
    if (P.skipping) return false;
    if (P.speed == 2 || P.speed == 4) return vblank % P.speed == 0;
    return true;
}

bool tavun_replay_quiet() {
    if (verifying()) return true;
    if (P.state == kIdle) return false;
    return P.speed > 1 || P.skipping;
}

void tavun_replay_vblank_p1(std::uint64_t vblank, std::uint16_t& buttons) { vblank_hook(0, vblank, buttons); }
void tavun_replay_vblank_p2(std::uint64_t vblank, std::uint16_t& buttons) { vblank_hook(1, vblank, buttons); }

const std::vector<std::uint8_t>& tavun_replay_flash_backup() {
    static const std::vector<std::uint8_t> kNone;
    return tavun::tavun_replay_flash_suspended() ? P.flash_backup : kNone;
}

TavunReplayStatus tavun_replay_status() {
    TavunReplayStatus s;
    s.playing = P.state != kIdle;
    s.speed = 1;
    s.message = g_message;
    s.message_id = g_message_id;
    if (verifying()) verify_counts(s.verify_count, s.verify_index, s.verify_problems);
    if (!s.playing) return s;
    s.paused = P.paused;
    s.skipping = P.skipping;
    s.out_of_sync = P.diverged;
    s.speed = P.speed;
    s.frame = P.frame;
    s.total_frames = total_frames();
    s.drift_frame = P.diverge_frame;
    s.note = kind_label(meta_of(P.file, "kind"));
    s.p1_name = meta_of(P.file, "p1");
    s.p2_name = meta_of(P.file, "p2");
    s.p1_history.assign(P.history[0].begin(), P.history[0].end());
    s.p2_history.assign(P.history[1].begin(), P.history[1].end());
    return s;
}

std::vector<TavunReplayEntry> tavun_replay_list() {
    std::vector<std::string> paths = list_replays(folder());
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        return std::filesystem::path(a).filename() > std::filesystem::path(b).filename();
    });
    std::vector<TavunReplayEntry> entries;
    for (const std::string& path : paths) {
        TavunReplayFile file;
        std::string error;
        if (!tavun_replay_read_file(path, file, true, error)) continue;
        TavunReplayEntry e;
        e.path = path;
        const std::string date = meta_of(file, "date");
        e.date = date.size() >= 16 ? date.substr(8, 2) + "/" + date.substr(5, 2) + " " + date.substr(11, 5) : date;
        e.kind = kind_label(meta_of(file, "kind"));
        e.p1_name = meta_of(file, "p1");
        e.p2_name = meta_of(file, "p2");
        e.p1_team = meta_of(file, "team1");
        e.p2_team = meta_of(file, "team2");
        e.version = meta_of(file, "version");
        e.frames = decimal_u32(meta_of(file, "frames"));
        entries.push_back(std::move(e));
    }
    return entries;
}
