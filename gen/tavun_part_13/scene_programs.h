#pragma once

// Scene step programs of the single-player progression (scene 0x307, scripts 5, 6, 7 and 2), the
// idle loop's scene 0x100, the timed scene 0x200, and the entry of the start screen.
#include "gen/guest.h"

namespace orvex::gen {

// Literal-pool floats of the overlay draw (fr7 .. fr4), four words each.
inline constexpr u32 kIdleOverlayFloats = 0x8c0e98dc;
inline constexpr u32 kTimedOverlayFloats = 0x8c0ea1c0;

TAVUN_DECLARE(fn_8c0e978c);  // scene 0x100: entry
TAVUN_DECLARE(fn_8c0e9838);  // scene 0x100: overlay wait
TAVUN_DECLARE(fn_8c0e98ec);  // scene 0x100: exit, restore and black triangle
TAVUN_DECLARE(fn_8c0e994c);  // scene 0x307 script 5: entry
TAVUN_DECLARE(fn_8c0e99f0);  // skippable wait
TAVUN_DECLARE(fn_8c0e9a6c);  // black fading exit, restore
TAVUN_DECLARE(fn_8c0e9b0c);  // scene 0x307 script 6: entry
TAVUN_DECLARE(fn_8c0e9bb8);  // skippable wait
TAVUN_DECLARE(fn_8c0e9c34);  // black fading exit, restore
TAVUN_DECLARE(fn_8c0e9cd4);  // scene 0x307 script 7: entry, no successor
TAVUN_DECLARE(fn_8c0e9d70);  // skippable wait
TAVUN_DECLARE(fn_8c0e9dec);  // black fading exit, reset and progression
TAVUN_DECLARE(fn_8c0e9e9c);  // scene 0x307 script 2: entry, white
TAVUN_DECLARE(fn_8c0e9f4c);  // skippable wait
TAVUN_DECLARE(fn_8c0e9fc8);  // white fading exit, restore
TAVUN_DECLARE(fn_8c0ea068);  // timeout_frames := 0
TAVUN_DECLARE(fn_8c0ea078);  // scene 0x200: entry
TAVUN_DECLARE(fn_8c0ea124);  // scene 0x200: timed wait
TAVUN_DECLARE(fn_8c0ea1d0);  // scene 0x200: plain exit, restore
TAVUN_DECLARE(fn_8c0ea218);  // scene 0x201 (start screen): entry

}  // namespace orvex::gen
