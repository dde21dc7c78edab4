// Health, stun and gauge bars: the strips handed to the strip drawer (x, y, z and colour of
// every vertex, copied at call time), the stun blink state, and the two bar tasks' calls.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gen/records/fight_display.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/gauge_bars.h"
#include "gen/tavun_part_09/health_bars.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {
namespace fd = fight_display;
namespace bq = fight_display::bar_quad;

constexpr u32 kTask = 0x8c300000;
constexpr u32 kWork = 0x8c300100;

struct Vertex {
    float x, y, z;
    u32 colour;
    bool operator==(const Vertex&) const = default;
};

class Bars : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        StubResult draw;
        draw.action = [this](sh4::Ctx& c, Memory& m) {
            EXPECT_EQ(c.r[6], 1u);
            std::vector<Vertex> strip;
            for (u32 i = 0; i < c.r[5]; ++i) {
                const u32 v = c.r[4] + 16 * i;
                strip.push_back({std::bit_cast<float>(m.read32(v)), std::bit_cast<float>(m.read32(v + 4)),
                                 std::bit_cast<float>(m.read32(v + 8)), m.read32(v + 12)});
            }
            strips.push_back(strip);
        };
        stubs.stub(fd::kStripDraw, draw);
        mem.put_float(fd::kHealthScale, 100.0f);
        mem.put_float(fd::kStunScale, 80.0f);
        mem.put_float(fd::kPowerBarScale, 112.0f);
        mem.put_float(fd::kSecondBarScale, 112.0f);
    }
    // Corner 0 at (100, 10, 0.5), corner 1 at x 96 and y 20, corner 2 at x 300, corner 3 at 304.
    void quad(u32 q, u32 opacity = 0x12345680) {
        mem.record(q).real(bq::kX0, 100).real(bq::kY0, 10).real(bq::kZ0, 0.5f).real(bq::kX1, 96)
            .real(bq::kY1, 20).real(bq::kX2, 300).real(bq::kX3, 304).word(bq::kOpacity, opacity);
        mem.record(q).real(0x14, 77).real(0x1c, 77).real(0x20, 77);  // y and z of other corners: unread
    }
    static float at(float v, float scale) { return std::fmaf(200.0f, v / scale, 100.0f); }
    static std::vector<Vertex> strip(const std::vector<float>& xs, const std::vector<u32>& colours) {
        std::vector<Vertex> out;
        for (std::size_t i = 0; i < xs.size(); ++i)
            out.push_back({xs[i], i % 2 == 0 ? 10.0f : 20.0f, 0.5f, colours[i / 4]});
        return out;
    }
    void call(sh4::GuestFn fn, u32 r4, u32 r5 = 0) {
        strips.clear();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
    std::vector<std::vector<Vertex>> strips;
};

