#pragma once

#include "platform/fault_filter.h"

// The crash filter: a host fault that nothing handles (a bad access in translated code, an
// illegal instruction, a division by zero) becomes a readable report on standard error and, at
// the path ORVEX_CRASH_REPORT names, a text crash report readable by the owner only. The
// process still ends with the fault's signal.

// Reports the fault when ORVEX_CRASH_REPORT names a file: 1 after the report, 0 when the
// variable is missing or empty (the default handling applies).
long tavun_crash_filter(const orvex::platform::FaultRecord& fault);

// Makes tavun_crash_filter the process's filter of unhandled faults. Every run calls it when
// ORVEX_CRASH_REPORT is set.
void tavun_install_crash_filter();
