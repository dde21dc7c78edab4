// The two per-frame task routines over the hit record table: the hit record step (hiding,
// placements, following, releases, categories, the fighters' facing pass) and the settle step
// (pushes, the records kept, attached actors, the flash).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gen/records/actor.h"
#include "gen/records/hit_record.h"
#include "gen/records/player.h"
#include "gen/records/side_effect.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/hit_record_steps.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace hr = hit_record;

constexpr u32 kFacingStep = 0x8c0ae41e;
constexpr u32 kActionClass = 0x8c0b851e;
constexpr u32 kMotionTest = 0x8c08392a;
constexpr u32 kBookkeepingReset = 0x8c0ac774;
constexpr u32 kTableClear = 0x8c0aad5a;
constexpr u32 kTriangle = 0x8c010978;

constexpr u32 kA = 0x8c300000;
constexpr u32 kB = 0x8c301000;
constexpr u32 kC = 0x8c302000;
constexpr u32 kD = 0x8c303000;
constexpr u32 kE = 0x8c304000;
constexpr u32 kF = 0x8c305000;

struct Pos {
    s16 x, y;
};

class HitRecordSteps : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        reset();
    }
    // Fresh actors, table, lists and stubs for the next case.
    virtual void reset() {
        stubs.allow(kTableClear);
        stubs.stub(kBookkeepingReset, {});
        stubs.stub(kFacingStep, returns(u32(-1)));
        stubs.stub(kMotionTest, returns(0));
        for (u32 a = player::kRecords; a < player::kRecordsEnd; a += 4) mem.put32(a, 0);
        for (u32 a = hr::kTable; a < hr::record(hr::kCapacity); a += 4) mem.put32(a, 0);
        mem.put8(hr::kCount, 0);
        mem.put8(hr::kAttachedCount, 0);
        for (u32 s = 0; s < 4; ++s) mem.put8(side_effect::kActive + s, 0);
        for (u32 actor : {kA, kB, kC, kD, kE, kF})
            for (u32 off = 0; off < actor::kRecordSize; off += 4) mem.put32(actor + off, 0);
    }
    void add_record(u32 a, u32 b, u32 c, u16 bits, u32 descriptor_a = 0x100) {
        const u32 i = mem.get8(hr::kCount);
        mem.put32(hr::record(i) + hr::kActor518, a);
        mem.put32(hr::record(i) + hr::kActor, b);
        mem.put32(hr::record(i) + hr::kActor51c, c);
        mem.put32(hr::record(i) + hr::kDescriptor518, descriptor_a);
        mem.put16(hr::record(i) + hr::kBits, bits);
        mem.put8(hr::kCount, u8(i + 1));
    }
    void at(u32 actor, Pos p, s32 dx = 0, s32 dy = 0) {
        mem.put16(actor + actor::kX, u16(p.x));
        mem.put16(actor + actor::kY, u16(p.y));
        mem.put32(actor + actor::kStepX, u32(dx));
        mem.put32(actor + actor::kStepY, u32(dy));
    }
    Pos pos(u32 actor) const { return {s16(mem.get16(actor)), s16(mem.get16(actor + 2))}; }
    u16 bits(u32 i) const { return mem.get16(hr::record(i) + hr::kBits); }
    void go(sh4::GuestFn fn, std::vector<u32> changed = {0, 1, 2, 3, 4, 5, 6, 7}) {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        std::vector<int> c(changed.begin(), changed.end());
        for (int reg = 0; reg < 16; ++reg) {
            if (std::find(c.begin(), c.end(), reg) != c.end()) continue;
            EXPECT_EQ(ctx.r[reg], before.r[reg]) << "r" << reg;
        }
        EXPECT_EQ(ctx.pr, before.pr);
    }
    // Stores (address, size) other than the frame pushes.
    std::vector<std::pair<u32, u32>> stores_into(u32 lo, u32 hi) const {
        std::vector<std::pair<u32, u32>> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= lo && s.address < hi) out.push_back({s.address - lo, s.size});
        return out;
    }
};

