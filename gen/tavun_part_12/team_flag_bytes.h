#pragma once

// The four team flag bytes: one written, all four read as one value.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0db530);  // r4 = team 0-3, r5 = value
TAVUN_DECLARE(fn_8c0db550);  // r0 = OR of the four bytes, each sign-extended

}  // namespace orvex::gen
