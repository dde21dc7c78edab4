#pragma once

// The fight's per-frame task handlers from the running fight to the scene's end.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0cb596);  // running: a knock-out or time-over ends the round
TAVUN_DECLARE(fn_8c0cb790);  // round decided: marks the outcome, waits for the round's end task
TAVUN_DECLARE(fn_8c0cb978);  // closing: starts the closing strip transition
TAVUN_DECLARE(fn_8c0cba64);  // wind-down: books the fight, calls the scene selector
TAVUN_DECLARE(fn_8c0cbbac);  // scene end: releases the fight over five frames

}  // namespace orvex::gen
