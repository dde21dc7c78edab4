#pragma once

// Stream pack loaders: the synchronous dense and sparse loaders with their argument check,
// synchronous sector read and pause, and the asynchronous dense loader.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01eb34);  // pause of 49999 loop passes
TAVUN_DECLARE(fn_8c01eb3e);  // check slot r4, record r5: r0 = 0 or -3
TAVUN_DECLARE(fn_8c01eb70);  // synchronous read: r4 object, r5 sectors, r6 destination
TAVUN_DECLARE(fn_8c01ec2a);  // dense load: r4 slot, r5 name, r6 record, r7 limit
TAVUN_DECLARE(fn_8c01edc4);  // dense load: r4 slot, r5 name, r6 open argument, r7 record
TAVUN_DECLARE(fn_8c01ef68);  // asynchronous begin: as fn_8c01edc4
TAVUN_DECLARE(fn_8c01f01c);  // asynchronous end
TAVUN_DECLARE(fn_8c01f06c);  // asynchronous step of slot r4
TAVUN_DECLARE(fn_8c01f1d6);  // sparse load: r4 slot, r5 name, r6 record, r7 pairs to examine

}  // namespace orvex::gen
