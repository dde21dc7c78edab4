#pragma once

// The fighter data loaders, one step per call, and the release of one fighter's data.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0cc184);  // r4 TeamSlot: releases the fighter's and its linked actors' data
TAVUN_DECLARE(fn_8c0cce08);  // r4 state byte: loads the fighters' data; r0 1 when done
TAVUN_DECLARE(fn_8c0cd0dc);  // r4 TeamSlot, r5 fighter index: loads one fighter; r0 1 when done
TAVUN_DECLARE(fn_8c0cd1cc);  // r4 selector: loads the common data; r0 1 when done

}  // namespace orvex::gen
