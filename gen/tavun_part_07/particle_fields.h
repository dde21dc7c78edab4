#pragma once

// The falling particle effects: the particle field (wind-driven white squares) and the streak
// field, each a task handler with an initialiser, and the rectangle both draw with.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0890a8);  // rectangle: r4 x, r5 y, r6 width, r7 height, fr4 depth, 4 colours
TAVUN_DECLARE(fn_8c089708);  // streak field task: r4 its TaskRecord
TAVUN_DECLARE(fn_8c089876);  // streak field initialiser: r4 the StreakFieldWork
TAVUN_DECLARE(fn_8c089950);  // particle field task: r4 its TaskRecord
TAVUN_DECLARE(fn_8c089c5a);  // particle field initialiser: r4 the ParticleFieldWork

}  // namespace orvex::gen
