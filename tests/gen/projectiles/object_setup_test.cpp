// Object record set-up: the order and arguments of its calls (initialisation, creation counter,
// cell number and reset, creation-record copy and section-10 dispatch), the depth stored twice
// with an owner, the identity that numbers the cell, and the defaults without an owner. The
// stores themselves are compared with the native set-up in the creation chain's tests.
#include <gtest/gtest.h>

#include <bit>

#include "gen/tavun_part_10/object_setup.h"
#include "tests/gen/projectiles/object_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kInit = 0x8c07961e, kCounter = 0x8c08d170, kCellNumber = 0x8c0cf0d8,
              kCellReset = 0x8c0cf110, kLayerCopy = 0x8c08daae, kLayerDispatch = 0x8c084e28,
              kFighterOf = 0x8c0a3806, kLayerInit = 0x8c08da18;
constexpr u32 kTask = 0x8c520000, kRecord = 0x8c530000, kOwner = 0x8c540000, kFighter = 0x8c550000;

class ObjectSetUp : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // The initialisation writes the descriptor it is given.
        StubResult init;
        init.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[6] + actor::kDescriptor, c.r[4]); };
        stubs.stub(kInit, init);
        StubResult counter;
        counter.fr0 = 12.5f;
        stubs.stub(kCounter, counter);
        StubResult number;
        number.action = [](sh4::Ctx& c, Memory&) { c.r[0] = 0x40 + (c.r[4] & 0x3f); };
        stubs.stub(kCellNumber, number);
        for (u32 a : {kCellReset, kLayerCopy, kLayerDispatch, kLayerInit}) stubs.stub(a);
        stubs.stub(kFighterOf, returns(kFighter));
        mem.put32(kTask + task::kData, kRecord);
        mem.put32(kFighter + actor::kDescriptor, descriptor(3, 2));
        mem.put32(0x8c0b0e08, std::bit_cast<u32>(0.25f));
    }
    bool set_up(u32 owner, u32 kinds) {
        fill_registers();
        ctx.r[4] = kTask;
        ctx.r[5] = owner;
        ctx.r[6] = kinds;
        before_ = regs();
        mem.clear_logs();
        return run(fn_8c0b0ccc);
    }
    std::vector<u32> depth_stores() const {
        std::vector<u32> v;
        for (const StoreRecord& s : mem.stores) {
            if (s.address == kRecord + actor::kDepth) v.push_back(u32(s.value));
        }
        return v;
    }
    sh4::Ctx before_;
};

TEST_F(ObjectSetUp, WithAnOwnerCallsInOrderAndStoresTheDepthTwice) {
    owner_at(kOwner, 0x300 | descriptor(1, 2));  // controller bits 8-9 do not pass
    mem.put16(kOwner + actor::kCharId, 0xfff5);
    mem.put32(kOwner + actor::kDepth, std::bit_cast<u32>(7.5f));
    ASSERT_TRUE(set_up(kOwner, 0x1000));
    for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before_.r[n]) << n;
    EXPECT_EQ(ctx.pr, before_.pr);
    std::vector<u32> order;
    for (const StubCall& c : stubs.calls) order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{kInit, kCounter, kCellNumber, kCellReset, kLayerCopy, kLayerDispatch,
                                       kLayerCopy, kLayerDispatch, kLayerCopy, kLayerDispatch,
                                       kCellNumber, kCellReset}));
    const StubCall& init = stubs.calls[0];
    EXPECT_EQ(init.r[0], 0x1000u | descriptor(1, 2, 0));
    EXPECT_EQ(init.r[1], 0xfffffff5u);  // the character sign-extended
    EXPECT_EQ(init.r[2], kRecord);
    EXPECT_EQ(stubs.calls[1].r[0], 0x1000u | descriptor(1, 2, 0));
    EXPECT_EQ(stubs.calls[1].r[1], 1u);
    EXPECT_EQ(depth_stores(), (std::vector<u32>{std::bit_cast<u32>(7.75f), std::bit_cast<u32>(12.5f)}));
    EXPECT_EQ(mem.get8(kRecord + actor::kDepthSelector), 1u);
    EXPECT_EQ(mem.get8(kRecord + actor::kFacing), 0x3eu);
    // The first cell number is the owner's, the reset gets its answer for the record's cells.
    EXPECT_EQ(stubs.calls[2].r[0], 0x300u | descriptor(1, 2));
    EXPECT_EQ(stubs.calls[3].r[0], kRecord + actor::kCells28c);
    EXPECT_EQ(stubs.calls[3].r[1], 0x40u + (descriptor(1, 2) & 0x3f));
    for (u32 k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const StubCall& copy = stubs.calls[4 + 2 * k];
        const StubCall& dispatch = stubs.calls[5 + 2 * k];
        EXPECT_EQ(copy.r[0], kRecord + 0x29c + 40 * k);
        EXPECT_EQ(copy.r[1], kOwner + 0x29c + 40 * k);
        EXPECT_EQ(dispatch.r[0], 1u);
        EXPECT_EQ(dispatch.r[1], 0u);
        EXPECT_EQ(dispatch.r[2], 0u);
        EXPECT_EQ(dispatch.r[3], 0u);
        EXPECT_EQ(dispatch.stack[0], kRecord + 0x2b4 + 40 * k);
    }
    EXPECT_EQ(mem.get32(kRecord + actor::kCreator), kOwner);
}

