#pragma once

#include <array>
#include <cstdint>

namespace orvex {
class System;
}

namespace tavun::direct {

inline constexpr std::uint32_t kModeWord = 0x8c27cb5c;
inline constexpr std::uint32_t kScene = 0x8c27cb64;
inline constexpr std::uint32_t kSceneSelectorByte = 0x8c369956;
inline constexpr std::uint32_t kTaskLists = 0x8c18f444;   // head and tail words of lists 0-15
inline constexpr std::uint32_t kTaskRecordAt = 0x8c18f460;
inline constexpr std::uint32_t kSceneTask = 0x8c18f4a0;
inline constexpr std::uint32_t kTaskWork = 0x8c18f4a8;
inline constexpr std::uint32_t kSystemTask = 0x8c213c54;  // the system pseudo-task record
inline constexpr std::uint32_t kTaskTick = 0x8c081ce0;

// Both teams (player 1: characters 0, 1, 2; player 2: 7, 6, 9) and the mode words of a match.
void seed_teams(orvex::System& machine);
// The four game-mode words the mode seed writes.
void seed_mode(orvex::System& machine);
// The scene task's prepared record and its work word.
void write_task_record(orvex::System& machine);
// The three slot characters of a side (0 or 1) as they are in RAM.
std::array<std::uint8_t, 3> seeded_team(const std::uint8_t* ram, int side);

}  // namespace tavun::direct
