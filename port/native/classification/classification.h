#pragma once

// Value-level versions of the action classification, the cancel classification of two actions,
// the gauge check of a command and the side resource words, on the guest RAM view.

#include <cstdint>

extern "C" {

// PlayerRecord.team_resource word `index` of `side` (the address rounded down to 4 bytes).
std::uint32_t uni_team_resource_raw(std::uint32_t side, std::uint32_t index);
// The class of `action` (u16) in sub-table `sub` (byte) of the character at `position` (u16):
// a class map entry, sign-extended.
std::uint32_t uni_action_classification(std::uint32_t position, std::uint32_t sub, std::uint32_t action);
// The guest cycles of one classification: 145 without a class table, 181 when the sub-table
// offset is 0xffff, 178 otherwise.
std::uint32_t uni_action_classification_cycles(std::uint32_t position, std::uint32_t sub);
// 0, 1, 2 or 4: how the first action's class may be cancelled into the second's.
std::uint32_t uni_action_cancel_classification(std::uint32_t position, std::uint32_t sub, std::uint32_t first,
                                               std::uint32_t second, std::uint32_t flags);
// 1 when both of the side's gauges cover the command's costs, else 0.
std::uint32_t uni_command_resources_available(std::uint32_t actor, std::uint32_t command);
// The s16 at PlayerRecord +0x12 of the descriptor's side, sign-extended.
std::uint32_t uni_8c0a42c8(std::uint32_t descriptor);

}  // extern "C"

namespace tavun {
// The cancel kind of two class codes (bits 4-7 of each class) under the actor's flag word.
std::uint32_t cancel_kind(std::uint32_t first_class, std::uint32_t second_class, std::uint32_t flags);
}  // namespace tavun
