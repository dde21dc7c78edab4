// PlayerRecord resets and counters, the tick helpers, the fixed-point conversions and the
// restart and message scene handlers.
#include <cmath>
#include <limits>
#include <set>

#include "gen/records/game_state.h"
#include "gen/tavun_part_08/conversions.h"
#include "gen/tavun_part_08/player_records.h"
#include "gen/tavun_part_08/scene_handlers.h"
#include "gen/tavun_part_08/ticks.h"
#include "tests/gen/tasks/task_test.h"

namespace orvex::gen::test {
namespace {

using namespace game_state;

class RecordsAndHelpers : public TaskTest {
protected:
    void fill_record(u32 n, u8 v) {
        for (u32 k = 0; k < kPlayerRecordSize; ++k) mem.put8(player_record(n) + k, v);
    }
};

// Offsets of the record the full reset leaves alone.
std::set<u32> untouched_offsets() {
    std::set<u32> out = {0x0a, 0x0b, 0x11, 0x42, 0x43, 0x51, 0x52, 0x53, 0x19e, 0x19f, 0x1c0,
                         0x1c1, 0x1c2, 0x1c3, 0x1ed, 0x1ee, 0x1ef, 0x1f0, 0x1f1, 0x1f3};
    for (u32 k = 0x2c; k < 0x38; ++k) out.insert(k);
    for (u32 k = 0x74; k < 0x80; ++k) out.insert(k);
    for (u32 s = 0; s < 3; ++s)
        for (u32 k : {0x12u, 0x13u, 0x1eu, 0x1fu}) out.insert(kTeamSlots + 0x20 * s + k);
    return out;
}

TEST_F(RecordsAndHelpers, FullResetWritesEveryFieldAndLeavesTheRest) {
    fill_record(2, 0xaa);
    fill_record(1, 0x5c);
    fill_record(3, 0x5c);
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(call(fn_8c094bca, 2));
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    const u32 rec = player_record(2);
    const std::set<u32> untouched = untouched_offsets();
    std::map<u32, u8> expected;
    for (u32 k : {0x04u, 0x06u, 0x28u, 0x29u, 0x2au}) expected[k] = 0xff;
    expected[0x05] = 3;
    for (u32 s = 0; s < 3; ++s) {
        const u32 slot = kTeamSlots + 0x20 * s;
        for (u32 k = 0; k < 8; ++k) expected[slot + k] = 0xff;
        for (u32 k : {0x0cu, 0x0du, 0x0eu, 0x0fu, 0x10u, 0x11u}) expected[slot + k] = 0xff;
    }
    for (u32 k = 0; k < kPlayerRecordSize; ++k) {
        const u8 want = untouched.count(k) ? 0xaa : expected.count(k) ? expected[k] : 0;
        EXPECT_EQ(mem.get8(rec + k), want) << std::hex << k;
    }
    EXPECT_EQ(mem.get8(player_record(1) + kPlayerRecordSize - 1), 0x5cu);
    EXPECT_EQ(mem.get8(player_record(3)), 0x5cu);
}

TEST_F(RecordsAndHelpers, AllPlayersResetCoversFour) {
    mem.put8(kPlayerCount, 2);
    for (u32 n = 0; n < 4; ++n) fill_record(n, 0x33);
    mem.put_bytes(kPlayerStateCb68, {1, 2, 3, 4, 1, 2, 3, 4, 9, 9, 7, 7, 7, 7});
    ASSERT_TRUE(call(fn_8c094e9e));
    for (u32 n = 0; n < 4; ++n) {
        EXPECT_EQ(mem.get8(player_record(n) + kHuman), 0u);
        EXPECT_EQ(mem.get8(player_record(n) + kSize), 3u);
        EXPECT_EQ(mem.get8(player_record(n) + 0x0b), 0x33u);
    }
    EXPECT_EQ(mem.get_bytes(kPlayerStateCb68, 14),
              (std::vector<u8>{0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 0, 0, 0, 0}));
}

TEST_F(RecordsAndHelpers, RequestedResets) {
    const std::pair<u8, u8> cases[] = {{0x05, 0x00}, {0xf0, 0xf0}, {0x0f, 0x00}, {0x28, 0x20}};
    for (const auto& [bits, after] : cases) {
        for (u32 n = 0; n < 4; ++n) fill_record(n, 0x44);
        mem.put8(kRecordResetBits, bits);
        ASSERT_TRUE(call(fn_8c095854));
        EXPECT_EQ(mem.get8(kRecordResetBits), after);
        for (u32 n = 0; n < 4; ++n) {
            EXPECT_EQ(mem.get8(player_record(n) + kSize), (bits >> n) & 1 ? 3u : 0x44u) << n;
            EXPECT_EQ(mem.get8(player_record(n) + kHuman), 0x44u);
        }
    }
}

TEST_F(RecordsAndHelpers, StatisticsAndTailClears) {
    fill_record(1, 0x66);
    ASSERT_TRUE(call(fn_8c094958, 1));
    const u32 rec = player_record(1);
    for (u32 k = 0x150; k < 0x1a0; ++k)
        EXPECT_EQ(mem.get8(rec + k), k >= kActionStats && k < kActionStats + 66 ? 0u : 0x66u) << k;
    fill_record(1, 0x66);
    ASSERT_TRUE(call(fn_8c0949d0, 1));
    for (u32 k = 0x198; k < 0x1f8; ++k) {
        const bool cleared = k >= 0x1a0 && k <= 0x1ec && !(k >= 0x1c0 && k < 0x1c4);
        EXPECT_EQ(mem.get8(rec + k), cleared ? 0u : 0x66u) << k;
    }
}

TEST_F(RecordsAndHelpers, Counters) {
    const u32 rec = player_record(0);
    mem.put8(rec + kB2b, 2);
    mem.put16(rec + kP1c + 4, 0xffff);
    ASSERT_TRUE(call(fn_8c0958a0, 0));
    EXPECT_EQ(mem.get16(rec + kP1c + 4), 0u);
    struct Case {
        u8 b1;
        u32 r5;
        u16 p24, p26;
    };
    const Case cases[] = {{1, 1, 1, 0}, {1, 0x101, 0, 1}, {0xff, 0xff, 1, 0}, {0xff, 0xffffffff, 0, 1}};
    for (const Case& c : cases) {
        mem.put16(rec + kP24, 0);
        mem.put16(rec + kP26, 0);
        mem.put8(rec + kB1, c.b1);
        ASSERT_TRUE(call(fn_8c0958d4, 0, c.r5));
        EXPECT_EQ(mem.get16(rec + kP24), c.p24);
        EXPECT_EQ(mem.get16(rec + kP26), c.p26);
    }
    const auto before = mem.snapshot();
    ASSERT_TRUE(call(fn_8c094b72));
    for (const ByteChange& c : mem.diff(before)) EXPECT_GE(c.address, kStackTop - 64);
}

TEST_F(RecordsAndHelpers, TickStampsAndReadout) {
    stubs.script(0x8c021dfe, {returns(0xfffffff0), returns(0x30)});
    stubs.stub(0x8c01401c);
    ASSERT_TRUE(call(fn_8c094fd8));
    ASSERT_TRUE(call(fn_8c094ff4));
    EXPECT_EQ(mem.get32(kMeasureStartTicks), 0xfffffff0u);
    EXPECT_EQ(mem.get32(kMeasureEndTicks), 0x30u);
    ASSERT_TRUE(call(fn_8c095010));
    const auto draws = stubs.calls_to(0x8c01401c);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].r[0], 0x00010001u);
    EXPECT_EQ(draws[0].stack[0], 0x8c11136cu);
    EXPECT_EQ(draws[0].stack[1], 0x40u * 128 / 100);  // the wrapped difference, scaled
}

