#pragma once

// Element frame lookup: a frame source id (5-287) and a default frame give the frame to show.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c062e20);  // r4 = id, r5 = default (s16 each); r0 = the frame, sign-extended
TAVUN_DECLARE(fn_8c06475a);  // the shared tail: r0 = the result slot, frame dropped, pr popped

}  // namespace orvex::gen
