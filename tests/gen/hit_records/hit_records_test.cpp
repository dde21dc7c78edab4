// The hit record table: its clear and the fight data release, the side-membership check over the
// three task arrays, and the add with its update, append, full table and partner cleaning.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/hit_record.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/hit_records.h"
#include "gen/tavun_part_10/hit_record_add.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace hr = hit_record;

constexpr u32 kBlockRelease = 0x8c0beb70;
constexpr u32 kMemoryRelease = 0x8c021a08;
constexpr u32 kFighterActor = 0x8c0a3806;

// Actors 0x1000 apart from kActors, each driven by a task 0x40 apart from kTasks.
constexpr u32 kActors = 0x8c300000;
constexpr u32 kTasks = 0x8c2f0000;
constexpr u32 actor_at(u32 n) { return kActors + 0x1000 * n; }
constexpr u32 task_of(u32 n) { return kTasks + 0x40 * n; }

class HitRecords : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 callee : {kBlockRelease, kFighterActor, 0x8c0abdd4u, 0x8c0a377au}) stubs.allow(callee);
        for (u32 a = player::kRecords; a < player::kRecordsEnd; a += 4) mem.put32(a, 0);
        for (u32 n = 0; n < 8; ++n) {
            mem.put32(task_of(n) + task::kData, actor_at(n));
            for (u32 off = 0x500; off < 0x520; off += 4) mem.put32(actor_at(n) + off, 0);
        }
    }
    // Actor n with side and slot in its descriptor (plus `bits`).
    void make_actor(u32 n, u32 side, u32 slot = 0, u32 bits = 0) {
        mem.put32(actor_at(n) + actor::kDescriptor, side << 2 | slot << 4 | 0x100 | bits);
    }
    // Registers actor n's task in word `index` of the array at `field` of side's PlayerRecord.
    void register_in(u32 side, u32 field, u32 index, u32 n) {
        mem.put32(player::record(side) + field + 4 * index, task_of(n));
    }
    void fill_table(u32 count) {
        for (u32 a = hr::kTable; a < hr::record(hr::kCapacity); ++a) mem.put8(a, 0xee);
        mem.put8(hr::kCount, u8(count));
        for (u32 i = 0; i < count; ++i) {
            mem.put32(hr::record(i) + hr::kActor, 0x8c3f0000 + i);  // nobody's
        }
    }
    void begin() {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
    }
};

TEST_F(HitRecords, ClearZeroesTheFirst22BytesOfEveryEntry) {
    fill_table(17);
    begin();
    const sh4::Ctx before = regs();
    const u64 start = ctx.cycles;
    ASSERT_TRUE(run(fn_8c0aad5a));
    EXPECT_EQ(mem.get8(hr::kCount), 0);
    for (u32 i = 0; i < hr::kCapacity; ++i) {
        for (u32 b = 0; b < 22; ++b) EXPECT_EQ(mem.get8(hr::record(i) + b), 0) << i << " " << b;
        EXPECT_EQ(mem.get16(hr::record(i) + 22), 0xeeee) << i;
    }
    // Count first, then five words and the bit word per entry, all at the routine's pc.
    ASSERT_EQ(mem.stores.size(), 1u + 6 * hr::kCapacity);
    EXPECT_EQ(mem.stores[0].address, hr::kCount);
    EXPECT_EQ(mem.stores[1].address, hr::record(0));
    EXPECT_EQ(mem.stores.back().address, hr::record(31) + hr::kBits);
    for (const StoreRecord& s : mem.stores) EXPECT_EQ(s.pc, 0x8c0aad5au);
    // Entry, 193 stores, 31 loop heads, return.
    EXPECT_EQ(ctx.cycles - start, 1u + 193 + 31 + 2);
    expect_kept(before, {1, 2, 3});
}

TEST_F(HitRecords, ReleaseEmptiesTheCountAndReleasesBlocks0Then2Then1) {
    fill_table(5);
    const u32 blocks[] = {0x8c500000, 0x8c510000, 0x8c520000};
    for (u32 i = 0; i < 3; ++i) mem.put32(hr::kFightDataBlocks + 4 * i, blocks[i]);
    stubs.stub(kMemoryRelease, {});
    begin();
    ASSERT_TRUE(run(fn_8c0aae18));
    EXPECT_EQ(mem.get8(hr::kCount), 0);
    EXPECT_EQ(mem.get32(hr::record(0) + hr::kActor), 0x8c3f0000u);  // entries stay
    ASSERT_EQ(stubs.calls.size(), 3u);
    EXPECT_EQ(stubs.calls[0].r[0], blocks[0]);
    EXPECT_EQ(stubs.calls[1].r[0], blocks[2]);
    EXPECT_EQ(stubs.calls[2].r[0], blocks[1]);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(mem.get32(hr::kFightDataBlocks + 4 * i), 0u);
}

