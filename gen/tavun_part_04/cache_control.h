#pragma once

// Cache and address-translation control: CCR writes with the operand cache emptied first, the
// whole operand-cache write-back, MMUCR on and off, and single UTLB entries.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04ea90);  // CCR = r4 after the operand cache is emptied, then ICI and OCI
TAVUN_DECLARE(fn_8c04eae6);  // CCR = 0 after the operand cache is emptied
TAVUN_DECLARE(fn_8c04eb2e);  // second copy of fn_8c04ea90
TAVUN_DECLARE(fn_8c04f2d4);  // mask saved and raised, then on into fn_8c04f300 (uncached)
TAVUN_DECLARE(fn_8c04f300);  // every operand-cache line written back and invalidated
TAVUN_DECLARE(fn_8c04f500);  // MMUCR = 0x40005
TAVUN_DECLARE(fn_8c04f508);  // UTLB entry (r4 physical, r5 virtual, r6 size code): r0 = index or 255
TAVUN_DECLARE(fn_8c04f59a);  // UTLB entry r4 released (above 63: nothing)
TAVUN_DECLARE(fn_8c04f5e2);  // MMUCR = 0

}  // namespace orvex::gen
