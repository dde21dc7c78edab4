// The effect spawners: their calls and arguments, the fields of the new effect in store order,
// the frame, failures, the operand cursor rule, the figures fn_8c0c4ace fixes, and the
// continuation entries of fn_8c0c56f4 run from prepared frames.
#include "gen/tavun_part_11/a029_spawners.h"

#include <bit>

#include "gen/tavun_part_11/a029_spawner.h"
#include "tests/gen/a029/a029_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

constexpr u32 kAnimate = 0x8c0825e4;
constexpr u32 kCounter = 0x8c08d170;
constexpr u32 kListAdd = 0x8c0c62d6;
constexpr u32 kCharRecord = 0x8c0bca62;
constexpr u32 kRecord49 = 0x8c35b1d8 + 152 * 3;
constexpr float kDepth = 2.5f;

class Spawners : public A029Test {
protected:
    static constexpr u32 kSlots = kStackTop - 0x100;  // the request's operand slots
    static constexpr u32 kFrameBase = kStackTop - 40;

    void SetUp() override {
        A029Test::SetUp();
        mem.put32(kOwner + actor::kDescriptor, 0xfff0f02e);
        mem.put8(kOwner + actor::kFacing, 0x5a);
        mem.put8(kOwner + kVariantF7, 0x77);
        stub_allocation(kNewTask);
        stubs.stub(kAnimate, returns(0));
        StubResult counter;
        counter.fr0 = kDepth;
        stubs.stub(kCounter, counter);
        stubs.stub(kListAdd);
        stubs.stub(kCharRecord, returns(kRecord49));
        stubs.stub(kSpriteInit, returns(0));
    }
    void stub_allocation(u32 task) { stubs.stub(kAllocate, returns(task)); }
    // Runs a spawner as the dispatcher calls it with the operand slots at `cursor`.
    bool spawn(sh4::GuestFn fn, u32 index, std::vector<u32> slots, u32 cursor = kSlots) {
        mem.put_words(kSlots - 4, slots);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = index;
        ctx.r[5] = kOwnerTask;
        ctx.r[6] = cursor;
        before_ = regs();
        const u64 start = ctx.cycles;
        const bool ok = run(fn);
        cycles_ = ctx.cycles - start;
        return ok;
    }
    void expect_restored() const {
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        for (int n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], before_.r[n]) << "r" << n;
        EXPECT_EQ(mem.get32(kFrameBase + kSavedR8), before_.r[8]);
        EXPECT_EQ(mem.get32(kFrameBase + kSavedPr), kCallerPr);
    }
    sh4::Ctx before_{};
    u64 cycles_ = 0;
};

struct Member {
    const char* what;
    sh4::GuestFn fn;
    u32 self;
    u32 index;
    u32 animation;
    u32 program;
    bool sprite;
};

const Member kMembers[] = {
    {"496e", fn_8c0c496e, 0x8c0c496e, 3, 240, 0x8c12cc68, false},
    {"4ace", fn_8c0c4ace, 0x8c0c4ace, 3, 257, 0x8c12cc6a, false},
    {"4c32", fn_8c0c4c32, 0x8c0c4c32, 3, 256, 0x8c12cc6c, false},
    {"5588 index 5", fn_8c0c5588, 0x8c0c5588, 5, 151, 0x8c12cc78, false},
    {"5588 uses only the low byte", fn_8c0c5588, 0x8c0c5588, 0x100, 146, 0x8c12cc78, false},
    {"56f4", fn_8c0c56f4, 0x8c0c56f4, 3, 208, 0x8c12cc7a, false},
    {"5c38", fn_8c0c5c38, 0x8c0c5c38, 3, 205, 0x8c12cc91, false},
    {"5238", fn_8c0c5238, 0x8c0c5238, 2, 6, 0x8c12cc74, true},
    {"53e0", fn_8c0c53e0, 0x8c0c53e0, 2, 6, 0x8c12cc76, true},
};

