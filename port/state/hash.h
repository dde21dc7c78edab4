#pragma once

#include <cstdint>
#include <cstdio>

namespace orvex {
class System;
}

// The per-frame state-hash log: for chosen frames, one line with 64-bit FNV-1a hashes of main
// RAM, video RAM, the CPU context and sound RAM, so two runs can be compared frame by frame.
extern std::FILE* g_state_hash;           // null = off
extern std::uint64_t g_state_hash_every;  // 1
extern std::uint64_t g_state_hash_from;   // 0
extern std::uint64_t g_state_hash_to;     // all ones
extern std::uint64_t g_state_hash_frame;  // the last frame examined

namespace tavun {

// Closes an earlier run's log, then opens TAVUN_STATE_HASH with its settings when it is given.
void open_state_hash();
void close_state_hash();
// 64-bit FNV-1a, one byte at a time from the lowest address.
std::uint64_t fnv1a(const void* data, std::size_t size);

}  // namespace tavun

// Once per video frame: writes the frame's line when the frame is due.
void tavun_state_hash_vblank(orvex::System& machine);
