#pragma once

// Value-level versions of the action classification, the cancel classification of two actions,
// the gauge check of a command and the side resource words, on the guest RAM view.

#include <cstdint>

#include "port/native/records.h"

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

// The pending action at +0xf2 (or +0xf4), taken (replaced by -1) unless bit 3 of byte +0x497
// holds the pending actions back; -1 when held or none.
std::uint32_t uni_action_candidate_consume_pending_f2(std::uint32_t actor);
std::uint32_t uni_action_candidate_consume_pending_f4(std::uint32_t actor);
// The input-action selection asked of each routine of the actor's list through `calls->invoke`
// with the actor as only argument: the first 16-bit proposal other than 0xffff, sign-extended,
// else -1. The index of the routine asked goes into the candidate index byte.
std::uint32_t uni_8c0a4410(std::uint32_t actor, const UniSec4Calls* calls);

}  // extern "C"

namespace tavun {
// The cancel kind of two class codes (bits 4-7 of each class) under the actor's flag word.
std::uint32_t cancel_kind(std::uint32_t first_class, std::uint32_t second_class, std::uint32_t flags);
}  // namespace tavun
