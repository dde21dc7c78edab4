#pragma once

// Value-level versions of the action updates of projectiles and effects, the two
// character-data look-ups and the animation choice they use, and the single-field stages the
// action-update contracts share. Guest RAM through the RAM view; guest look-ups through the
// bridge's `invoke` unless its look-up frame word names a frame for the native look-up. The
// look-ups and the animation choice call the probe's trace hooks when they are set.

#include <cstdint>

#include "port/native/records.h"

extern "C" {

void uni_8c06eae4(std::uint32_t actor, const UniSec4Calls* bridge);  // projectile action update
void uni_8c06eddc(std::uint32_t actor, const UniSec4Calls* bridge);  // effect action update
// Action-data entry and animation-table entry, filling the look-up frame at `frame`.
std::uint32_t uni_8c0bc976(std::uint32_t descriptor, std::uint32_t selector, std::uint32_t variant,
                           std::uint32_t frame);
std::uint32_t uni_8c0bcc3a(std::uint32_t descriptor, std::uint32_t selector, std::uint32_t variant,
                           std::uint32_t frame);
void uni_8c079176(std::uint32_t actor, std::uint32_t action, const UniSec4Calls* bridge);

// The stages; each answers the value it stored.
std::uint32_t uni_action_refresh_byte(std::uint32_t actor);        // +0x39f |= 0x3f
std::uint32_t uni_action_retain_state_flags(std::uint32_t actor);  // +0x270 &= 0x600
std::uint32_t uni_action_mark_changed(std::uint32_t actor);        // +0x498 |= 0x20
std::uint32_t uni_action_clear_state_bit(std::uint32_t actor, std::uint32_t mask);  // +0x490

}  // extern "C"
