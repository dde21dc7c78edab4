#pragma once

// Value-level forms of the per-object a029 step (guest 0x8c0991be, the step the script opcode
// a029 performs once per frame) and of the routines it uses or inlines: the position outcodes
// against the view box and the stage box, the a029 dispatch-queue flush, the contact-candidate
// registration and the animation event-cursor step. Guest RAM through the RAM view (stores with
// the guest routine's address as pc), other guest routines through the call table's `invoke`.
// They add no cycles and make no stack stores, except the dispatch frame the call table names.

#include <cstdint>

#include "port/native/records.h"

extern "C" {

// Outcode bits: 0-3 outside the view box (y above, below, x left, right), 4-7 outside the
// stage box, 12-15 outside the stage box widened by the stage's size. Comparisons are strict.
std::uint32_t uni_8c0965a4(std::uint32_t actor);  // all bits as i16; marks inside bits of +0x438
std::uint32_t uni_8c0966b2(std::uint32_t actor);  // bits 4-7
std::uint32_t uni_8c096722(std::uint32_t actor);  // bits 0-3
std::uint32_t uni_8c09660a(std::uint32_t actor);  // bits 12-15, sign-extended from 16 bits

// The step: 0, or on the early exit 32 when the actor has no pending signal, else 0. Needs the
// call table's `invoke` and its a029 frame word.
std::uint32_t uni_script_a029(std::uint32_t ignored, std::uint32_t actor, std::uint32_t task,
                              const UniSec4Calls* calls);

// The dispatch-queue flush through the a029 frame word of the table; 0.
std::uint32_t uni_a029_0824b8(const UniSec4Calls* calls);
// 0 when the actor was added to the contact candidates, 0xffffffff when refused.
std::uint32_t uni_a029_0b1804(std::uint32_t actor);
// The event-cursor step; answers what the guest routine leaves in r0.
std::uint32_t uni_a029_079230(std::uint32_t actor);

}  // extern "C"
