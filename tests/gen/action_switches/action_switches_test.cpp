// The action switches over a synthetic ActionTable and character data: the fighter and linked
// switches (frame, call order and returns, the entry-class byte store, table coverage, the
// bit-24 watch, gains, property and class bytes, the side's accumulator), their companions, and
// the projectile and effect switches with their store pcs.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gen/records/actor.h"
#include "gen/records/fighter_gauges.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/action_switches.h"
#include "tests/gen/kit/guest_test.h"
#include "tests/gen/unwind_in_call.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kTask = 0x8c2f0000;
constexpr u32 kActor = 0x8c300000;
constexpr u32 kOther = 0x8c301000;  // a task's data record other than the argument
constexpr u32 kOpponent = 0x8c302000;
constexpr u32 kOwner = 0x8c303000;
constexpr u32 kTable = 0x8c2f8000;
constexpr u32 kDescriptor = 0x00000114;  // side 1, slot 1, a fighter class bit

constexpr u32 kHandlerTable = 0x8c1294f4;
constexpr u32 kEntryTable = 0x8c12950c;
constexpr u32 kHandlerBase = 0x8c0e0000;  // handler i at kHandlerBase + 4i (never called)
constexpr u32 kEntryRoutine = 0x8c0e1000;  // entry routine i at kEntryRoutine + 0x10 i

constexpr u32 kFighterContext = 0x8c0a377a;
constexpr u32 kParentContext = 0x8c0d0c60;
constexpr u32 kOpponentOf = 0x8c0a3836;
constexpr u32 kOwnerOf = 0x8c0a3806;
constexpr u32 kActionTable = 0x8c0bc976;
constexpr u32 kSetHandler = 0x8c079b32;
constexpr u32 kActionByte = 0x8c0bd116;
constexpr u32 kHitParam = 0x8c0bcfee;
constexpr u32 kClassification = 0x8c0b6388;
constexpr u32 kSideAccumulator = 0x8c0a5e94;
constexpr u32 kAnimation = 0x8c079176;
constexpr u32 kScriptReset = 0x8c095d36;
constexpr u32 kPostUpdate = 0x8c076808;

constexpr u32 kAccumulator = fighter_gauges::kAccumulator4da;

