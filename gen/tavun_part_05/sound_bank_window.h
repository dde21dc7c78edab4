#pragma once

// Window B of the debug menu (sound bank slots): its class methods apart from the drawing.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c05d44c);
TAVUN_DECLARE(fn_8c05d462);
TAVUN_DECLARE(fn_8c05d47c);
TAVUN_DECLARE(fn_8c05d490);
TAVUN_DECLARE(fn_8c05d4a4);
TAVUN_DECLARE(fn_8c05d4b8);
TAVUN_DECLARE(fn_8c05d4cc);
TAVUN_DECLARE(fn_8c05d4e0);
TAVUN_DECLARE(fn_8c05d4f4);
TAVUN_DECLARE(fn_8c05d508);
TAVUN_DECLARE(fn_8c05d51c);
TAVUN_DECLARE(fn_8c05d530);
TAVUN_DECLARE(fn_8c05d544);
TAVUN_DECLARE(fn_8c05d558);
TAVUN_DECLARE(fn_8c05d56c);
TAVUN_DECLARE(fn_8c05d580);
TAVUN_DECLARE(fn_8c05d594);
TAVUN_DECLARE(fn_8c05d5b8);
TAVUN_DECLARE(fn_8c05d5e4);
TAVUN_DECLARE(fn_8c05d6ba);
TAVUN_DECLARE(fn_8c05d6ec);
TAVUN_DECLARE(fn_8c05d718);
TAVUN_DECLARE(fn_8c05d744);
TAVUN_DECLARE(fn_8c05de92);
TAVUN_DECLARE(fn_8c05decc);
TAVUN_DECLARE(fn_8c05df04);
TAVUN_DECLARE(fn_8c05df74);

}  // namespace orvex::gen
