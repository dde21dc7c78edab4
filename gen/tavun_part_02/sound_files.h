#pragma once

// Sound-file records: set-up, openers, arm, stop, seek, position and close, and the streaming
// step with its walk and the file queries.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c034af4);  // set file access up; r0 = 1
TAVUN_DECLARE(fn_8c034b26);  // shut the file layer down
TAVUN_DECLARE(fn_8c034b2c);  // fill the record r4: r5 handle, r6 first sector, r7 bytes, [sp] buffer
TAVUN_DECLARE(fn_8c034b7c);  // record of pool A: r4 handle, r5 first sector, r6 bytes, r7 buffer
TAVUN_DECLARE(fn_8c034bd6);  // the same from pool B
TAVUN_DECLARE(fn_8c034c66);  // clear the record r4
TAVUN_DECLARE(fn_8c034c6e);  // open a sector range into pool B: r4 name, r5 argument, r6, r7, [sp]
TAVUN_DECLARE(fn_8c034cca);  // the same into pool A
TAVUN_DECLARE(fn_8c034d26);  // open a whole file into pool B: r4 path, r5 path argument, r6 buffer
TAVUN_DECLARE(fn_8c034d98);  // open a whole file into pool A: r4 path, r5 buffer
TAVUN_DECLARE(fn_8c034df4);  // sector range into pool A with open argument 0
TAVUN_DECLARE(fn_8c034e12);  // close the record r4 (0 allowed)
TAVUN_DECLARE(fn_8c034e3a);  // r0 = run state
TAVUN_DECLARE(fn_8c034e3e);  // seek to sector r5; r0 = position
TAVUN_DECLARE(fn_8c034e68);  // r0 = position
TAVUN_DECLARE(fn_8c034ebc);  // arm; r0 = 1
TAVUN_DECLARE(fn_8c034ef0);  // stop; r0 = 1
TAVUN_DECLARE(fn_8c034f20);  // end callback r5, argument r6
TAVUN_DECLARE(fn_8c034f26);  // stop position r5 (negative: the data's end)
TAVUN_DECLARE(fn_8c034f46);  // count a step without a usable buffer
TAVUN_DECLARE(fn_8c034f64);  // streaming step of the record r4
TAVUN_DECLARE(fn_8c0350d4);  // step the record r4 when it streams
TAVUN_DECLARE(fn_8c0350e2);  // walk of the records in use
TAVUN_DECLARE(fn_8c03510a);  // sectors streamed since armed into the word r5; r0 = 1
TAVUN_DECLARE(fn_8c03513c);  // refill threshold r5, region bytes r6; r0 = 1
TAVUN_DECLARE(fn_8c035144);  // sectors per read r5; r0 = 1
TAVUN_DECLARE(fn_8c03514e);  // r0 = data bytes
TAVUN_DECLARE(fn_8c035152);  // read status into the word r5 and r0
TAVUN_DECLARE(fn_8c035188);  // size in sectors of the path r4 into the word r5; r0 = 1
TAVUN_DECLARE(fn_8c0351b0);  // size in bytes of the path r4 into the word r5; r0 = 1

}  // namespace orvex::gen
