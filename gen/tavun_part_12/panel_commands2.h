#pragma once

// Command handlers of the scene command lists, second group (r4 = entry, r5 = record; r0 = the
// next entry): kind-1 and kind-2 panels, single record bytes, scene-object marks, the wait and
// the sound release; and the command-list reset.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d6d30);  // kind-1 panel set-up (50 bytes), full-screen mark
TAVUN_DECLARE(fn_8c0d6fa4);  // kind-2 panel set-up (36 bytes)
TAVUN_DECLARE(fn_8c0d712e);  // flag_44 := byte at +2
TAVUN_DECLARE(fn_8c0d7158);  // flag_45 := byte at +2
TAVUN_DECLARE(fn_8c0d7182);  // byte_c0 := byte at +2
TAVUN_DECLARE(fn_8c0d71ae);  // 4 bytes, no effect
TAVUN_DECLARE(fn_8c0d71c8);  // the record's scene object gets bit 0x02
TAVUN_DECLARE(fn_8c0d7200);  // scene object n: bit 0x01 set, bit 0x80 cleared
TAVUN_DECLARE(fn_8c0d7248);  // wait n frames
TAVUN_DECLARE(fn_8c0d72d6);  // command-list reset (no arguments)
TAVUN_DECLARE(fn_8c0d7330);  // fade out the record's kept sound

}  // namespace orvex::gen
