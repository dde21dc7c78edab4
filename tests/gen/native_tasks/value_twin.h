#pragma once

// Compares a value-level native routine with its translated twin on one guest state: the
// native routine runs first and its RAM changes are undone, then the twin runs as a guest call;
// both must leave the same result and the same RAM changes outside the stack (a value-level
// routine makes none of the twin's stack stores).

#include <functional>
#include <vector>

#include "port/native/ram_view.h"
#include "tests/gen/tasks/task_test.h"

namespace orvex::gen::test {

struct ValueOutcome {
    u32 result = 0;
    std::vector<ByteChange> ram;
};

class ValueTwinTest : public TaskTest {
protected:
    // Runs `native` through the RAM view; the memory is left as it was before.
    ValueOutcome run_native(const std::function<u32()>& native) {
        const std::vector<u8> before = mem.snapshot();
        tavun::view::enter(mem);
        ValueOutcome out;
        out.result = native();
        out.ram = mem.diff(before);
        for (const ByteChange& change : out.ram) mem.put8(change.address, change.before);
        return out;
    }
    // Runs the twin with r4-r7 and one stack word; the memory keeps what it did.
    ValueOutcome run_twin(sh4::GuestFn twin, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0,
                          u32 stack_word = 0) {
        const std::vector<u8> before = mem.snapshot();
        EXPECT_TRUE(call(twin, r4, r5, r6, r7, stack_word));
        ValueOutcome out;
        out.result = ctx.r[0];
        for (const ByteChange& change : mem.diff(before))
            if (!on_stack(change.address)) out.ram.push_back(change);
        return out;
    }
    // Both runs, compared; `compare_result` is false for routines whose result is not used.
    void expect_same(const std::function<u32()>& native, sh4::GuestFn twin, u32 r4 = 0,
                     u32 r5 = 0, u32 r6 = 0, u32 r7 = 0, u32 stack_word = 0,
                     bool compare_result = true) {
        const ValueOutcome n = run_native(native);
        const ValueOutcome t = run_twin(twin, r4, r5, r6, r7, stack_word);
        if (compare_result) {
            EXPECT_EQ(n.result, t.result);
        }
        EXPECT_EQ(n.ram.size(), t.ram.size());
        for (std::size_t i = 0; i < n.ram.size() && i < t.ram.size(); ++i) {
            EXPECT_EQ(n.ram[i], t.ram[i]) << "change " << i << " at 0x" << std::hex
                                          << t.ram[i].address;
        }
    }

private:
    static bool on_stack(u32 address) {
        const u32 a = address & 0x1fffffff;
        const u32 top = kStackTop & 0x1fffffff;
        return a >= top - 0x10000 && a < top + 0x10000;
    }
};

}  // namespace orvex::gen::test
