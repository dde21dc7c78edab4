#pragma once

// The debug UI root's hooks: pairs of an id and a guest function, kept in two parallel lists.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c018c6e);  // register (root, id, function)
TAVUN_DECLARE(fn_8c018c94);  // unregister every pair (root, id, function)
TAVUN_DECLARE(fn_8c018cf0);  // call every function of an id (root, id, value)

}  // namespace orvex::gen
