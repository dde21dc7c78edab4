#pragma once

// Action-script opcodes 0xA07F to 0xA084: the horizontal facing bit, signals on the owner's new
// action, on standing at the anchor and on a fighter's state flags, and the two motion steps
// toward the stored anchor.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09cc42);  // 0xA07F: w0 = 0 sets facing bit 1, 1 clears it
TAVUN_DECLARE(fn_8c09cc98);  // 0xA080: signal when the owner has just switched to action w1
TAVUN_DECLARE(fn_8c09cd04);  // 0xA081: signal when the actor stands on its anchor
TAVUN_DECLARE(fn_8c09cdb4);  // 0xA082: signal on state flags 0x6000 of the own or other fighter
TAVUN_DECLARE(fn_8c09ce2c);  // 0xA083: the homing motion step
TAVUN_DECLARE(fn_8c09ce64);  // 0xA084: the turning motion step

}  // namespace orvex::gen
