#pragma once

// The file API's reads, poll, stop and seek, which drive the file object's state.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c02071a);  // synchronous read: r4 = file, r5 = sectors, r6 = destination
TAVUN_DECLARE(fn_8c02084c);  // poll of an asynchronous read
TAVUN_DECLARE(fn_8c0208b8);  // seek: r4 = file, r5 = sector position, r6 = mode
TAVUN_DECLARE(fn_8c0209a0);  // asynchronous read: r4 = file, r5 = sectors, r6 = destination
TAVUN_DECLARE(fn_8c020a20);  // stop of an asynchronous read

}  // namespace orvex::gen
