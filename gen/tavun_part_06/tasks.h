#pragma once

// Task records and lists: the task-system reset, creation (with the rows that enter it further
// on), deletion, handler switching, the owner helpers and the record pool.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c079850);  // task-system reset
TAVUN_DECLARE(fn_8c079918);  // create: handler, name, list, work size, user word
TAVUN_DECLARE(fn_8c07994a);  // create, after the record was taken
TAVUN_DECLARE(fn_8c07996e);  // create, zero fill of the new work area
TAVUN_DECLARE(fn_8c079984);  // create, the path without a work area
TAVUN_DECLARE(fn_8c079a0c);  // create, appending behind the old tail
TAVUN_DECLARE(fn_8c079a22);  // create, storing the list ends and returning
TAVUN_DECLARE(fn_8c079a54);  // delete
TAVUN_DECLARE(fn_8c079b32);  // set handler: r4 handler, r5 record or 0
TAVUN_DECLARE(fn_8c079b50);  // restore the saved handler
TAVUN_DECLARE(fn_8c07981c);  // owner word
TAVUN_DECLARE(fn_8c079830);  // owner's work area
TAVUN_DECLARE(fn_8c079c7c);  // pool take
TAVUN_DECLARE(fn_8c079cb4);  // pool return

}  // namespace orvex::gen
