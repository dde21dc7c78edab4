#pragma once

// Number texts and two-number labels for the sound library's diagnostic messages.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c034132);  // number text: r4 value, r5 buffer, r6 size; r0 = characters
TAVUN_DECLARE(fn_8c0341e4);  // label: r4, r5 numbers, r6 buffer, r7 size; r0 = second's characters

}  // namespace orvex::gen
