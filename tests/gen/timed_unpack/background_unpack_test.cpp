// The background unpack: starts, the handler's frame, slices per frame under the budget (tick
// wrap included), completion with on_done, cancel, the deferred start and the empty handler.
#include <gtest/gtest.h>

#include "gen/records/guest_main.h"
#include "gen/tavun_part_14/background_unpack.h"
#include "tests/gen/timed_unpack/packed_streams.h"

namespace orvex::gen::test {
namespace {

namespace fr = unpack::task_frame;

class BackgroundUnpack : public PackedStreams {
protected:
    u32 start(u32 budget, u32 on_done = kOnDone) {
        fill_registers();
        ctx.r[4] = kBlock;
        ctx.r[5] = budget;
        ctx.r[6] = kArena;
        ctx.r[7] = on_done;
        EXPECT_TRUE(run(fn_8c0ec244));
        return ctx.r[0];
    }
    // One run of the task in a frame that began at `frame_start`; the clock reads frame_start +
    // offset first, then step more per read.
    void frame(u32 frame_start, u32 offset, u32 step) {
        mem.put32(guest_main::kFrameTicks, frame_start);
        ticks = frame_start + offset;
        tick_step = step;
        fill_registers();
        ctx.r[4] = kTask;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c0ec3dc));
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
    // Frames until the task deletes itself (at most `limit`).
    u32 frames_to_finish(u32 frame_start, u32 offset, u32 step, u32 limit = 1000) {
        u32 n = 0;
        while (stubs.calls_to(kTaskDelete).empty() && n < limit) {
            frame(frame_start, offset, step);
            ++n;
        }
        return n;
    }
    u32 job(u32 field) const { return mem.get32(kJob + field); }
    u8 status() const { return mem.get8(unpack::kStatus); }
};

TEST_F(BackgroundUnpack, StartClearsTheBufferAndFillsTheJob) {
    const u32 size = put_block(5, 1);
    mem.put8(unpack::kCancel, 1);
    mem.put8(unpack::kStatus, 0x3);
    for (u32 k = 0; k < 64; ++k) mem.put8(kFirstBlockAt + k, 0xee);
    EXPECT_EQ(start(13200), kFirstBlockAt);
    const StubCall alloc = stubs.calls_to(kArenaAllocate).at(0);
    EXPECT_EQ(alloc.r[0], kArena);
    EXPECT_EQ(alloc.r[1], unpack::buffer_size(size));
    const StubCall fill = stubs.calls_to(kFill).at(0);
    EXPECT_EQ(fill.r[0], kFirstBlockAt);
    EXPECT_EQ(fill.r[1], 0u);
    EXPECT_EQ(fill.r[2], (size + 32) >> 5);
    const StubCall create = stubs.calls_to(kTaskCreate).at(0);
    EXPECT_EQ(create.r[0], 0x8c0ec3dcu);
    EXPECT_EQ(create.r[1], unpack::kTaskName);
    EXPECT_EQ(create.r[2], 255u);
    EXPECT_EQ(create.r[3], 28u);
    EXPECT_EQ(create.stack[0], 0u);
    EXPECT_EQ(job(unpack::kJobRemaining), size);
    EXPECT_EQ(job(unpack::kJobSrc), kBlock + 4);
    EXPECT_EQ(job(unpack::kJobDst), kFirstBlockAt);
    EXPECT_EQ(job(unpack::kJobBudget), 13200u);
    EXPECT_EQ(job(unpack::kJobOnDone), kOnDone);
    EXPECT_EQ(mem.get8(unpack::kCancel), 0u);
    EXPECT_EQ(status(), 0u);
    fill_registers();
    EXPECT_TRUE(run(fn_8c0ebeda));
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(BackgroundUnpack, StartFailures) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        bool allocation_fails, create_fails;
        u8 cancel_after;
        u32 releases;
    };
    const Case cases[] = {
        {"arena full", fn_8c0ec244, true, false, 1, 0},
        {"heap full: the cancel byte is cleared all the same", fn_8c0ec168, true, false, 0, 0},
        {"no task from the arena start", fn_8c0ec244, false, true, 0, 1},
        {"no task from the heap start", fn_8c0ec168, false, true, 0, 1},
    };
    put_block(3, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        allocation_fails = c.allocation_fails;
        create_fails = c.create_fails;
        mem.put8(unpack::kCancel, 1);
        mem.put8(unpack::kStatus, 1);
        fill_registers();
        ctx.r[4] = kBlock;
        ctx.r[5] = 100;
        ctx.r[6] = kArena;
        ctx.r[7] = 0;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], 0u);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(mem.get8(unpack::kCancel), c.cancel_after);
        EXPECT_EQ(status(), 1u);
        EXPECT_EQ(stubs.calls_to(kArenaRelease).size() + stubs.calls_to(kHeapRelease).size(), c.releases);
        if (c.releases) {
            const bool arena = c.fn == fn_8c0ec244;
            const StubCall release = stubs.calls_to(arena ? kArenaRelease : kHeapRelease).at(0);
            EXPECT_EQ(release.r[arena ? 1 : 0], next_block - kBlockStride);
            if (arena) {
                EXPECT_EQ(release.r[0], kArena);
            }
        }
    }
}

