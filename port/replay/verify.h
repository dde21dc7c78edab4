#pragma once

// Replay verification: every replay of a folder played in turn, unpaced, each judged IGUAL (it
// follows its recording to the end) or PROBLEMA; the report goes to standard error and to
// "logs/verificacion-replays.txt", the exit code is 0 when every replay is IGUAL, else 1.

#include <string>

#include "port/replay/replay.h"

// The last run's report text (empty until it finishes).
const std::string& tavun_replay_verify_report();
// Forgets a finished run so that tests can start another in the same process.
void tavun_replay_verify_reset_for_tests();
