#pragma once

// File streaming over the cartridge file API (a read-ahead chunk buffer and direct reads), the
// whole-file load, and the backup base offset setter.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0fca50);  // streaming open: r4 name, chunk buffer = r2 & r3
TAVUN_DECLARE(fn_8c0fcace);  // chunk read of sector r4
TAVUN_DECLARE(fn_8c0fcbce);  // read start: r4 sector, r5 count
TAVUN_DECLARE(fn_8c0fcc98);  // poll
TAVUN_DECLARE(fn_8c0fcd54);  // chunk test
TAVUN_DECLARE(fn_8c0fcd76);  // request step: r4 destination, r5 count
TAVUN_DECLARE(fn_8c0fcf62);  // waiting read
TAVUN_DECLARE(fn_8c0fcfbc);  // whole-file load: r4 name, r5 buffer, r6 size
TAVUN_DECLARE(fn_8c0fd058);  // backup base offset
TAVUN_DECLARE(fn_8c0fd07a);  // returns 0

}  // namespace orvex::gen
