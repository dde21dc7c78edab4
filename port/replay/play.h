#pragma once

// Playback services the session driver asks once per vblank and at the end of a run. The
// controls, status and list are declared in port/replay/replay.h.

#include <cstdint>
#include <vector>

// While playing and paused: true to hold this vblank (a pending single step lets one pass).
bool tavun_replay_hold_vblank();
// Pacing speed: 0 runs unpaced (verifying, skipping a round), else 1, 2 or 4.
std::uint32_t tavun_replay_speed_now();
// Whether the frame of this vblank is presented.
bool tavun_replay_should_present(std::uint64_t vblank);
// Sound muted (fast playback, skipping, verifying).
bool tavun_replay_quiet();
// The console flash as it was before playback, while playback keeps flash writes off the disk;
// empty otherwise.
const std::vector<std::uint8_t>& tavun_replay_flash_backup();
