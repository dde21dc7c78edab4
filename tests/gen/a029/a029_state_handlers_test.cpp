// The state and forwarding handlers, and the stand-alone effect handler.
#include "gen/tavun_part_11/a029_state_handlers.h"

#include "gen/tavun_part_11/a029_standalone.h"
#include "tests/gen/a029/a029_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

constexpr u32 kDispatcher = 0x8c0c6338;
constexpr u32 kOpponentLookup = 0x8c0a3836;
constexpr u32 kFighterContext = 0x8c0a377a;
constexpr u32 kCellWrite = 0x8c0cf610;
constexpr u32 kStageFlags = 0x8c086f54;
constexpr u32 kOpponent = 0x8c301000;
constexpr u32 kOpponentFighterTask = 0x8c313000;
constexpr u32 kStageByte = 0x8c12a91d;
constexpr u32 kGameByte = 0x8c27cad6;
constexpr u32 kShiftX = 0x8c21797c;
constexpr u32 kShiftY = 0x8c21797e;

class StateHandlers : public SpawnerTest {
protected:
    void SetUp() override {
        SpawnerTest::SetUp();
        stubs.stub(kDispatcher, returns(0));
        stubs.stub(kOpponentLookup, returns(kOpponent));
        stubs.stub(kFighterContext, returns(kOpponentFighterTask));
        stubs.stub(kCellWrite, returns(0));
        stubs.stub(kStageFlags, returns(0));
        mem.put32(kOwner + actor::kDescriptor, 0x08);  // side 2
        mem.put32(kOpponent + actor::kDescriptor, 0x14);
    }
};

TEST_F(StateHandlers, ComboCounterWraps) {
    const u32 combo = 0x8c27cbab + 0x3f0;
    mem.put8(combo, 0xff);
    ASSERT_TRUE(handle(fn_8c0c428a, 3));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get8(combo), 0);
    ASSERT_TRUE(handle(fn_8c0c428a, 3));
    EXPECT_EQ(mem.get8(combo), 1);
    EXPECT_EQ(effects(), (std::vector<StoreRecord>{{combo, 1, 1, 0x8c0c428a}}));
    expect_preserved();
}

TEST_F(StateHandlers, NothingButTheFrame) {
    ASSERT_TRUE(handle(fn_8c0c43c0, 0x1ff));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.stores, (std::vector<StoreRecord>{{kStackTop - 1, 1, 0xff, 0x8c0c43c0},
                                                    {kStackTop - 8, 4, kOwnerTask, 0x8c0c43c0},
                                                    {kStackTop - 12, 4, kSlots, 0x8c0c43c0}}));
}

TEST_F(StateHandlers, BoxMarks) {
    for (u32 k = 0; k < 7; ++k) mem.put8(kOwner + 0x319 + 10 * k, u8(0x11 * k));
    ASSERT_TRUE(handle(fn_8c0c4576, 0));
    for (u32 k = 0; k < 7; ++k) {
        EXPECT_EQ(mem.get8(kOwner + 0x319 + 10 * k), k < 4 ? (0x11 * k) | 0x80 : 0x11 * k) << k;
    }
    // A zero task writes only the frame.
    mem.clear_logs();
    ctx.r[5] = 0;
    ctx.r[4] = 0;
    ctx.r[6] = kSlots;
    ASSERT_TRUE(run(fn_8c0c4576));
    EXPECT_TRUE(effects().empty());
}

