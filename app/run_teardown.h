#pragma once

#include "app/run_state.h"
#include "app/session.h"

// Everything after the guest stopped: statistics, output files, the report, the console flash.
void tear_down(RunState& run, SessionKeep& keep, const char* stop_reason);
