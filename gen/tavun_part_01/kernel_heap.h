#pragma once

// The system heap: 32-byte units on a circular, address-ordered free list searched from a
// roving cursor, reached through the four entries of the current allocator table.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c02186c);  // set-up
TAVUN_DECLARE(fn_8c0218b2);  // table switch
TAVUN_DECLARE(fn_8c0218c6);  // shutdown entry
TAVUN_DECLARE(fn_8c0218ca);  // statistics
TAVUN_DECLARE(fn_8c02193a);  // allocate entry
TAVUN_DECLARE(fn_8c021944);  // second allocate entry
TAVUN_DECLARE(fn_8c02194e);  // allocate
TAVUN_DECLARE(fn_8c021a08);  // release entry
TAVUN_DECLARE(fn_8c021a12);  // second release entry
TAVUN_DECLARE(fn_8c021a1c);  // release
TAVUN_DECLARE(fn_8c021ab6);  // resize entry
TAVUN_DECLARE(fn_8c021ad4);  // resize
TAVUN_DECLARE(fn_8c021c5c);  // allocate-zeroed entry
TAVUN_DECLARE(fn_8c021c7c);  // allocate zeroed

}  // namespace orvex::gen