class ActionSwitches : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        data_record = kActor;
        opponent_record = kOpponent;
        property = own_gain = opponent_gain = amount = 0;
        class_byte = 0xffffff70;  // 112 leaves bit 1 alone
        entry_effect = nullptr;
        entered.clear();
        seen_action = seen_next = frame_at_entry = 0;
        stores_at_accumulator = 0;
        // The ActionTable: 5 entries, entry i = handler class i + 1, entry class i + 2.
        mem.put32(kTable, 5);
        for (u32 i = 0; i < 5; ++i) {
            mem.put8(kTable + 4 + 4 * i, u8(i + 1));
            mem.put8(kTable + 5 + 4 * i, u8(i + 2));
        }
        // The handler table's sixth word is the entry table's first.
        for (u32 i = 0; i < 6; ++i) mem.put32(kHandlerTable + 4 * i, kHandlerBase + 4 * i);
        for (u32 i = 0; i < 8; ++i) {
            mem.put32(kEntryTable + 4 * i, kEntryRoutine + 0x10 * i);
            stub_with(kEntryRoutine + 0x10 * i, [this, i](sh4::Ctx& c, Memory&) {
                entered.push_back(i);
                seen_action = mem.get16(data_record + actor::kActionId);
                seen_next = mem.get16(data_record + actor::kNextActionId);
                frame_at_entry = c.r[15];
                if (entry_effect) entry_effect();
            });
        }
        auto answer = [this](u32 target, u32 r0) {
            stub_with(target, [r0](sh4::Ctx& c, Memory&) { c.r[0] = r0; });
        };
        answer(kFighterContext, kTask);
        answer(kParentContext, kTask);
        answer(kOwnerOf, kOwner);
        answer(kActionTable, kTable);
        answer(kAnimation, 0x1234);
        answer(kPostUpdate, 0x5678);
        stub_with(kOpponentOf, [this](sh4::Ctx& c, Memory&) { c.r[0] = opponent_record; });
        stub_with(kSetHandler, {});
        stub_with(kScriptReset, {});
        // Part 1: the hit record row; part 0: the property byte.
        stub_with(kActionByte, [this](sh4::Ctx& c, Memory& m) { c.r[0] = m.read32(c.r[15]) == 1 ? 0xffffff07 : property; });
        stub_with(kHitParam, [this](sh4::Ctx& c, Memory&) {
            c.r[0] = c.r[6] == 10 ? own_gain : c.r[6] == 12 ? opponent_gain : amount;
        });
        stub_with(kClassification, [this](sh4::Ctx& c, Memory&) { c.r[0] = class_byte; });
        stub_with(kSideAccumulator, [this](sh4::Ctx&, Memory&) { stores_at_accumulator = mem.stores.size(); });

        mem.put32(kTask + task::kData, kActor);
        for (u32 a : {kActor, kOther, kOpponent, kOwner}) {
            mem.put32(a + actor::kDescriptor, kDescriptor);
            mem.put16(a + actor::kCharId, 0x8003);
            mem.put16(a + actor::kActionId, 7);
            mem.put16(a + actor::kPreviousActionId, 6);
            mem.put16(a + actor::kSignalF2, 11);
            mem.put16(a + actor::kActionF4, 12);
            mem.put8(a + actor::kScriptByteF7, 0x81);
        }
        mem.put16(kActor + actor::kNextActionId, 3);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kActor;
    }

    // A stub whose effect runs, then the unwinder's count.
    void stub_with(u32 target, std::function<void(sh4::Ctx&, Memory&)> effect) {
        StubResult result;
        result.action = [this, effect](sh4::Ctx& c, Memory& m) {
            if (effect) effect(c, m);
            unwinder.after_call();
        };
        stubs.stub(target, result);
    }

    CallUnwinder unwinder;
    u32 data_record = kActor;
    u32 opponent_record = kOpponent;
    u32 property = 0;
    u32 own_gain = 0, opponent_gain = 0, amount = 0;
    u32 class_byte = 0xffffff70;  // 112 leaves bit 1 alone
    std::function<void()> entry_effect;
    std::vector<u32> entered;
    u32 seen_action = 0, seen_next = 0, frame_at_entry = 0;
    std::size_t stores_at_accumulator = 0;
};

// The index of the last store to `address`.
std::size_t last_store(const FixtureMemory& mem, u32 address) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < mem.stores.size(); ++i)
        if (mem.stores[i].address == address) at = i;
    return at;
}

