#pragma once

// The first-call captures of the combat entries: the 16 MiB of guest RAM to "<path>.ram" and the
// entry registers to "<path>.json", when the entry's environment variable names a path.

#include "runtime/ctx.h"

namespace tavun {

// What a capture writes and the messages of its two failures.
struct CaptureKind {
    const char* variable;
    const char* ram_failure;
    const char* context_failure;
    bool with_fpscr;  // "pr" and "fpscr" beside the registers; else "pr" and the four arguments
};

// Writes the capture once per process (`done`) when the variable names a path; throws
// std::runtime_error with the kind's messages when a file cannot be written.
void capture_entry_once(const CaptureKind& kind, bool& done, orvex::u32 address, const orvex::sh4::Ctx& ctx);

}  // namespace tavun