TEST_F(Spawners, CreateOneEffect) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.what);
        mem.put8(kOwner + kVariantF7, 0x77);
        ASSERT_TRUE(spawn(m.fn, m.index, {0xdead0000, 0xffff0007, 0x0000fff0}));
        EXPECT_EQ(ctx.r[0], kNewTask);
        const std::vector<u32> standard = {kAllocate, kAnimate, kCounter, kListAdd};
        const std::vector<u32> sprite = {kAllocate, kCharRecord, kSpriteInit, kAnimate, kCounter,
                                         kListAdd};
        ASSERT_EQ(call_targets(), m.sprite ? sprite : standard);
        const StubCall& alloc = stubs.calls[0];
        EXPECT_EQ(alloc.r[0], kOwnerTask);
        EXPECT_EQ(alloc.r[1], 0u);
        EXPECT_EQ(alloc.r[2], kEffectCallback);
        EXPECT_EQ(alloc.r[3], 7u);
        EXPECT_EQ(alloc.stack[0], 0xfffffff0u);
        EXPECT_EQ(alloc.stack[1], m.sprite ? 0u : kOwner);
        const StubCall& anim = stubs.calls[m.sprite ? 3 : 1];
        EXPECT_EQ(anim.r[0], m.animation);
        EXPECT_EQ(anim.r[1], kNewActor + kAnimRecord);
        const u32 flag = m.sprite ? kStandaloneFlag : kTiedFlag;
        const StubCall& counter = stubs.calls[m.sprite ? 4 : 2];
        EXPECT_EQ(counter.r[0], 0x2eu | flag);
        EXPECT_EQ(counter.r[1], m.sprite ? 10u : 9u);
        const StubCall& add = stubs.calls.back();
        EXPECT_EQ(add.r[0], kNewTask);
        EXPECT_EQ(add.r[1], 7u);
        EXPECT_EQ(add.r[2], 0xfffffff0u);
        if (m.sprite) {
            EXPECT_EQ(stubs.calls[1].r[0], kSpriteCharacter);
            EXPECT_EQ(stubs.calls[2].r[0], kNewActor + kSpriteObject);
            EXPECT_EQ(stubs.calls[2].r[1], kSpriteDefinition);
            EXPECT_EQ(stubs.calls[2].r[2], kRecord49);
        }
        // The new actor's fields, in store order.
        const u32 e = kNewActor;
        // fn_8c0c56f4's blocks lie in its continuation rows: the set-up in the row at
        // 0x8c0c5762, the creation offset in the one at 0x8c0c5820.
        const bool nested = m.self == 0x8c0c56f4;
        const u32 pc = nested ? 0x8c0c5762 : m.self;
        const u32 offset_pc = nested ? 0x8c0c5820 : m.self;
        std::vector<StoreRecord> expected;
        if (m.self == 0x8c0c5c38) expected.push_back({kOwner + kVariantF7, 1, 0, pc});
        if (m.sprite) expected.push_back({e + actor::kCharId, 2, kSpriteCharacter, pc});
        expected.push_back({e + actor::kDescriptor, 4, 0x2e, pc});
        expected.push_back({e + actor::kDescriptor, 4, 0x2e | flag, pc});
        expected.push_back({e + kEffectProgram, 4, m.program, pc});
        if (m.sprite) expected.push_back({e + actor::kFacing, 1, 0x5a, pc});
        expected.push_back({e + actor::kSignalF2, 2, 0xffff, pc});
        expected.push_back({e + kEffectState, 2, 0, pc});
        expected.push_back({e + kCreationKind, 1, m.sprite ? 10u : 9u, pc});
        expected.push_back({e + kCreationOffset, 4, std::bit_cast<u32>(kDepth), offset_pc});
        if (m.self != 0x8c0c4ace) {
            EXPECT_EQ(effects(), expected);
        }
        // The frame.
        EXPECT_EQ(mem.get8(kFrameBase + kSlotIndex), m.index & 0xff);
        EXPECT_EQ(mem.get32(kFrameBase + kSlotOwnerTask), kOwnerTask);
        EXPECT_EQ(mem.get32(kFrameBase + kSlotCursor), kSlots + 8);
        EXPECT_EQ(mem.get32(kFrameBase + kSlotNewTask), kNewTask);
        EXPECT_EQ(mem.get32(kFrameBase + kSlotOwner), kOwner);
        EXPECT_EQ(mem.get32(kFrameBase + kSlotEffect), kNewActor);
        EXPECT_EQ(mem.get16(kFrameBase + kSlotX), 7);
        EXPECT_EQ(mem.get16(kFrameBase + kSlotY), 0xfff0);
        EXPECT_EQ(mem.get16(kFrameBase + kSlotCopyX), 7);
        EXPECT_EQ(mem.get16(kFrameBase + kSlotCopyY), 0xfff0);
        expect_restored();
    }
}