TEST_F(RecordsAndHelpers, ElapsedTimeAsAFloat) {
    mem.put_float(0x8c0950c8, 4.0f);
    struct Case {
        u32 boot, now;
        float result;
    };
    const Case cases[] = {
        {100, 100, 0.0f},
        {0, 1000, 1280.0f / 4.0f},
        {0, 0xffffffff, float(u32(0xffffffffu / 100 * 128 + (0xffffffffu % 100) * 128 / 100)) / 4.0f},
    };
    for (const Case& c : cases) {
        mem.put32(kBootTicks, c.boot);
        stubs.stub(0x8c021dfe, returns(c.now));
        ASSERT_TRUE(call(fn_8c095064));
        EXPECT_EQ(ctx.fr[0], c.result);
        EXPECT_GT(ctx.fr[0], -1.0f);
    }
}

TEST_F(RecordsAndHelpers, EightDotEightToFloatOnItsFrameIn29Cycles) {
    mem.put_float(0x8c09514c, 256.0f);
    struct Case {
        u32 r4;
        float result;
    };
    const Case cases[] = {{0x0180, 1.5f}, {0xabcdff00, 255.0f}, {0x0000, 0.0f}, {0x12340040, 0.25f}};
    for (const Case& c : cases) {
        fill_registers();
        ctx.r[4] = c.r4;
        const sh4::Ctx before = regs();
        EXPECT_EQ(run_cycles(fn_8c095110), 29u);
        EXPECT_EQ(ctx.fr[0], c.result);
        EXPECT_EQ(ctx.fr[3], c.result);
        EXPECT_EQ(ctx.fr[1], float((c.r4 >> 8) & 0xff));
        EXPECT_EQ(ctx.fr[2], 256.0f);
        EXPECT_EQ(ctx.r[0], 4u);
        EXPECT_EQ(ctx.r[3], (c.r4 >> 8) & 0xff);
        EXPECT_EQ(ctx.fpul, (c.r4 >> 8) & 0xff);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        // The frame below r15: the value at +10, hi at +0, lo at +1, the sum at +4.
        const u32 frame = kStackTop - 12;
        EXPECT_EQ(mem.get16(frame + 10), u16(c.r4));
        EXPECT_EQ(mem.get8(frame + 0), (c.r4 >> 8) & 0xff);
        EXPECT_EQ(mem.get8(frame + 1), c.r4 & 0xff);
        EXPECT_EQ(mem.get_float(frame + 4), c.result);
    }
}

