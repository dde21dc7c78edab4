// The particle and streak fields with chosen literals and a scripted rand: the initialisers'
// draws, the wind, falling and placing anew by group, the freezes, and what each particle is
// drawn as; and the rectangle routine's strip.
#include <gtest/gtest.h>

#include <cstring>

#include "gen/records/stage_effects.h"
#include "gen/records/stage_globals.h"
#include "gen/tavun_part_07/particle_fields.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace stage_effects;

constexpr u32 kRand = 0x8c0fc8b8;
constexpr u32 kRectangle = 0x8c0890a8;
constexpr u32 kColouredStrip = 0x8c0937f8;
constexpr u32 kViewTop = 0x8c27cab4, kViewRight = 0x8c27caba;
constexpr u32 kTask = 0x8c500000;
constexpr u32 kWork = 0x8c501000;
constexpr u32 kFrozen = 0x0020;

class ParticleFields : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kTask + 0x10, kWork);
        // Chosen literals: ranges are powers of two so that products are exact.
        const std::pair<u32, float> literals[] = {
            {kPfInitYRange, 0.25f}, {kPfInitXRange, 0.5f}, {kPfInitDepthChoice, 1.0f / 1024},
            {kPfInitDepthOdd, 7.0f}, {kPfInitDepthEven, 8.0f}, {kPfInitFallBase, 1.0f},
            {kPfInitFallRange, 1.0f / 4096}, {kPfInitKindRange, 1.0f / 8192},
            {kPfWindRange, 1.0f / 8192}, {kPfWindDuration, 1.0f / 128},
            {kPfALowerY, 500.0f}, {kPfARightX, 640.0f}, {kPfAXRange, 1.0f / 32},
            {kPfADepthChoice, 1.0f / 1024}, {kPfADepthOdd, 3.0f},
            {kPfBLowerY, 400.0f}, {kPfBYRange, 1.0f / 64}, {kPfBXRange, 1.0f / 128},
            {kPfBDepthChoice, 1.0f / 1024}, {kPfBDepthOdd, 5.0f}, {kPfDepthEven, 4.0f},
            {kSfInitYRange, 0.25f}, {kSfInitXRange, 0.5f}, {kSfInitDepthChoice, 1.0f / 1024},
            {kSfInitDepthOdd, 9.0f}, {kSfInitDepthEven, 6.0f}, {kSfInitFallBase, 2.0f},
            {kSfInitFallRange, 1.0f / 4096}, {kSfLowerY, 300.0f}, {kSfXRange, 1.0f / 16},
            {kSfDepthChoice, 1.0f / 1024}, {kSfDepthOdd, 11.0f}, {kSfDepthEven, 6.0f},
        };
        for (const auto& [address, value] : literals) mem.put_float(address, value);
        mem.put16(kViewTop, 40);
        mem.put16(kViewRight, 700);
        stubs.stub(kRand, returns(1024));  // c = 1: odd depth
    }
    u32 particle(u32 k) const { return kWork + kParticleSize * k; }
    void put_particle(u32 k, float x, float y, float depth, float speed, u8 kind) {
        mem.record(particle(k)).real(kParticleX, x).real(kParticleY, y).real(kParticleDepth, depth)
            .real(kParticleFallSpeed, speed).byte(kParticleKind, kind);
    }
    // Every particle well inside its limits, still.
    void calm_field(u32 count) {
        for (u32 k = 0; k < count; ++k) put_particle(k, 100.0f, 100.0f, 4.0f, 0.0f, 0);
    }
    std::vector<u32> rand_sites() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kRand)) out.push_back(c.pr);
        return out;
    }
};

