#pragma once

// What the frame services offer beside the hooks of port/frame/idle.h: the idle-skip reset after
// a snapshot load, the machine-state hashes and the per-frame hash records of netplay.

#include <cstdint>
#include <utility>

#include "port/state/after_load.h"

namespace orvex {
class System;
namespace sh4 {
struct Ctx;
}
}  // namespace orvex

// Records the state hashes of a netplay frame (when the primary hash log is open).
void tavun_hash_record(orvex::sh4::Ctx& ctx, std::int64_t frame);

namespace tavun::idle {

// The machine-state hashes (primary, secondary) of the CPU context and the three memories; the
// secondary leaves out the DSP delay line when the AICA runs a DSP program.
std::pair<std::uint64_t, std::uint64_t> state_hash(orvex::System& machine, bool secondary_wanted);
// The machine whose hooks are installed (null before the first hook or without a machine).
orvex::System* machine();
// Steady clock in microseconds.
double now_us();
// One line of the state-hash logs for the frame now ending (when the primary log is open).
void frame_hash(orvex::sh4::Ctx& ctx);
// The idle-skip counters line of the end-of-run report.
void report_line();
// Writes the netplay hash records (less the unconfirmed tail) and closes the hash logs.
void close_logs(std::uint32_t unconfirmed);
// The snapshot self-test is configured (run-ahead stays off while it runs).
bool state_test_running();
// Back to the process's starting state, environment read again (tests).
void reset_for_tests();

}  // namespace tavun::idle
