#pragma once

// One-shot requests, slot release, the pool walkers, the slot status read and the query of the
// driver image held in the program.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01cae0);  // release every "MIDI" slot
TAVUN_DECLARE(fn_8c01cb98);  // release every "PSTM" slot
TAVUN_DECLARE(fn_8c01cc50);  // release a one-shot slot: r4
TAVUN_DECLARE(fn_8c01ccf4);  // release every "SHOT" slot
TAVUN_DECLARE(fn_8c01ce54);  // one-shot start: r4 slot, r5 bank, r6 sound, r7 value 0-31
TAVUN_DECLARE(fn_8c01cf44);  // request 30 (reset): r4 slot
TAVUN_DECLARE(fn_8c01cfa8);  // request 18 (stop): r4 slot
TAVUN_DECLARE(fn_8c01d02c);  // slot status: r4 slot, r5 status record
TAVUN_DECLARE(fn_8c01d114);  // request 27: r4 slot, r5 value
TAVUN_DECLARE(fn_8c01d2f0);  // driver image: r4 -> address, r5 -> size, r6 -> 4 bytes at +16

}  // namespace orvex::gen
