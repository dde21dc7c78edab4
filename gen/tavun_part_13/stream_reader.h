#pragma once

// The stream reader: one file (or a sector range of an open file) read into one buffer a slice
// of at most 12 sectors at a time; arguments in r4-r6, result in r0.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e8fb8);  // clear the stream state
TAVUN_DECLARE(fn_8c0e8fe0);  // r4 arena or 0: where buffers come from
TAVUN_DECLARE(fn_8c0e9028);  // buffers from the general heap again
TAVUN_DECLARE(fn_8c0e9048);  // r4 name, r5 file word: named open, buffer or 0
TAVUN_DECLARE(fn_8c0e9080);  // r4 name, r5 file word: whole-file open, buffer or 0
TAVUN_DECLARE(fn_8c0e921a);  // r4 file word: read step, 1 complete, 0 more, -1 error
TAVUN_DECLARE(fn_8c0e9238);  // read step body
TAVUN_DECLARE(fn_8c0e9354);  // r4 file word: release
TAVUN_DECLARE(fn_8c0e9550);  // r4 file word, r5 sector offset, r6 count: range open
TAVUN_DECLARE(fn_8c0e956e);  // r4 name: keep-open file open, open-file record or 0
TAVUN_DECLARE(fn_8c0e95ac);  // range open body
TAVUN_DECLARE(fn_8c0e96f2);  // r4 word holding a block: buffer free
TAVUN_DECLARE(fn_8c0e9740);  // r4 size: buffer allocate

}  // namespace orvex::gen