TEST_F(BackgroundUnpack, SlicesFollowTheBudgetAndMatchTheSynchronousUnpack) {
    struct Case {
        const char* what;
        u32 groups, budget, frame_start, offset, step, frames;
    };
    const Case cases[] = {
        {"budget 0: a group a frame", 16, 0, 5000, 0, 0, 16},
        {"3 groups a frame", 16, 100, 5000, 40, 30, 6},
        {"a budget spent before the run", 7, 100, 5000, 500, 1, 7},
        {"across the tick wrap", 16, 100, 0xffffffc0, 40, 30, 6},
        {"all in one frame", 40, 1000000, 5000, 0, 1, 1},
        {"size 0: one group", 0, 0, 5000, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 size = c.groups ? put_block(c.groups, c.groups) : 0;
        if (!c.groups) {
            for (u32 k = 0; k < 9; ++k) mem.put8(kBlock + 4 + k, k == 0 ? 0 : 0x40 + k);
            mem.put32(kBlock, 0);
        }
        const std::vector<u8> expected = reference(size);
        stubs.calls.clear();
        const u32 buffer = start(c.budget);
        mem.put8(unpack::kStatus, 0x80);  // bits other than bit 0 stay
        EXPECT_EQ(frames_to_finish(c.frame_start, c.offset, c.step), c.frames);
        EXPECT_EQ(mem.get_bytes(buffer, unpack::buffer_size(size)), expected);
        EXPECT_EQ(mem.get32(kBlock), size);
        EXPECT_EQ(status(), 0x81u);
        ASSERT_EQ(stubs.calls_to(kOnDone).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kTaskDelete).at(0).r[0], kTask);
        EXPECT_EQ(stubs.calls_to(kOnDone)[0].pc, stubs.calls.back().pc);  // after the delete
        for (u32 field : {unpack::kJobRemaining, unpack::kJobSrc, unpack::kJobBudget,
                          unpack::kJobSpare, unpack::kJobOnDone})
            EXPECT_EQ(job(field), 0u) << field;
        EXPECT_GE(job(unpack::kJobDst), buffer + std::min(size, 1u));
    }
}

TEST_F(BackgroundUnpack, SuspensionLeavesTheJobAtAGroupBoundary) {
    const u32 size = put_block(10, 3);
    start(0);
    u32 consumed = 0;
    for (u32 g = 1; g <= 3; ++g) {
        frame(100, 0, 0);
        for (u32 k = 0; k < 8; ++k) {
            const u8 control = mem.get8(kBlock + 4 + 9 * (g - 1));
            const u8 byte = mem.get8(kBlock + 4 + 9 * (g - 1) + 1 + k);
            consumed += (control << k) & 0x80 ? mem.get8(unpack::kLengthTable + (byte & 15)) : 1;
        }
        EXPECT_EQ(job(unpack::kJobSrc), kBlock + 4 + 9 * g);
        EXPECT_EQ(s32(job(unpack::kJobRemaining)), s32(size - consumed));
    }
    EXPECT_TRUE(stubs.calls_to(kTaskDelete).empty());
}

