#pragma once

// An object with a parent for the object-script operation tests: its StageObjectRecord and
// TaskRecord, its parent's, the operand words, and the signal post stubbed so that every post is
// recorded.

#include <vector>

#include "gen/records/object_script.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_object.h"
#include "gen/records/task.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

inline constexpr u32 kObject = 0x8c500000;
inline constexpr u32 kTask = 0x8c510000;
inline constexpr u32 kParent = 0x8c520000;
inline constexpr u32 kParentTask = 0x8c530000;
inline constexpr u32 kOperands = 0x8c480000;
inline constexpr u32 kPost = 0x8c08b14a;
inline constexpr u32 kParentOf = 0x8c079830;
inline constexpr u32 kRand = 0x8c0fc8b8;

class ObjectOpTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kTask + task::kData, kObject);
        mem.put32(kTask + task::kUser, kParentTask);
        mem.put32(kParentTask + task::kData, kParent);
        stubs.stub(kPost, returns(1));
        stubs.allow(kParentOf);
        stubs.allow(0x8c07981c);
    }
    // Runs operation `op` on the object with these operand words; r0 its result.
    u32 run_op(sh4::GuestFn op, const std::vector<u16>& operands = {}) {
        for (std::size_t i = 0; i < operands.size(); ++i) mem.put16(kOperands + 2 * u32(i), operands[i]);
        ctx.r[4] = kOperands;
        ctx.r[5] = kObject;
        ctx.r[6] = kTask;
        EXPECT_TRUE(run(op));
        return ctx.r[0];
    }
    // The signals posted so far (each to the object itself).
    std::vector<u32> posts() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kPost)) {
            EXPECT_EQ(c.r[0], kObject);
            out.push_back(c.r[1]);
        }
        return out;
    }
};

}  // namespace orvex::gen::test
