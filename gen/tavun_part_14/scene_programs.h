#pragma once

// Scene step programs of the start screen (its wait and exit), the idle loop's scenes 4 and 8,
// the start-up presentation, the progression's scenes at rank 10, 11 and 16, and the name-entry
// scene.
#include "gen/guest.h"

namespace orvex::gen {

// Literal-pool floats of the start screen's overlay draw (fr7 .. fr4).
inline constexpr u32 kStartScreenOverlayFloats = 0x8c0ea338;

TAVUN_DECLARE(fn_8c0ea2c4);  // start screen: time-out wait
TAVUN_DECLARE(fn_8c0ea364);  // start screen: plain exit, restore
TAVUN_DECLARE(fn_8c0ea3ac);  // scene 4: entry
TAVUN_DECLARE(fn_8c0ea44c);  // scene 4: script wait, every frame counted
TAVUN_DECLARE(fn_8c0ea498);  // scene 4: black triangle each frame, plain exit, restore
TAVUN_DECLARE(fn_8c0ea4f0);  // scene 0x307 script 3 (rank 10): entry
TAVUN_DECLARE(fn_8c0ea59c);  // skippable wait
TAVUN_DECLARE(fn_8c0ea618);  // white fading exit, restore
TAVUN_DECLARE(fn_8c0ea6b8);  // scene 0x307 script 4 (rank 11): entry
TAVUN_DECLARE(fn_8c0ea764);  // skippable wait
TAVUN_DECLARE(fn_8c0ea7e0);  // black fading exit, restore
TAVUN_DECLARE(fn_8c0ea880);  // scene 0x307 script 12 (rank 16): entry, no successor
TAVUN_DECLARE(fn_8c0ea91c);  // skippable wait without the skip store
TAVUN_DECLARE(fn_8c0ea98c);  // plain exit, reset and progression
TAVUN_DECLARE(fn_8c0ea9e4);  // start-up presentation (scene 7): entry
TAVUN_DECLARE(fn_8c0eaab8);  // script wait, counted while live
TAVUN_DECLARE(fn_8c0eab1c);  // plain exit, restore and black triangle
TAVUN_DECLARE(fn_8c0eab7c);  // scene 8: entry
TAVUN_DECLARE(fn_8c0eac68);  // script wait, counted while live
TAVUN_DECLARE(fn_8c0eaccc);  // plain exit, restore and black triangle
TAVUN_DECLARE(fn_8c0ead2c);  // name-entry scene: entry
TAVUN_DECLARE(fn_8c0ead9c);  // name-entry scene: wait for every pending entry
TAVUN_DECLARE(fn_8c0eae04);  // name-entry scene: exit

}  // namespace orvex::gen
