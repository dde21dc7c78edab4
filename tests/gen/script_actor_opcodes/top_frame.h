#pragma once

// The handler fixture for handlers that keep the runner's arguments at the top of a frame of
// their own size (gen/tavun_part_09/opcode_frame.h).

#include "gen/tavun_part_09/opcode_frame.h"
#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {

class TopFrameTest : public HandlerTest {
protected:
    // Where a frame of `size` bytes lies (below a pushed pr when `pushed_pr`).
    static u32 frame_at(u32 size, bool pushed_pr) {
        return kStackTop - size - (pushed_pr ? 4 : 0);
    }
    // The frame holds the runner's r4 (moved on by `advanced` words), r5 and r6; r15, pr and
    // r8-r14 are as found.
    void expect_top_frame(u32 size, bool pushed_pr, u32 advanced) const {
        const u32 base = frame_at(size, pushed_pr);
        EXPECT_EQ(mem.get32(base + script::top_cursor(size)), kOperands + 2 * advanced);
        EXPECT_EQ(mem.get32(base + script::top_actor(size)), kActor);
        EXPECT_EQ(mem.get32(base + script::top_task(size)), kTask);
        if (pushed_pr) {
            EXPECT_EQ(mem.get32(kStackTop - 4), kCallerPr);
        }
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        for (int n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], before_.r[n]) << "r" << n;
    }
};

}  // namespace orvex::gen::test