TEST_F(ParticleFields, RectangleBuildsOneStrip) {
    struct Vertex {
        float x, y, z;
        u32 colour;
    };
    Vertex vertices[4]{};
    StubResult strip;
    strip.action = [&](sh4::Ctx& c, Memory&) { std::memcpy(vertices, mem.get_bytes(c.r[4], 64).data(), 64); };
    stubs.stub(kColouredStrip, strip);
    fill_registers();
    ctx.r[15] -= 16;
    for (u32 k = 0; k < 4; ++k) mem.put32(ctx.r[15] + 4 * k, 0x11111111u * (k + 1));
    ctx.r[4] = 10;
    ctx.r[5] = u32(-20);
    ctx.r[6] = 3;
    ctx.r[7] = 4;
    ctx.fr[4] = 2.5f;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0890a8));
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    const auto calls = stubs.calls_to(kColouredStrip);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].r[1], 4u);
    EXPECT_EQ(calls[0].r[2], 1u);
    const float expected[4][2] = {{10, -20}, {10, -16}, {13, -20}, {13, -16}};
    for (u32 k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(vertices[k].x, expected[k][0]);
        EXPECT_EQ(vertices[k].y, expected[k][1]);
        EXPECT_EQ(vertices[k].z, 2.5f);
        EXPECT_EQ(vertices[k].colour, 0x11111111u * (k + 1));
    }
}

TEST_F(ParticleFields, ParticleInitialiserDrawsFivePerParticle) {
    stubs.script(kRand, {returns(400), returns(800), returns(2048), returns(4096), returns(16383)});
    mem.put_float(kWork + kWind, 9.0f);
    ctx.r[4] = kWork;
    ASSERT_TRUE(run(fn_8c089c5a));
    EXPECT_EQ(mem.get32(kWork + kWind), 0u);
    EXPECT_EQ(mem.get32(kWork + kWindTimer), 180u);
    const auto sites = rand_sites();
    ASSERT_EQ(sites.size(), 500u);
    const std::vector<u32> order = {sites[0], sites[1], sites[2], sites[3], sites[4]};
    for (std::size_t i = 5; i < sites.size(); ++i) EXPECT_EQ(sites[i], order[i % 5]);
    // The first particle gets the scripted draws; the last result repeats for the others.
    EXPECT_EQ(mem.get_float(particle(0) + kParticleY), 100.0f);
    EXPECT_EQ(mem.get_float(particle(0) + kParticleX), 400.0f);
    EXPECT_EQ(mem.get_float(particle(0) + kParticleDepth), 8.0f);  // c = 2: even
    EXPECT_EQ(mem.get_float(particle(0) + kParticleFallSpeed), 2.0f);
    EXPECT_EQ(mem.get8(particle(0) + kParticleKind), 1);
    EXPECT_EQ(mem.get_float(particle(99) + kParticleY), 16383.0f / 4);
    EXPECT_EQ(mem.get_float(particle(99) + kParticleDepth), 7.0f);  // c = trunc(16383 / 1024) = 15: odd
    EXPECT_EQ(mem.get8(particle(99) + kParticleKind), 1);
}

TEST_F(ParticleFields, StreakInitialiserDrawsFourAndLeavesKind) {
    stubs.script(kRand, {returns(400), returns(800), returns(1024), returns(4096)});
    for (u32 k = 0; k < 50; ++k) mem.put8(particle(k) + kParticleKind, 0x5a);
    ctx.r[4] = kWork;
    ASSERT_TRUE(run(fn_8c089876));
    EXPECT_EQ(rand_sites().size(), 200u);
    EXPECT_EQ(mem.get_float(particle(0) + kParticleY), 100.0f);
    EXPECT_EQ(mem.get_float(particle(0) + kParticleX), 400.0f);
    EXPECT_EQ(mem.get_float(particle(0) + kParticleDepth), 9.0f);
    EXPECT_EQ(mem.get_float(particle(0) + kParticleFallSpeed), 3.0f);
    for (u32 k = 0; k < 50; ++k) EXPECT_EQ(mem.get8(particle(k) + kParticleKind), 0x5a);
    EXPECT_EQ(mem.get32(particle(50) + kParticleY), 0u);  // 50 streaks only
}

