#pragma once

// The fixture of the opcode handler tests: an ActorRecord with its TaskRecord, operand words
// behind an opcode word, and helpers that run a handler the way the script runner calls it
// (r4 = first operand word, r5 = actor, r6 = task) and split its stores into the handler frame
// and the rest. Translated routines run under strict mode; callees not translated yet are
// stubbed by each test.

#include <gtest/gtest.h>

#include <vector>

#include "gen/records/actor_script.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

class HandlerTest : public GuestTest {
protected:
    static constexpr u32 kActor = 0x8c300000;
    static constexpr u32 kOpponent = 0x8c301000;
    static constexpr u32 kOwner = 0x8c302000;
    static constexpr u32 kTask = 0x8c310000;
    static constexpr u32 kScript = 0x8c320000;  // the opcode word; operands from kScript + 2
    static constexpr u32 kOperands = kScript + 2;

    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.record(kActor)
            .word(actor::kDescriptor, 0)
            .half(actor::kSignalF2, 0xffff)
            .real(actor::kScaleX, 1.0f)
            .real(actor::kScaleY, 1.0f)
            .byte(actor::kScriptFlags438, actor::kFlagFirstPass | actor::kFlagInterpreted);
        mem.put32(kTask + 0x10, kActor);
    }

    // Lays out the opcode word and its operands and runs the handler as the runner calls it.
    bool handle(sh4::GuestFn fn, u16 opcode, std::vector<u16> operands = {}) {
        mem.put16(kScript, opcode);
        for (std::size_t i = 0; i < operands.size(); ++i)
            mem.put16(kOperands + 2 * u32(i), operands[i]);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kOperands;
        ctx.r[5] = kActor;
        ctx.r[6] = kTask;
        before_ = regs();
        const u64 start = ctx.cycles;
        const bool ok = run(fn);
        cycles_ = ctx.cycles - start;
        return ok;
    }

    // The frame a handler leaves below the stack top (below pr when `pushed_pr`).
    // `extra`: bytes the frame holds above the arguments (an outline's points).
    u32 frame_base(bool pushed_pr, u32 extra = 0) const {
        return kStackTop - actor::kHandlerFrameSize - extra - (pushed_pr ? 4 : 0);
    }
    // Stores outside the handler frame and the pushed pr, in order.
    std::vector<StoreRecord> effects() const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 64 || s.address >= kStackTop) out.push_back(s);
        return out;
    }
    // The value first stored at `address` in the last run (0 when none was).
    u64 first_store(u32 address) const {
        for (const StoreRecord& s : mem.stores)
            if (s.address == address) return s.value;
        return 0;
    }
    // The handler kept the runner's r4-r6 in its frame, in order, and left r15 and pr as found.
    void expect_frame(bool pushed_pr, u32 extra = 0) const {
        const u32 base = frame_base(pushed_pr, extra);
        EXPECT_EQ(first_store(base + actor::kFrameCursor), kOperands);
        EXPECT_EQ(first_store(base + actor::kFrameActor), kActor);
        EXPECT_EQ(first_store(base + actor::kFrameTask), kTask);
        if (pushed_pr) {
            EXPECT_EQ(mem.get32(kStackTop - 4), kCallerPr);
        }
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        for (int n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], before_.r[n]) << "r" << n;
    }
    std::vector<u32> call_targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }

    sh4::Ctx before_{};
    u64 cycles_ = 0;  // of the last handle()
};

inline StoreRecord store(u32 address, u32 size, u64 value, u32 pc) {
    return StoreRecord{address, size, value, pc};
}

}  // namespace orvex::gen::test
