// Box flag and screen shake handlers: the flag bits of boxes 0-3 only, the opposite side's
// tracked word, a null target, and the shake strength from the index.
#include "gen/tavun_part_11/box_flag_handlers.h"

#include "tests/gen/effect_handlers/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

constexpr u32 kShake = 0x8c086fe0;

class BoxFlags : public HandlerTest {
protected:
    u32 flag_byte(u32 box) const {
        return kOwner + actor::kCollisionBoxes + actor::kCollisionBoxSize * box + 5;
    }
};

TEST_F(BoxFlags, MarkBoxesZeroToThree) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u8 bit;
    };
    const Case cases[] = {{"bit 3", fn_8c0c24cc, 0x08}, {"bit 4", fn_8c0c2524, 0x10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 box = 0; box < 7; ++box) mem.put8(flag_byte(box), 0x80);
        for (int run = 0; run < 2; ++run) ASSERT_TRUE(handle(c.fn, 1, {}));
        EXPECT_EQ(ctx.r[0], 0u);
        for (u32 box = 0; box < 7; ++box)
            EXPECT_EQ(mem.get8(flag_byte(box)), box < 4 ? 0x80 | c.bit : 0x80) << box;
        expect_preserved();
    }
}

TEST_F(BoxFlags, OppositeSideForgetsItsTrackedEffect) {
    struct Case {
        u32 side;
        u32 cleared;
    };
    const Case cases[] = {{0, 1}, {1, 0}, {2, 0}, {3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        mem.put32(kOwner + actor::kDescriptor, 0x1000 | (c.side << 2));
        for (u32 s = 0; s < 4; ++s) mem.put32(a029::side_record(s) + kSideTracked14, 0x100 + s);
        stubs.stub(0x8c0a3614, returns(c.side == 0 ? 0xffffff01 : 0xffffff00));
        ASSERT_TRUE(handle(fn_8c0c2524, 1, {}));
        EXPECT_EQ(calls_of(0x8c0a3614).at(0).r[0], c.side);
        for (u32 s = 0; s < 4; ++s)
            EXPECT_EQ(mem.get32(a029::side_record(s) + kSideTracked14), s == c.cleared ? 0 : 0x100 + s);
        expect_preserved();
    }
}

TEST_F(BoxFlags, NullTargetChangesNothing) {
    for (sh4::GuestFn fn : {fn_8c0c24cc, fn_8c0c2524}) {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[5] = 0;
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_TRUE(mem.stores.empty());
        EXPECT_TRUE(stubs.calls.empty());
    }
}

TEST_F(BoxFlags, ShakeStrengthFromTheIndex) {
    stubs.stub(kShake, returns(0x14));
    for (u32 n : {22u, 23u, 24u, 25u, 0x110u, 3u}) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(handle(fn_8c0c2954, n, {}));
        EXPECT_EQ(ctx.r[0], 0u);
        ASSERT_EQ(calls_of(kShake).size(), 1u);
        EXPECT_EQ(calls_of(kShake)[0].r[0], (n & 0xff) - 22);
        expect_preserved();
    }
}

}  // namespace
}  // namespace orvex::gen::test