class FieldTasks : public ParticleFields {
protected:
    void SetUp() override {
        ParticleFields::SetUp();
        stubs.stub(kRectangle);
    }
};

TEST_F(FieldTasks, FrozenStageDoesNothing) {
    for (sh4::GuestFn task : {fn_8c089950, fn_8c089708}) {
        mem.put16(stage::kFlags, stage::kFlagStageHidden | kFrozen);
        mem.put32(kWork + kWindTimer, 0);
        calm_field(100);
        mem.clear_logs();
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(task));
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_EQ(mem.get32(kWork + kWindTimer), 0u);
        for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 64);
    }
}

TEST_F(FieldTasks, WindChangesWhenTheTimerRunsOut) {
    struct Case {
        u32 timer;
        bool frozen;
        u32 timer_after;
        float wind_after;
        u32 rand_calls;
    };
    const Case cases[] = {
        {5, false, 4, 1.5f, 0},
        {1, false, 0, 1.5f, 0},
        {0, false, 24, -0.25f, 2},          // wind = -(2048 / 8192), timer = trunc(3072 / 128)
        {0, true, 24, -0.25f, 2},           // the timer runs while motion is held
        {0xffffffff, false, 0xfffffffe, 1.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        stubs.calls.clear();
        stubs.script(kRand, {returns(2048), returns(3072)});
        mem.put16(stage::kFlags, c.frozen ? kFrozen : 0);
        mem.put32(kWork + kWindTimer, c.timer);
        mem.put_float(kWork + kWind, 1.5f);
        calm_field(100);
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(fn_8c089950));
        EXPECT_EQ(mem.get32(kWork + kWindTimer), c.timer_after);
        EXPECT_EQ(mem.get_float(kWork + kWind), c.wind_after);
        EXPECT_EQ(rand_sites().size(), c.rand_calls);
        // Every particle drawn; moved by the wind unless held.
        const auto drawn = stubs.calls_to(kRectangle);
        ASSERT_EQ(drawn.size(), 100u);
        const float x = c.frozen ? 100.0f : 100.0f + c.wind_after;
        EXPECT_EQ(mem.get_float(particle(0) + kParticleX), x);
    }
}

TEST_F(FieldTasks, ParticlesPlacedAnewByGroup) {
    struct Case {
        const char* name;
        u32 k;
        float x, y;
        float new_x, new_y, new_depth;
        u32 rand_calls;
    };
    // rand() answers 1024: A's x = 32, B's y = 40 + 16, B's x = 700 + 8, depths odd.
    const Case cases[] = {
        {"A inside", 3, 10.0f, 10.0f, 10.0f, 11.0f, 4.0f, 0},
        {"A at x 0 stays", 3, 0.0f, 10.0f, 0.0f, 11.0f, 4.0f, 0},
        {"A at the right limit stays", 3, 640.0f, 10.0f, 640.0f, 11.0f, 4.0f, 0},
        {"A left of 0", 3, -0.5f, 10.0f, 32.0f, 40.0f, 3.0f, 2},
        {"A past the right limit", 69, 640.5f, 10.0f, 32.0f, 40.0f, 3.0f, 2},
        {"A reaching the lower limit", 0, 10.0f, 499.0f, 32.0f, 40.0f, 3.0f, 2},
        {"B inside, far right", 70, 5000.0f, 10.0f, 5000.0f, 11.0f, 4.0f, 0},
        {"B left of 0", 99, -1.0f, 10.0f, 708.0f, 56.0f, 5.0f, 3},
        {"B reaching its lower limit", 70, 10.0f, 399.0f, 708.0f, 56.0f, 5.0f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        mem.put16(stage::kFlags, 0);
        mem.put32(kWork + kWindTimer, 10);
        mem.put32(kWork + kWind, 0);
        calm_field(100);
        put_particle(c.k, c.x, c.y, 4.0f, 1.0f, 2);
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(fn_8c089950));
        EXPECT_EQ(mem.get_float(particle(c.k) + kParticleX), c.new_x);
        EXPECT_EQ(mem.get_float(particle(c.k) + kParticleY), c.new_y);
        EXPECT_EQ(mem.get_float(particle(c.k) + kParticleDepth), c.new_depth);
        EXPECT_EQ(mem.get_float(particle(c.k) + kParticleFallSpeed), 1.0f);
        EXPECT_EQ(mem.get8(particle(c.k) + kParticleKind), 2);
        EXPECT_EQ(rand_sites().size(), c.rand_calls);
    }
}

