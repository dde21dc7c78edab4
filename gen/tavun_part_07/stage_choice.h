#pragma once

// The stage of each fight: the stage order of a one-player run and the choice for the coming
// fight.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c085704);  // draws stage_order, one free stage from each match's pool
TAVUN_DECLARE(fn_8c0857f4);  // sets stage_number: debug pick, random, or the run's order

}  // namespace orvex::gen
