#pragma once

// The interlude: its launchers, wait and teardown (run as the handler of the calling task), the
// interlude task's loader and display, and the release of its resources.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c081b6c);  // launcher, returning to the handler saved before
TAVUN_DECLARE(fn_8c081be8);  // launcher, returning to 0x8c0669ee
TAVUN_DECLARE(fn_8c081c74);  // wait for the interlude's end
TAVUN_DECLARE(fn_8c081cac);  // teardown
TAVUN_DECLARE(fn_8c081ce0);  // interlude task: loader
TAVUN_DECLARE(fn_8c082108);  // interlude task: display
TAVUN_DECLARE(fn_8c0822ca);  // release of the interlude's resources

}  // namespace orvex::gen
