#pragma once

// The differential runner of native replacements: for a guest address A and one synthetic
// state, it runs the translated twin with no override, then the same state with only {A, native
// entry} installed beside the callee stubs, and compares everything the two runs leave: the
// registers (floating point too, bit for bit), the ordered store log (address, size, value,
// pc), the RAM diff, the stub calls (target, pc, pr, r4-r7, stack words), the polls, the cycles
// and the way the call ended. Each case runs with the fast-write base null (every store logged)
// and set. The context's pc is not compared at the end: it is kept current only at calls, polls
// and traps, which are compared where they happen.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/gen/kit/callee_stubs.h"
#include "tests/gen/kit/fixture_memory.h"
#include "tests/gen/kit/hooks_double.h"

namespace orvex::gen::test {

struct DifferentialCase {
    std::string name;
    u32 address = 0;                 // A
    sh4::GuestFn twin = nullptr;     // the translated function; null when not built yet
    sh4::GuestFn native = nullptr;   // the native entry
    // Further native entries installed beside A's in the native run, for a chain of replacements
    // that call each other through the override table.
    std::vector<std::pair<u32, sh4::GuestFn>> chain;
    // The synthetic state: guest memory, registers and the callee stubs.
    std::function<void(FixtureMemory&, sh4::Ctx&, CalleeStubs&)> state;
    // A poll at every check (entry, loop heads, calls' callees), so poll positions compare.
    bool poll_every_check = true;
};

// Everything one run left.
struct DifferentialRun {
    sh4::Ctx ctx{};
    std::vector<StoreRecord> stores;
    std::vector<ByteChange> ram;
    std::vector<StubCall> calls;
    std::vector<PollRecord> polls;
    std::string exit;  // "return", "non-local return to 0x...", or the exception's text
};

enum class FastWrite { null, set };

// One run of the case's state: the twin when `native` is false, else the native entry.
DifferentialRun run_differential(const DifferentialCase& c, bool native, FastWrite fast_write);
// The differences between a twin's run and a native run, one line each; empty when they agree.
std::vector<std::string> differences(const DifferentialRun& twin, const DifferentialRun& native);

// Runs the case both ways under both fast-write settings and fails the current test on any
// difference, naming the case, the setting and each difference. A case whose twin is absent is
// skipped (GTEST_SKIP in the caller): answers false then.
bool expect_same_as_twin(const DifferentialCase& c);

}  // namespace orvex::gen::test
