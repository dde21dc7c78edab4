#pragma once

// The second forty-eight status routines (r4 actor, r5 status bit), reached through the status
// start, step and end tables.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0dd3f2);
TAVUN_DECLARE(fn_8c0dd484);
TAVUN_DECLARE(fn_8c0dd4aa);
TAVUN_DECLARE(fn_8c0dd590);
TAVUN_DECLARE(fn_8c0dd5d8);
TAVUN_DECLARE(fn_8c0dd624);
TAVUN_DECLARE(fn_8c0dd65c);
TAVUN_DECLARE(fn_8c0dd6a4);
TAVUN_DECLARE(fn_8c0dd6f0);
TAVUN_DECLARE(fn_8c0dd728);
TAVUN_DECLARE(fn_8c0dd770);
TAVUN_DECLARE(fn_8c0dd7bc);
TAVUN_DECLARE(fn_8c0dd7f4);
TAVUN_DECLARE(fn_8c0dd838);
TAVUN_DECLARE(fn_8c0dd880);
TAVUN_DECLARE(fn_8c0dd896);
TAVUN_DECLARE(fn_8c0dd8de);
TAVUN_DECLARE(fn_8c0dd926);
TAVUN_DECLARE(fn_8c0dd93c);
TAVUN_DECLARE(fn_8c0dd96a);
TAVUN_DECLARE(fn_8c0dd9b0);
TAVUN_DECLARE(fn_8c0dd9c6);
TAVUN_DECLARE(fn_8c0dd9f6);
TAVUN_DECLARE(fn_8c0dda5e);
TAVUN_DECLARE(fn_8c0dda74);
TAVUN_DECLARE(fn_8c0ddaa0);
TAVUN_DECLARE(fn_8c0ddb1a);
TAVUN_DECLARE(fn_8c0ddb2e);
TAVUN_DECLARE(fn_8c0ddb72);
TAVUN_DECLARE(fn_8c0ddb94);
TAVUN_DECLARE(fn_8c0ddbb2);
TAVUN_DECLARE(fn_8c0ddc16);
TAVUN_DECLARE(fn_8c0ddce6);
TAVUN_DECLARE(fn_8c0ddd18);
TAVUN_DECLARE(fn_8c0ddd60);
TAVUN_DECLARE(fn_8c0ddd8a);
TAVUN_DECLARE(fn_8c0ddda6);
TAVUN_DECLARE(fn_8c0dddea);
TAVUN_DECLARE(fn_8c0dde14);
TAVUN_DECLARE(fn_8c0dde32);
TAVUN_DECLARE(fn_8c0dde96);
TAVUN_DECLARE(fn_8c0ddec6);
TAVUN_DECLARE(fn_8c0ddef6);
TAVUN_DECLARE(fn_8c0ddf3e);
TAVUN_DECLARE(fn_8c0ddf60);
TAVUN_DECLARE(fn_8c0ddf7e);
TAVUN_DECLARE(fn_8c0ddfc4);
TAVUN_DECLARE(fn_8c0ddfe4);

}  // namespace orvex::gen
