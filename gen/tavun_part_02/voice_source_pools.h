#pragma once

// What the three byte-source kinds share: each kind's interrupt-mask pair, default error
// handler, pool start-up and release; and the region splitter.

#include "gen/guest.h"

namespace orvex::gen {

// Block sources.
TAVUN_DECLARE(fn_8c037f84);  // raise: r0 = r4 = the old SR.IMASK, IMASK 15
TAVUN_DECLARE(fn_8c037f9c);  // restore: IMASK = r5 & 15
TAVUN_DECLARE(fn_8c037fb2);  // default error handler: loops for ever
TAVUN_DECLARE(fn_8c037fb6);  // pool start-up (counted)
TAVUN_DECLARE(fn_8c037fd8);  // pool release (counted)
// Ring sources.
TAVUN_DECLARE(fn_8c038298);
TAVUN_DECLARE(fn_8c0382b0);
TAVUN_DECLARE(fn_8c0382c6);
TAVUN_DECLARE(fn_8c0382ca);
TAVUN_DECLARE(fn_8c0382ec);
// Queue sources.
TAVUN_DECLARE(fn_8c038704);
TAVUN_DECLARE(fn_8c03871c);
TAVUN_DECLARE(fn_8c038732);
TAVUN_DECLARE(fn_8c038736);
TAVUN_DECLARE(fn_8c038758);

// destroy, id_record and set_error_handler of the block, ring and queue kinds.
TAVUN_DECLARE(fn_8c038056);
TAVUN_DECLARE(fn_8c038074);
TAVUN_DECLARE(fn_8c038078);
TAVUN_DECLARE(fn_8c03836a);
TAVUN_DECLARE(fn_8c038388);
TAVUN_DECLARE(fn_8c03838c);
TAVUN_DECLARE(fn_8c0387de);
TAVUN_DECLARE(fn_8c0387fc);
TAVUN_DECLARE(fn_8c038800);

TAVUN_DECLARE(fn_8c038bd4);  // split region @r4 at r5 bytes into @r6 and the rest @r7

}  // namespace orvex::gen
