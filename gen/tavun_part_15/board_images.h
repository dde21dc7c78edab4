#pragma once

// The four board records kept as named, CRC-checked images in the backup area: the board
// counters (A), the board run counters (B), the board I/O settings (C) and the board game
// settings (D), each with a saver, a reader of one image, a loader and a default routine.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c10253c);  // A saver: r4 base, r5 image choice; r0 status
TAVUN_DECLARE(fn_8c1025e0);  // A reader: r4 offset, r5 destination of the payload; r0 0 or 1
TAVUN_DECLARE(fn_8c102698);  // A loader: r4 base; the newer of two valid images
TAVUN_DECLARE(fn_8c102834);  // A defaults: r4 record
TAVUN_DECLARE(fn_8c1028c0);  // B saver
TAVUN_DECLARE(fn_8c102964);  // B reader: r4 offset
TAVUN_DECLARE(fn_8c102a24);  // B loader: the first valid image
TAVUN_DECLARE(fn_8c102aaa);  // B defaults
TAVUN_DECLARE(fn_8c102ac6);  // C saver: r4 base; both images
TAVUN_DECLARE(fn_8c102b74);  // C reader
TAVUN_DECLARE(fn_8c102c30);  // C loader
TAVUN_DECLARE(fn_8c102cb6);  // C defaults, saved
TAVUN_DECLARE(fn_8c102d22);  // D saver
TAVUN_DECLARE(fn_8c102dd0);  // D reader
TAVUN_DECLARE(fn_8c102e8c);  // D loader
TAVUN_DECLARE(fn_8c102f12);  // D defaults, saved

}  // namespace orvex::gen
