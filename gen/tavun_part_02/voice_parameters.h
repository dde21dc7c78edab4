#pragma once

// The voice parameter interface: getters of a voice's state and settings, setters that clamp or
// check a value, pass it to the voice's output and store it, the voice message hook entry, the
// play position, and the refresh of the settings after output parameter 4.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c037844);  // @r5 = data samples played, @r6 = rate
TAVUN_DECLARE(fn_8c037884);  // r0 = state_bits
TAVUN_DECLARE(fn_8c0378a4);  // r0 = input_active
TAVUN_DECLARE(fn_8c0378ca);  // r0 = output_running
TAVUN_DECLARE(fn_8c0378f2);  // r0 = play_requested
TAVUN_DECLARE(fn_8c03791c);  // r0 = filled
TAVUN_DECLARE(fn_8c03793a);  // r0 = capacity - filled
TAVUN_DECLARE(fn_8c03795c);  // channels = r5, default pans
TAVUN_DECLARE(fn_8c0379e4);  // start_threshold_setting = r5
TAVUN_DECLARE(fn_8c037a20);  // bits = r5, capacity rescaled
TAVUN_DECLARE(fn_8c037a78);  // rate = r5
TAVUN_DECLARE(fn_8c037ab2);  // volume = r5 (-999 to 0)
TAVUN_DECLARE(fn_8c037afc);  // pan of channel r5 = r6 (-15 to 15)
TAVUN_DECLARE(fn_8c037b6c);  // parameter 0 = r5 (0 to 16), r6 (-45 to 0)
TAVUN_DECLARE(fn_8c037bd8);  // parameter 1 = r5, r6, stored as the output reports it
TAVUN_DECLARE(fn_8c037c38);  // parameter 2 = r5 (-45 to 0)
TAVUN_DECLARE(fn_8c037c94);  // r0 = bits
TAVUN_DECLARE(fn_8c037cb2);  // r0 = rate
TAVUN_DECLARE(fn_8c037cd0);  // r0 = volume
TAVUN_DECLARE(fn_8c037cf0);  // r0 = pan of channel r5
TAVUN_DECLARE(fn_8c037d16);  // @r5, @r6 = parameter 0
TAVUN_DECLARE(fn_8c037d56);  // @r5, @r6 = parameter 1
TAVUN_DECLARE(fn_8c037d96);  // r0 = parameter 2
TAVUN_DECLARE(fn_8c037dc2);  // voice message hook r4 with argument r5
TAVUN_DECLARE(fn_8c037dd4);  // parameter 3 = r5, r6; r0 = the output's answer
TAVUN_DECLARE(fn_8c037e24);  // @r5, @r6 = parameter 3
TAVUN_DECLARE(fn_8c037e4c);  // parameter 4 = r5, @r6 = the output's result; settings re-read

}  // namespace orvex::gen