// --- hit record step ---------------------------------------------------------------------------

TEST_F(HitRecordSteps, EmptyTableRunsOnlyTheFighterPassOverEverySide) {
    constexpr u32 kTasks = 0x8c2f0000;
    const u32 fighters[][2] = {{0, 0}, {2, 1}, {3, 2}};  // side, slot
    for (u32 n = 0; n < 3; ++n) {
        mem.put32(kTasks + 0x40 * n + task::kData, kA + 0x100 * n);
        mem.put32(player::record(fighters[n][0]) + player::kFighterContext + 4 * fighters[n][1],
                  kTasks + 0x40 * n);
    }
    go(fn_8c0ab180);
    ASSERT_EQ(stubs.calls.size(), 3u);
    for (u32 n = 0; n < 3; ++n) {
        EXPECT_EQ(stubs.calls[n].target, kFacingStep);
        EXPECT_EQ(stubs.calls[n].r[0], kA + 0x100 * n);
        EXPECT_EQ(stubs.calls[n].pr, 0x8c0ab834u);
    }
    // Only the frame: r14, r13, r12, r11, r10 and pr.
    ASSERT_EQ(mem.stores.size(), 6u);
    EXPECT_EQ(words_below_stack(6),
              (std::vector<u32>{ctx.r[14], ctx.r[13], ctx.r[12], ctx.r[11], ctx.r[10], kCallerPr}));
}

TEST_F(HitRecordSteps, HidingPlacementAndCategoryOnlyFollowTheRecordBits) {
    struct Case {
        const char* what;
        u32 a, b, c;
        u16 bits;
        Pos b_pos;   // B's position after the step
        Pos c_pos;   // C's
        u16 bits_after;
        u8 a_bits30;
    };
    // A at (100, 200); B at (10, 20) with offsets (5, -7) and bits_30 0x0f; C at (30, 40).
    const Case cases[] = {
        {"B 0: only C hidden", kA, 0, kC, 0x0003, {10, 20}, {30, 0x2a0}, 0x0003, 0x00},
        {"category only: no placement", kA, kB, kC, 0x0070, {10, 20}, {30, 40}, 0x0070, 0x00},
        {"first placement with bit 2", kA, kB, 0, 0x0014, {105, 193}, {30, 40}, 0x0004, 0x00},
        {"first placement with bit 10", kA, kB, 0, 0x0410, {105, 193}, {30, 40}, 0x0400, 0x00},
        {"first placement needs bit 2 or 10", kA, kB, 0, 0x0010, {10, 20}, {30, 40}, 0x0010, 0x00},
        {"both placements", kA, kB, 0, 0x0030 | 0x0004, {105, 193}, {30, 40}, 0x0004, 0x0c},
        {"second placement barred by bit 3", kA, kB, 0, 0x0020 | 0x0008, {10, 20}, {30, 40}, 0x0028,
         0x00},
        {"no anchor: no placement", 0, kB, 0, 0x0034, {10, 20}, {30, 40}, 0x0034, 0x00},
        {"B hidden keeps its x", kA, kB, 0, 0x0002, {10, 0x2a0}, {30, 40}, 0x0002, 0x00},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        reset();
        at(kA, {100, 200});
        at(kB, {10, 20}, 5, -7);
        at(kC, {30, 40});
        mem.put8(kB + actor::kMotionModeX, 0x0f);
        mem.put8(kB + actor::kMotionModeY, 0x0f);
        add_record(k.a, k.b, k.c, k.bits);
        go(fn_8c0ab180);
        EXPECT_EQ(pos(kB).x, k.b_pos.x);
        EXPECT_EQ(pos(kB).y, k.b_pos.y);
        EXPECT_EQ(pos(kC).x, k.c_pos.x);
        EXPECT_EQ(pos(kC).y, k.c_pos.y);
        EXPECT_EQ(bits(0), k.bits_after);
        EXPECT_EQ(mem.get8(kA + actor::kMotionModeX), k.a_bits30);
        EXPECT_EQ(mem.get8(kA + actor::kMotionModeY), 0);
    }
}

