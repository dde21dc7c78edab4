#pragma once

// The gradient rectangle of a scene object (draw kind 1).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e0fa8);  // r4 SceneObjectRecord: one flat or two-colour rectangle

}  // namespace orvex::gen
