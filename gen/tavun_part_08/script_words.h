#pragma once

// Action-script opcodes 0xA034 to 0xA03D: the four script words of the actor or of its owner
// (set, add, subtract, compare) and two tests of the owner's state bits.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c099846);  // 0xA034: word[w0] = w1
TAVUN_DECLARE(fn_8c099886);  // 0xA035: word[w0] += w1
TAVUN_DECLARE(fn_8c0998ca);  // 0xA036: word[w0] -= w1
TAVUN_DECLARE(fn_8c09990e);  // 0xA037: signal w0 when word[w1] relates to w2 by w3
TAVUN_DECLARE(fn_8c0999a8);  // 0xA038: signal w0 when the owner's state bit 4 is set
TAVUN_DECLARE(fn_8c0999f8);  // 0xA039: signal w0 when the owner's state bit 5 is set
TAVUN_DECLARE(fn_8c099a48);  // 0xA03A: the owner's word[w0] = w1
TAVUN_DECLARE(fn_8c099a9c);  // 0xA03B: the owner's word[w0] += w1
TAVUN_DECLARE(fn_8c099af4);  // 0xA03C: the owner's word[w0] -= w1
TAVUN_DECLARE(fn_8c099b4c);  // 0xA03D: signal w0 when the owner's word[w1] relates to w2 by w3

}  // namespace orvex::gen