TEST_F(HitRecords, ReleaseCallsFromItsOwnSitesAndSkipsEmptyWords) {
    for (u32 i = 0; i < 3; ++i) mem.put32(hr::kFightDataBlocks + 4 * i, 0);
    fill_table(3);
    stubs.stub(kBlockRelease, {});
    begin();
    ASSERT_TRUE(run(fn_8c0aae18));
    ASSERT_EQ(stubs.calls.size(), 3u);
    const u32 words[] = {hr::kFightDataBlocks, hr::kFightDataBlocks + 8, hr::kFightDataBlocks + 4};
    const u32 returns[] = {0x8c0aae28, 0x8c0aae30, 0x8c0aae38};
    for (u32 i = 0; i < 3; ++i) {
        EXPECT_EQ(stubs.calls[i].r[0], words[i]);
        EXPECT_EQ(stubs.calls[i].pr, returns[i]);
    }
    // With the real block release and every word 0, only the count is stored.
    stubs.allow(kBlockRelease);
    begin();
    ASSERT_TRUE(run(fn_8c0aae18));
    ASSERT_EQ(mem.stores.size(), 2u);  // pr pushed, the count
    EXPECT_EQ(mem.stores[1].address, hr::kCount);
}

TEST_F(HitRecords, MembershipSearchesFightersParentsThenPartnersOfItsOwnSide) {
    struct Case {
        const char* what;
        u32 field;   // array the actor's task is in (0: none)
        u32 index;
        u32 reg_side;
        u32 r0;
    };
    const Case cases[] = {
        {"fighter", player::kFighterContext, 2, 1, 0},
        {"parent", player::kParentContext, 5, 1, 0},
        {"partner only", player::kPartnerSlot, 7, 1, 0},
        {"other side only", player::kFighterContext, 0, 2, 1},
        {"nowhere", 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 a = player::kRecords; a < player::kRecordsEnd; a += 4) mem.put32(a, 0);
        make_actor(3, 1, 2);
        register_in(1, player::kFighterContext, 0, 4);  // another actor first: no match
        if (c.field) register_in(c.reg_side, c.field, c.index, 3);
        begin();
        ctx.r[4] = actor_at(3);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0abdd4));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_TRUE(mem.stores.empty());
        expect_kept(before, {0, 1, 2, 3});
    }
    begin();
    ctx.r[4] = 0;
    ASSERT_TRUE(run(fn_8c0abdd4));
    EXPECT_EQ(ctx.r[0], 1u);
}

// The add: actor 1 on side 0 with partners in word_518 (actor 2) and word_51c (actor 3).
class HitRecordAdd : public HitRecords {
protected:
    void SetUp() override {
        HitRecords::SetUp();
        make_actor(1, 0);
        make_actor(2, 0, 1);
        make_actor(3, 1);
        register_in(0, player::kParentContext, 1, 2);  // actor 2 is a registered actor of side 0
        mem.put32(actor_at(1) + actor::kWord518, actor_at(2));
        mem.put32(actor_at(1) + actor::kWord51c, actor_at(3));
        fill_table(0);
    }
    void add(u32 bits, u32 actor = actor_at(1)) {
        begin();
        ctx.r[4] = actor;
        ctx.r[5] = bits;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0abf18));
        expect_kept(before, {0, 1, 2, 3, 4, 6, 7});
    }
    u32 field(u32 i, u32 off) const { return mem.get32(hr::record(i) + off); }
    u16 bits(u32 i) const { return mem.get16(hr::record(i) + hr::kBits); }
};

TEST_F(HitRecordAdd, UpdatesOneEntryByOrUnlessBit13Replaces) {
    struct Step {
        u32 bits;
        u16 after;
    };
    const Step steps[] = {{0x0001, 0x0001}, {0x0004, 0x0005}, {0x2010, 0x2010}, {0x10002, 0x2012}};
    for (const Step& s : steps) {
        add(s.bits);
        EXPECT_EQ(mem.get8(hr::kCount), 1);
        EXPECT_EQ(bits(0), s.after) << s.bits;
    }
    EXPECT_EQ(field(0, hr::kActor518), actor_at(2));
    EXPECT_EQ(field(0, hr::kActor), actor_at(1));
    EXPECT_EQ(field(0, hr::kActor51c), actor_at(3));
    EXPECT_EQ(field(0, hr::kDescriptor518), mem.get32(actor_at(2) + actor::kDescriptor));
    EXPECT_EQ(field(0, hr::kDescriptor51c), mem.get32(actor_at(3) + actor::kDescriptor));
    EXPECT_EQ(mem.get16(hr::record(0) + 22), 0xeeee);
    EXPECT_EQ(mem.get32(actor_at(1) + actor::kWord518), actor_at(2));
    // A different word_51c is a different entry.
    mem.put32(actor_at(1) + actor::kWord51c, actor_at(4));
    make_actor(4, 2);
    add(0x0008);
    EXPECT_EQ(mem.get8(hr::kCount), 2);
    EXPECT_EQ(field(1, hr::kActor51c), actor_at(4));
    EXPECT_EQ(bits(1), 0x0008);
    EXPECT_EQ(bits(0), 0x2012);
}