TEST_F(ActionSwitches, FighterSwitchCallsFrameAndResult) {
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c06e3a8));
    // The calls in order, each returning to its address.
    const std::vector<std::pair<u32, u32>> calls = {
        {kFighterContext, 0x8c06e3e2}, {kOpponentOf, 0x8c06e3fc}, {kActionTable, 0x8c06e458},
        {kSetHandler, 0x8c06e4ba},     {kEntryRoutine + 0x50, 0x8c06e4fe}, {kActionByte, 0x8c06e582},
        {kHitParam, 0x8c06e5ce},       {kHitParam, 0x8c06e5ec},    {kActionByte, 0x8c06e614},
        {kClassification, 0x8c06e6d8}, {kHitParam, 0x8c06e748},    {kSideAccumulator, 0x8c06e760},
        {kAnimation, 0x8c06e76c}};
    ASSERT_EQ(stubs.calls.size(), calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(stubs.calls[i].target, calls[i].first) << i;
        EXPECT_EQ(stubs.calls[i].pr, calls[i].second) << i;
    }
    // r8 and pr pushed, then the 60-byte frame.
    EXPECT_EQ(words_below_stack(2), (std::vector<u32>{before.r[8], kCallerPr}));
    const u32 sp = kStackTop - 8 - 60;
    EXPECT_EQ(frame_at_entry, sp);
    EXPECT_EQ(mem.get32(sp + 56), kActor);
    EXPECT_EQ(mem.get32(sp + 52), kTask);
    EXPECT_EQ(mem.get32(sp + 48), kActor);
    EXPECT_EQ(mem.get32(sp + 44), kActor + 0x314);
    EXPECT_EQ(mem.get16(sp + 42), 3);
    EXPECT_EQ(mem.get8(sp + 41), 4);  // handler class of entry 3
    EXPECT_EQ(mem.get8(sp + 40), 5);  // entry class of entry 3
    EXPECT_EQ(mem.get32(sp + 32), 5u);
    EXPECT_EQ(mem.get32(sp + 8), kOpponent);
    EXPECT_EQ(mem.get16(sp + 14), 7);  // the hit record row, zero-extended
    // The entry-class byte has the probe's store pc; the switch's other stores its own.
    for (const StoreRecord& s : mem.stores) {
        if (s.address == sp + 40 && s.value == 5) EXPECT_EQ(s.pc, 0x8c06e498u);
        else EXPECT_EQ(s.pc, 0x8c06e3a8u) << std::hex << s.address;
    }
    // Arguments: the handler of class 4 for the task; the entry routine with the task, run
    // while the old action and the request are in place; look-ups sign-extended.
    const StubCall set = stubs.calls_to(kSetHandler)[0];
    EXPECT_EQ(set.r[0], kHandlerBase + 16);
    EXPECT_EQ(set.r[1], kTask);
    EXPECT_EQ(stubs.calls_to(kEntryRoutine + 0x50)[0].r[0], kTask);
    EXPECT_EQ(seen_action, 7u);
    EXPECT_EQ(seen_next, 3u);
    const StubCall table = stubs.calls_to(kActionTable)[0];
    EXPECT_EQ(table.r[0], kDescriptor);
    EXPECT_EQ(table.r[1], 0xffff8003u);
    EXPECT_EQ(table.r[2], 0xffffff81u);
    for (const StubCall& c : stubs.calls_to(kActionByte)) {
        EXPECT_EQ(c.r[0], kDescriptor);
        EXPECT_EQ(c.r[3], 3u);  // the new action
    }
    EXPECT_EQ(stubs.calls_to(kActionByte)[0].stack[0], 1u);
    EXPECT_EQ(stubs.calls_to(kActionByte)[1].stack[0], 0u);
    const StubCall anim = stubs.calls_to(kAnimation)[0];
    EXPECT_EQ(anim.r[0], kActor);
    EXPECT_EQ(anim.r[1], 3u);
    // The action words.
    EXPECT_EQ(mem.get16(kActor + actor::kPreviousActionId), 7);
    EXPECT_EQ(mem.get16(kActor + actor::kActionId), 3);
    EXPECT_EQ(mem.get16(kActor + actor::kNextActionId), 0xffff);
    EXPECT_EQ(mem.get16(kActor + actor::kSignalF2), 0xffff);
    EXPECT_EQ(mem.get16(kActor + actor::kActionF4), 0xffff);
    EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498) & 0x20, 0x20u);
    EXPECT_EQ(mem.get8(kActor + actor::kBoxRefresh39f), 0x3f);
    EXPECT_EQ(ctx.r[0], 0x1234u);
    EXPECT_EQ(ctx.r[8], before.r[8]);
    EXPECT_EQ(ctx.r[15], before.r[15]);
    EXPECT_EQ(ctx.pr, before.pr);
}

