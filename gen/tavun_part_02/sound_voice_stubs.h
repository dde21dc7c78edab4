#pragma once

// The sound library's entry routines into the voice module: tail jumps with r3 = the target,
// the stop-and-release pair, the parameter block hand-over, a constant and an empty entry.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03423c);  // voice module initialiser
TAVUN_DECLARE(fn_8c034242);  // voice module finaliser
TAVUN_DECLARE(fn_8c034248);  // create a voice set: r4 buffers, r5 channels
TAVUN_DECLARE(fn_8c03424e);  // stop, then release the voice set r4
TAVUN_DECLARE(fn_8c03426c);  // voice set on or off
TAVUN_DECLARE(fn_8c034272);  // run or hold the voices
TAVUN_DECLARE(fn_8c034278);  // samples played and sample rate
TAVUN_DECLARE(fn_8c03427e);  // play count
TAVUN_DECLARE(fn_8c034284);  // r0 = 0x7fffffff
TAVUN_DECLARE(fn_8c034290);  // per-tick update of the voice sets
TAVUN_DECLARE(fn_8c03429c);  // channel count and default pans
TAVUN_DECLARE(fn_8c0342a2);  // sample rate
TAVUN_DECLARE(fn_8c0342a8);  // volume level
TAVUN_DECLARE(fn_8c0342ae);  // one channel's pan
TAVUN_DECLARE(fn_8c0342b4);  // sample width
TAVUN_DECLARE(fn_8c0342d2);  // step a held voice set
TAVUN_DECLARE(fn_8c0342e0);  // returns at once
TAVUN_DECLARE(fn_8c0342e8);  // parameter block hand-over: r0 = the word read back

}  // namespace orvex::gen
