#pragma once

#include "app/run_state.h"
#include "app/session.h"

// Opens the window for a run (or rebinds the one `keep` holds) and installs the window's
// callables; false after printing why the window could not open.
bool open_run_window(RunState& run, SessionKeep& keep);

// The window's part of the teardown: its statistics and caches; the window is closed unless the
// run ended for a restart.
void close_run_window(RunState& run, SessionKeep& keep, bool restarting);
