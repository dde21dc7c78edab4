// Frame, owner, movement and box conditions and the checkpoint: when each signals, what it
// passes to its callees, the outline of 0xA026 and the two ways the checkpoint ends a segment.
#include "gen/tavun_part_08/script_conditions.h"

#include <cmath>

#include "gen/records/guest_main.h"
#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kOwnerLookup = 0x8c096792;
constexpr u32 kStageOutcode = 0x8c0966b2;
constexpr u32 kViewOutcode = 0x8c096722;
constexpr u32 kDrawOutline = 0x8c093654;
constexpr u32 kSetSignal = 0x8c097d08;

class ConditionOpcodes : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        StubResult drawn;
        drawn.action = [this](sh4::Ctx& c, Memory&) {
            outline.clear();
            for (u32 i = 0; i < 10; ++i) outline.push_back(mem.get_float(c.r[6] + 4 * i));
        };
        stubs.stub(kDrawOutline, drawn);
    }
    // The signal the run left (0xffff: none).
    u16 signal() const { return mem.get16(kActor + kSignalF2); }
    std::vector<float> outline;
};

TEST_F(ConditionOpcodes, FrameCountComparesUnsigned) {
    struct Case {
        u16 count, n;
        bool signals;
    };
    for (const Case& c : {Case{0, 0, true}, Case{4, 5, false}, Case{5, 5, true},
                          Case{0x8000, 5, true},
                          Case{0xfffe, 0xffff, false}, Case{0xffff, 0xffff, true}}) {
        SCOPED_TRACE(testing::Message() << c.count << " >= " << c.n);
        mem.put16(kActor + kScriptFrames400, c.count);
        mem.put16(kActor + kSignalF2, 0xffff);
        ASSERT_TRUE(handle(fn_8c098e20, 0xa024, {0x0042, c.n}));
        EXPECT_EQ(ctx.r[0], 2u);
        EXPECT_EQ(signal(), c.signals ? 0x42 : 0xffff);
        expect_frame(true);
    }
}

TEST_F(ConditionOpcodes, OwnersActionChangeMark) {
    struct Case {
        const char* what;
        u32 owner;
        u32 flags;
        bool signals;
    };
    const Case cases[] = {
        {"mark set", kOwner, 0x20, true},
        {"mark clear", kOwner, 0xffffffdf, false},
        {"its own owner", kActor, 0x20, true},
        {"no owner: flags read near 0", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kOwnerLookup, returns(c.owner));
        if (c.owner != 0) mem.put32(c.owner + kActionFlags498, c.flags);
        mem.put16(kActor + kSignalF2, 0xffff);
        ASSERT_TRUE(handle(fn_8c098e74, 0xa025, {0x0007}));
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(signal(), c.signals ? 7 : 0xffff);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].r[0], kActor);
        EXPECT_EQ(stubs.calls[0].pr, 0x8c098e90u);
        if (c.owner == 0) {
            EXPECT_EQ(mem.unmapped, std::vector<u32>{kActionFlags498});
        }
    }
}

