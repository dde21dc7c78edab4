// Channel operations: the fields each sets on its channel, the operand bytes every channel
// reports, the relative operation's product, the anchor-offset quirk, and the dispatch.
#include <cstdint>

#include "gen/records/actor.h"
#include "gen/tavun_part_07/channel_ops.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000, kOperands = 0x8c400000;
constexpr s64 K = INT64_MIN;  // kept

struct Expected {
    s64 step, velocity, accel, anchor_offset, scale;
    u32 mode;
    s64 swing_amplitude, swing_offset;
};

class ChannelOps : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
    }
    void fill() {
        for (u32 i = 0; i < 0x8c; ++i) mem.put8(kActor + i, u8(0x11 + i));
    }
    u32 operate(sh4::GuestFn fn, u32 channel, std::vector<u16> ops) {
        for (u32 i = 0; i < 3; ++i) mem.put16(kOperands + 2 * i, i < ops.size() ? ops[i] : 0x7777);
        ctx.r[4] = kOperands;
        ctx.r[5] = kActor;
        ctx.r[6] = channel;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
    // The motion block as `before` with the channel's fields set as `e` says.
    std::vector<u8> with(std::vector<u8> block, u32 ch, const Expected& e) {
        auto put = [&](u32 at, s64 v, u32 size) {
            if (v == K) return;
            for (u32 i = 0; i < size; ++i) block[at + i] = u8(u64(v) >> (8 * i));
        };
        const u32 w = 4 * (ch - 1);
        put(actor::kStepX + w, e.step, 4);
        put(actor::kVelocityX + w, e.velocity, 4);
        put(actor::kAccelX + w, e.accel, 4);
        put(actor::kAnchorOffsetX + w, e.anchor_offset, 4);
        put(actor::kVelocityScaleX + w, e.scale, 4);
        put(actor::kMotionModeX + ch - 1, e.mode, 1);
        put(actor::kSwingAmplitudeX + 2 * (ch - 1), e.swing_amplitude, 2);
        put(actor::kSwingOffsetX + w, e.swing_offset, 4);
        return block;
    }
};

TEST_F(ChannelOps, EveryOperationOnEachChannel) {
    struct Case {
        sh4::GuestFn fn;
        u32 length;
        std::vector<u16> ops;
        Expected e;
    };
    const Case cases[] = {
        {fn_8c083966, 0, {}, {0, 0, 0, 0, 0, 1, K, K}},
        {fn_8c0839e8, 2, {0xfffe}, {-2, 0, 0, 0, 0, 1, K, K}},
        {fn_8c083a70, 2, {0xffff}, {0, -256, 0, 0, 0, 1, K, K}},
        {fn_8c083afc, 4, {3, 0xffff}, {0, 0x300, -16, 0, 0, 1, K, K}},
        {fn_8c083c20, 4, {100, 0x8000}, {0, 25600, 0, 0, 65536, 2, K, K}},
        {fn_8c083c20, 4, {100, 0x4000}, {0, 12800, 0, 0, 32768, 2, K, K}},
        {fn_8c083c20, 4, {100, 0xffff}, {0, 51199, 0, 0, 131070, 2, K, K}},
        {fn_8c083c20, 4, {u16(-100), 0x4000}, {0, -12800, 0, 0, 32768, 2, K, K}},
        {fn_8c083cf2, 2, {0xfff0}, {0, 0, 0, -16, 0, 4, K, K}},
        {fn_8c083d80, 2, {5}, {0, 0, 0, 5, 0, 8, K, K}},
        {fn_8c083e0e, 2, {0x80ff}, {-128, 0, 0, 0, 0, 1, K, K}},
        {fn_8c083e0e, 2, {0x00ff}, {0, 0, 0, 0, 0, 1, K, K}},
        {fn_8c083e0e, 2, {0xffff}, {-1, 0, 0, 0, 0, 1, K, K}},
        {fn_8c083ea4, 4, {2, 0x1234}, {0, 0x200, 0, 0, 0, 16, 0x12, 0}},
        {fn_8c083ea4, 4, {2, 0xff00}, {0, 0x200, 0, 0, 0, 16, 0xffff, 0}},
        {fn_8c083f64, 6, {2, 3, 0x0500}, {0, 0x200, 0x30, 0, 0, 16, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " " << (c.ops.empty() ? 0 : c.ops[0]));
        for (u32 channel : {0u, 3u, 1u, 2u, 0x101u, 0x102u}) {
            fill();
            const std::vector<u8> before = mem.get_bytes(kActor, 0x8c);
            EXPECT_EQ(operate(c.fn, channel, c.ops), c.length);
            const u32 ch = channel & 0xff;
            const std::vector<u8> expected = ch == 1 || ch == 2 ? with(before, ch, c.e) : before;
            const std::vector<u8> got = mem.get_bytes(kActor, 0x8c);
            for (u32 i = 0; i < 0x8c; ++i)
                EXPECT_EQ(got[i], expected[i]) << "channel " << channel << " offset " << i;
        }
    }
}

TEST_F(ChannelOps, AccelerationOnlyClearsAnchorOffsetXOnEitherChannel) {
    fill();
    std::vector<u8> expected = mem.get_bytes(kActor, 0x8c);
    EXPECT_EQ(operate(fn_8c083b9c, 2, {3}), 2u);
    expected = with(expected, 2, {0, K, 48, K, 0, 1, K, K});
    for (u32 i = 0; i < 4; ++i) expected[actor::kAnchorOffsetX + i] = 0;
    EXPECT_EQ(mem.get_bytes(kActor, 0x8c), expected);
}

TEST_F(ChannelOps, DispatchPassesARecordOfTwoOperands) {
    constexpr u32 kHandler = 0x8c500000;
    mem.put32(0x8c12a7e0 + 4 * 3, kHandler);
    stubs.stub(kHandler, returns(2));
    mem.put32(ctx.r[15], kActor);
    ctx.r[4] = 0x1ff;  // the channel byte, sign-extended
    ctx.r[5] = 0x13;
    ctx.r[6] = 0xabcd1234;
    ctx.r[7] = 0x5678;
    ASSERT_TRUE(run(fn_8c084038));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].r[1], kActor);
    EXPECT_EQ(stubs.calls[0].r[2], 0xffffffffu);
    EXPECT_EQ(mem.get16(stubs.calls[0].r[0]), 0x1234);
    EXPECT_EQ(mem.get16(stubs.calls[0].r[0] + 2), 0x5678);
}

}  // namespace
}  // namespace orvex::gen::test