TEST_F(StateHandlers, OpponentCellAndForwardedRequest) {
    struct Case {
        const char* what;
        u32 second;
        u32 cell;
        u32 operand;
    };
    const Case cases[] = {
        {"0x7ffe", 0x7ffe, 0x8000, 0x7ffe},
        {"-1", 0xffff, 0x0001, 0xffffffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(handle(fn_8c0c45d0, 9, {0x1234, c.second}));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(call_targets(), (std::vector<u32>{kOpponentLookup, kCellWrite, kFighterContext,
                                                    kDispatcher}));
        EXPECT_EQ(calls_of(kOpponentLookup)[0].r[0], 0x08u);
        const StubCall cell = calls_of(kCellWrite)[0];
        EXPECT_EQ(cell.r[0], kOpponent + 0x28c);
        EXPECT_EQ(cell.r[1], 1u);
        EXPECT_EQ(cell.r[2] & 0xffff, c.cell);
        EXPECT_EQ(calls_of(kFighterContext)[0].r[0], 0x14u);
        const StubCall request = calls_of(kDispatcher)[0];
        EXPECT_EQ(request.r[0], 0x102u);
        EXPECT_EQ(request.stack[0], kOpponentFighterTask);
        EXPECT_EQ(request.stack[1], c.operand);
        expect_preserved();
    }
    mem.put32(kOwnerTask + actor_context::kTaskData, 0);
    ASSERT_TRUE(handle(fn_8c0c45d0, 9, {1, 2}));
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(StateHandlers, PendingSubstate) {
    for (u32 operand : {0xffffu, 12u}) {
        ASSERT_TRUE(handle(fn_8c0c46c0, 0, {operand}));
        EXPECT_EQ(mem.get16(kOwner + 0x4f8), (operand + 1) & 0xffff);
        EXPECT_EQ(mem.get16(kOwner + 0x4f6), 8);
        expect_preserved();
    }
}

TEST_F(StateHandlers, StageBytesAndForwardedRequest) {
    struct Case {
        u32 first, second;
        u8 facing;
        u8 stage, game;
    };
    const Case cases[] = {
        {6, 5, 0x00, 3, 2},      {6, 7, 0x02, 1, 3},      {0, 8, 0x00, 0, 0},
        {1, 0xffff, 0x02, 0, 0}, {0x106, 0xfffd, 0x00, 3, 3},
    };
    const u32 slot_byte = actor_context::team_slot(2, 1) + 0x18;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        mem.put32(kOwner + actor::kDescriptor, 0x18);  // side 2, slot 1
        mem.put8(kOwner + actor::kFacing, c.facing);
        ASSERT_TRUE(handle(fn_8c0c4756, 0, {c.first, c.second}));
        EXPECT_EQ(mem.get8(kStageByte), c.stage);
        EXPECT_EQ(mem.get8(kGameByte), c.game);
        EXPECT_EQ(mem.get8(slot_byte), 5);
        const StubCall request = calls_of(kDispatcher).at(0);
        EXPECT_EQ(request.r[0], 0x33u);
        EXPECT_EQ(request.stack[0], kOwnerTask);
        EXPECT_EQ(request.stack[1], 60u);
        EXPECT_EQ(request.stack[2], 0u);
        expect_preserved();
    }
}

TEST_F(StateHandlers, WorldShift) {
    struct Case {
        u32 operand;
        u8 facing;
        bool written;
        u16 shift;
    };
    const Case cases[] = {
        {0, 0, true, u16(768 - 800)},  {1, 0, true, u16(768 - 800)},
        {0xffff, 0, true, u16(768 - 800)},  {2, 0, true, u16(32 - 800)},
        {3, 2, true, u16(1504 - 800)}, {4, 0, true, u16(1504 - 800)},
        {5, 2, true, u16(32 - 800)},   {0xfffe, 0, false, 0},
        {6, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operand);
        mem.put16(kOwner + actor::kX, 800);
        mem.put8(kOwner + actor::kFacing, c.facing);
        mem.put16(kShiftX, 0x4444);
        mem.put16(kShiftY, 0x5555);
        ASSERT_TRUE(handle(fn_8c0c4884, 0, {c.operand}));
        EXPECT_EQ(mem.get16(kShiftX), c.written ? c.shift : 0x4444);
        EXPECT_EQ(mem.get16(kShiftY), 0);
    }
}

TEST_F(StateHandlers, EndOfTheSidesEffect) {
    const u32 rec = side_record(3);
    mem.put32(kOwner + actor::kDescriptor, 0x0c);
    mem.put32(rec + kSideTask, 0);
    ASSERT_TRUE(handle(fn_8c0c5b42, 0));
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(stubs.calls.empty());

    mem.put32(rec + kSideTask, kNewTask);
    mem.put16(kNewActor + kEffectState, 0x0011);
    for (u32 a = rec; a < rec + kSideRecordSize; ++a) mem.put8(a, 0xee);
    mem.put32(rec + kSideTask, kNewTask);
    mem.put8(kSideBytes + 3, 7);
    ASSERT_TRUE(handle(fn_8c0c5b42, 0));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get16(kNewActor + kEffectState), 0x8011);
    EXPECT_EQ(calls_of(kStageFlags).at(0).r[0], 1u);
    EXPECT_EQ(mem.get8(kSideBytes + 3), 0);
    EXPECT_EQ(mem.get8(rec + kSideState0), 0);
    EXPECT_EQ(mem.get32(rec + kSideLevel), 0u);
    EXPECT_EQ(mem.get32(rec + kSideTask), 0u);
    EXPECT_EQ(mem.get8(rec + kSideState8), 0xee);
    EXPECT_EQ(mem.get32(rec + kSideWord14), 0xeeeeeeeeu);
    EXPECT_EQ(mem.get32(rec + kSideWord20), 0xeeeeeeeeu);
    expect_preserved();
}

TEST_F(StateHandlers, StandaloneEffect) {
    struct Case {
        const char* what;
        u32 index;
        u32 task;
        u16 word;
        u32 cursor_after;
    };
    const Case cases[] = {
        {"index 65 takes the operand", 65, kNewTask, 0xffff, kSlots + 4},
        {"index 65, operand 90", 0x141, kNewTask, 90, kSlots + 4},
        {"any other index: 600", 3, kNewTask, 600, kSlots},
        {"failed allocation", 65, 0, 0, kSlots},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kOwner + actor::kDescriptor, 0xffffff2d);
        mem.put16(kNewActor + 0x266, 0);
        stub_allocation({c.task});
        ASSERT_TRUE(handle(fn_8c0c42cc, c.index, {c.word == 90 ? 90u : 0xffffu}));
        EXPECT_EQ(ctx.r[0], c.task);
        const StubCall alloc = calls_of(kAllocate).at(0);
        EXPECT_EQ(alloc.r[2], 0x8c0c613cu);
        EXPECT_EQ(alloc.r[3], 0u);
        EXPECT_EQ(alloc.stack[0], 0u);
        EXPECT_EQ(alloc.stack[1], 0u);
        EXPECT_EQ(mem.get32(kStackTop - 28 + 12), c.cursor_after);
        if (c.task != 0) {
            const u32 pc = 0x8c0c42cc;
            EXPECT_EQ(effects(), (std::vector<StoreRecord>{
                                     {kNewActor + actor::kDescriptor, 4, 0x2d, pc},
                                     {kNewActor + actor::kDescriptor, 4, 0x1002d, pc},
                                     {kNewActor + kEffectProgram, 4, 0x8c12cad9, pc},
                                     {kNewActor + 0x266, 2, c.word, pc},
                                     {kNewActor + actor::kSignalF2, 2, 0xffff, pc},
                                     {kNewActor + kEffectState, 2, 0, pc},
                                 }));
        } else {
            EXPECT_TRUE(effects().empty());
        }
        expect_preserved();
    }
}

}  // namespace
}  // namespace orvex::gen::test
