// The routines the opcode handlers share: the signal setter, the call through the script
// routine table and the compare by operator code.
#include "gen/tavun_part_08/script_helpers.h"

#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

class ScriptHelpers : public HandlerTest {
protected:
    bool call(sh4::GuestFn fn, u32 r4, u32 r5, u32 r6 = 0) {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        return run(fn);
    }
};

TEST_F(ScriptHelpers, SignalStoresLowHalfOrRequestsFinish) {
    struct Case {
        const char* what;
        u16 signal_before;
        u32 value;
        u16 signal_after;
        u8 flags_after;
        std::vector<StoreRecord> stores;
    };
    const u8 flags = kFlagFirstPass | kFlagInterpreted;
    const Case cases[] = {
        {"a value is stored", 0xffff, 0x0012, 0x0012, flags,
         {store(kActor + kSignalF2, 2, 0x12, 0x8c097d08)}},
        {"only the low half counts", 0xffff, 0x30005, 0x0005, flags,
         {store(kActor + kSignalF2, 2, 5, 0x8c097d08)}},
        {"0xffff requests the finish", 0xffff, 0xffff, 0xffff, u8(flags | kFlagFinish),
         {store(kActor + kScriptFlags438, 1, flags | kFlagFinish, 0x8c097d08)}},
        {"0x1ffff as 0xffff", 0xffff, 0x1ffff, 0xffff, u8(flags | kFlagFinish),
         {store(kActor + kScriptFlags438, 1, flags | kFlagFinish, 0x8c097d08)}},
        {"a finish keeps the signal of the frame", 0x0007, 0xffff, 0x0007, u8(flags | kFlagFinish),
         {store(kActor + kScriptFlags438, 1, flags | kFlagFinish, 0x8c097d08)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(kActor + kSignalF2, c.signal_before);
        mem.put8(kActor + kScriptFlags438, flags);
        const u64 start = ctx.cycles;
        ASSERT_TRUE(call(fn_8c097d08, kActor, c.value));
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(mem.get16(kActor + kSignalF2), c.signal_after);
        EXPECT_EQ(mem.get8(kActor + kScriptFlags438), c.flags_after);
        EXPECT_EQ(mem.stores, c.stores);
        const bool finish = (c.value & 0xffff) == 0xffff;
        EXPECT_EQ(ctx.cycles - start, finish ? 5u : 4u);  // entry, load and store, return
    }
}

TEST_F(ScriptHelpers, RoutineCallPassesTheActorAndDropsTheResult) {
    constexpr u32 kRoutine = 0x8c0aa000;
    for (u32 index : {0u, 5u}) {
        SCOPED_TRACE(index);
        mem.put32(script::kRoutineTable + 4 * index, kRoutine + index);
        stubs.stub(kRoutine + index, returns(0x77));
        ASSERT_TRUE(call(fn_8c097d4c, kActor, index));
        ASSERT_EQ(stubs.calls.size(), 1u);
        const StubCall& routine = stubs.calls[0];
        EXPECT_EQ(routine.target, kRoutine + index);
        EXPECT_EQ(routine.r[0], kActor);
        EXPECT_EQ(routine.pr, 0x8c097d64u);
        EXPECT_EQ(routine.stack[0], kCallerPr);  // pr pushed before the call
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(ctx.pr, kCallerPr);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(mem.stores, (std::vector{store(kStackTop - 4, 4, kCallerPr, 0x8c097d4c)}));
    }
}

TEST_F(ScriptHelpers, CompareByOperatorCode) {
    struct Case {
        s32 a, b;
        u32 code;
        u32 holds;
    };
    const Case cases[] = {
        {3, 3, 0, 1},   {3, 4, 0, 0},    {-1, 1, 1, 1},  {2, 2, 1, 0},   {-1, 1, 2, 0},
        {1, -1, 2, 1},  {-1, 1, 3, 1},   {1, 1, 3, 0},   {1, 1, 4, 1},   {0, 1, 4, 0},
        {1, 1, 5, 1},   {2, 1, 5, 0},    {-5, 9, 6, 1},  {9, -5, 6, 1},  {4, 4, 7, 0},
        {4, 4, 0xffffffff, 0},
        {0xffff, 1, 2, 1},  // zero-extended halves compare unsigned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " op " << s32(c.code) << " " << c.b);
        ASSERT_TRUE(call(fn_8c097d7c, u32(c.a), u32(c.b), c.code));
        EXPECT_EQ(ctx.r[0], c.holds);
        EXPECT_TRUE(mem.stores.empty());
    }
}

}  // namespace
}  // namespace orvex::gen::test
