// Parameter ramp engines and the ramp start: the ramp step's clamping and when the driver is
// told, which slots and parts are walked, the order of the builders, and the stream step.
#include <gtest/gtest.h>

#include "gen/tavun_part_03/sound_ramps.h"
#include "gen/tavun_part_04/sound_stream_ramps.h"
#include "tests/gen/sound_slot_requests/request_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kSdiv = 0x8c0fc218;
constexpr u32 kStreamStep = 0x8c0560e8;
constexpr u32 kStepRoutine = 0x8c0338cc;
constexpr u32 kMidiBuilders[] = {0x8c055c14, 0x8c055b18, 0x8c055a90, 0x8c055b90};
constexpr u32 kShotBuilders[] = {0x8c032e28, 0x8c032db0, 0x8c0562b8};
constexpr u32 kPartBuilders[] = {0x8c055ef0, 0x8c055d40, 0x8c055e00};

class RampEngines : public RequestTest {
protected:
    void SetUp() override {
        RequestTest::SetUp();
        stubs.allow(kSdiv);
        for (u32 b : kMidiBuilders) stubs.stub(b, returns(0));
        for (u32 b : kShotBuilders) stubs.stub(b, returns(0));
        for (u32 b : kPartBuilders) stubs.stub(b, returns(0));
        stubs.stub(kStreamStep, returns(0));
    }
    // (builder, r5, r6) of every builder call, in order.
    std::vector<std::tuple<u32, u32, u32>> told() const {
        std::vector<std::tuple<u32, u32, u32>> out;
        for (const StubCall& c : stubs.calls)
            if (c.target != kStreamStep && c.target != kReporterFn) {
                out.push_back({c.target, c.r[1], c.r[2]});
            }
        return out;
    }
    // A ramp at `base` + `value_offset`, its step and target blocks `block` bytes away.
    void ramp(u32 base, u32 value_offset, s32 value, s32 step, s32 target, u32 block = 32) {
        mem.put32(base + value_offset, u32(value));
        mem.put32(base + value_offset + block, u32(step));
        mem.put32(base + value_offset - block, u32(target));
    }
};

TEST_F(RampEngines, RampReachesItsTargetAndTellsOnIntegerChanges) {
    const u32 slot = midi_slot(2);
    mem.put32(slot + 108, 1);
    ramp(slot, 40, 0, 85, 256);
    const u32 values[] = {85, 170, 255, 256};
    for (u32 tick = 0; tick < 4; ++tick) {
        SCOPED_TRACE(tick);
        ASSERT_TRUE(call(fn_8c04c328, 0));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(slot + 40), values[tick]);
        EXPECT_EQ(mem.get32(slot + 72), tick == 3 ? 0u : 85u);
        if (tick == 3) {
            EXPECT_EQ(told(), (std::vector<std::tuple<u32, u32, u32>>{{0x8c055b18, 1, 0}}));
            EXPECT_EQ(stubs.calls_to(0x8c055b18).at(0).r[0], slot);
        } else {
            EXPECT_TRUE(told().empty());
        }
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
    // Idle now: nothing written.
    ASSERT_TRUE(call(fn_8c04c328, 0));
    EXPECT_TRUE(told().empty());
}

TEST_F(RampEngines, RampStepCases) {
    struct Case {
        const char* name;
        s32 value, step, target;
        s32 after_value, after_step;
        std::vector<u32> int_parts;  // told, if anything
    };
    const Case cases[] = {
        {"down into -1 to -255 tells 0", 0, -10, -1000, -10, -10, {0}},
        {"down clamps at the target", -700, -400, -1000, -1000, 0, {u32(-3)}},
        {"clamped within the same integer part", -900, -200, -1000, -1000, 0, {}},
        {"at the target: clamped, not told", 512, 7, 512, 512, 0, {}},
        {"up across 256", 250, 10, 1000, 260, 10, {1}},
        {"the addition wraps around", 0x7fffff00, 0x200, 0x7fffffff, s32(0x80000100), 0x200,
         {0xff800001}},
    };
    const u32 slot = shot_slot(40);
    mem.put32(slot + 108, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ramp(slot, 60, c.value, c.step, c.target);
        ASSERT_TRUE(call(fn_8c04cb30, 0));
        EXPECT_EQ(s32(mem.get32(slot + 60)), c.after_value);
        EXPECT_EQ(s32(mem.get32(slot + 92)), c.after_step);
        std::vector<u32> parts;
        for (auto [builder, r5, r6] : told()) {
            EXPECT_EQ(builder, 0x8c0562b8u);
            parts.push_back(r5);
        }
        EXPECT_EQ(parts, c.int_parts);
    }
}

TEST_F(RampEngines, EnginesWalkInUseSlotsAndTheirRampsInOrder) {
    const u32 in_use[] = {1, 0, 0xffffffff, 1, 2, 0, 0, 1};
    for (u32 i = 0; i < 8; ++i) {
        mem.put32(midi_slot(i) + 108, in_use[i]);
        for (u32 v : {36u, 40u, 64u, 60u}) ramp(midi_slot(i), v, 0, 300, 0x10000);
    }
    ASSERT_TRUE(call(fn_8c04c328, 0));
    std::vector<std::pair<u32, u32>> calls;  // (slot, builder)
    for (const StubCall& c : stubs.calls)
        if (c.target != kReporterFn) calls.push_back({c.r[0], c.target});
    std::vector<std::pair<u32, u32>> expected;
    for (u32 i : {0u, 3u, 7u})
        for (u32 b : kMidiBuilders) expected.push_back({midi_slot(i), b});
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(mem.get32(midi_slot(1) + 36), 0u);
    for (u32 i = 0; i < 64; ++i) mem.put32(shot_slot(i) + 108, i == 63 ? 1 : 0);
    for (u32 v : {36u, 40u, 60u}) ramp(shot_slot(63), v, 0, 300, 0x10000);
    ASSERT_TRUE(call(fn_8c04cb30, 0));
    std::vector<u32> builders;
    for (auto [builder, r5, r6] : told()) builders.push_back(builder);
    EXPECT_EQ(builders, (std::vector<u32>(std::begin(kShotBuilders), std::end(kShotBuilders))));
    no_library();
    for (sh4::GuestFn engine : {fn_8c04c328, fn_8c04cb30, fn_8c04c6cc}) {
        ASSERT_TRUE(call(engine, 0));
        EXPECT_EQ(ctx.r[0], 0x0d000001u);
        EXPECT_EQ(told().size(), 0u);
        EXPECT_EQ(reports().size(), 1u);
    }
}