TEST_F(HitRecordSteps, PlacementWritesEightHalfwordsInOrderOnceOnly) {
    at(kA, {100, 200});
    at(kB, {10, 20}, 0x10005, -7);  // 32-bit sums, low 16 bits stored
    add_record(kA, kB, 0, 0x0014);
    go(fn_8c0ab180);
    const std::vector<std::pair<u32, u32>> expected = {
        {0x3c, 2}, {0x3e, 2}, {0x00, 2}, {0x02, 2}, {0x12, 2}, {0x14, 2}, {0x0a, 2}, {0x0c, 2},
        {actor::kActionCategory, 1}};
    EXPECT_EQ(stores_into(kB, kB + actor::kRecordSize), expected);
    for (u32 off : {0x00u, 0x3cu, 0x12u, 0x0au}) EXPECT_EQ(mem.get16(kB + off), 105) << off;
    for (u32 off : {0x02u, 0x3eu, 0x14u, 0x0cu}) EXPECT_EQ(mem.get16(kB + off), 193) << off;
    for (const StoreRecord& s : mem.stores) EXPECT_EQ(s.pc, 0x8c0ab180u);
    // The next frame finds bit 4 cleared: no placement again.
    at(kA, {0, 0});
    go(fn_8c0ab180);
    EXPECT_EQ(pos(kB).x, 105);
}

TEST_F(HitRecordSteps, CategoryFollowsFlagsThenTheKind) {
    struct Case {
        u32 flags494;
        u32 kind;
        u32 flags530;
        u8 category;
        u32 flags494_after;
    };
    const Case cases[] = {
        {0x100, 2, 0, 0x0a, 0x100},   {0x020, 2, 0, 0x1a, 0x020},   {0, 0, 0, 0xa0, 0},
        {0, 1, 0, 0xa1, 0},           {0, 2, 0, 0xa2, 0x08},        {0, 3, 0, 0xa3, 0x08},
        {0, 4, 0, 0xa4, 0},           {0, 5, 0, 0xa5, 0},           {0, 6, 0, 0xa6, 0x10},
        {0, 7, 0, 0xa7, 0x10},        {0, 8, 0, 0xa1, 0},           {0, 9, 0, 0xa9, 0},
        {0, 15, 0x40, 0xa9, 0},       {0x120, 0, 0x80, 0x0a, 0x120},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << k.flags494 << " kind " << k.kind);
        reset();
        mem.put32(kB + actor::kActionFlags494, k.flags494);
        mem.put32(kB + actor::kObjectFlags538, k.kind << 16 | 0x1234);
        mem.put32(kB + actor::kObjectFlags530, k.flags530);
        mem.put32(kB + actor::kVelocityX, 0x11111111);
        mem.put32(kB + actor::kAccelX, 0x22222222);
        add_record(0, kB, 0, 0x0040);
        go(fn_8c0ab180);
        EXPECT_EQ(mem.get8(kB + actor::kActionCategory), k.category);
        EXPECT_EQ(mem.get32(kB + actor::kActionFlags494), k.flags494_after);
        const bool cleared = (k.flags530 & 0xc0) != 0;
        EXPECT_EQ(mem.get32(kB + actor::kVelocityX), cleared ? 0u : 0x11111111u);
        EXPECT_EQ(mem.get32(kB + actor::kAccelX), cleared ? 0u : 0x22222222u);
    }
}