TEST_F(HitRecordAdd, AppendWritesFieldsInOrderThenTheCount) {
    add(0x0041);
    constexpr u32 pc = 0x8c0abf18;
    std::vector<std::pair<u32, u32>> got;
    for (const StoreRecord& s : mem.stores)
        if (s.address < kStackTop - 64 || s.address >= kStackTop) {
            got.push_back({s.address, s.size});
            EXPECT_EQ(s.pc, pc);
        }
    const u32 e = hr::record(0);
    EXPECT_EQ(got, (std::vector<std::pair<u32, u32>>{{e, 4}, {e + 4, 4}, {e + 8, 4}, {e + 12, 4},
                                                    {e + 16, 4}, {e + 20, 2}, {hr::kCount, 1}}));
    // Frame: r14, r13, r12, pr.
    EXPECT_EQ(words_below_stack(4).back(), kCallerPr);
}

TEST_F(HitRecordAdd, FullTableChangesNothing) {
    fill_table(32);
    mem.put32(actor_at(2) + actor::kDescriptor, 0x100000);  // would be replaced if looked at
    add(0x0001);
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 64) << std::hex << s.address;
    EXPECT_EQ(mem.get32(actor_at(1) + actor::kWord518), actor_at(2));
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(HitRecordAdd, PartnerCleaning) {
    // A partner with descriptor bit 20 stands for the fighter of its side and slot.
    make_actor(2, 0, 1, 0x100000);
    make_actor(5, 0, 1);
    register_in(0, player::kFighterContext, 1, 5);
    add(0x0001);
    EXPECT_EQ(field(0, hr::kActor518), actor_at(5));
    EXPECT_EQ(field(0, hr::kDescriptor518), mem.get32(actor_at(5) + actor::kDescriptor));
    EXPECT_EQ(mem.get32(actor_at(1) + actor::kWord518), actor_at(5));

    // A partner no task of its side drives is forgotten in word_518 but still recorded.
    fill_table(0);
    make_actor(2, 0, 1);
    mem.put32(actor_at(1) + actor::kWord518, actor_at(6));
    make_actor(6, 3);
    add(0x0002);
    EXPECT_EQ(mem.get32(actor_at(1) + actor::kWord518), 0u);
    EXPECT_EQ(field(0, hr::kActor518), actor_at(6));
    EXPECT_EQ(field(0, hr::kDescriptor518), mem.get32(actor_at(6) + actor::kDescriptor));

    // Both partners 0: the descriptor fields keep what they held.
    fill_table(0);
    mem.put32(actor_at(1) + actor::kWord518, 0);
    mem.put32(actor_at(1) + actor::kWord51c, 0);
    add(0x0004);
    EXPECT_EQ(field(0, hr::kActor518), 0u);
    EXPECT_EQ(field(0, hr::kActor51c), 0u);
    EXPECT_EQ(field(0, hr::kDescriptor518), 0xeeeeeeeeu);
    EXPECT_EQ(field(0, hr::kDescriptor51c), 0xeeeeeeeeu);
    EXPECT_EQ(mem.get8(hr::kCount), 1);
}

TEST_F(HitRecordAdd, CallsTheFighterLookupAndMembershipFromTheirSites) {
    make_actor(2, 0, 1, 0x100000);
    stubs.stub(kFighterActor, returns(actor_at(5)));
    stubs.stub(0x8c0abdd4, returns(1));
    add(0x0001);
    ASSERT_EQ(stubs.calls.size(), 2u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c0abf44u);
    EXPECT_EQ(stubs.calls[0].r[0], mem.get32(actor_at(2) + actor::kDescriptor));
    EXPECT_EQ(stubs.calls[1].pr, 0x8c0abf54u);
    EXPECT_EQ(stubs.calls[1].r[0], actor_at(5));
    EXPECT_EQ(mem.get32(actor_at(1) + actor::kWord518), 0u);
    EXPECT_EQ(field(0, hr::kActor518), actor_at(5));
}

}  // namespace
}  // namespace orvex::gen::test
