#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orvex {
class Memory;
}

namespace tavun {

// The active training aids and debug switches. Flags are 0 or 1.
struct CheatOptions {
    std::uint8_t health1 = 0;  // player 1's fighter kept at full health
    std::uint8_t health2 = 0;
    std::uint8_t super1 = 0;   // first gauge kept full
    std::uint8_t super2 = 0;
    std::uint8_t tag1 = 0;     // second gauge kept full
    std::uint8_t tag2 = 0;
    std::uint8_t ko2 = 0;      // held at health 1 (wins over health2)
    std::uint8_t ko1 = 0;
    std::uint32_t damage1 = 0;  // multiplier of the damage player 2 takes: 0/1 off, else 2..32
    std::uint8_t unlock = 0;
    std::uint8_t filler[3] = {};
    std::uint32_t judge = 0;    // 0 none, 1 judge1, 2 draw, 3 p2win
    std::uint32_t time = 0;     // round clock cap 1..98, 0 off
    std::uint8_t same = 0;
    std::uint8_t timestop = 0;
    std::uint8_t ldm = 0;
    std::uint8_t cpustop = 0;
    std::uint32_t stage = 0;    // stage number + 1 (1..9), 0 off
    std::uint32_t vslimit = 0;  // versus-limit setting + 1 (1..5), 0 off
    std::uint32_t dbg[3] = {};  // extra bits for the three debug flag words

    bool operator==(const CheatOptions& other) const;  // ignores the filler
};

// Everything the per-frame work depends on; replays keep it in its 80-byte form.
struct CheatRuntime {
    CheatOptions options;
    std::uint32_t dbg_owned[3] = {};  // debug bits the cheats set on their last run
    std::uint8_t life_prev[2] = {};   // 0 none, 1 full health, 2 health 1
    std::int32_t damage1_point = -1;  // team slot of player 2 the boost watches, -1 none
    std::uint16_t damage1_health = 0;
    std::uint8_t damage1_armed = 0;
    std::uint64_t cheat_frame = ~0ull;  // frame of the last run, all ones for never

    static constexpr std::size_t kSize = 80;
    std::array<std::uint8_t, kSize> to_bytes() const;
    static CheatRuntime from_bytes(const std::uint8_t* bytes);  // kSize bytes
};

// True when the options change anything.
bool cheats_active(const CheatOptions& options);
bool cheats_active();
const CheatOptions& cheats();

// Applies an option text (tokens separated by commas, semicolons, line breaks or tabs; "#" starts
// a comment) on top of options. Bad tokens are reported and skipped.
void apply_spec(CheatOptions& options, std::string_view text);
// One line naming every option's value.
std::string describe(const CheatOptions& options);

// Start of a run: resets the per-frame state and reads TAVUN_CHEAT_TRACE, TAVUN_CHEATS_FILE and
// TAVUN_CHEATS.
void parse_cheats_env();
// Replaces the active options (menu, profile); held back while a replay locks them.
void set_cheats(const CheatOptions& options);

// Once per video frame: writes the active cheats into guest memory. frame is the machine's count
// of frames since the run started.
void apply_cheats(orvex::Memory& memory, std::uint64_t frame);

void set_replay_net_rules(bool on);
void set_replay_cheat_lock(bool on);
CheatRuntime cheat_runtime();
// Restores the whole module state; values out of the parser's ranges are clamped into them.
void set_cheat_runtime(const CheatRuntime& runtime);

// A host-side tool has just written a fighter's health: measure damage from that value.
void damage_boost_note_external_health_write(std::uint32_t player, std::uint32_t point,
                                             std::uint16_t health);
// Player 2's health after a hit, with the hit's damage multiplied.
std::uint16_t damage_boost_health(std::uint16_t before, std::uint16_t after, std::uint32_t multiplier);

// The session driver's in-process restart (TAVUN_RESTART_AT); it does not return when the
// restart goes ahead, and returns false when it is refused. Unset: every restart is refused.
using RestartRequest = std::function<bool(std::uint64_t frame)>;
void set_cheat_restart_request(RestartRequest request);

// Largest cheats file that is read.
inline constexpr std::uint64_t kCheatsFileMaxBytes = 65536;

}  // namespace tavun