TEST_F(HitRecordSteps, FollowingPlacesWithoutOffsetUnlessBarred) {
    struct Case {
        const char* what;
        u16 bits;
        u32 b270, c270;
        u32 motion_result;
        Pos b, c;
        u32 b270_after;
        bool motion_handed;
    };
    // B at (10, 20) with offsets (5, 6); C at (30, 40).
    const Case cases[] = {
        {"B follows C", 0x0004, 0xfff6dbff, 0, 0, {30, 40}, {30, 40}, 0xfff6dbff, false},
        {"B barred", 0x0004, 0x00000400, 0, 0, {10, 20}, {30, 40}, 0x400, false},
        {"B barred, forced", 0x0404, 0x00080000, 0, 0, {30, 40}, {30, 40}, 0, false},
        {"C follows B", 0x0008, 0, 0, 0, {10, 20}, {10, 20}, 0, false},
        {"C follows B, motion handed", 0x0008, 0, 0x20000, 1, {10, 20}, {10, 20}, 0, true},
        {"C barred", 0x0008, 0, 0x00010000, 1, {10, 20}, {30, 40}, 0, false},
        {"both: C sees B's new place", 0x000c, 0, 0, 0, {30, 40}, {30, 40}, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        reset();
        stubs.stub(kMotionTest, returns(k.motion_result));
        at(kB, {10, 20}, 5, 6);
        at(kC, {30, 40});
        mem.put32(kB + actor::kStateFlags270, k.b270);
        mem.put32(kC + actor::kStateFlags270, k.c270);
        mem.put8(kB + actor::kMotionModeX, 0x0d);
        mem.put8(kB + actor::kMotionModeY, 0x06);
        mem.put32(kB + actor::kAnchorOffsetX, 77);
        mem.put32(kB + actor::kAnchorOffsetY, 9);
        add_record(0, kB, kC, k.bits);
        go(fn_8c0ab180);
        EXPECT_EQ(pos(kB).x, k.b.x);
        EXPECT_EQ(pos(kB).y, k.b.y);
        EXPECT_EQ(pos(kC).x, k.c.x);
        EXPECT_EQ(pos(kC).y, k.c.y);
        EXPECT_EQ(mem.get32(kB + actor::kStateFlags270), k.b270_after);
        const auto motion_calls = stubs.calls_to(kMotionTest);
        const bool c_followed = (k.bits & 8) && !(k.c270 & 0x92400);
        ASSERT_EQ(motion_calls.size(), c_followed ? 1u : 0u);
        if (c_followed) {
            EXPECT_EQ(motion_calls[0].r[0], kB + actor::kAnimationState);
            EXPECT_EQ(motion_calls[0].pr, 0x8c0ab4e4u);
            EXPECT_EQ(mem.get8(kC + actor::kMotionModeX), 0x0c);
            EXPECT_EQ(mem.get8(kC + actor::kMotionModeY), 0x04);
        }
        EXPECT_EQ(mem.get32(kC + actor::kAnchorOffsetX), k.motion_handed ? 77u : 0u);
        EXPECT_EQ(mem.get32(kC + actor::kAnchorOffsetY), k.motion_handed ? u32(-9) : 0u);
        EXPECT_EQ(mem.get32(kB + actor::kAnchorOffsetX), k.motion_handed ? 0u : 77u);
    }
}

TEST_F(HitRecordSteps, ReleaseEmptiesTheTableButBStillGetsItsCategory) {
    struct Case {
        const char* what;
        u16 bits;
        u16 action;
        u32 reset_pr;
    };
    const Case cases[] = {
        {"B follows C", 0x0004, 0x142, 0x8c0ab3b4},
        {"C follows B", 0x0008, 0x100, 0x8c0ab4b4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        reset();
        mem.put32(kC + actor::kActionFlags494, 1);
        mem.put16(kB + actor::kActionId, k.action);
        mem.put16(kB + actor::kBits534, 0xffff);
        mem.put32(kB + actor::kObjectFlags538, 6 << 16);
        at(kB, {10, 20});
        add_record(kA, kB, kC, k.bits);
        add_record(kD, kE, 0, 0x0040);
        add_record(kD, kF, 0, 0x0040);
        go(fn_8c0ab180);
        EXPECT_EQ(mem.get8(hr::kCount), 0);
        for (u32 i = 0; i < 3; ++i) EXPECT_EQ(mem.get32(hr::record(i) + hr::kActor), 0u) << i;
        EXPECT_EQ(mem.get16(kB + actor::kSignalF2), 0x142);
        EXPECT_EQ(mem.get16(kB + actor::kActionWord50c), 0x142);
        EXPECT_EQ(mem.get16(kB + actor::kBits534), k.action == 0x142 ? 0xfff3 : 0xffff);
        EXPECT_EQ(pos(kB).x, 10);  // not placed
        EXPECT_EQ(mem.get8(kB + actor::kActionCategory), 0xa6);
        EXPECT_EQ(mem.get8(kE + actor::kActionCategory), 0);  // later records never processed
        const auto resets = stubs.calls_to(kBookkeepingReset);
        ASSERT_EQ(resets.size(), 1u);
        EXPECT_EQ(resets[0].r[0], kB);
        EXPECT_EQ(resets[0].pr, k.reset_pr);
    }
}

// --- settle step -------------------------------------------------------------------------------

class SettleStep : public HitRecordSteps {
protected:
    void reset() override {
        HitRecordSteps::reset();
        stubs.stub(kActionClass, returns(5));
        stubs.stub(kTriangle, {});
    }
    void pushes(s32 a, s32 b, u32 kind) {
        mem.put32(kA + actor::kPushbackX, u32(a));
        mem.put32(kB + actor::kPushbackX, u32(b));
        mem.put32(kB + actor::kObjectFlags538, kind << 16);
    }
};

TEST_F(SettleStep, EmptyTablesOnlyTestTheFlash) {
    struct Case {
        const char* what;
        u8 active[4];
        u8 type[4];
        u32 colour;  // 0: nothing drawn
    };
    const Case cases[] = {
        {"nothing active", {0, 0, 0, 0}, {1, 1, 1, 1}, 0},
        {"type 0", {0, 0, 1, 0}, {9, 9, 0, 9}, 0xff000000},
        {"type 1", {5, 0, 0, 0}, {1, 9, 9, 9}, 0xffffffff},
        {"first active side counts", {0, 1, 1, 0}, {9, 2, 1, 9}, 0xffff0000},
        {"negative byte is not active", {0x80, 0, 0, 0}, {1, 1, 1, 1}, 0},
        {"type 3 draws nothing", {0, 0, 0, 1}, {1, 1, 1, 3}, 0},
        {"negative type draws nothing", {1, 0, 0, 0}, {0xfe, 1, 1, 1}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        reset();
        for (u32 s = 0; s < 4; ++s) {
            mem.put8(side_effect::kActive + s, k.active[s]);
            mem.put8(side_effect::record(s) + side_effect::kFlashType, k.type[s]);
        }
        mem.put8(hr::kAttachedCount, 0);
        go(fn_8c0ab8cc);
        const auto draws = stubs.calls_to(kTriangle);
        ASSERT_EQ(draws.size(), k.colour ? 1u : 0u);
        if (k.colour) {
            for (u32 i = 0; i < 3; ++i) EXPECT_EQ(draws[0].r[i], k.colour);
            EXPECT_EQ(draws[0].pr, 0x8c0abd80u);
        }
        // The frame, then the attached count and the kept count.
        ASSERT_EQ(mem.stores.size(), 10u);
        EXPECT_EQ(mem.stores[8].address, hr::kAttachedCount);
        EXPECT_EQ(mem.stores[9].address, hr::kCount);
        EXPECT_EQ(mem.get8(hr::kCount), 0);
    }
}

TEST_F(SettleStep, PushesByKindAndBars) {
    struct Case {
        const char* what;
        s32 push_a, push_b;
        u32 kind;
        u32 class_result;
        u32 flags490;
        u32 descriptor_a;
        s16 ax, bx;         // after; both start at 100 and 300
        s16 a_copies;       // +0x0e of A after
        s32 push_a_after, push_b_after;
        bool class_called;
    };
    const Case cases[] = {
        {"magnitude: A moves", 3, -5, 4, 5, 0, 0x100, 92, 300, 92, 0, 0, false},
        {"magnitude: B moves", -9, 2, 4, 5, 0, 0x100, 100, 289, 0x55, 0, 0, false},
        {"magnitude: equal", -4, 4, 4, 5, 0, 0x100, 100, 300, 0x55, 0, 0, false},
        {"magnitude ignores bit 13", 0, 6, 4, 5, 0x2000, 0x100, 106, 300, 106, 0, 0, false},
        {"plain kind 0", 1, 6, 0, 5, 0, 0x100, 106, 300, 0x55, 1, 0, false},
        {"plain by class 2", 1, -6, 1, 2, 0, 0x200, 94, 300, 0x55, 1, 0, true},
        {"no push for class 5", 1, 6, 1, 5, 0, 0x100, 100, 300, 0x55, 1, 6, true},
        {"bit 13 of A bars", 1, 6, 0, 5, 0x2000, 0x100, 100, 300, 0x55, 1, 6, false},
        {"descriptor bits 10-11 bar", 1, 6, 0, 5, 0, 0x500, 100, 300, 0x55, 1, 6, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        reset();
        stubs.stub(kActionClass, returns(k.class_result));
        at(kA, {100, 0});
        at(kB, {300, 0});
        mem.put16(kA + actor::kMovedX, 0x55);
        mem.put16(kB + actor::kMovedX, 0x55);
        mem.put32(kA + actor::kStateFlags490, k.flags490);
        pushes(k.push_a, k.push_b, k.kind);
        add_record(kA, kB, 0, 0, k.descriptor_a);
        go(fn_8c0ab8cc);
        EXPECT_EQ(pos(kA).x, k.ax);
        EXPECT_EQ(pos(kB).x, k.bx);
        EXPECT_EQ(s16(mem.get16(kA + actor::kMovedX)), k.a_copies);
        EXPECT_EQ(s32(mem.get32(kA + actor::kPushbackX)), k.push_a_after);
        EXPECT_EQ(s32(mem.get32(kB + actor::kPushbackX)), k.push_b_after);
        const auto classes = stubs.calls_to(kActionClass);
        ASSERT_EQ(classes.size(), k.class_called ? 1u : 0u);
        if (k.class_called) {
            EXPECT_EQ(classes[0].r[0], kB);
            EXPECT_EQ(classes[0].pr, 0x8c0aba40u);
        }
        EXPECT_EQ(bits(0), 0);
        EXPECT_EQ(mem.get8(hr::kCount), 0);
    }
}

TEST_F(SettleStep, MagnitudePushSetsXThenItsFourCopiesInOrder) {
    at(kA, {100, 0});
    at(kB, {300, 0});
    pushes(3, -5, 4);
    add_record(kA, kB, 0, 0);
    go(fn_8c0ab8cc);
    const std::vector<std::pair<u32, u32>> expected = {
        {0x00, 2}, {0x0e, 2}, {0x3c, 2}, {0x12, 2}, {0x0a, 2}, {0x50, 4}};
    EXPECT_EQ(stores_into(kA, kA + actor::kRecordSize), expected);
    for (u32 off : {0x00u, 0x0eu, 0x3cu, 0x12u, 0x0au}) EXPECT_EQ(mem.get16(kA + off), 92) << off;
}

TEST_F(SettleStep, ThePassEndsAtTheFirstInvalidRecord) {
    struct Case {
        const char* what;
        u32 a0, b0, d0;
        u32 a1;
        u32 pushed;  // records whose B lost its push
        u32 count;   // records kept: a second kept record moves over the first
    };
    const Case cases[] = {
        {"A 0 first", 0, kB, 0x100, kC, 0, 0},
        {"B 0 first", kA, 0, 0x100, kC, 0, 0},
        {"no team fighter", kA, kB, 0x0ff, kC, 0, 0},
        {"same A twice", kA, kB, 0x100, kA, 1, 1},
        {"distinct", kA, kB, 0x100, kC, 2, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        reset();
        pushes(0, 6, 0);
        mem.put32(kD + actor::kPushbackX, 6);
        add_record(k.a0, k.b0, 0, 0x0040, k.d0);
        add_record(k.a1, kD, 0, 0x0040);
        go(fn_8c0ab8cc);
        const u32 pushed = (mem.get32(kB + actor::kPushbackX) == 0) + (mem.get32(kD + actor::kPushbackX) == 0);
        EXPECT_EQ(pushed, k.pushed);
        EXPECT_EQ(mem.get8(hr::kCount), k.count);
    }
}

TEST_F(SettleStep, KeptRecordsMoveOverTheFirstEarlierRecordStillSet) {
    // Records 0 and 2 carry bit 6, record 1 neither bit 6 nor bit 13.
    add_record(kA, kB, 0x1111, 0x0041);
    add_record(kC, kD, 0x2222, 0x0001);
    add_record(kE, kF, 0x3333, 0x0042, 0x300);
    go(fn_8c0ab8cc);
    EXPECT_EQ(mem.get8(hr::kCount), 1);
    EXPECT_EQ(mem.get32(hr::record(0) + hr::kActor518), kE);
    EXPECT_EQ(mem.get32(hr::record(0) + hr::kActor), kF);
    EXPECT_EQ(mem.get32(hr::record(0) + hr::kActor51c), 0x3333u);
    EXPECT_EQ(mem.get32(hr::record(0) + hr::kDescriptor518), 0x300u);
    EXPECT_EQ(bits(0), 0x0042);
    EXPECT_EQ(bits(1), 0);
    EXPECT_EQ(bits(2), 0);
    // The copy: five words then the bit word, then record 2's bits cleared.
    std::vector<std::pair<u32, u32>> copy;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= hr::record(0) && s.address < hr::record(3))
            copy.push_back({s.address - hr::kTable, s.size});
    const std::vector<std::pair<u32, u32>> expected = {
        {1 * 24 + 20, 2}, {0, 4}, {4, 4}, {8, 4}, {12, 4}, {16, 4}, {20, 2}, {2 * 24 + 20, 2}};
    EXPECT_EQ(copy, expected);
}

TEST_F(SettleStep, Bit13KeepsARecordOneFrameAndLosesBits13And6) {
    add_record(kA, kB, 0, 0x2041);
    go(fn_8c0ab8cc);
    EXPECT_EQ(mem.get8(hr::kCount), 1);
    EXPECT_EQ(bits(0), 0x0001);
    // Two stores: bit 13 cleared, then bit 6.
    std::vector<u64> values;
    for (const StoreRecord& s : mem.stores)
        if (s.address == hr::record(0) + hr::kBits) values.push_back(s.value);
    EXPECT_EQ(values, (std::vector<u64>{0x0041, 0x0001}));
    // Next frame the record is dropped.
    go(fn_8c0ab8cc);
    EXPECT_EQ(mem.get8(hr::kCount), 0);
}

TEST_F(SettleStep, AttachedActorsArePutOnTheirOwnersAndTheListEmptied) {
    struct Entry {
        u32 actor;
        u8 owner_facing;
        s16 dx, dy;
        Pos expected;
    };
    constexpr u32 kTask = 0x8c2f0000, kOwnerTask = 0x8c2f0100;
    mem.put32(kTask + task::kUser, kOwnerTask);
    mem.put32(kOwnerTask + task::kData, kA);
    at(kA, {200, 150});
    const Entry entries[] = {{kB, 2, 10, 30, {210, 120}}, {kC, 0, 10, -30, {190, 180}}};
    u32 m = 0;
    for (const Entry& e : entries) {
        mem.put32(e.actor + actor::kObjectTask, kTask);
        mem.put16(e.actor + actor::kPlacementDx, u16(e.dx));
        mem.put16(e.actor + actor::kPlacementDy, u16(e.dy));
        mem.put32(hr::kAttachedList + 4 * m++, e.actor);
    }
    mem.put8(hr::kAttachedCount, 2);
    for (const Entry& e : entries) {
        mem.put8(kA + actor::kFacing, e.owner_facing);
        go(fn_8c0ab8cc);
        EXPECT_EQ(pos(e.actor).x, e.expected.x);
        EXPECT_EQ(pos(e.actor).y, e.expected.y);
        EXPECT_EQ(mem.get8(hr::kAttachedCount), 0);
        mem.put8(hr::kAttachedCount, 2);
    }
}

}  // namespace
}  // namespace orvex::gen::test
