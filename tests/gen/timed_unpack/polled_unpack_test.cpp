// The polled unpack: one call per frame, groups under the budget from the frame start, the
// buffer in the call that ends the data, its progress words, frame and allocation retry.
#include <gtest/gtest.h>

#include "gen/records/guest_main.h"
#include "gen/tavun_part_14/polled_unpack.h"
#include "tests/gen/timed_unpack/packed_streams.h"

namespace orvex::gen::test {
namespace {

namespace pf = unpack::polled_frame;
constexpr u32 kCell = 0x8c342000;

class PolledUnpack : public PackedStreams {
protected:
    u32 call(u32 budget, u32 frame_start, u32 offset, u32 step) {
        mem.put32(guest_main::kFrameTicks, frame_start);
        ticks = frame_start + offset;
        tick_step = step;
        fill_registers();
        ctx.r[4] = kBlock;
        ctx.r[5] = kCell;
        ctx.r[6] = budget;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c0ed4f4));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        return ctx.r[0];
    }
};

TEST_F(PolledUnpack, CallsFollowTheBudgetAndMatchTheSynchronousUnpack) {
    struct Case {
        const char* what;
        u32 groups, budget, frame_start, offset, step, calls;
    };
    const Case cases[] = {
        {"budget 0: a group a call", 16, 0, 5000, 0, 0, 16},
        {"3 groups a call", 16, 100, 5000, 40, 30, 6},
        {"a budget spent before the call", 7, 100, 5000, 500, 1, 7},
        {"across the tick wrap", 16, 100, 0xffffffc0, 40, 30, 6},
        {"all in the starting call", 40, 10000, 5000, 0, 1, 1},
        {"size 0: one group", 0, 0, 5000, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 size = c.groups ? put_block(c.groups, 100 + c.groups) : 0;
        if (!c.groups) {
            for (u32 k = 0; k < 9; ++k) mem.put8(kBlock + 4 + k, k == 0 ? 0 : 0x40 + k);
            mem.put32(kBlock, 0);
        }
        const std::vector<u8> expected = reference(size);
        stubs.calls.clear();
        mem.put32(kCell, 0);
        u32 result = 0, calls = 0;
        while (result == 0 && calls < 100) {
            result = call(c.budget, c.frame_start, c.offset, c.step);
            ++calls;
            if (result == 0) {  // stopped at a group boundary
                EXPECT_EQ((mem.get32(unpack::kPolledInput) - kBlock - 4) % 9, 0u);
            }
        }
        EXPECT_EQ(calls, c.calls);
        const u32 buffer = next_block - kBlockStride;
        EXPECT_EQ(result, buffer);
        EXPECT_EQ(mem.get32(kCell), buffer);
        ASSERT_EQ(stubs.calls_to(kHeapAllocate).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kHeapAllocate)[0].r[0], unpack::buffer_size(size));
        EXPECT_EQ(mem.get_bytes(buffer, unpack::buffer_size(size)), expected);
        EXPECT_EQ(mem.get32(kBlock), size);
        EXPECT_EQ(mem.get32(unpack::kPolledInput), 0u);
        EXPECT_LE(s32(mem.get32(unpack::kPolledRemaining)), 0);
        EXPECT_EQ(mem.get32(unpack::kPolledBlock), kBlock);
    }
}

TEST_F(PolledUnpack, ProgressWordsAfterEachCall) {
    const u32 size = put_block(6, 9);
    mem.put32(kCell, 0);
    u32 consumed = 0;
    for (u32 g = 1; g <= 3; ++g) {
        EXPECT_EQ(call(0, 0, 0, 0), 0u);
        for (u32 k = 0; k < 8; ++k) {
            const u8 control = mem.get8(kBlock + 4 + 9 * (g - 1));
            const u8 byte = mem.get8(kBlock + 4 + 9 * (g - 1) + 1 + k);
            consumed += (control << k) & 0x80 ? mem.get8(unpack::kLengthTable + (byte & 15)) : 1;
        }
        EXPECT_EQ(mem.get32(unpack::kPolledInput), kBlock + 4 + 9 * g);
        EXPECT_EQ(s32(mem.get32(unpack::kPolledRemaining)), s32(size - consumed));
    }
}