TEST_F(FieldTasks, ParticleDrawnBySizeClass) {
    struct Case {
        u8 kind;
        u32 size;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 2}, Case{3, 1}, Case{255, 1}}) {
        SCOPED_TRACE(int(c.kind));
        stubs.calls.clear();
        mem.put16(stage::kFlags, kFrozen);
        mem.put32(kWork + kWindTimer, 10);
        calm_field(100);
        put_particle(5, -1.75f, 12.9f, 6.5f, 0.0f, c.kind);
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(fn_8c089950));
        const StubCall& draw = stubs.calls_to(kRectangle)[5];
        EXPECT_EQ(draw.r[0], u32(-1));  // truncated toward zero
        EXPECT_EQ(draw.r[1], 12u);
        EXPECT_EQ(draw.r[2], c.size);
        EXPECT_EQ(draw.r[3], c.size);
        EXPECT_EQ(draw.fr[0], 6.5f);
        for (u32 k = 0; k < 4; ++k) EXPECT_EQ(draw.stack[k], 0xffffffffu);
    }
}

TEST_F(FieldTasks, Streaks) {
    struct Case {
        const char* name;
        float x, y, depth;
        bool frozen;
        float new_x, new_y, new_depth;
        u32 top, bottom;
        u32 rand_calls;
    };
    // rand() answers 1024: x = 64, depth odd (11).
    const Case cases[] = {
        {"falls, dim", -50.0f, 10.0f, 11.0f, false, -50.0f, 12.0f, 11.0f, 0x10ffffff, 0x30ffffff, 0},
        {"bright at the even depth", 5.0f, 10.0f, 6.0f, false, 5.0f, 12.0f, 6.0f, 0x20ffffff, 0x80ffffff, 0},
        {"placed anew at the lower limit", 5.0f, 298.0f, 6.0f, false, 64.0f, 40.0f, 11.0f, 0x10ffffff, 0x30ffffff, 2},
        {"held, still drawn", 5.0f, 298.0f, 6.0f, true, 5.0f, 298.0f, 6.0f, 0x20ffffff, 0x80ffffff, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        mem.put16(stage::kFlags, c.frozen ? kFrozen : 0);
        for (u32 k = 0; k < 50; ++k) put_particle(k, 1.0f, 1.0f, 11.0f, 0.0f, 0);
        put_particle(7, c.x, c.y, c.depth, 2.0f, 0);
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(fn_8c089708));
        EXPECT_EQ(mem.get_float(particle(7) + kParticleX), c.new_x);
        EXPECT_EQ(mem.get_float(particle(7) + kParticleY), c.new_y);
        EXPECT_EQ(mem.get_float(particle(7) + kParticleDepth), c.new_depth);
        EXPECT_EQ(rand_sites().size(), c.rand_calls);
        const auto drawn = stubs.calls_to(kRectangle);
        ASSERT_EQ(drawn.size(), 50u);
        EXPECT_EQ(drawn[7].r[2], 1u);
        EXPECT_EQ(drawn[7].r[3], 10u);
        EXPECT_EQ(drawn[7].stack[0], c.top);
        EXPECT_EQ(drawn[7].stack[1], c.bottom);
        EXPECT_EQ(drawn[7].stack[2], c.top);
        EXPECT_EQ(drawn[7].stack[3], c.bottom);
    }
}

}  // namespace
}  // namespace orvex::gen::test