TEST_F(BackgroundUnpack, HandlerFrameSlots) {
    put_block(4, 4);
    start(0);
    std::vector<u32> frame_words;
    StubResult clock;
    clock.action = [&frame_words](sh4::Ctx& c, Memory& m) {
        for (u32 k = 0; k <= 40; k += 4) frame_words.push_back(m.read32(c.r[15] + k));
        c.r[0] = 1000;
    };
    stubs.stub(kGetTicks, clock);
    mem.put32(guest_main::kFrameTicks, 900);
    fill_registers();
    ctx.r[4] = kTask;
    ASSERT_TRUE(run(fn_8c0ec3dc));
    ASSERT_GE(frame_words.size(), 11u);
    EXPECT_EQ(frame_words[fr::kFrameStart / 4], 900u);
    EXPECT_EQ(frame_words[fr::kBudget / 4], 0u);
    EXPECT_EQ(frame_words[fr::kStatusBase / 4], unpack::kStatusBase);
    EXPECT_EQ(frame_words[fr::kInput / 4], kBlock + 4 + 9);
    EXPECT_EQ(frame_words[fr::kJob / 4], kJob);
    EXPECT_EQ(frame_words[fr::kTask / 4], kTask);
    EXPECT_EQ(frame_words[10], kCallerPr);
    EXPECT_EQ(job(unpack::kJobDst), frame_words[fr::kOutput / 4]);
    EXPECT_EQ(mem.get32(ctx.r[15] - 4 - fr::kSize + fr::kElapsed), 100u);
}

TEST_F(BackgroundUnpack, CancelStopsTheTaskAtItsNextRun) {
    put_block(6, 5);
    const u32 buffer = start(0);
    frame(0, 0, 0);
    fill_registers();
    ASSERT_TRUE(run(fn_8c0ec3b6));
    EXPECT_EQ(mem.get8(unpack::kCancel), 1u);
    EXPECT_EQ(status(), 1u);
    const u32 dst = job(unpack::kJobDst);
    frame(0, 0, 0);
    EXPECT_EQ(stubs.calls_to(kTaskDelete).size(), 1u);
    EXPECT_TRUE(stubs.calls_to(kOnDone).empty());
    EXPECT_TRUE(stubs.calls_to(kGetTicks).size() == 1);  // only the first frame read the clock
    for (u32 field : {unpack::kJobRemaining, unpack::kJobSrc, unpack::kJobBudget,
                      unpack::kJobSpare, unpack::kJobOnDone})
        EXPECT_EQ(job(field), 0u);
    EXPECT_EQ(job(unpack::kJobDst), dst);
    EXPECT_EQ(mem.get8(unpack::kCancel), 1u);
    EXPECT_EQ(next_block - kBlockStride, buffer);
    EXPECT_TRUE(stubs.calls_to(kArenaRelease).empty());
}

TEST_F(BackgroundUnpack, StartAfterCancelRevivesTheTask) {
    put_block(6, 6);
    start(0);
    fill_registers();
    ASSERT_TRUE(run(fn_8c0ec3b6));
    start(0);  // before the cancelled task ran: it carries on
    frame(0, 0, 0);
    EXPECT_TRUE(stubs.calls_to(kTaskDelete).empty());
    EXPECT_EQ(job(unpack::kJobSrc), kBlock + 4 + 9);
}