TEST_F(ActionSwitches, TableCoverage) {
    struct Case {
        u16 next;
        u32 handler, entry;
    };
    const Case cases[] = {{0, 1, 2}, {4, 5, 6}, {5, 0, 0}, {0xffff, 0, 0}, {300, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        SetUp();
        mem.put16(kActor + actor::kNextActionId, c.next);
        ASSERT_TRUE(run(fn_8c06e3a8));
        EXPECT_EQ(stubs.calls_to(kSetHandler)[0].r[0], kHandlerBase + 4 * c.handler);
        EXPECT_EQ(entered, std::vector<u32>{c.entry});
        EXPECT_EQ(mem.get16(kActor + actor::kActionId), c.next);
    }
}

TEST_F(ActionSwitches, ClassBytes) {
    struct Case {
        u8 cls;
        u32 bit1;  // 2 set, 0 cleared, 1 unchanged (from set and from clear)
    };
    const Case cases[] = {{0, 0}, {16, 0}, {32, 2}, {48, 2}, {64, 2}, {80, 2}, {96, 2}, {112, 1}, {8, 1}};
    for (const Case& c : cases) {
        for (u32 start : {0u, 2u}) {
            SCOPED_TRACE(testing::Message() << int(c.cls) << " from " << start);
            SetUp();
            class_byte = c.cls;
            mem.put32(kActor + actor::kStateFlags490, start | 0x100);
            ASSERT_TRUE(run(fn_8c06e3a8));
            const u32 want = c.bit1 == 1 ? start : c.bit1;
            EXPECT_EQ(mem.get32(kActor + actor::kStateFlags490) & ~1u, want | 0x100);
            EXPECT_EQ(mem.get8(kActor + actor::kStatClass3ec), c.cls);
        }
    }
}

TEST_F(ActionSwitches, PropertyByte) {
    struct Case {
        u32 p;
        u32 flags49c, attr, bit0;  // from 49c 0xffffffff, 490 bit 0 set
    };
    const Case cases[] = {{0x00, 0xfffff3ff, 0, 0}, {0x01, 0xfffff7ff, 0, 0}, {0x02, 0xfffffbff, 0, 0},
                          {0x0b, 0xffffffff, 0, 1}, {0xe8, 0xfffff3ff, 7, 1}, {0xffffff20, 0xfffff3ff, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        SetUp();
        property = c.p;
        mem.put32(kActor + actor::kActionFlags49c, 0xffffffff);
        mem.put32(kActor + actor::kStateFlags490, 1);
        ASSERT_TRUE(run(fn_8c06e3a8));
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags49c), c.flags49c);
        EXPECT_EQ(mem.get8(kActor + actor::kStatSub4ea), c.attr);
        EXPECT_EQ(mem.get32(kActor + actor::kStateFlags490) & 1, c.bit0);
    }
}

TEST_F(ActionSwitches, Bit24WatchClearsBit9) {
    struct Case {
        const char* name;
        u32 before;
        u32 after;  // bit 24 after the entry routine
        u32 bit9;
    };
    const Case cases[] = {{"set, then cleared", 0x01000000, 0, 0},
                          {"set and kept", 0x01000000, 0x01000000, 0x200},
                          {"clear, then set", 0, 0x01000000, 0x200},
                          {"clear", 0, 0, 0x200}};
    for (const Case& c : cases) {
        for (auto fn : {fn_8c06e3a8, fn_8c06e788}) {
            SCOPED_TRACE(c.name);
            SetUp();
            mem.put32(kActor + actor::kStateFlags48c, c.before);
            mem.put32(kActor + actor::kActionFlags498, 0x200);
            entry_effect = [this, c] { mem.put32(kActor + actor::kStateFlags48c, c.after); };
            ASSERT_TRUE(run(fn));
            const u32 bit9 = fn == fn_8c06e788 ? 0x200 : c.bit9;  // the linked switch never clears it
            EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498), bit9 | 0x20);
        }
    }
}

TEST_F(ActionSwitches, GainsAndAccumulator) {
    struct Case {
        u16 own_before, opponent_before;
        u32 own_gain, opponent_gain, amount;
        u16 own_after, opponent_after;
        u32 accumulated;
    };
    const Case cases[] = {
        {0xfffe, 10, 3, 0xfffffffe, 0xfffffffb, 0x0001, 8, 0xfffffe0c},  // wraps; -2; -5 x 100
        {100, 0, 0, 0, 0x7fff, 100, 0, 0x31ff9c},
        {0, 0, 0xffffff80, 0x7f, 0x18000, 0xff80, 0x7f, 0xffce0000},     // field 14 taken as 16 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        SetUp();
        mem.put16(kActor + kAccumulator, c.own_before);
        mem.put16(kOpponent + kAccumulator, c.opponent_before);
        own_gain = c.own_gain;
        opponent_gain = c.opponent_gain;
        amount = c.amount;
        ASSERT_TRUE(run(fn_8c06e3a8));
        EXPECT_EQ(mem.get16(kActor + kAccumulator), c.own_after);
        EXPECT_EQ(mem.get16(kOpponent + kAccumulator), c.opponent_after);
        const StubCall acc = stubs.calls_to(kSideAccumulator)[0];
        EXPECT_EQ(acc.r[0], 1u);  // side of the descriptor
        EXPECT_EQ(acc.r[1], c.accumulated);
        EXPECT_EQ(ctx.macl, c.accumulated);
        for (const StubCall& p : stubs.calls_to(kHitParam)) {
            EXPECT_EQ(p.r[0], 0xffff8003u);
            EXPECT_EQ(p.r[1], 7u);
        }
    }
}

