#pragma once

// What the replay recording, playback and verification files share.

#include <cstdint>
#include <string>
#include <vector>

#include "port/replay/format.h"

struct TavunInputSnap;
namespace orvex {
class System;
}

namespace tavun::replay {

inline constexpr std::uint32_t kFrameEntry = 0x8c023128;
inline constexpr std::size_t kPoolBufferBytes = 0x2000000;  // 32 MiB
inline constexpr std::uint32_t kMinFrames = 120;

// Configuration: folder, program version text, replays enabled; and the SAVE REPLAYS setting.
std::string folder();
void set_folder(const std::string& folder);
std::string version();
void set_user_record(bool on);

// Start-state buffers: taken from the pool (empty when the pool is), given back when done.
std::vector<std::uint8_t> take_buffer();
void give_buffer(std::vector<std::uint8_t>&& buffer);

// The local recording step of a frame point, and dropping a local recording with a reason.
void local_record(orvex::System& machine);
void local_abort(const char* reason);
bool local_recording();
// The vblank input capture of a local recording (no playback running).
void local_capture(int player, std::uint64_t vblank, std::uint16_t word);

// The regular ".tur" files of a folder (empty when it cannot be read).
std::vector<std::string> list_replays(const std::string& folder);

// The 12-byte image of an input snapshot, and back (idle snapshot unless exactly 12 bytes).
std::vector<std::uint8_t> input_snap_bytes(const TavunInputSnap& snap);
TavunInputSnap input_snap_from(const std::vector<std::uint8_t>& bytes);

// A replay is armed: waiting for the game's frame point to start it.
bool armed();
// The game has reached its frame point at least once.
bool frame_point_seen();

// Verification as playback drives it.
bool verifying();
void verify_step();  // at an idle frame point: arms the next file or writes the report
void verify_close(bool equal, const std::string& detail, std::uint32_t frames_played);
// Counters of the status while verifying.
void verify_counts(std::uint32_t& total, std::uint32_t& position, std::uint32_t& problems);

// Trims a replay folder to its 50 newest replays; only names this program gives are counted or
// removed.
void prune(const std::string& folder);

// Back to the process's starting state (tests): no playback, no recording, nothing suspended.
void reset_for_tests();
void reset_recording_for_tests();

// A metadata number: decimal digits only, 0 when empty, malformed or above 32 bits.
std::uint32_t decimal_u32(const std::string& text);

// Local wall-clock time formatted with strftime (at most 63 characters).
std::string now_text(const char* format);

}  // namespace tavun::replay