TEST_F(Bars, HealthBarMarksAndColours) {
    struct Case {
        const char* name;
        u32 side, position;
        s16 health, red, guard;
        u32 frame;
        float threshold;
        u8 b1;
        float xa, xb;
        u32 base;
    };
    // Order {2, 0, 1}: position 0 is slot 2.
    const Case cases[] = {
        {"green for the b1 slot", 0, 0, 50, 75, 100, 0, 20, 2, 200, 250, 0x8011fd43},
        {"orange for another slot", 1, 0, 50, 75, 100, 0, 20, 0, 200, 250, 0x80fcb212},
        {"negative health collapses to the left", 0, 1, -5, 50, 100, 0, 20, 0, 100, 200, 0x8011fd43},
        {"negative red too", 0, 1, 30, -1, 100, 0, 20, 0, 160, 100, 0x8011fd43},
        {"equal marks", 0, 2, 40, 40, 100, 0, 20, 0, 180, 180, 0x80fcb212},
        {"beyond the scale", 0, 2, 150, 0, 100, 0, 20, 1, 400, 100, 0x8011fd43},
        {"guard 11 on an odd frame: white", 0, 0, 50, 75, 11, 1, 5, 0, 200, 250, 0x80ffffff},
        {"guard 11, even frame, bit 2 clear", 0, 0, 50, 75, 11, 2, 20, 0, 200, 250, 0x80fcb212},
        {"guard 11, bit 2, under the threshold", 0, 0, 50, 75, 11, 4, 20, 0, 200, 250, 0x80ffffff},
        {"guard 11, bit 2, over the threshold", 0, 0, 50, 75, 11, 4, 5, 0, 200, 250, 0x80fcb212},
        {"guard 12 has no fast blink", 0, 0, 50, 75, 12, 1, 5, 0, 200, 250, 0x80fcb212},
        {"guard at the threshold blinks slowly", 0, 0, 50, 75, 20, 5, 20, 0, 200, 250, 0x80ffffff},
        {"position 1 never blinks", 1, 1, 50, 75, -100, 5, 20, 1, 200, 250, 0x80fcb212},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const u32 p = player::record(c.side);
        mem.put_bytes(p + player::kOrder, {2, 0, 1});
        mem.put8(p + player::kB1, c.b1);
        const u32 slot = player::team_slot(c.side, std::vector<u32>{2, 0, 1}[c.position]);
        mem.put16(slot + player::kSlotHealth, u16(c.health));
        mem.put16(slot + player::kSlotField0a, u16(c.red));
        mem.put16(slot + player::kSlotGuard, u16(c.guard));
        mem.put32(fd::kFrameCounter, c.frame);
        mem.put_float(fd::kGuardThreshold, c.threshold);
        quad(fd::health_bar_quad(c.side, c.position));
        call(fn_8c0a6398, c.side, c.position);
        ASSERT_EQ(strips.size(), 1u);
        EXPECT_EQ(strips[0], strip({100, 96, c.xa, c.xa, c.xa, c.xa, c.xb, c.xb, c.xb, c.xb, 300, 304},
                                   {c.base, 0x80ff0000, 0}));
    }
}

TEST_F(Bars, StunBarBlinksBetween28And37) {
    const u32 slot = player::team_slot(1, 2);
    mem.put8(player::record(1) + player::kOrder, 2);
    const u32 rec = fd::stun_bar_record(1);
    quad(rec);
    mem.put16(rec + fd::kStunBlinkTick, 2);
    mem.put8(rec + fd::kStunBlinkOn, 0);
    struct Frame {
        s16 stun;
        u8 blink;
        u16 tick;
        u32 colour;
    };
    const Frame frames[] = {
        {40, 0, 2, 0xffff0000}, {30, 0, 2, 0xffff0000}, {28, 1, 3, 0xffffffff}, {30, 1, 4, 0xffff0000},
        {36, 1, 5, 0xffff0000}, {0, 1, 6, 0xffff0000},  {-4, 1, 7, 0xffff0000}, {20, 1, 8, 0xffffffff},
        {37, 0, 8, 0xffff0000}, {36, 0, 8, 0xffff0000},
    };
    for (const Frame& fr : frames) {
        SCOPED_TRACE(fr.stun);
        mem.put16(slot + player::kSlotStun, u16(fr.stun));
        call(fn_8c0a6cec, 1);
        EXPECT_EQ(mem.get8(rec + fd::kStunBlinkOn), fr.blink);
        EXPECT_EQ(mem.get16(rec + fd::kStunBlinkTick), fr.tick);
        const float xm = at(fr.stun, 80);
        ASSERT_EQ(strips.size(), 1u);
        EXPECT_EQ(strips[0], strip({100, 100, xm, xm, xm, xm, 300, 300}, {fr.colour, 0}));
    }
}

