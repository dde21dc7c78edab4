#pragma once

// Linked actors of a fighter: creation, initialisation, removal and their character data.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d06a6);  // r4 char_id, r5 j: r0 = 1 when linked actor j needs nothing more
TAVUN_DECLARE(fn_8c0d0714);  // r4 fighter task: its linked actors created
TAVUN_DECLARE(fn_8c0d07dc);  // r4 fighter task: its linked actors removed
TAVUN_DECLARE(fn_8c0d08b4);  // r4 fighter task: removed and created again
TAVUN_DECLARE(fn_8c0d08ce);  // r4 fighter task, r5 kind, r6 dx, r7 dy: r0 = own task or 0
TAVUN_DECLARE(fn_8c0d0b04);  // r4 linked actor's own task, r5 fighter task: record set up

}  // namespace orvex::gen
