#pragma once

// Side, context and actor look-ups of an actor descriptor or a side index: the opponent side,
// the PlayerRecord context words (+0x58, +0x54, the per-slot fighter contexts) and the
// ActorRecord a context's data word points to (0 when the context is 0).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a3614);  // r4 side: the opposite side (1 for 0, else 0)
TAVUN_DECLARE(fn_8c0a3644);  // r4 descriptor: the opponent side
TAVUN_DECLARE(fn_8c0a3668);  // r4 descriptor: PlayerRecord +0x58 of its side
TAVUN_DECLARE(fn_8c0a369c);  // r4 descriptor: PlayerRecord +0x58 of the opponent side
TAVUN_DECLARE(fn_8c0a36c6);  // r4 side: PlayerRecord +0x58
TAVUN_DECLARE(fn_8c0a36ea);  // r4 descriptor: actor of fn_8c0a3668
TAVUN_DECLARE(fn_8c0a371a);  // r4 descriptor: actor of fn_8c0a369c
TAVUN_DECLARE(fn_8c0a374a);  // r4 side: actor of fn_8c0a36c6
TAVUN_DECLARE(fn_8c0a377a);  // r4 descriptor: fighter context of its side and slot
TAVUN_DECLARE(fn_8c0a37b8);  // r4 descriptor: active context of the opponent side
TAVUN_DECLARE(fn_8c0a37e2);  // r4 side: active context
TAVUN_DECLARE(fn_8c0a3806);  // r4 descriptor: fighter actor
TAVUN_DECLARE(fn_8c0a3836);  // r4 descriptor: opponent actor
TAVUN_DECLARE(fn_8c0a3866);  // r4 side: active actor
TAVUN_DECLARE(fn_8c0a3894);  // r4 side: active actor of the other side
TAVUN_DECLARE(fn_8c0a38ca);  // r4 side, r5 slot: the slot's fighter actor

}  // namespace orvex::gen