TEST_F(ObjectSetUp, TheCellTakesItsIdentityFromTheTagTheFighterOrTheRecord) {
    struct Case {
        const char* what;
        u32 kinds;
        u16 tag;
        u32 identity;
        bool fighter_look_up;
    };
    const Case cases[] = {
        {"tagged class with a tag", 0x400, 0x8000 | 0x24, 0x24, false},
        {"tagged class without bit 15", 0x400, 0x0024, descriptor(1, 2, 0x400), false},
        {"fighter class", 0x8000, 0, descriptor(3, 2), true},
        {"class of both lists with a tag", 0x200000, 0x8000 | 0x24, 0x24, false},
        {"class of both lists without a tag", 0x200000, 0x0024, descriptor(3, 2), true},
        {"neither", 0x100, 0x8000 | 0x24, descriptor(1, 2, 0x100), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        owner_at(kOwner, descriptor(1, 2));
        mem.put16(kOwner + actor::kContactTag, c.tag);
        ASSERT_TRUE(set_up(kOwner, c.kinds));
        EXPECT_EQ(stubs.calls_to(kFighterOf).size(), c.fighter_look_up ? 1u : 0u);
        const auto numbers = stubs.calls_to(kCellNumber);
        ASSERT_EQ(numbers.size(), 2u);
        EXPECT_EQ(numbers[1].r[0], c.identity);
        if (c.fighter_look_up) {
            EXPECT_EQ(stubs.calls_to(kFighterOf)[0].r[0], c.kinds | descriptor(1, 2, 0));
        }
    }
}

TEST_F(ObjectSetUp, WithoutAnOwnerTheDefaultsWhateverTheKindBits) {
    mem.put_bytes(kRecord, std::vector<u8>(0x600, 0xee));
    ASSERT_TRUE(set_up(0, 0x400000));
    std::vector<u32> order;
    for (const StubCall& c : stubs.calls) order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{kInit, kCounter, kLayerInit, kLayerInit, kLayerInit}));
    EXPECT_EQ(stubs.calls[0].r[0], 0x10000u);
    EXPECT_EQ(stubs.calls[0].r[1], 48u);
    EXPECT_EQ(stubs.calls[1].r[0], 0x10000u);
    EXPECT_EQ(stubs.calls[1].r[1], 9u);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(stubs.calls[2 + k].r[0], kRecord + 0x29c + 40 * k);
    EXPECT_EQ(depth_stores(), (std::vector<u32>{std::bit_cast<u32>(12.5f)}));
    EXPECT_EQ(mem.get16(kRecord + actor::kX), 320u);
    EXPECT_EQ(mem.get16(kRecord + actor::kY), 240u);
    EXPECT_EQ(mem.get32(kRecord + actor::kScaleX), std::bit_cast<u32>(2.0f));
    EXPECT_EQ(mem.get8(kRecord + actor::kFacing), 0u);
    EXPECT_EQ(mem.get8(kRecord + 0x298), 38u);
    EXPECT_EQ(mem.get32(kRecord + actor::kTableA0), 0x8c12f154u);
    EXPECT_EQ(mem.get32(kRecord + actor::kColourB4 + 12), 0x00ffffffu);
    EXPECT_EQ(mem.get32(kRecord + actor::kColourC4 + 12), 0u);
    EXPECT_EQ(mem.get32(kRecord + actor::kWordA8), 1u);
    EXPECT_EQ(mem.get32(kRecord + actor::kCreator), 0u);
    // Not written without an owner.
    EXPECT_EQ(mem.get16(kRecord + actor::kHalfD4), 0xeeeeu);
    EXPECT_EQ(mem.get8(kRecord + actor::kByteD8), 0xeeu);
}

TEST_F(ObjectSetUp, PlacementMirrorsTheOffsetsByTheOwnersFacingAndWraps) {
    struct Case {
        u8 facing;
        s16 owner_x;
        u16 dx, dy;
        u16 x, y;
    };
    const Case cases[] = {
        {0x02, 100, 40, 16, 140, 184},
        {0x00, 100, 40, 16, 60, 184},
        {0x01, 100, 40, 16, 60, 216},
        {0x02, 32000, 1000, 0, u16(-32536), 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        owner_at(kOwner, descriptor(0, 0), c.owner_x, 200, c.facing);
        mem.put16(kRecord + actor::kPlacementDx, c.dx);
        mem.put16(kRecord + actor::kPlacementDy, c.dy);
        mem.put32(kRecord + actor::kFractionX, 5);
        mem.put32(kRecord + actor::kFractionY, 5);
        ctx.r[4] = kRecord;
        ctx.r[5] = kOwner;
        ASSERT_TRUE(run(fn_8c0b1370));
        EXPECT_EQ(mem.get16(kRecord + actor::kX), c.x);
        EXPECT_EQ(mem.get16(kRecord + actor::kY), c.y);
        EXPECT_EQ(mem.get32(kRecord + actor::kFractionX), 0u);
        EXPECT_EQ(mem.get32(kRecord + actor::kFractionY), 0u);
    }
    for (auto [object, owner] : {std::pair{0u, kOwner}, std::pair{kRecord, 0u}}) {
        mem.clear_logs();
        ctx.r[4] = object;
        ctx.r[5] = owner;
        ASSERT_TRUE(run(fn_8c0b1370));
        EXPECT_TRUE(mem.stores.empty());
    }
}

}  // namespace
}  // namespace orvex::gen::test
