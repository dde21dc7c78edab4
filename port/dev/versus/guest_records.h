#pragma once

#include <cstdint>

// Where the game keeps what the versus harness reads and steers, by guest address.
namespace tavun::versus::records {

constexpr std::uint32_t kObjectTable = 0x8c217fd0;   // twelve object pointers
constexpr std::uint32_t kPlayerRecord = 0x8c27cba4;  // player 1's; player 2's one side further
constexpr std::uint32_t kTeamSlots = 0x8c27cca0;     // three 0x20-byte slots per side
constexpr std::uint32_t kSide = 0x1f8;               // from player 1's records to player 2's
constexpr std::uint32_t kScene = 0x8c27cb64;
constexpr std::uint32_t kClock = 0x8c27cb78;         // the round clock, u16
constexpr std::uint32_t kFlagWord = 0x8c35bf24;
constexpr std::uint32_t kSelectionPhase = 0x8c18f184;
constexpr std::uint32_t kOrderPhase = 0x8c18f1fe;

// The point byte of side s (its fighter on point, 0 to 2).
constexpr std::uint32_t point_of(std::uint32_t side) { return kPlayerRecord + side * kSide + 3; }
// Team slot k of side s.
constexpr std::uint32_t team_slot(std::uint32_t side, std::uint32_t k) { return kTeamSlots + side * kSide + k * 0x20; }

}  // namespace tavun::versus::records
