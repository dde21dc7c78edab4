#pragma once

// The Maple driver's settings words: one setter and one getter per word, each reaching the state
// block through maple_state_ptr afresh, and the driver identification words.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0505ca);  // system_control = (r4 & 0xffff) << 16
TAVUN_DECLARE(fn_8c0505e2);  // system_control >> 16
TAVUN_DECLARE(fn_8c050600);  // frame_byte_order = r4 & 1
TAVUN_DECLARE(fn_8c050618);  // frame_byte_order
TAVUN_DECLARE(fn_8c050630);  // gap_length = r4
TAVUN_DECLARE(fn_8c050644);  // gap_length
TAVUN_DECLARE(fn_8c05065c);  // system_control_extra = r4
TAVUN_DECLARE(fn_8c050670);  // system_control_extra
TAVUN_DECLARE(fn_8c050688);  // identification words into @r4, @r5
TAVUN_DECLARE(fn_8c0506b8);  // debug_print_enable = r4
TAVUN_DECLARE(fn_8c0506ce);  // debug_print_enable
TAVUN_DECLARE(fn_8c0506e4);  // info_retry_limit = r4
TAVUN_DECLARE(fn_8c0506f8);  // info_retry_limit
TAVUN_DECLARE(fn_8c050710);  // nop_lead_in (and its copy) = r4
TAVUN_DECLARE(fn_8c05072c);  // nop_lead_in
TAVUN_DECLARE(fn_8c05075c);  // missed_reply_limit = r4
TAVUN_DECLARE(fn_8c050770);  // missed_reply_limit
TAVUN_DECLARE(fn_8c050788);  // flash_mask_request = r4
TAVUN_DECLARE(fn_8c05079c);  // flash_mask (the applied copy)
TAVUN_DECLARE(fn_8c0507b4);  // flash_colour = r4
TAVUN_DECLARE(fn_8c0507c8);  // flash_colour

}  // namespace orvex::gen
