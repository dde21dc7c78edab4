#pragma once

// The life of a base debug UI object: memory, construction with its child list, attach to a
// parent (frame look-up and sibling sort), destruction and the tree dump.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0169a4);  // allocation entry (bytes): the caller-recording allocation
TAVUN_DECLARE(fn_8c0169aa);  // release entry (block): the heap's release
TAVUN_DECLARE(fn_8c0169dc);  // header-only initialisation; r0 = the object
TAVUN_DECLARE(fn_8c0169f0);  // default constructor; r0 = the object
TAVUN_DECLARE(fn_8c016a06);  // base initialisation (object, parent); r0 = the object
TAVUN_DECLARE(fn_8c016a72);  // constructor (object, parent); r0 = the object
TAVUN_DECLARE(fn_8c016a88);  // destructor body
TAVUN_DECLARE(fn_8c016abe);  // deleting destructor (object, flags); r0 = the object
TAVUN_DECLARE(fn_8c016b04);  // destructor without freeing; r0 = the object
TAVUN_DECLARE(fn_8c016b16);  // attach (object, parent)
TAVUN_DECLARE(fn_8c016b8c);  // sort the parent r5's children by order
TAVUN_DECLARE(fn_8c016d40);  // order := r5, then sort the parent's children
TAVUN_DECLARE(fn_8c016fd4);  // dump the subtree (object, depth)

}  // namespace orvex::gen
