// Screen outcodes against the view and stage boxes, the inside bits of the combined test, and
// the owner look-up with its cycle totals.
#include "gen/records/actor.h"
#include "gen/records/objects.h"
#include "gen/tavun_part_08/outcodes.h"
#include "tests/gen/objects/objects_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;

class Outcodes : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        put_box(objects::kStageBox, 0, 704, 0, 1526);
        put_box(objects::kViewBox, 100, 500, 200, 840);
        mem.put16(objects::kStageWidth, 1526);
        mem.put16(objects::kStageHeight, 704);
    }
    void put_box(u32 at, s16 top, s16 bottom, s16 left, s16 right) {
        for (s16 v : {top, bottom, left, right}) {
            mem.put16(at, u16(v));
            at += 2;
        }
    }
    u32 outcode(sh4::GuestFn fn, s16 x, s16 y) {
        mem.put16(kActor + actor::kX, u16(x));
        mem.put16(kActor + actor::kY, u16(y));
        EXPECT_TRUE(call(fn, kActor));
        return ctx.r[0];
    }
};

TEST_F(Outcodes, BoxTestsSetOneBitPerEdgeCrossed) {
    struct Case {
        s16 x, y;
        u32 view, stage, far;
    };
    const Case cases[] = {
        {200, 100, 0, 0, 0},            // on the view's top-left corner: inside
        {840, 500, 0, 0, 0},
        {199, 99, 0x5, 0, 0},
        {841, 501, 0xa, 0, 0},
        {0, 704, 0x6, 0, 0},            // on the stage edges
        {-1, -1, 0x5, 0x50, 0},
        {1527, 705, 0xa, 0xa0, 0},
        {700, -704, 0x1, 0x10, 0},
        {700, -705, 0x1, 0x10, 0x1000},
        {3053, 300, 0x8, 0x80, u32(s32(s16(0x8000)))},  // negative in r0
        {-1527, 1409, 0x6, 0x60, 0x6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(outcode(fn_8c096722, c.x, c.y), c.view);
        EXPECT_EQ(outcode(fn_8c0966b2, c.x, c.y), c.stage);
        EXPECT_EQ(outcode(fn_8c09660a, c.x, c.y), c.far);
    }
}

TEST_F(Outcodes, CombinedTestOrsAllThreeAndSetsInsideBitsOnly) {
    struct Case {
        s16 x, y;
        u8 flags_before;
        u32 r0;
        u8 flags_after;
    };
    const Case cases[] = {
        {300, 300, 0x01, 0, 0x19},
        {1000, 300, 0x00, 0x8, 0x08},                 // inside the stage, right of the view
        {3053, 300, 0x10, u32(s32(s16(0x8088))), 0x10},  // the bit stays once set
        {-5, 300, 0x00, 0x44, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        mem.put8(kActor + actor::kScriptFlags438, c.flags_before);
        const sh4::Ctx before = regs();
        EXPECT_EQ(outcode(fn_8c0965a4, c.x, c.y), c.r0);
        EXPECT_EQ(mem.get8(kActor + actor::kScriptFlags438), c.flags_after);
        for (int n : {8, 9, 15}) EXPECT_EQ(ctx.r[n], before.r[n]);
    }
}

TEST_F(Outcodes, OwnerLookUpByClassWithItsCycles) {
    constexpr u32 kTask = 0x8c310000, kOwner = 0x8c320000;
    mem.put32(kTask + 0x10, kOwner);
    StubResult parent = returns(kTask);
    parent.cycles = 21;
    stubs.stub(0x8c0d0c60, parent);
    struct Case {
        u32 descriptor;
        u32 fighter;  // what the fighter-actor call returns
        u32 fighter_cycles;
        u32 target, r0;
        u64 cycles;
    };
    const Case cases[] = {
        {0x200004, 0, 0, 0x8c0d0c60, kOwner, 49},
        {0x1000018, 0, 0, 0x8c0d0c60, kOwner, 49},
        {0x400 | 0x14, kOwner, 40, 0x8c0a3806, kOwner, 62},
        {0x8000, 0, 38, 0x8c0a3806, 0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptor);
        StubResult fighter = returns(c.fighter);
        fighter.cycles = c.fighter_cycles;
        stubs.stub(0x8c0a3806, fighter);
        stubs.calls.clear();
        mem.put32(kActor + actor::kDescriptor, c.descriptor);
        mem.put8(kActor + actor::kSel5f1, 5);
        ctx.r[4] = kActor;
        EXPECT_EQ(run_cycles(fn_8c096792), c.cycles);
        EXPECT_EQ(ctx.r[0], c.r0);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].target, c.target);
        EXPECT_EQ(stubs.calls[0].r[0], c.descriptor);
        if (c.target == 0x8c0d0c60) EXPECT_EQ(stubs.calls[0].r[1], 5u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
