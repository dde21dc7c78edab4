#pragma once

// The presentation scene: two entries, the wait and end steps of the scene task, the two
// handlers of its loader task and the release of what it loaded. r4 = the task.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0661bc);  // entry, returning to the saved handler
TAVUN_DECLARE(fn_8c06625c);  // entry, returning to the scene dispatcher fn_8c0cdb98
TAVUN_DECLARE(fn_8c06630c);  // wait for pres_done
TAVUN_DECLARE(fn_8c066344);  // end step
TAVUN_DECLARE(fn_8c066378);  // loader: image, textures, data set
TAVUN_DECLARE(fn_8c066538);  // loader: plays element 0 of group 0
TAVUN_DECLARE(fn_8c0665dc);  // resource release, no arguments

}  // namespace orvex::gen
