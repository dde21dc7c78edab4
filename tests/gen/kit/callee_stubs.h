#pragma once

// Callee stubs installed through the runtime's override table. Each stubbed guest address
// records its calls (target, call pc, pr, r4-r7, fr4-fr7, the first stack words) and returns a
// scripted result. In strict mode any guarded guest call to an address that is neither stubbed
// nor allowed fails the test and stops the guest code.

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "runtime/ctx.h"

namespace orvex::gen::test {

struct StubCall {
    u32 target;
    u32 pc;  // the call site
    u32 pr;  // the return address
    u32 r[4];      // r4-r7
    float fr[4];   // fr4-fr7
    u32 stack[4];  // the words at r15, r15 + 4, ...
};

struct StubResult {
    std::optional<u32> r0;
    std::optional<float> fr0;
    u32 cycles = 0;
    std::function<void(sh4::Ctx&, Memory&)> action;  // runs before r0/fr0 are set
};

// A stub result that only sets r0.
inline StubResult returns(u32 r0) {
    StubResult result;
    result.r0 = r0;
    return result;
}

// Thrown into the guest code by a strict-mode call that nothing stubs or allows.
class UnexpectedGuestCall : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CalleeStubs {
public:
    static constexpr int kMaxStubs = 64;

    explicit CalleeStubs(bool strict = true) : strict_(strict) {}
    ~CalleeStubs();
    CalleeStubs(const CalleeStubs&) = delete;
    CalleeStubs& operator=(const CalleeStubs&) = delete;

    // The same result on every call.
    void stub(u32 target, StubResult result = {});
    // One result per call; the last one repeats.
    void script(u32 target, std::vector<StubResult> results);
    // Lets the real translation run under strict mode.
    void allow(u32 target);
    void set_strict(bool strict) { strict_ = strict; }
    // Whether a strict-mode miss also fails the test (off for tests of the check itself).
    bool report_unexpected = true;

    // Installs the overrides and the strict check (replacing any other overrides).
    void install();
    void uninstall();

    std::vector<StubCall> calls;
    std::vector<u32> unexpected;
    std::vector<StubCall> calls_to(u32 target) const;

    // Used by the trampolines.
    void run(int slot, sh4::Ctx& ctx, Memory& mem);

private:
    struct Stub {
        u32 target;
        std::vector<StubResult> results;
        std::size_t next = 0;
    };
    bool known(u32 target) const;

    bool strict_;
    bool installed_ = false;
    std::vector<Stub> stubs_;
    std::vector<u32> allowed_;
};

}  // namespace orvex::gen::test