TEST_F(RecordsAndHelpers, ScaledTruncationAndFixedPoint) {
    mem.put_float(0x8c09517c, 10.0f);
    struct Case {
        float x;
        u32 r0;
    };
    const Case cases[] = {{std::numeric_limits<float>::quiet_NaN(), 0x80000000},
                          {3.0e8f, 0x7fffffff},
                          {-0.25f, u32(-2)},
                          {-3.0e8f, 0x80000000},
                          {1.29f, 12}};
    for (const Case& c : cases) {
        ctx.fr[4] = c.x;
        ASSERT_TRUE(run(fn_8c095156));
        EXPECT_EQ(ctx.r[0], c.r0) << c.x;
    }
    mem.put_float(0x8c0951a4, 65536.0f);
    const std::pair<u32, float> fixed[] = {{0xffffffff, -1.0f / 65536.0f}, {0x18000, 1.5f}, {0, 0.0f}};
    for (const auto& [v, result] : fixed) {
        ASSERT_TRUE(call(fn_8c095180, v));
        EXPECT_EQ(ctx.fr[0], result);
    }
}

TEST_F(RecordsAndHelpers, RestartAndMessageChains) {
    for (u32 a : {0x8c0a0906u, 0x8c010978u, 0x8c0f6790u, 0x8c0d9d60u, 0x8c0c86e4u, 0x8c0c8758u, 0x8c0c8774u})
        stubs.stub(a);
    ASSERT_TRUE(reset());
    create(kHandlerA, 7, 16);
    mem.put16(kScene, 0x102);
    mem.put32(task::kSystemTask + task::kCallback, 0x8c0951d8);
    ASSERT_TRUE(call(fn_8c0951d8, task::kSystemTask));
    EXPECT_EQ(head(7), 0u);
    EXPECT_EQ(pool_index(), 0u);
    EXPECT_EQ(mem.get16(kScene), 5u);
    EXPECT_EQ(mem.get32(task::kSystemTask + task::kCallback), 0x8c09520eu);
    std::vector<u32> order;
    for (const StubCall& s : stubs.calls) order.push_back(s.target);
    EXPECT_EQ(order, (std::vector<u32>{0x8c0a0906, 0x8c010978}));
    EXPECT_EQ(stubs.calls[1].r[0] | stubs.calls[1].r[1] | stubs.calls[1].r[2], 0u);
    stubs.calls.clear();
    ASSERT_TRUE(call(fn_8c079c62));  // the next frame, through the system pseudo-task
    EXPECT_EQ(stubs.calls.size(), 2u);
    EXPECT_EQ(stubs.calls[0].target, 0x8c0f6790u);
    EXPECT_EQ(stubs.calls[1].target, 0x8c0d9d60u);
    EXPECT_EQ(mem.get32(task::kSystemTask + task::kCallback), 0x8c0cdb98u);

    stubs.calls.clear();
    mem.put16(kScene, 0x305);
    ASSERT_TRUE(call(fn_8c09525c, task::kSystemTask));
    EXPECT_EQ(mem.get32(kScene), 0x03050006u);
    EXPECT_EQ(mem.get32(task::kSystemTask + task::kCallback), 0x8c0952b0u);
    EXPECT_EQ(stubs.calls.back().target, 0x8c0c86e4u);
    for (int frame = 0; frame < 3; ++frame) {
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0952b0, task::kSystemTask));
        ASSERT_EQ(stubs.calls.size(), 2u);
        EXPECT_EQ(stubs.calls[0].r[0], 0xffffffffu);
        EXPECT_EQ(stubs.calls[1].stack[0], 15u);
        EXPECT_EQ(stubs.calls[1].stack[1], 16u);
        EXPECT_EQ(stubs.calls[1].stack[2], 0x8c111378u);
        EXPECT_EQ(mem.get32(task::kSystemTask + task::kCallback), 0x8c0952b0u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
