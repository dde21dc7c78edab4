// The special hit kinds against the actor's gate bits, the flag step on a hit description, the
// fixed flag patterns and the contact byte clear.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/tavun_part_10/hit_kinds.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;
constexpr u32 kPartner = 0x8c301000;
constexpr u32 kHit = 0x8c302000;  // a hit description

class HitKinds : public GuestTest {
protected:
    void begin() {
        mem.clear_logs();
        fill_registers();
    }
    std::vector<std::pair<u32, u32>> stores() const {  // address, pc
        std::vector<std::pair<u32, u32>> out;
        for (const StoreRecord& s : mem.stores) out.push_back({s.address, s.pc});
        return out;
    }
};

TEST_F(HitKinds, ClassAndAllowedFollowTheGateBits) {
    struct Case {
        u32 kind;
        u8 gate;
        u32 cls;
    };
    const Case cases[] = {
        {28, 0x00, 1}, {28, 0x40, 1}, {28, 0x80, 0}, {284, 0x00, 1}, {284, 0x80, 0},
        {29, 0x80, 2}, {29, 0x40, 0}, {29, 0xc0, 0}, {30, 0xc0, 3}, {31, 0x00, 0},
        {27, 0x00, 0}, {2, 0x00, 0},  {0x11e, 0x00, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " gate " << int(c.gate));
        mem.put8(kActor + actor::kKindGate280, c.gate);
        begin();
        ctx.r[4] = kActor;
        ctx.r[5] = c.kind;
        sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0ac4c2));
        EXPECT_EQ(ctx.r[0], c.cls);
        expect_kept(before, {0, 1, 2});

        begin();
        ctx.r[5] = kActor;
        ctx.r[6] = c.kind;
        before = regs();
        ASSERT_TRUE(run(fn_8c0ac994));
        EXPECT_EQ(ctx.r[0], c.cls != 0 ? 1u : 0u);
        expect_kept(before, {0, 1, 2});
        EXPECT_TRUE(mem.stores.empty());
    }
}

TEST_F(HitKinds, FlagStepNotesAdmittedKindsAndTurnsBarredOnesIntoKind2) {
    struct Case {
        u8 kind;
        u8 partner_gate;
        u8 kind_after;
        u32 flags530_after;
    };
    constexpr u32 kOld = 0x00010001;
    const Case cases[] = {
        {28, 0x40, 28, kOld | 0x400}, {28, 0x80, 2, kOld}, {29, 0x80, 29, kOld | 0x400},
        {29, 0x40, 2, kOld},          {30, 0xc0, 30, kOld | 0x800}, {5, 0xc0, 5, kOld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        mem.put32(kActor + actor::kWord518, kPartner);
        mem.put8(kPartner + actor::kKindGate280, c.partner_gate);
        mem.put8(kActor + actor::kKindGate280, u8(~c.partner_gate));  // the actor's own gate is not asked
        mem.put32(kActor + actor::kObjectFlags530, kOld);
        mem.put8(kHit + 12, c.kind);
        begin();
        ctx.r[4] = kActor;
        ctx.r[5] = kHit;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0ac8ea));
        EXPECT_EQ(ctx.r[0], 0xffffffffu);
        EXPECT_EQ(mem.get8(kHit + 12), c.kind_after);
        EXPECT_EQ(mem.get32(kActor + actor::kObjectFlags530), c.flags530_after);
        EXPECT_LE(mem.stores.size(), 1u);
        for (const StoreRecord& s : mem.stores) EXPECT_EQ(s.pc, 0x8c0ac8eau);
        expect_kept(before, {0, 1, 2, 3});
    }
}

TEST_F(HitKinds, FlagSettersEachReadModifyWriteOnItsOwn) {
    struct Case {
        sh4::GuestFn fn;
        u32 pc;
        u32 flags530;
        u32 flags494;
        u32 after;
        std::size_t stores;
    };
    const Case cases[] = {
        {fn_8c0ac7ec, 0x8c0ac7ec, 0, 0x00000001, 0x01800001, 1},
        {fn_8c0ac80c, 0x8c0ac80c, 0, 0xffffffff, 0xff87ffff, 2},
        {fn_8c0ac80c, 0x8c0ac80c, 0, 0x00000000, 0x00060000, 2},
        {fn_8c0ac848, 0x8c0ac848, 0x400, 0x1, 0x1601, 1},
        {fn_8c0ac848, 0x8c0ac848, 0x800, 0x1, 0x1a01, 1},
        {fn_8c0ac848, 0x8c0ac848, 0xc00, 0x0, 0x1600, 1},
        {fn_8c0ac848, 0x8c0ac848, 0x3ff, 0x5, 0x5, 0},
        {fn_8c0ac834, 0x8c0ac834, 0x400, 0x5, 0x5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.pc << " " << c.flags494);
        mem.put32(kActor + actor::kObjectFlags530, c.flags530);
        mem.put32(kActor + actor::kActionFlags494, c.flags494);
        begin();
        ctx.r[4] = kActor;
        const sh4::Ctx before = regs();
        const u64 start = ctx.cycles;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags494), c.after);
        ASSERT_EQ(mem.stores.size(), c.stores);
        for (const StoreRecord& s : mem.stores) {
            EXPECT_EQ(s.address, kActor + actor::kActionFlags494);
            EXPECT_EQ(s.pc, c.pc);
        }
        if (c.fn == fn_8c0ac80c) {
            EXPECT_EQ(mem.stores[0].value, c.flags494 & 0xff81ffff);
        }
        if (c.fn == fn_8c0ac834) {
            EXPECT_EQ(ctx.cycles - start, 3u);  // entry and return only
        }
        expect_kept(before, {1, 2});
    }
}

TEST_F(HitKinds, ContactByteClearLeavesByte2OfEachRecord) {
    for (u32 a = 0x35c; a < 0x37c; ++a) mem.put8(kActor + a, 0x77);
    begin();
    ctx.r[4] = kActor;
    ASSERT_TRUE(run(fn_8c0ac8a4));
    constexpr u32 pc = 0x8c0ac8a4;
    EXPECT_EQ(stores(), (std::vector<std::pair<u32, u32>>{{kActor + 0x35c, pc}, {kActor + 0x35d, pc},
                                                           {kActor + 0x35f, pc}, {kActor + 0x36c, pc},
                                                           {kActor + 0x36d, pc}, {kActor + 0x36f, pc}}));
    EXPECT_EQ(mem.get8(kActor + 0x35e), 0x77);
    EXPECT_EQ(mem.get8(kActor + 0x36e), 0x77);
}

}  // namespace
}  // namespace orvex::gen::test
