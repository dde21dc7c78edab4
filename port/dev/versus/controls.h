#pragma once

#include <cstdio>

#include "port/dev/versus/driver.h"

namespace orvex::mem {
class DcMemory;
}

// The match controls that write guest values at chosen fight frames. Each writes through the
// memory as a guest store with store pc 0, logs what it changed and answers whether it wrote.
namespace tavun {

bool apply_versus_resource_control(orvex::mem::DcMemory& memory, VersusResourceControl& control,
                                   u64 fight_frame, u64 frame, u64 cycles, std::FILE* log);
bool apply_versus_cpu_control(orvex::mem::DcMemory& memory, VersusCpuControl& control, u64 fight_frame,
                              u64 frame, u64 cycles, std::FILE* log);
bool apply_versus_clock_control(orvex::mem::DcMemory& memory, VersusClockControl& control, u64 fight_frame,
                                u64 frame, u64 cycles, std::FILE* log, bool fight);

}  // namespace tavun
