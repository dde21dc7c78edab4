#pragma once

// The music stream on stream slot 0, its fade step, the fade task of any stream slot, and the
// release of a game sound channel.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a1b30);  // fade task handler: r4 its record
TAVUN_DECLARE(fn_8c0a1cb0);  // release: r4 mode (0 channel, 1 fade task of a stream slot), r5 index
TAVUN_DECLARE(fn_8c0a1d8e);  // the fade task for stream slot 0
TAVUN_DECLARE(fn_8c0a1dac);  // fade step of slot 0: r0 0 going on, 1 stopped
TAVUN_DECLARE(fn_8c0a1e8c);  // starts the entry of the event r4 as the music
TAVUN_DECLARE(fn_8c0a2038);  // stops the music

}  // namespace orvex::gen
