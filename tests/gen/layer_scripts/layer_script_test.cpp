// The layer of a stage object: its record routines, script selection, the command timing over
// frames (durations, loop point, final command, halt) and the command interpreter (part words,
// handler and block operation calls, operand skipping, events).
#include <gtest/gtest.h>

#include "gen/tavun_part_07/layer_script.h"
#include "tests/gen/layer_scripts/layer_fixture.h"

namespace orvex::gen::test {
namespace {

namespace ls = layer_script_state;
namespace lp = layer_part;
using namespace layer_script;

class LayerScript : public LayerTest {
protected:
    // One layer update of the object.
    bool update() {
        ctx.r[4] = kObject;
        return run(fn_8c089dfa);
    }
    void SetUp() override {
        LayerTest::SetUp();
        for (u32 a : {0x8c089d68u, 0x8c089e30u, 0x8c089ebeu, 0x8c08a000u}) stubs.allow(a);
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
};

TEST_F(LayerScript, RecordRoutines) {
    for (u32 a = kLayer; a < kLayer + 24; a += 4) mem.put32(a, 0xffffffff);
    ctx.r[4] = kLayer;
    ASSERT_TRUE(run(fn_8c089da8));
    const std::vector<StoreRecord> expected = {
        {kLayer + 0, 4, 0, 0x8c089da8},  {kLayer + 4, 4, 0, 0x8c089da8},  {kLayer + 8, 2, 0, 0x8c089da8},
        {kLayer + 10, 2, 0, 0x8c089da8}, {kLayer + 12, 2, 0, 0x8c089d68}, {kLayer + 14, 2, 0, 0x8c089d68},
        {kLayer + 16, 1, 0, 0x8c089d68}, {kLayer + 17, 1, 0, 0x8c089d68}, {kLayer + 18, 1, 0, 0x8c089d68},
        {kLayer + 19, 1, 0, 0x8c089d68}, {kLayer + 20, 1, 0, 0x8c089d68},
    };
    std::vector<StoreRecord> layer_stores;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= kLayer && s.address < kLayer + 24) layer_stores.push_back(s);
    EXPECT_EQ(layer_stores, expected);
    EXPECT_EQ(mem.get8(kLayer + 21), 0xff);

