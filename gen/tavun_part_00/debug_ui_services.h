#pragma once

// The debug UI root's services: desktop, current font, icon sheet, focus, the pointer's
// position and target, closing the open popup chain, the update list and texture numbers.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c018850);  // r0 = the next texture number
TAVUN_DECLARE(fn_8c0189f4);  // r0 = desktop
TAVUN_DECLARE(fn_8c0189fa);  // r0 = the current font
TAVUN_DECLARE(fn_8c018a06);  // r0 = icon sheet
TAVUN_DECLARE(fn_8c018a0a);  // the pointer position into the point r5
TAVUN_DECLARE(fn_8c018a1c);  // the pointer position from the point r5
TAVUN_DECLARE(fn_8c018a2e);  // close the open popup chain
TAVUN_DECLARE(fn_8c018a4e);  // r0 = the object under the pointer
TAVUN_DECLARE(fn_8c018ab4);  // r0 = focus
TAVUN_DECLARE(fn_8c018ae8);  // append r5 to the update list
TAVUN_DECLARE(fn_8c018af4);  // remove r5 from the update list

}  // namespace orvex::gen