TEST_F(ConditionOpcodes, MovementComparisons) {
    struct Case {
        const char* what;
        s16 moved_x, moved_y;
        u16 op3, op4, op5, op6;
        float scale_x;
        bool signals;
    };
    const Case cases[] = {
        {"both always", 0, 0, 6, 0, 6, 0, 1.0f, true},
        {"horizontal never", 0, 0, 7, 0, 6, 0, 1.0f, false},
        {"x >= 40 and y == 3", 40, 3, 4, 40, 0, 3, 1.0f, true},
        {"x >= 40 fails", 39, 3, 4, 40, 0, 3, 1.0f, false},
        {"y == 3 fails", 40, 4, 4, 40, 0, 3, 1.0f, false},
        {"negative scale compares with -40", -40, 0, 0, 40, 6, 0, -1.0f, true},
        {"40000 narrows to -25536", -25536, 0, 0, 40000, 6, 0, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(kActor + kMovedX430, u16(c.moved_x));
        mem.put16(kActor + kMovedY432, u16(c.moved_y));
        mem.put_float(kActor + kScaleX, c.scale_x);
        mem.put16(kActor + kSignalF2, 0xffff);
        for (u16 unused : {u16(0), u16(0xffff)}) {
            ASSERT_TRUE(handle(fn_8c098ec4, 0xa026, {0x0011, unused, c.op3, c.op4, c.op5, c.op6}));
            EXPECT_EQ(ctx.r[0], 6u);
            EXPECT_EQ(signal(), c.signals ? 0x11 : 0xffff);
            EXPECT_TRUE(stubs.calls.empty());  // no outline without the debug bit
            expect_frame(true, kOutlineBytes);
            mem.put16(kActor + kSignalF2, 0xffff);
        }
    }
}

TEST_F(ConditionOpcodes, MovementOutlineIsDrawnWhateverTheOutcome) {
    mem.put32(guest_main::kDebugFlagWords, 0x800);
    mem.put16(kActor + kX, 100);
    mem.put16(kActor + kY, 50);
    mem.put_float(kActor + kScaleX, 2.0f);
    mem.put_float(kActor + kScaleY, 0.5f);
    mem.put_float(kActor + kDepth, 3.0f);
    for (u16 op3 : {u16(6), u16(7)}) {
        SCOPED_TRACE(op3);
        ASSERT_TRUE(handle(fn_8c098ec4, 0xa026, {0x0011, 0, op3, 10, 6, 40}));
        const std::vector<StubCall> draws = stubs.calls_to(kDrawOutline);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].r[0], 0x00ffff00u);
        EXPECT_EQ(draws[0].r[2], frame_base(true, kOutlineBytes) + kFrameOutline);
        EXPECT_EQ(draws[0].r[3], 5u);
        EXPECT_EQ(draws[0].fr[0], 1.0f);
        EXPECT_EQ(draws[0].fr[1], 3.0f);
        // sx = 20, sy = 20: the scales enter twice (X = 100 + 2 * 20, Y = 50 + 0.5 * 20).
        EXPECT_EQ(outline, (std::vector<float>{100, 50, 100, 60, 140, 60, 140, 50, 100, 50}));
    }
}

TEST_F(ConditionOpcodes, OutsideABox) {
    struct Case {
        const char* what;
        u16 selector;
        u32 code;
        u32 callee;
        u32 return_pc;
        bool signals;
    };
    const Case cases[] = {
        {"view, inside", 0, 0, kViewOutcode, 0x8c099120, false},
        {"view, outside", 0, 0x4, kViewOutcode, 0x8c099120, true},
        {"stage, outside", 1, 0x80, kStageOutcode, 0x8c099110, true},
        {"stage by any non-zero selector", 0x8000, 0x10, kStageOutcode, 0x8c099110, true},
        {"only the low half counts", 1, 0x10000, kStageOutcode, 0x8c099110, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kStageOutcode, returns(c.code));
        stubs.stub(kViewOutcode, returns(c.code));
        mem.put16(kActor + kSignalF2, 0xffff);
        ASSERT_TRUE(handle(fn_8c0990e4, 0xa027, {0x0009, c.selector}));
        EXPECT_EQ(ctx.r[0], 2u);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].target, c.callee);
        EXPECT_EQ(stubs.calls[0].r[0], kActor);
        EXPECT_EQ(stubs.calls[0].pr, c.return_pc);
        EXPECT_EQ(signal(), c.signals ? 9 : 0xffff);
    }
}

TEST_F(ConditionOpcodes, Checkpoint) {
    struct Case {
        const char* what;
        u8 flags;
        u32 cursor_3f8;
        u8 flags_after;
        u16 stops_after;
    };
    const u32 start = 0x8c320100;
    const Case cases[] = {
        {"no finish: first pass over", kFlagFirstPass | kFlagInterpreted, start, kFlagInterpreted,
         7},
        {"later pass", kFlagInterpreted, start, kFlagInterpreted, 7},
        {"finish: advance behind the checkpoint", kFlagFinish | kFlagInterpreted, kOperands,
         kFlagFirstPass | kFlagInterpreted, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kActor + kCursor3f8, start);
        mem.put32(kActor + kCursor3fc, start);
        mem.put8(kActor + kScriptFlags438, c.flags);
        mem.put16(kActor + kScriptStops404, 7);
        ASSERT_TRUE(handle(fn_8c099166, 0xa028));
        EXPECT_EQ(ctx.r[0], 0x10u);
        EXPECT_EQ(mem.get32(kActor + kCursor3fc), kOperands);
        EXPECT_EQ(mem.get32(kActor + kCursor3f8), c.cursor_3f8);
        EXPECT_EQ(mem.get8(kActor + kScriptFlags438), c.flags_after);
        EXPECT_EQ(mem.get16(kActor + kScriptStops404), c.stops_after);
        EXPECT_EQ(effects().front(), store(kActor + kCursor3fc, 4, kOperands, 0x8c099166));
        expect_frame(true);
    }
}

}  // namespace
}  // namespace orvex::gen::test