    mem.put16(kLayer + ls::kLayerFlags, 0x0201);
    ctx.r[4] = 0x12345;
    ctx.r[5] = kLayer;
    ASSERT_TRUE(run(fn_8c089dd4));
    EXPECT_EQ(mem.get16(kLayer + ls::kScriptNo), 0x2345);
    EXPECT_EQ(flags(), 0x0209);
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(LayerScript, SelectionByNumber) {
    struct Case {
        u16 last;
        u16 number;
        u32 result;
    };
    const Case cases[] = {
        {2, 0, 1}, {2, 2, 1}, {2, 3, 0xffffffff}, {0, 0, 1}, {2, 0xffff, 0xffffffff},
    };
    const std::vector<u16> script = command(0x0003, {{0x0001, 0, 0}}, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        put_scripts(c.last, {script, script, script});
        mem.put32(kLayer + ls::kScript, 0x8c455550);
        mem.put32(kLayer + ls::kLoopPoint, 0x8c455550);
        mem.put16(kLayer + ls::kLayerFlags, 0xffff);
        mem.put16(kLayer + ls::kScriptNo, c.number);
        mem.put8(kLayer + ls::kTick, 5);
        ctx.r[4] = kLayer;
        ASSERT_TRUE(run(fn_8c089e30));
        EXPECT_EQ(ctx.r[0], c.result);
        if (c.result == 1) {
            EXPECT_EQ(mem.get32(kLayer + ls::kScript), script_address(c.number));
            EXPECT_EQ(mem.get32(kLayer + ls::kLoopPoint), script_address(c.number));
            EXPECT_EQ(flags(), 0xf77f);  // the request bit stays
            EXPECT_EQ(mem.get8(kLayer + ls::kTick), 0);
        } else {
            EXPECT_EQ(mem.get32(kLayer + ls::kScript), 0x8c455550u);
            EXPECT_EQ(flags(), 0xffff);
            EXPECT_EQ(mem.get8(kLayer + ls::kTick), 5);
        }
    }
}

TEST_F(LayerScript, PartWords) {
    struct Case {
        const char* name;
        std::vector<PartWords> parts;  // as written in the command
        u32 active;                    // parts read
    };
    const Case cases[] = {
        {"one part", {{0x3a12, 0x47ff, 0x3800}}, 1},
        {"two parts", {{0x8105, 0xc800, 0x0fff}, {0x0206, 0x0001, 0x0002}}, 2},
        {"sixth part's more bit ignored",
         {{0x8001, 0, 0}, {0x8002, 0, 0}, {0x8003, 0, 0}, {0x8004, 0, 0}, {0x8005, 0, 0}, {0x8006, 0, 0}},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        for (u32 i = 0; i < 6; ++i)
            mem.record(part(i)).byte(lp::kActive, 1).half(lp::kCell, 0x77).half(lp::kOffsetX, 0x55).byte(lp::kHandler, 9);
        const std::vector<u16> words = command(0x0002, c.parts, 0);
        put_words(0x8c480000, words);
        mem.put32(kLayer + ls::kScript, 0x8c480000);
        mem.clear_logs();
        ctx.r[4] = kObject;
        ASSERT_TRUE(run(fn_8c08a000));
        for (u32 i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(mem.get8(part(i) + lp::kActive), i < c.active ? 1 : 0);
            if (i >= c.active) {
                EXPECT_EQ(mem.get16(part(i) + lp::kCell), 0x77);  // kept
                EXPECT_EQ(mem.get8(part(i) + lp::kHandler), 9);
                continue;
            }
            const PartWords& p = c.parts[i];
            EXPECT_EQ(mem.get16(part(i) + lp::kCell), p.w1 & 0xff);
            EXPECT_EQ(mem.get8(part(i) + lp::kHandler), (p.w1 >> 8) & 0xf);
            EXPECT_EQ(mem.get8(part(i) + lp::kPartFlip), (p.w1 >> 12) & 3);
            EXPECT_EQ(mem.get8(part(i) + lp::kDrawMode), (p.w2 >> 14) & 3);
            const auto sign12 = [](u16 w) { return u16((w & 0x800) ? (w & 0xfff) | 0xf000 : w & 0xfff); };
            EXPECT_EQ(mem.get16(part(i) + lp::kOffsetX), sign12(p.w2));
            EXPECT_EQ(mem.get16(part(i) + lp::kOffsetY), sign12(p.w3));
        }
        // The selector follows the parts read; the script moves past the whole command.
        EXPECT_EQ(mem.get16(kLayer + ls::kCmdSelect), 0);
        EXPECT_EQ(mem.get32(kLayer + ls::kScript), 0x8c480000 + 2 * u32(words.size()));
        // The fields of a part in the order active, cell, flip, handler, draw mode, offsets.
        std::vector<u32> order;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= part(0) && s.address < part(1)) order.push_back(s.address - part(0));
        EXPECT_EQ(order, (std::vector<u32>{0, 0, 8, 20, 22, 21, 14, 16}));
    }
}

TEST_F(LayerScript, OperationCallsAndSelectors) {
    struct Case {
        const char* name;
        u16 layer_flags;
        u32 part_sel, single_sel, pair_sel[2], motion_sel[2];
    };
    const Case cases[] = {
        {"acting", 0x0000, 1, 1, {1, 2}, {1, 2}},
        {"parts count only (bit 7)", 0x0080, 0, 1, {1, 2}, {1, 2}},
        {"parts count only (bit 8)", 0x0100, 0, 1, {1, 2}, {1, 2}},
        {"blocks count only", 0x0800, 1, 0, {0, 0}, {0, 0}},
        {"final", 0x0880, 0, 0, {0, 0}, {0, 0}},
    };
    // Parts with handlers 3 and 15; S: single 2, pairs 1 and 3, motions 14 and 5.
    const u16 select = 0x2000 | 0x0400 | 0x0300 | 0x00e0 | 0x0005;
    const std::vector<u16> words = command(0x0001, {{0x8301, 0, 0}, {0x0f02, 0, 0}}, select);
    put_words(0x8c480000, words);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        mem.put16(kLayer + ls::kLayerFlags, c.layer_flags);
        mem.put32(kLayer + ls::kScript, 0x8c480000);
        ctx.r[4] = kObject;
        ASSERT_TRUE(run(fn_8c08a000));
        const std::vector<u32> expected_targets = {kPartOp + 12, kPartOp + 60, kSingleOp + 8, kPairOp + 4,
                                                   kPairOp + 12, kMotionOp + 56, kMotionOp + 20};
        EXPECT_EQ(targets(), expected_targets);
        ASSERT_EQ(stubs.calls.size(), 7u);
        const u32 operands = 0x8c480000 + 2 * (1 + 6 + 1);
        const u32 r4[7] = {operands, operands + 2, operands + 4, operands + 8, operands + 10, operands + 12, operands + 18};
        const u32 r5[7] = {part(0) + 22, part(1) + 22, kObject + 0x64, kObject + 0x4c, kObject + 0x4c, kObject, kObject};
        const u32 r6[7] = {c.part_sel, c.part_sel, c.single_sel, c.pair_sel[0], c.pair_sel[1], c.motion_sel[0], c.motion_sel[1]};
        for (u32 k = 0; k < 7; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(stubs.calls[k].r[0], r4[k]);
            EXPECT_EQ(stubs.calls[k].r[1], r5[k]);
            EXPECT_EQ(stubs.calls[k].r[2], r6[k]);
        }
        EXPECT_EQ(mem.get32(kLayer + ls::kScript), 0x8c480000 + 2 * u32(words.size()));
        EXPECT_EQ(ctx.r[0], 0u);
    }
}

TEST_F(LayerScript, EventsPostedUnlessMuted) {
    const std::vector<u32> events = {0x8001fffe, 0x00020003};
    const std::vector<u16> words = command(0x0001, {{0x0001, 0, 0}}, 0x8000, events);
    put_words(0x8c480000, words);
    for (u8 event_flags : {0x00, 0x04, 0xfb}) {
        SCOPED_TRACE(int(event_flags));
        stubs.calls.clear();
        mem.put8(kObject + stage_object::kEventFlags, event_flags);
        mem.put32(kLayer + ls::kScript, 0x8c480000);
        ctx.r[4] = kObject;
        ASSERT_TRUE(run(fn_8c08a000));
        const auto posted = stubs.calls_to(kDispatcher);
        if (event_flags & 4) {
            EXPECT_TRUE(posted.empty());
        } else {
            ASSERT_EQ(posted.size(), 2u);
            EXPECT_EQ(posted[0].r[0], 0x8001fffeu);
            EXPECT_EQ(posted[1].r[0], 0x00020003u);
            for (const StubCall& p : posted) EXPECT_EQ(p.r[1], kObject);
        }
        EXPECT_EQ(mem.get32(kLayer + ls::kScript), 0x8c480000 + 2 * u32(words.size()));
    }
}

// Several frames of the command timing; each step checks the layer after the frame.
TEST_F(LayerScript, CommandTimingOverFrames) {
    // 0: 2 frames; 1: the loop point, repeating every 3 frames; the request of a new script
    // restarts at its first command.
    const auto c0 = command(0x0002, {{0x0010, 0, 0}}, 0);
    const auto c1 = command(0x6003, {{0x0011, 0, 0}}, 0);
    put_scripts(1, {join({c0, c1}), command(0x0000, {{0x0020, 0, 0}}, 0)});
    mem.put16(kLayer + ls::kScriptNo, 0);
    mem.put16(kLayer + ls::kLayerFlags, kChangeRequested);
    struct Frame {
        u8 cell;  // part 0's cell after the frame
        u8 tick, cmd_count, loop_count;
        u16 cmd_flags;
        bool request;  // ask for script 1 before the frame
    };
    const Frame frames[] = {
        {0x10, 1, 0, 0, 0x0000, false},  // the request is selected and its first command runs
        {0x10, 2, 0, 0, 0x0000, false},
        {0x11, 1, 1, 0, 0x6000, false},
        {0x11, 2, 1, 0, 0x6000, false},
        {0x11, 3, 1, 0, 0x6080, false},  // last frame of the looping command
        {0x11, 1, 0, 1, 0x6000, false},  // looped back to itself
        {0x11, 2, 0, 1, 0x6000, false},
        {0x11, 3, 0, 1, 0x6080, false},
        {0x20, 1, 0, 0, 0x0000, true},   // request: the selection clears the counters
    };
    int n = 0;
    for (const Frame& fr : frames) {
        SCOPED_TRACE(n++);
        if (fr.request) {
            mem.put16(kLayer + ls::kScriptNo, 1);
            mem.put16(kLayer + ls::kLayerFlags, flags() | kChangeRequested);
        }
        ctx.r[4] = kObject;
        ASSERT_TRUE(run(fn_8c089dfa));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get16(part(0) + lp::kCell), fr.cell);
        EXPECT_EQ(mem.get8(kLayer + ls::kTick), fr.tick);
        EXPECT_EQ(mem.get8(kLayer + ls::kCmdCount), fr.cmd_count);
        EXPECT_EQ(mem.get8(kLayer + ls::kLoopCount), fr.loop_count);
        EXPECT_EQ(mem.get16(kLayer + ls::kCmdFlags), fr.cmd_flags);
        EXPECT_EQ(flags() & kChangeRequested, 0);
    }
    EXPECT_EQ(flags() & (kRestarted | kCommandRun), kRestarted | kCommandRun);
}

TEST_F(LayerScript, DurationsZeroAndOneLastOneFrame) {
    for (u16 duration : {0, 1}) {
        SCOPED_TRACE(duration);
        put_scripts(0, {join({command(duration, {{0x0001, 0, 0}}, 0), command(0x0005, {{0x0002, 0, 0}}, 0)})});
        mem.put16(kLayer + ls::kScriptNo, 0);
        mem.put16(kLayer + ls::kLayerFlags, kChangeRequested);
        ASSERT_TRUE(update());
        EXPECT_EQ(mem.get16(part(0) + lp::kCell), 1);
        ASSERT_TRUE(update());
        EXPECT_EQ(mem.get16(part(0) + lp::kCell), 2);
    }
}

TEST_F(LayerScript, FinalCommandCountsOnlyAndKeepsRunning) {
    // A final command of 2 frames with the loop point on itself.
    const auto final_command = command(0xe002, {{0x0101, 0, 0}}, 0x0011);
    put_scripts(0, {final_command});
    mem.put16(kLayer + ls::kScriptNo, 0);
    mem.put16(kLayer + ls::kLayerFlags, kChangeRequested);
    ASSERT_TRUE(update());
    EXPECT_EQ(flags() & kFinalFlags, 0);
    ASSERT_TRUE(update());
    EXPECT_EQ(flags() & kFinalFlags, kFinalFlags);
    stubs.calls.clear();
    ASSERT_TRUE(update());  // re-run from the loop point, operations counting only
    ASSERT_EQ(stubs.calls.size(), 6u);
    for (const StubCall& c : stubs.calls) EXPECT_EQ(c.r[2], 0u);
    EXPECT_EQ(mem.get32(kLayer + ls::kScript), script_address(0));
    // A new selection clears the final bits.
    mem.put16(kLayer + ls::kLayerFlags, flags() | kChangeRequested);
    ASSERT_TRUE(update());
    EXPECT_EQ(flags() & kFinalFlags, 0);
}

TEST_F(LayerScript, HaltStopsTheTimingNotTheSelection) {
    put_scripts(0, {command(0x0002, {{0x0001, 0, 0}}, 0)});
    mem.put16(kLayer + ls::kScriptNo, 0);
    mem.put16(kLayer + ls::kLayerFlags, kChangeRequested | kHalted);
    mem.put8(kLayer + ls::kTick, 7);
    ctx.r[4] = kObject;
    ASSERT_TRUE(run(fn_8c089dfa));
    EXPECT_EQ(mem.get32(kLayer + ls::kScript), script_address(0));  // selected
    EXPECT_EQ(mem.get8(kLayer + ls::kTick), 0);                     // cleared by the selection
    EXPECT_EQ(flags(), kChangeRequested | kHalted);                 // not taken
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(LayerScript, RefusedRequestStillTakenAtTheBoundary) {
    put_scripts(0, {command(0x0001, {{0x0001, 0, 0}}, 0)});
    mem.put16(kLayer + ls::kScriptNo, 4);
    mem.put16(kLayer + ls::kLayerFlags, kChangeRequested);
    mem.put32(kLayer + ls::kScript, script_address(0));
    mem.put8(kLayer + ls::kCmdCount, 3);
    ctx.r[4] = kObject;
    ASSERT_TRUE(run(fn_8c089dfa));
    EXPECT_EQ(flags() & (kChangeRequested | kRestarted), kRestarted);
    EXPECT_EQ(mem.get8(kLayer + ls::kCmdCount), 0);
    EXPECT_EQ(mem.get16(part(0) + lp::kCell), 1);  // the current script ran on
}

}  // namespace
}  // namespace orvex::gen::test