TEST_F(RampEngines, StreamEngineStepsThenRampsParts) {
    for (u32 i : {1u, 4u}) mem.put32(stream_slot(i) + 108, 1);
    mem.put8(handle_record(1) + hr::kPartLimit, 2);
    mem.put8(handle_record(4) + hr::kPartLimit, 0);
    for (u32 p = 0; p < 4; ++p) {
        for (u32 v : {268u, 272u, 292u}) {
            ramp(handle_record(1) + 32 * p, v, 0, 256, 0x10000, 128);
            ramp(handle_record(4) + 32 * p, v, 0, 256, 0x10000, 128);
        }
    }
    ASSERT_TRUE(call(fn_8c04c6cc, 0));
    EXPECT_EQ(ctx.r[0], 0u);
    // The step of slot 1, its parts 0 and 1 told in ramp order, then the step of slot 4, whose
    // part limit is 0.
    std::vector<std::tuple<u32, u32, u32, u32>> calls;  // target, r4, r5 (part), r6 (value)
    for (const StubCall& c : stubs.calls) calls.push_back({c.target, c.r[0], c.r[1], c.r[2]});
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(std::get<0>(calls[0]), kStreamStep);
    EXPECT_EQ(std::get<1>(calls[0]), stream_slot(1));
    for (u32 p = 0; p < 2; ++p)
        for (u32 k = 0; k < 3; ++k) {
            const std::tuple<u32, u32, u32, u32> want{kPartBuilders[k], stream_slot(1), p, 1};
            EXPECT_EQ(calls[1 + 3 * p + k], want) << p << k;
        }
    EXPECT_EQ(std::get<0>(calls[7]), kStreamStep);
    EXPECT_EQ(std::get<1>(calls[7]), stream_slot(4));
    EXPECT_EQ(mem.get32(handle_record(1) + 268 + 64), 0u);  // part 2 not ramped
    // A failing stream step abandons the tick.
    stubs.script(kStreamStep, {returns(0x05000001)});
    ASSERT_TRUE(call(fn_8c04c6cc, 0));
    EXPECT_EQ(ctx.r[0], 0x05000001u);
    EXPECT_EQ(stubs.calls_to(kStreamStep).size(), 1u);
    EXPECT_TRUE(told().empty());
    EXPECT_EQ(reports(), (std::vector<std::pair<u32, u32>>{{0x8c04c6cc, 0x05000001}}));
}

TEST_F(RampEngines, RampStart) {
    const u32 slot = midi_slot(6);
    StubResult step;
    step.action = [](sh4::Ctx& c, Memory& m) {
        const s32 ticks = s32(c.r[6]) / 16;
        m.write32(c.r[7], ticks == 0 ? 0 : u32((s32(c.r[5]) - s32(c.r[4])) / ticks));
        c.r[0] = 0;
    };
    stubs.stub(kStepRoutine, step);
    struct Case {
        const char* name;
        s32 value;
        u32 target, duration;
        s32 after_value, after_step, target_word;
        u32 told;  // r5 of request 6
        u32 r0;
    };
    const Case cases[] = {
        {"at once", 0, 127, 0, 127 * 256, 0, 127 * 256, 127, 0},
        {"negative target", 0, u32(-127), 0, -127 * 256, 0, -127 * 256, u32(-127), 0},
        {"first tick taken", 0, 1, 64, 64, 64, 256, 0, 0},
        {"small difference", 250, 1, 512, 256, 0, 256, 1, 0},
        {"integer part toward zero", 0, u32(-1), 32, -128, -128, -256, 0, 0},
        {"negative duration", 77, 2, u32(-1), 77, 5, 512, 0, 0x03000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(slot + 40, u32(c.value));
        mem.put32(slot + 72, 5);
        ASSERT_TRUE(call(fn_8c04c544, slot, c.target, c.duration));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(s32(mem.get32(slot + 8)), c.target_word);
        EXPECT_EQ(s32(mem.get32(slot + 40)), c.after_value);
        EXPECT_EQ(s32(mem.get32(slot + 72)), c.after_step);
        const std::vector<StubCall> requests = stubs.calls_to(0x8c055b18);
        if (c.r0 != 0) {
            EXPECT_TRUE(requests.empty());
            EXPECT_EQ(reports(), (std::vector<std::pair<u32, u32>>{{0x8c04c544, c.r0}}));
            continue;
        }
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].r[0], slot);
        EXPECT_EQ(requests[0].r[1], c.told);
    }
    ASSERT_TRUE(call(fn_8c04c544, 0, 1, 0));
    EXPECT_EQ(ctx.r[0], 0x07000103u);
}

}  // namespace
}  // namespace orvex::gen::test