TEST_F(BackgroundUnpack, DeferredStart) {
    const u32 size = put_block(5, 7);
    const std::vector<u8> expected = reference(size);
    for (bool memory : {true, false}) {
        SCOPED_TRACE(memory);
        stubs.calls.clear();
        allocation_fails = !memory;
        for (u32 k = 0; k < unpack::kJobSize; k += 4) mem.put32(kJob + k, 0);
        mem.put32(kTask + task::kData, kJob);
        mem.put32(unpack::kPendingBlock, kBlock);
        mem.put8(unpack::kStatus, 0x4);
        fill_registers();
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(fn_8c0ec31e));
        EXPECT_EQ(mem.get32(unpack::kPendingBlock), 0u);
        EXPECT_EQ(job(unpack::kJobRemaining), size);
        EXPECT_EQ(stubs.calls_to(kHeapAllocate).at(0).r[0], unpack::buffer_size(size));
        const StubCall handover = stubs.calls_to(kSetHandler).at(0);
        EXPECT_EQ(handover.r[1], kTask);
        if (memory) {
            const u32 buffer = next_block - kBlockStride;
            EXPECT_EQ(handover.r[0], 0x8c0ec3dcu);
            EXPECT_EQ(mem.get32(unpack::kBuffer), buffer);
            EXPECT_EQ(job(unpack::kJobDst), buffer);
            EXPECT_EQ(job(unpack::kJobSrc), kBlock + 4);
            EXPECT_EQ(status(), 0x4u);
            // A zeroed budget: one group a frame.
            EXPECT_EQ(frames_to_finish(0, 0, 0), 5u);
            EXPECT_EQ(mem.get_bytes(buffer, unpack::buffer_size(size)), expected);
        } else {
            EXPECT_EQ(handover.r[0], 0x8c0ed4deu);
            EXPECT_EQ(status(), 0x6u);
            fill_registers();
            ASSERT_TRUE(run(fn_8c0ebed0));  // mark finished clears bit 1
            EXPECT_EQ(status(), 1u);
            ASSERT_TRUE(run(fn_8c0ebeda));
            EXPECT_EQ(ctx.r[0], 1u);
        }
    }
}

TEST_F(BackgroundUnpack, MalformedStreamWritesNothingOutsideItsBuffer) {
    // Size 0 (a 32-byte buffer) and a group of eight 16-byte matches reaching 16 back.
    mem.put32(kBlock, 0);
    mem.put8(kBlock + 4, 0xff);
    for (u32 k = 0; k < 8; ++k) mem.put8(kBlock + 5 + k, 0x09);
    mem.clear_logs();
    const u32 buffer = start(0);
    frame(0, 0, 0);
    for (const StoreRecord& s : mem.stores) {
        const bool in_buffer = s.address >= buffer && s.address < buffer + 32;
        const bool bookkeeping = s.address >= kJob && s.address < kJob + unpack::kJobSize;
        const bool stack = s.address >= kStackTop - 0x100 && s.address < kStackTop;
        const bool globals = s.address == unpack::kStatus || s.address == unpack::kCancel;
        EXPECT_TRUE(in_buffer || bookkeeping || stack || globals || s.pc == 0) << std::hex << s.address;
    }
    EXPECT_EQ(mem.get_bytes(buffer, 32), std::vector<u8>(32, 0));
    EXPECT_EQ(s32(job(unpack::kJobRemaining)), 0);
}

TEST_F(BackgroundUnpack, NativeStackStaysFlatOverALongDecode) {
    plain_only("measures the native call depth at each clock read");
    put_block(300, 8);
    start(1000000);
    frame(0, 0, 1);
    ASSERT_EQ(depths.size(), 299u);
    for (u32 d : depths) EXPECT_EQ(d, depths.front());
}

TEST_F(BackgroundUnpack, EmptyHandlerOnlyStoresItsArgument) {
    fill_registers();
    ctx.r[4] = kTask;
    const sh4::Ctx before = regs();
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0ed4de));
    expect_kept(before, {});
    ASSERT_EQ(mem.stores.size(), 1u);
    EXPECT_EQ(mem.stores[0].address, kStackTop - 4);
    EXPECT_EQ(mem.get32(kStackTop - 4), kTask);
}

}  // namespace
}  // namespace orvex::gen::test
