#pragma once

// Command handlers of the scene command lists (r4 = entry, r5 = record; r0 = the next entry):
// kind-0 panels and their fields, list starts, sound cues, stop-here and close.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d672c);  // slot := byte at +2
TAVUN_DECLARE(fn_8c0d6756);  // word_20 := s16 at +2
TAVUN_DECLARE(fn_8c0d6780);  // kind-0 panel set-up (36 bytes)
TAVUN_DECLARE(fn_8c0d693c);  // move by dx, dy
TAVUN_DECLARE(fn_8c0d69a2);  // scale_x, scale_y, word_3c, word_3e
TAVUN_DECLARE(fn_8c0d69fc);  // shade, published per slot
TAVUN_DECLARE(fn_8c0d6a42);  // value_b0 := s16 at +2
TAVUN_DECLARE(fn_8c0d6a6e);  // start list L in a task of its own
TAVUN_DECLARE(fn_8c0d6b40);  // start the scene drawing task
TAVUN_DECLARE(fn_8c0d6b78);  // sound cue type 4, kept in sound_entry
TAVUN_DECLARE(fn_8c0d6bc8);  // sound cue type 7, kept in event_sound_entries
TAVUN_DECLARE(fn_8c0d6c28);  // sound cue type 1
TAVUN_DECLARE(fn_8c0d6c68);  // stop here
TAVUN_DECLARE(fn_8c0d6c8e);  // returns its own entry without stopping
TAVUN_DECLARE(fn_8c0d6ca4);  // close the panel

}  // namespace orvex::gen
