#pragma once

// Small per-frame helpers beside the action branch evaluation: the script restart pass, the
// pending mask apply and the automatic turn pass.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09e974);  // r4 actor: restart the script once per restart-taken branch
TAVUN_DECLARE(fn_8c09eb60);  // r4 PendingMaskTriple: value |= set, &= ~clear, masks 0; r0 = 0
TAVUN_DECLARE(fn_8c09eb98);  // task callback: turn every actor asking for it toward its opponent

}  // namespace orvex::gen
