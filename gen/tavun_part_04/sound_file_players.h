#pragma once

// The sound-file players' table initialisation and accessors: format fields and step results
// read back (bytes and halfwords sign-extended), the output sample width, and the default
// output factory's table address.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04decc);  // table initialisation: decode channels and players cleared
TAVUN_DECLARE(fn_8c04deae);  // r0 = the default output factory table
TAVUN_DECLARE(fn_8c04e212);  // r0 = output sample width in bits of player r4
TAVUN_DECLARE(fn_8c04e1fc);  // r0 = buffer of player r4
TAVUN_DECLARE(fn_8c04e200);  // r0 = kind of player r4
TAVUN_DECLARE(fn_8c04e206);  // r0 = sample_rate of player r4
TAVUN_DECLARE(fn_8c04e20a);  // r0 = channel_count of player r4
TAVUN_DECLARE(fn_8c04e20e);  // r0 = sample_bits of player r4
TAVUN_DECLARE(fn_8c04e24e);  // r0 = block_samples of player r4
TAVUN_DECLARE(fn_8c04e252);  // r0 = block_bytes of player r4
TAVUN_DECLARE(fn_8c04e256);  // r0 = total_samples of player r4
TAVUN_DECLARE(fn_8c04e25a);  // r0 = cutoff_hz of player r4
TAVUN_DECLARE(fn_8c04e25e);  // r0 = loop_alignment of player r4
TAVUN_DECLARE(fn_8c04e262);  // r0 = loop_flag of player r4
TAVUN_DECLARE(fn_8c04e268);  // r0 = loop_start_sample of player r4
TAVUN_DECLARE(fn_8c04e26c);  // r0 = loop_start_byte of player r4
TAVUN_DECLARE(fn_8c04e270);  // r0 = loop_end_sample of player r4
TAVUN_DECLARE(fn_8c04e274);  // r0 = loop_end_byte of player r4
TAVUN_DECLARE(fn_8c04e278);  // r0 = step_state of player r4
TAVUN_DECLARE(fn_8c04e330);  // r0 = step_bytes of player r4
TAVUN_DECLARE(fn_8c04e336);  // r0 = step_samples of player r4

}  // namespace orvex::gen