// Without an opponent the gain goes to guest address 0x4da, as on the guest.
TEST_F(ActionSwitches, NoOpponent) {
    opponent_record = 0;
    opponent_gain = 5;
    ASSERT_TRUE(run(fn_8c06e3a8));
    bool stored = false;
    for (const StoreRecord& s : mem.stores) stored |= s.address == kAccumulator && s.size == 2;
    EXPECT_TRUE(stored);
}

// The task's data record P is the one whose action changes; the box byte, the action table's
// variant and bit 9 are A's.
TEST_F(ActionSwitches, TaskRecordOtherThanTheArgument) {
    mem.put32(kTask + task::kData, kOther);
    data_record = kOther;
    mem.put16(kOther + actor::kNextActionId, 1);
    mem.put8(kActor + actor::kScriptByteF7, 2);
    mem.put8(kOther + actor::kScriptByteF7, 3);
    ASSERT_TRUE(run(fn_8c06e3a8));
    EXPECT_EQ(mem.get16(kOther + actor::kActionId), 1);
    EXPECT_EQ(mem.get16(kActor + actor::kActionId), 7);
    EXPECT_EQ(mem.get8(kActor + actor::kBoxRefresh39f), 0x3f);
    EXPECT_EQ(mem.get8(kOther + actor::kBoxRefresh39f), 0);
    EXPECT_EQ(stubs.calls_to(kActionTable)[0].r[2], 2u);
    EXPECT_EQ(stubs.calls_to(kAnimation)[0].r[0], kActor);

    SetUp();
    mem.put32(kTask + task::kData, kOther);
    data_record = kOther;
    mem.put8(kActor + actor::kScriptByteF7, 2);
    mem.put8(kOther + actor::kScriptByteF7, 3);
    mem.put8(kActor + actor::kSel5f1, 4);
    ASSERT_TRUE(run(fn_8c06e788));
    EXPECT_EQ(stubs.calls_to(kActionTable)[0].r[2], 3u);  // the linked switch takes P's variant
    const StubCall parent = stubs.calls_to(kParentContext)[0];
    EXPECT_EQ(parent.r[0], kDescriptor);
    EXPECT_EQ(parent.r[1], 4u);
}

TEST_F(ActionSwitches, LinkedSwitchOrderAndFrame) {
    class_byte = 48;
    ASSERT_TRUE(run(fn_8c06e788));
    std::vector<u32> targets;
    for (const StubCall& c : stubs.calls) {
        targets.push_back(c.target);
        EXPECT_GT(c.pc, 0x8c06e788u);
        EXPECT_LT(c.pr, 0x8c06eae4u);
    }
    EXPECT_EQ(targets, (std::vector<u32>{kParentContext, kOpponentOf, kActionTable, kSetHandler,
                                         kEntryRoutine + 0x50, kActionByte, kHitParam, kHitParam,
                                         kActionByte, kClassification, kHitParam, kSideAccumulator,
                                         kAnimation}));
    // The entry-class byte at sp + 20, store pc 0x8c06e854.
    const u32 sp = kStackTop - 8 - 44;
    EXPECT_EQ(frame_at_entry, sp);
    bool probed = false;
    for (const StoreRecord& s : mem.stores) {
        if (s.pc == 0x8c06e854) {
            probed = true;
            EXPECT_EQ(s.address, sp + 20);
            EXPECT_EQ(s.value, 5u);
        }
    }
    EXPECT_TRUE(probed);
    // The class byte lands after the accumulator call here, before it in the fighter switch.
    EXPECT_EQ(mem.get8(kActor + actor::kStatClass3ec), 48);
    EXPECT_GE(last_store(mem, kActor + actor::kStatClass3ec), stores_at_accumulator);
    EXPECT_EQ(ctx.r[0], 0x1234u);
    SetUp();
    ASSERT_TRUE(run(fn_8c06e3a8));
    EXPECT_LT(last_store(mem, kActor + actor::kStatClass3ec), stores_at_accumulator);
}

