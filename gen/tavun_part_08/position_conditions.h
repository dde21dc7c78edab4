#pragma once

// Position conditions of the action scripts: an actor against an edge of the view or the
// stage, and the opponent's horizontal place relative to the actor.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c097924);  // moving up and at or below bottom - margin
TAVUN_DECLARE(fn_8c09798e);  // at or beyond the edge behind, within the margin
TAVUN_DECLARE(fn_8c097a48);  // at or beyond the edge in front, within the margin
TAVUN_DECLARE(fn_8c097b00);  // moving down and at or above top + margin
TAVUN_DECLARE(fn_8c097b6a);  // the opponent between the actor and the point d ahead
TAVUN_DECLARE(fn_8c097c3e);  // the forward distance to the opponent beyond d

}  // namespace orvex::gen
