#pragma once

// The compiler runtime's block moves: count in r0, destination in r1, source in r2.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(libc_movmem_words);  // 0x8c0fc4f4: even word counts, 8 to 64 bytes
TAVUN_DECLARE(fn_8c0fc500);        // odd word counts, 4 to 60 bytes; holds the unrolled steps
TAVUN_DECLARE(fn_8c0fc554);        // the word entry table, registered as code
TAVUN_DECLARE(fn_8c0fc598);        // any multiple of 4
TAVUN_DECLARE(libc_movmem_bytes);  // 0x8c0fc658: any byte count

}  // namespace orvex::gen
