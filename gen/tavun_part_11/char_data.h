#pragma once

// The data-file cache: CharDataRecord builds, whole-file loads, held blocks and releases,
// character data loading, texture registration and the actor-relative offsets.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0be286);  // first build: r4 selector, r5 record index
TAVUN_DECLARE(fn_8c0bed72);  // final build: r4 selector; r0 = 1, 0 when unpublished
TAVUN_DECLARE(fn_8c0bd75e);  // whole file into a new heap block: r4 name
TAVUN_DECLARE(fn_8c0bd81c);  // whole file into r5
TAVUN_DECLARE(fn_8c0becd0);  // would the file fit the largest free block
TAVUN_DECLARE(fn_8c0beb70);  // release the block of holder r4
TAVUN_DECLARE(fn_8c0beb96);  // forget the 32 held blocks
TAVUN_DECLARE(fn_8c0bec9c);  // release the 32 held blocks
TAVUN_DECLARE(fn_8c0bebca);  // data-set loader: r4 names, r5 count
TAVUN_DECLARE(fn_8c0bea54);  // group release: r4 mode
TAVUN_DECLARE(fn_8c0beb26);  // table release
TAVUN_DECLARE(fn_8c0be982);  // texture block release: r4 selector
TAVUN_DECLARE(fn_8c0be9c4);  // character unload: r4 selector
TAVUN_DECLARE(fn_8c0bdc70);  // streamed character loader: r4 selector
TAVUN_DECLARE(fn_8c0bd900);  // slot character loader: r4 selector
TAVUN_DECLARE(fn_8c0bddda);  // split-file set-up: r4 selector, r5 record index
TAVUN_DECLARE(fn_8c0be100);  // texture banks: r4 selector, r5 record index
TAVUN_DECLARE(fn_8c0be740);  // texture registration
TAVUN_DECLARE(fn_8c0bf2b8);  // actor-relative offsets: r4 actor, r5/r6 the two i16 words

}  // namespace orvex::gen