TEST_F(Bars, GaugeBarLevelsAndFlash) {
    stubs.allow(0x8c0fc218);  // the divisions run
    stubs.allow(0x8c0fc374);
    mem.put_words(fd::kPowerColours - 4, {0x01020304, 0xaa0000, 0xaa0001, 0xaa0002, 0xaa0003, 0xaa0004, 0xaa0005});
    mem.put_words(fd::kSecondColours - 4, {0x05060708, 0xbb0000, 0xbb0001, 0xbb0002, 0xbb0003, 0xbb0004});
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 gauge;
        s32 value;
        u32 frame;
        float xm;
        u32 filled, rest;
    };
    const Case cases[] = {
        {"power 0: the empty colour as stored", fn_8c0a6850, 0, 0, 1, 100, 0x40aa0000, 0x01020304},
        {"power 111", fn_8c0a6850, 0, 111, 1, at(111, 112), 0x40aa0000, 0x01020304},
        {"power 112", fn_8c0a6850, 0, 112, 1, 100, 0x40aa0001, 0x40aa0000},
        {"power 300", fn_8c0a6850, 0, 300, 1, at(76, 112), 0x40aa0002, 0x40aa0001},
        {"power 560", fn_8c0a6850, 0, 560, 1, 100, 0x40aa0005, 0x40aa0004},
        {"second 224 on an odd frame flashes", fn_8c0a6a90, 1, 224, 3, 100, 0x40bb0004, 0x40bb0003},
        {"second 224 on an even frame", fn_8c0a6a90, 1, 224, 2, 100, 0x40bb0002, 0x40bb0001},
        {"second 223 never flashes", fn_8c0a6a90, 1, 223, 3, at(111, 112), 0x40bb0001, 0x40bb0000},
        {"second 0", fn_8c0a6a90, 1, 0, 3, 100, 0x40bb0000, 0x05060708},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 side : {0u, 1u}) {
            mem.put32(fd::gauge(side, c.gauge), u32(c.value));
            mem.put32(fd::kFrameCounter, c.frame);
            quad(fd::gauge_bar_quad(side, c.gauge), 0xffffff40);
            call(c.fn, side);
            ASSERT_EQ(strips.size(), 1u);
            EXPECT_EQ(strips[0], strip({100, 100, c.xm, c.xm, c.xm, c.xm, 300, 300}, {c.filled, c.rest}));
        }
    }
}

TEST_F(Bars, TasksDrawTheirSidesBars) {
    for (u32 a : {0x8c0a6398u, 0x8c0a6cecu, 0x8c0a6850u, 0x8c0a6a90u}) stubs.stub(a);
    mem.put32(kTask + task::kData, kWork);
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 work;
        u8 size;
        u32 flags;
        std::vector<std::vector<u32>> calls;  // target, r4, r5
    };
    const Case cases[] = {
        {"one member", fn_8c0a774c, 0xfffffffe, 1, 0, {{0x8c0a6398, 0, 0}, {0x8c0a6cec, 0}}},
        {"two members", fn_8c0a774c, 3, 2, 0, {{0x8c0a6398, 1, 0}, {0x8c0a6398, 1, 1}, {0x8c0a6cec, 1}}},
        {"three members", fn_8c0a774c, 0, 3, 0,
         {{0x8c0a6398, 0, 0}, {0x8c0a6398, 0, 1}, {0x8c0a6398, 0, 2}, {0x8c0a6cec, 0}}},
        {"gauges while the round runs", fn_8c0a77c0, 5, 3, 4, {{0x8c0a6850, 1}, {0x8c0a6a90, 1}}},
        {"power gauge only", fn_8c0a77c0, 2, 3, 0xfffffffb, {{0x8c0a6850, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kWork, c.work);
        mem.put8(player::record(c.work & 1) + player::kSize, c.size);
        mem.put32(fd::kFightFlags, c.flags);
        call(c.fn, kTask);
        std::vector<std::vector<u32>> got;
        for (const StubCall& s : stubs.calls) {
            if (s.target == 0x8c0a6398) got.push_back({s.target, s.r[0], s.r[1]});
            else got.push_back({s.target, s.r[0]});
        }
        EXPECT_EQ(got, c.calls);
    }
}

}  // namespace
}  // namespace orvex::gen::test