TEST_F(Spawners, FailedAllocationCreatesNothing) {
    stub_allocation(0);
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.what);
        mem.put8(kOwner + kVariantF7, 0x77);
        ASSERT_TRUE(spawn(m.fn, m.index, {0, 1, 2}));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(call_targets(), std::vector<u32>{kAllocate});
        // Only fn_8c0c5c38's owner write, made before the allocation.
        const std::vector<StoreRecord> expected =
            m.self == 0x8c0c5c38
                ? std::vector<StoreRecord>{{kOwner + kVariantF7, 1, 0, m.self}}
                : std::vector<StoreRecord>{};
        EXPECT_EQ(effects(), expected);
        expect_restored();
    }
}

TEST_F(Spawners, OperandCursorRule) {
    struct Case {
        const char* what;
        u32 cursor;
        u32 x, y, end;
    };
    // Slots from kSlots - 4: words 0x00020001 (at -4), 0x00040003, 0x00060005, 0x00080007.
    const Case cases[] = {
        {"aligned: each slot's low half", kSlots, 0x0003, 0x0005, kSlots + 8},
        {"2 mod 4: the half below, then by 2", kSlots + 2, 0x0003, 0x0005, kSlots + 8},
        {"extreme values", kSlots, 0xffff, 0x8000, kSlots + 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<u32> slots = {0x00020001, 0x00040003, 0x00060005, 0x00080007};
        if (c.x == 0xffff) slots = {0, 0x0004ffff, 0x00068000, 0};
        ASSERT_TRUE(spawn(fn_8c0c496e, 0, slots, c.cursor));
        EXPECT_EQ(mem.get32(kFrameBase + kSlotCursor), c.end);
        const StubCall& alloc = stubs.calls[0];
        EXPECT_EQ(alloc.r[3], u32(s32(s16(c.x))));
        EXPECT_EQ(alloc.stack[0], u32(s32(s16(c.y))));
    }
}

TEST_F(Spawners, Spawner4aceStorePcsAndCycles) {
    struct Case {
        const char* what;
        u32 task;
        u32 cursor;
        u64 cycles;
    };
    const Case cases[] = {
        {"created, aligned operands", kNewTask, kSlots, 138},
        {"created, operands at 2 mod 4", kNewTask, kSlots + 2, 137},
        {"allocation failed", 0, kSlots, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stub_allocation(c.task);
        ASSERT_TRUE(spawn(fn_8c0c4ace, 1, {0, 0x11, 0x22, 0x33}, c.cursor));
        EXPECT_EQ(cycles_, c.cycles);
        if (c.task == 0) continue;
        const u32 s = kFrameBase, e = kNewActor;
        EXPECT_EQ(mem.stores, (std::vector<StoreRecord>{
                                  {s + 36, 4, before_.r[8], 0x8c0c4ace},
                                  {s + 32, 4, kCallerPr, 0x8c0c4ad0},
                                  {s + 31, 1, 1, 0x8c0c4ad8},
                                  {s + 24, 4, kOwnerTask, 0x8c0c4ada},
                                  {s + 20, 4, c.cursor, 0x8c0c4adc},
                                  {s + 12, 4, kOwner, 0x8c0c4ae2},
                                  {s + 20, 4, kSlots + 4, 0x8c0c4afc},
                                  {s + 6, 2, 0x11, 0x8c0c4b14},
                                  {s + 20, 4, kSlots + 8, 0x8c0c4b2a},
                                  {s + 4, 2, 0x22, 0x8c0c4b42},
                                  {s + 2, 2, 0x11, 0x8c0c4b46},
                                  {s + 0, 2, 0x22, 0x8c0c4b4a},
                                  {s - 4, 4, kOwner, 0x8c0c4b4e},
                                  {s - 8, 4, 0x22, 0x8c0c4b54},
                                  {s + 16, 4, kNewTask, 0x8c0c4b68},
                                  {s + 8, 4, e, 0x8c0c4b70},
                                  {e + actor::kDescriptor, 4, 0x2e, 0x8c0c4b8e},
                                  {e + actor::kDescriptor, 4, 0x102e, 0x8c0c4b9a},
                                  {e + kEffectProgram, 4, 0x8c12cc6a, 0x8c0c4ba2},
                                  {e + actor::kSignalF2, 2, 0xffff, 0x8c0c4baa},
                                  {e + kEffectState, 2, 0, 0x8c0c4bb2},
                                  {e + kCreationKind, 1, 9, 0x8c0c4bb8},
                                  {e + kCreationOffset, 4, std::bit_cast<u32>(kDepth),
                                   0x8c0c4bfc},
                              }));
    }
}

// --- continuation entries ------------------------------------------------------------------

class Continuations : public Spawners {
protected:
    // The frame of fn_8c0c56f4 as it stands after its first operand read.
    void prepare_frame(u32 cursor) {
        mem.put32(kFrameBase + kSavedR8, 0x12345678);
        mem.put32(kFrameBase + kSavedPr, kCallerPr);
        mem.put8(kFrameBase + kSlotIndex, 3);
        mem.put32(kFrameBase + kSlotOwnerTask, kOwnerTask);
        mem.put32(kFrameBase + kSlotCursor, cursor);
        mem.put32(kFrameBase + kSlotOwner, kOwner);
    }
    bool enter(sh4::GuestFn fn, u32 r0) {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[15] = kFrameBase;
        ctx.r[0] = r0;
        return run(fn);
    }
    std::vector<StoreRecord> record_effects() const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 0x200) out.push_back(s);
        return out;
    }
};

