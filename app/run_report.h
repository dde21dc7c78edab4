#pragma once

#include <string>

#include "app/run_state.h"

// The end-of-run report: why the run stopped, how far guest time got and how fast, and what the
// machine and its devices did.
std::string report_text(const RunState& run, const char* stop_reason, double host_seconds);

