#pragma once

// Texture resolve into a set entry (find, create, link) and the binds that put a texture into
// the current material.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c012fa2);  // resolve: r4 set, r5 entry, r6 source id, r7 palette key; r0 = 1, 0, -1
TAVUN_DECLARE(fn_8c012d12);  // find: r4 source id, r5 key, r6 format word, r7 index word; r0 = 1, 0, -1
TAVUN_DECLARE(fn_8c012e30);  // create: r4 source id, r5 key, r6 texture info; r0 = header index or -1
TAVUN_DECLARE(fn_8c012ebe);  // link: r4 set, r5 entry, r6 header index
TAVUN_DECLARE(fn_8c01307c);  // bind set entry r4 of the current material's set; r0 = 1
TAVUN_DECLARE(fn_8c0129c8);  // bind by source id r4; r0 = 1 or -1

}  // namespace orvex::gen