TEST_F(Continuations, EntryAtTheFirstValueEndsAsTheWholeSpawner) {
    const std::vector<u32> slots = {0, 0x00000009, 0x0000fffb};
    ASSERT_TRUE(spawn(fn_8c0c56f4, 3, slots));
    const u32 whole_r0 = ctx.r[0];
    const std::vector<StoreRecord> whole = record_effects();
    const std::vector<StubCall> whole_calls = stubs.calls;

    mem.put16(kNewActor + kParam, 0);
    prepare_frame(kSlots + 4);
    ASSERT_TRUE(enter(fn_8c0c5734, kSlots));
    EXPECT_EQ(ctx.r[0], whole_r0);
    EXPECT_EQ(record_effects(), whole);
    ASSERT_EQ(stubs.calls.size(), whole_calls.size());
    for (std::size_t i = 0; i < whole_calls.size(); ++i) {
        EXPECT_EQ(stubs.calls[i].target, whole_calls[i].target);
        EXPECT_EQ(stubs.calls[i].pr, whole_calls[i].pr);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(stubs.calls[i].r[k], whole_calls[i].r[k]);
    }
    EXPECT_EQ(mem.get16(kFrameBase + kSlotX), 9);
    EXPECT_EQ(mem.get16(kFrameBase + kSlotY), 0xfffb);
    EXPECT_EQ(ctx.r[8], 0x12345678u);
    EXPECT_EQ(ctx.pr, kCallerPr);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(Continuations, OperandReadEntries) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 cursor;  // at S+20 on entry
        u32 r0;
        u32 cursor_after;
        u16 x, y;
    };
    // Slots: kSlots holds 9, kSlots + 4 holds 0xfffb, kSlots + 8 holds 0x44.
    const Case cases[] = {
        {"571e aligned: x from cursor - 4", fn_8c0c571e, kSlots, kSlots + 4, kSlots + 8, 9, 0xfffb},
        {"571e at 2 mod 4: x from cursor - 2", fn_8c0c571e, kSlots, kSlots + 6, kSlots + 8, 0xfffb,
         0xfffb},
        {"5730: x from cursor - 2", fn_8c0c5730, kSlots + 6, 0, kSlots + 8, 0xfffb, 0xfffb},
        {"5748: the second read by two", fn_8c0c5748, kSlots + 2, 0, kSlots + 4, 0x5555, 9},
        {"574c aligned", fn_8c0c574c, kSlots, kSlots + 4, kSlots + 4, 0x5555, 9},
        {"575e: y from cursor - 2", fn_8c0c575e, kSlots + 6, 0, kSlots + 6, 0x5555, 0xfffb},
        {"5762: y at r0", fn_8c0c5762, kSlots + 8, kSlots + 8, kSlots + 8, 0x5555, 0x44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put_words(kSlots, {9, 0xfffb, 0x44});
        prepare_frame(c.cursor);
        mem.put16(kFrameBase + kSlotX, 0x5555);
        ASSERT_TRUE(enter(c.fn, c.r0));
        EXPECT_EQ(mem.get32(kFrameBase + kSlotCursor), c.cursor_after);
        EXPECT_EQ(mem.get16(kFrameBase + kSlotX), c.x);
        EXPECT_EQ(mem.get16(kFrameBase + kSlotY), c.y);
        EXPECT_EQ(stubs.calls_to(kAllocate).at(0).r[3], u32(s32(s16(c.x))));
        EXPECT_EQ(ctx.r[0], kNewTask);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
}

TEST_F(Continuations, FailureEntryRestoresTheCaller) {
    prepare_frame(kSlots);
    ASSERT_TRUE(enter(fn_8c0c5826, 0x99));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.r[8], 0x12345678u);
    EXPECT_EQ(ctx.pr, kCallerPr);
    EXPECT_EQ(ctx.r[15], kFrameBase + 40);
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_TRUE(mem.stores.empty());
}

