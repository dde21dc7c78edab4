#pragma once

// The C library's single-precision mathematics: the entry points that report non-finite
// results, the sine, cosine, arctangent, logarithm, floor and ceiling cores, and their helpers.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0fc6a0);  // atan
TAVUN_DECLARE(fn_8c0fc740);  // cos
TAVUN_DECLARE(fn_8c0fc8e4);  // sin
TAVUN_DECLARE(fn_8c0fc790);  // scaled logarithm
TAVUN_DECLARE(fn_8c108900);  // scaled logarithm, second entry point
TAVUN_DECLARE(fn_8c0fc6f0);  // ceil
TAVUN_DECLARE(fn_8c10651c);  // ceil, second entry point
TAVUN_DECLARE(fn_8c10656c);  // floor

TAVUN_DECLARE(fn_8c1060a0);  // arctangent core
TAVUN_DECLARE(fn_8c106300);  // cosine core
TAVUN_DECLARE(fn_8c106408);  // sine core
TAVUN_DECLARE(fn_8c106e04);  // logarithm core
TAVUN_DECLARE(fn_8c1062e4);  // scaled logarithm core
TAVUN_DECLARE(fn_8c106284);  // ceiling core
TAVUN_DECLARE(fn_8c106bf0);  // floor core

TAVUN_DECLARE(fn_8c106c50);  // remainder with quotient
TAVUN_DECLARE(fn_8c106d44);  // scale by a power of two
TAVUN_DECLARE(fn_8c106bac);  // even polynomial (cosine table)
TAVUN_DECLARE(fn_8c106bcc);  // odd polynomial (sine table)
TAVUN_DECLARE(fn_8c106b88);  // odd polynomial (arctangent table)

}  // namespace orvex::gen