TEST_F(ActionSwitches, BackToActionZero) {
    stubs.allow(0x8c06e3a8);
    ASSERT_TRUE(run(fn_8c06e370));
    EXPECT_EQ(mem.get16(kActor + actor::kPreviousActionId), 0);
    EXPECT_EQ(mem.get16(kActor + actor::kActionId), 0);
    EXPECT_EQ(entered, std::vector<u32>{2});  // entry 0 of the table
    EXPECT_EQ(seen_next, 0u);
    ASSERT_GE(mem.stores.size(), 4u);
    // actionID, signal_f2, next_action_f0 first, then the switch's own frame.
    EXPECT_EQ(mem.stores[0].address, kStackTop - 4);
    EXPECT_EQ(mem.stores[1].address, kActor + actor::kActionId);
    EXPECT_EQ(mem.stores[2].address, kActor + actor::kSignalF2);
    EXPECT_EQ(mem.stores[2].value, 0xffffu);
    EXPECT_EQ(mem.stores[3].address, kActor + actor::kNextActionId);
    EXPECT_EQ(ctx.r[0], 0x1234u);
}

TEST_F(ActionSwitches, PostUpdateHandler) {
    ctx.r[4] = kTask;
    ASSERT_TRUE(run(fn_8c06e348));
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].target, kPostUpdate);
    EXPECT_EQ(stubs.calls[0].r[0], kActor);
    EXPECT_EQ(ctx.r[0], 0x5678u);
}

// --- projectile and effect switches ------------------------------------------------------------

TEST_F(ActionSwitches, EffectSwitchStores) {
    mem.put32(kActor + actor::kStateFlags270, 0xffffffff);
    mem.put32(kActor + actor::kStateFlags490, 0xffffffff);
    mem.put32(kActor + actor::kActionFlags49c, 0x1234);
    mem.put32(kActor + actor::kAnimDataPtr, 0x8c400000);
    mem.put8(kActor + actor::kStatClass3ec, 9);
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c06eddc));
    const u32 sp = kStackTop - 4 - 40;
    const u32 a = kActor;
    const std::vector<std::pair<u32, u32>> want = {  // pc, address
        {0x8c06eddc, kStackTop - 4}, {0x8c06ede0, sp + 36}, {0x8c06ede4, sp + 32}, {0x8c06ede8, sp + 26},
        {0x8c06edee, sp + 25}, {0x8c06edf4, sp + 24}, {0x8c06edf8, sp + 20}, {0x8c06edfc, sp + 16},
        {0x8c06ee00, sp + 8}, {0x8c06ee04, sp + 4}, {0x8c06ee0c, sp + 26}, {0x8c06ee14, sp + 28},
        {0x8c06ee22, sp + 4}, {0x8c06ee30, sp + 8}, {0x8c06ee64, sp + 20}, {0x8c06ee68, sp + 16},
        {0x8c06ee78, sp + 20}, {0x8c06ee84, sp + 20}, {0x8c06ee8a, sp + 20}, {0x8c06ee92, sp + 25},
        {0x8c06ee98, sp + 20}, {0x8c06eea0, sp + 24}, {0x8c06eddc, a + 0x39f}, {0x8c06eddc, a + 0x270},
        {0x8c06eed0, a + 0xee}, {0x8c06eeda, a + 0xec}, {0x8c06eee2, a + 0xf0}, {0x8c06eeea, a + 0xf2},
        {0x8c06ef10, a + 0xf4}, {0x8c06eddc, a + 0x498}, {0x8c06eddc, a + 0x490}, {0x8c06eddc, a + 0x490},
        {0x8c06ef44, a + 0x3ec}};
    ASSERT_EQ(mem.stores.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(mem.stores[i].pc, want[i].first) << i;
        EXPECT_EQ(mem.stores[i].address, want[i].second) << i;
    }
    std::vector<std::pair<u32, u32>> calls;
    for (const StubCall& c : stubs.calls) calls.push_back({c.target, c.pc});
    EXPECT_EQ(calls, (std::vector<std::pair<u32, u32>>{{kOwnerOf, 0x8c06ee1e}, {kOpponentOf, 0x8c06ee2c},
                                                       {kActionTable, 0x8c06ee46}, {kScriptReset, 0x8c06eec2}}));
    EXPECT_EQ(mem.get32(a + actor::kStateFlags270), 0x600u);
    EXPECT_EQ(mem.get32(a + actor::kStateFlags490), 0xfffffffcu);
    EXPECT_EQ(mem.get8(a + actor::kStatClass3ec), 0);
    EXPECT_EQ(mem.get16(a + actor::kActionId), 3);
    EXPECT_EQ(mem.get16(a + actor::kPreviousActionId), 7);
    EXPECT_EQ(mem.get32(a + actor::kActionFlags49c), 0x1234u);
    EXPECT_EQ(mem.get32(a + actor::kAnimDataPtr), 0x8c400000u);
    EXPECT_EQ(ctx.r[15], before.r[15]);
    EXPECT_EQ(ctx.pr, before.pr);
}