TEST_F(Continuations, OffsetStoreAndListAddEntries) {
    prepare_frame(kSlots + 8);
    mem.put32(kFrameBase + kSlotNewTask, kNewTask);
    mem.put16(kFrameBase + kSlotCopyX, 0x0102);
    mem.put16(kFrameBase + kSlotCopyY, 0xfe00);
    mem.clear_logs();
    fill_registers();
    ctx.r[15] = kFrameBase;
    ctx.r[8] = kNewActor + kCreationOffset;
    ctx.fr[0] = 1.25f;
    ASSERT_TRUE(run(fn_8c0c5820));
    EXPECT_EQ(mem.get32(kNewActor + kCreationOffset), std::bit_cast<u32>(1.25f));
    EXPECT_EQ(call_targets(), std::vector<u32>{kListAdd});
    EXPECT_EQ(stubs.calls[0].r[1], 0x102u);
    EXPECT_EQ(stubs.calls[0].r[2], 0xfffffe00u);
    EXPECT_EQ(ctx.r[0], kNewTask);

    prepare_frame(kSlots + 8);
    ASSERT_TRUE(enter(fn_8c0c5832, 0));
    EXPECT_EQ(call_targets(), std::vector<u32>{kListAdd});
    EXPECT_EQ(ctx.r[0], kNewTask);
    EXPECT_EQ(ctx.r[8], 0x12345678u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test
