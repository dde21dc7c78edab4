#pragma once

// Action cancel classification: the cancel kind of a pair of actions, and its application for
// the command a fighter has just accepted.

#include "gen/guest.h"

namespace orvex::gen {

// r4 position, r5 variant, r6 current action, r7 candidate, flag word stacked: kind 0/1/2/4
TAVUN_DECLARE(fn_8c07ee94);
TAVUN_DECLARE(fn_8c07efaa);  // r4 actor: applies the kind of command-input record 0

}  // namespace orvex::gen
