#pragma once

// The stream player: a task that reads a whole file through the stream reader a slice at a
// time under a per-frame budget measured from the frame's start tick.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e93b0);  // r4 the stream task: one frame's reading
TAVUN_DECLARE(fn_8c0e9478);  // r0 = stream_status: 0 running, 1 finished, -1 failed
TAVUN_DECLARE(fn_8c0e9498);  // r4 name, r5 task list, r6 budget in µs: start, buffer or 0
TAVUN_DECLARE(fn_8c0e9518);  // r0 = stream_buffer
TAVUN_DECLARE(fn_8c0e9528);  // stop: closes the stream's file, the task ends at its next run

}  // namespace orvex::gen
