#pragma once

// Screen outcodes of a point against the view and the stage, and the owner of an object.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0965a4);  // combined outcode of an actor; sets its inside bits
TAVUN_DECLARE(fn_8c09660a);  // bits 12-15: far outside the stage
TAVUN_DECLARE(fn_8c0966b2);  // bits 4-7: outside the stage box
TAVUN_DECLARE(fn_8c096722);  // bits 0-3: outside the view
TAVUN_DECLARE(fn_8c096792);  // r0 = the owner ActorRecord of actor r4, or 0

}  // namespace orvex::gen
