#pragma once

// The 128 KB backup area: read, write and compare at an area offset or relative to the base
// offset, the base and room queries, the G1 idle check, and the CRC-32 of the stored images.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0fd088);  // read: r4 offset, r5 destination, r6 count; r0 status
TAVUN_DECLARE(fn_8c0fd108);  // write: r4 offset, r5 source, r6 count; r0 status
TAVUN_DECLARE(fn_8c0fd19c);  // compare: r4 offset, r5 buffer, r6 count; r0 status
TAVUN_DECLARE(fn_8c0fd258);  // read relative to the base
TAVUN_DECLARE(fn_8c0fd282);  // write relative to the base
TAVUN_DECLARE(fn_8c0fd2ac);  // compare relative to the base
TAVUN_DECLARE(fn_8c0fd2d6);  // r0 = the base offset word
TAVUN_DECLARE(fn_8c0fd2e8);  // r0 = 0x20000 minus the base offset word
TAVUN_DECLARE(fn_8c0fd2f8);  // G1 idle check: r0 = 0 idle, -1 busy
TAVUN_DECLARE(fn_8c0fd31e);  // builds the CRC-32 table
TAVUN_DECLARE(fn_8c0fd38a);  // CRC-32: r4 data, r5 count (low 16 bits); r0 CRC

}  // namespace orvex::gen
