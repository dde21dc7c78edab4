#pragma once

// One-shot sound extraction: one entry of an in-memory one-shot bank image loaded as a bank of
// its own.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09f0ac);  // r4 bank image, r5 sound number, r6 bank number; r0 1 when loaded

}  // namespace orvex::gen
