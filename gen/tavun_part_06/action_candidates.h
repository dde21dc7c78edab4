#pragma once

// The simple action candidates: r4 = the fighter's ActorRecord, r0 = the proposed action
// sign-extended from 16 bits, or -1 for none.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07794c);  // pending action of +0xf2, taken once
TAVUN_DECLARE(fn_8c07799c);  // pending action of +0xf4, taken once
TAVUN_DECLARE(fn_8c0779ec);  // input wrappers over the command candidates
TAVUN_DECLARE(fn_8c077a44);
TAVUN_DECLARE(fn_8c077a9c);
TAVUN_DECLARE(fn_8c077bfc);
TAVUN_DECLARE(fn_8c077c4e);  // also asks for team state 2 when it proposes
TAVUN_DECLARE(fn_8c077cb6);
TAVUN_DECLARE(fn_8c077d12);  // also gated by bit 0 of +0x494
TAVUN_DECLARE(fn_8c077d82);
TAVUN_DECLARE(fn_8c077af4);  // action 148 from action 78, asking for team state 6
TAVUN_DECLARE(fn_8c077b92);  // 0 in action 78 or with the call-in ready, else -1

}  // namespace orvex::gen