TEST_F(ActionSwitches, ProjectileSwitch) {
    struct Case {
        const char* name;
        u32 flags4a0;
        u8 class_after;  // own 9, owner's 33
    };
    const Case cases[] = {{"copy asked", 0x21, 33}, {"no copy", 0x1, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mem.put32(kActor + actor::kStateFlags4a0, c.flags4a0);
        mem.put8(kActor + actor::kStatClass3ec, 9);
        mem.put8(kOwner + actor::kStatClass3ec, 33);
        mem.put32(kOwner + actor::kDescriptor, 0x8);  // the owner's side 2
        mem.put16(kOwner + actor::kCharId, 0x22);
        mem.put16(kOwner + kAccumulator, 100);
        mem.put16(kOpponent + kAccumulator, 200);
        mem.put32(kActor + actor::kStateFlags270, 0x200);
        own_gain = 5;
        opponent_gain = 0xfffffff6;
        amount = 3;
        property = 0x0a;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c06eae4));
        EXPECT_EQ(mem.get8(kActor + actor::kStatClass3ec), c.class_after);
        EXPECT_EQ(mem.get32(kActor + actor::kStateFlags4a0), 0x1u);
        EXPECT_EQ(mem.get32(kActor + actor::kStateFlags490) & 3, 3u);
        EXPECT_EQ(mem.get32(kActor + actor::kStateFlags270), 0x200u);
        EXPECT_EQ(mem.get16(kOwner + kAccumulator), 105);
        EXPECT_EQ(mem.get16(kOpponent + kAccumulator), 190);
        EXPECT_EQ(mem.get16(kActor + kAccumulator), 0);
        // Fields 10 and 12 with the projectile's character, field 14 with the owner's; the
        // amount for the owner's side.
        const auto params = stubs.calls_to(kHitParam);
        ASSERT_EQ(params.size(), 3u);
        EXPECT_EQ(params[0].r[0], 0xffff8003u);
        EXPECT_EQ(params[1].r[0], 0xffff8003u);
        EXPECT_EQ(params[2].r[0], 0x22u);
        const StubCall acc = stubs.calls_to(kSideAccumulator)[0];
        EXPECT_EQ(acc.r[0], 2u);
        EXPECT_EQ(acc.r[1], 300u);
        EXPECT_EQ(ctx.r[0], 0x1234u);
        EXPECT_EQ(ctx.r[8], before.r[8]);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        // Calls at the guest's pcs.
        std::vector<u32> pcs;
        for (const StubCall& call : stubs.calls) pcs.push_back(call.pc);
        EXPECT_EQ(pcs, (std::vector<u32>{0x8c06eb28, 0x8c06eb36, 0x8c06eb50, 0x8c06ebce, 0x8c06ec4a,
                                         0x8c06ec68, 0x8c06ec86, 0x8c06ecae, 0x8c06ed94, 0x8c06edac,
                                         0x8c06edb8}));
        // Named store pcs of the tail, in order (property 0x0a: 0x800 and bit 0 set).
        std::vector<u32> tail;
        for (const StoreRecord& s : mem.stores)
            if (s.pc >= 0x8c06ebd2) tail.push_back(s.pc);
        std::vector<u32> want = {0x8c06ebdc, 0x8c06ebe6, 0x8c06ebee, 0x8c06ebf6, 0x8c06ec1c, 0x8c06ec2e,
                                 0x8c06ec52, 0x8c06ec70, 0x8c06ec8e, 0x8c06ec92, 0x8c06ecb4, 0x8c06ecc2,
                                 0x8c06ed0e, 0x8c06ed22, 0x8c06ed38, 0x8c06ed60};
        if (c.flags4a0 & 0x20) want.push_back(0x8c06ed76);
        want.push_back(0x8c06ed84);
        EXPECT_EQ(tail, want);
        EXPECT_EQ(words_below_stack(2), (std::vector<u32>{before.r[8], kCallerPr}));
    }
}