TEST_F(PolledUnpack, FrameSlots) {
    put_block(4, 10);
    mem.put32(kCell, 0);
    std::vector<u32> words;
    StubResult clock;
    clock.action = [&words](sh4::Ctx& c, Memory& m) {
        for (u32 k = 0; k <= 44; k += 4) words.push_back(m.read32(c.r[15] + k));
        c.r[0] = 1000;
    };
    stubs.stub(kGetTicks, clock);
    mem.put32(guest_main::kFrameTicks, 700);
    fill_registers();
    ctx.r[4] = kBlock;
    ctx.r[5] = kCell;
    ctx.r[6] = 0;
    const u32 r8 = ctx.r[8];
    ASSERT_TRUE(run(fn_8c0ed4f4));
    ASSERT_EQ(words.size(), 12u);
    EXPECT_EQ(words[pf::kFrameStart / 4], 700u);
    EXPECT_EQ(words[pf::kAllocation / 4], unpack::buffer_size(mem.get32(kBlock)));
    EXPECT_EQ(words[pf::kBudget / 4], 0u);
    EXPECT_EQ(words[pf::kCell / 4], kCell);
    EXPECT_EQ(words[pf::kBlock / 4], kBlock);
    EXPECT_EQ(words[10], kCallerPr);
    EXPECT_EQ(words[11], r8);
    EXPECT_EQ(ctx.r[8], r8);
    EXPECT_EQ(mem.get32(kStackTop - 8 - pf::kSize + pf::kNow), 1000u);
    EXPECT_EQ(mem.get32(kStackTop - 8 - pf::kSize + pf::kElapsed), 300u);
}

TEST_F(PolledUnpack, FailedAllocationIsRetriedByTheNextCall) {
    put_block(2, 11);
    mem.put32(kCell, 0);
    allocation_fails = true;
    EXPECT_EQ(call(0, 0, 0, 0), 0u);
    EXPECT_EQ(mem.get32(kCell), 0u);
    EXPECT_TRUE(stubs.calls_to(kGetTicks).empty());
    allocation_fails = false;
    EXPECT_EQ(call(0, 0, 0, 0), 0u);
    EXPECT_NE(mem.get32(kCell), 0u);
    EXPECT_EQ(call(0, 0, 0, 0), mem.get32(kCell));
    EXPECT_EQ(stubs.calls_to(kHeapAllocate).size(), 2u);
}

TEST_F(PolledUnpack, MalformedStreamWritesNothingOutsideItsBuffer) {
    mem.put32(kBlock, 0);
    mem.put8(kBlock + 4, 0xff);
    for (u32 k = 0; k < 8; ++k) mem.put8(kBlock + 5 + k, 0x09);
    mem.put32(kCell, 0);
    mem.clear_logs();
    const u32 buffer = call(0, 0, 0, 0);
    ASSERT_NE(buffer, 0u);
    for (const StoreRecord& s : mem.stores) {
        const bool in_buffer = s.address >= buffer && s.address < buffer + 32;
        const bool progress = s.address == unpack::kPolledBlock || s.address == unpack::kPolledInput ||
                              s.address == unpack::kPolledOutput || s.address == unpack::kPolledRemaining;
        const bool stack = s.address >= kStackTop - 0x100 && s.address < kStackTop;
        EXPECT_TRUE(in_buffer || progress || stack || s.address == kCell || s.pc == 0) << std::hex << s.address;
    }
    EXPECT_EQ(mem.get32(unpack::kPolledOutput), buffer + 128);
}

TEST_F(PolledUnpack, NativeStackStaysFlatOverALongDecode) {
    plain_only("measures the native call depth at each clock read");
    put_block(300, 12);
    mem.put32(kCell, 0);
    EXPECT_NE(call(1000000, 0, 0, 1), 0u);
    ASSERT_EQ(depths.size(), 299u);
    for (u32 d : depths) EXPECT_EQ(d, depths.front());
}

}  // namespace
}  // namespace orvex::gen::test
