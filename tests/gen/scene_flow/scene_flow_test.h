#pragma once

// The fixture of the scene-flow tests: the kit's GuestTest with a call helper and the stores of
// a run outside the stack.

#include <vector>

#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

class SceneFlowTest : public GuestTest {
protected:
    // Runs `fn` from its entry with r4-r7 set.
    bool call(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        return run(fn);
    }
    // The stores of the runs so far that lie outside the stack, in order.
    std::vector<StoreRecord> global_stores() const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 0x1000 || s.address >= kStackTop) out.push_back(s);
        return out;
    }
    // (target, return address) of every stub call so far.
    std::vector<std::pair<u32, u32>> call_order() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StubCall& c : stubs.calls) out.emplace_back(c.target, c.pr);
        return out;
    }
};

}  // namespace orvex::gen::test