// Without an owner the projectile's gain, class copy and accumulator amount use the record at
// guest address 0, as on the guest: its fields read 0 there and the gain lands at 0x4da.
TEST_F(ActionSwitches, ProjectileWithoutOwner) {
    stub_with(kOwnerOf, [](sh4::Ctx& c, Memory&) { c.r[0] = 0; });
    mem.put32(kActor + actor::kStateFlags4a0, 0x20);
    mem.put8(kActor + actor::kStatClass3ec, 9);
    own_gain = 5;
    amount = 2;
    ASSERT_TRUE(run(fn_8c06eae4));
    bool gain_at_zero = false;
    for (const StoreRecord& st : mem.stores) gain_at_zero |= st.address == kAccumulator && st.pc == 0x8c06ec70;
    EXPECT_TRUE(gain_at_zero);
    EXPECT_EQ(mem.get8(kActor + actor::kStatClass3ec), 0);  // copied from address 0x3ec
    const StubCall acc = stubs.calls_to(kSideAccumulator)[0];
    EXPECT_EQ(acc.r[0], 0u);
    EXPECT_EQ(acc.r[1], 200u);
    EXPECT_EQ(stubs.calls_to(kHitParam)[2].r[0], 0u);  // the owner's character, read at 0xea
}

// Unwound after each of its calls and resumed at that call's return address, every switch
// leaves what a whole run leaves.
TEST_F(ActionSwitches, ResumedAfterEachCallCarriesOn) {
    plain_only("the test unwinds the switch itself and resumes it by hand");
    const std::vector<std::pair<sh4::GuestFn, u32>> switches = {
        {fn_8c06e3a8, 0x8c06e3a8}, {fn_8c06e788, 0x8c06e788}, {fn_8c06eae4, 0x8c06eae4},
        {fn_8c06eddc, 0x8c06eddc}, {fn_8c06e348, 0x8c06e348}};
    for (const auto& [fn, address] : switches) {
        SCOPED_TRACE(testing::Message() << std::hex << address);
        expect_resumes_after_each_call(
            mem, ctx, stubs, unwinder,
            [&] {
                SetUp();
                plain_only("the test unwinds the switch itself and resumes it by hand");
                mem.put32(kActor + actor::kStateFlags48c, 0x01000000);
                mem.put32(kActor + actor::kStateFlags4a0, 0x20);
                entry_effect = [this] { mem.put32(kActor + actor::kStateFlags48c, 0); };
                property = 0xff;
                own_gain = 1;
                opponent_gain = 2;
                amount = 3;
                class_byte = 32;
                if (address == 0x8c06e348) ctx.r[4] = kTask;
            },
            fn, address, [this](const std::function<void()>& code) { run_checked(code); });
    }
}

}  // namespace
}  // namespace orvex::gen::test
