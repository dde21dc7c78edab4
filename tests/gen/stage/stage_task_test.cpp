// The stage task's frame (requests, overlay, shake step) and the colour overlay's calls.
#include <gtest/gtest.h>

#include "gen/records/stage_globals.h"
#include "gen/tavun_part_07/stage_task.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace stage;

constexpr u32 kFillRoutine = 0x8c08733c, kOverlay = 0x8c087be8, kShakeStep = 0x8c08709e;
constexpr u32 kBlend = 0x8c010586, kStrip = 0x8c013554;

class StageTask : public GuestTest {
protected:
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
};

TEST_F(StageTask, FrameWorkByFlags) {
    struct Case {
        const char* name;
        u16 before, after;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"nothing asked", 0x0000, 0x0000, {kShakeStep}},
        {"a request draws one fill", 0x0001, 0x0000, {kFillRoutine, kShakeStep}},
        {"a request while hidden is consumed", 0x0003, 0x0002, {kShakeStep}},
        {"the overlay bit", 0x0008, 0x0008, {kOverlay, kShakeStep}},
        {"all of it", 0x0029, 0x0028, {kFillRoutine, kOverlay, kShakeStep}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 t : {kFillRoutine, kOverlay, kShakeStep}) stubs.stub(t);
        stubs.calls.clear();
        mem.put16(kFlags, c.before);
        fill_registers();
        const sh4::Ctx before = regs();
        ctx.r[4] = 0x8c18fc44;
        ASSERT_TRUE(run(fn_8c0864ca));
        EXPECT_EQ(mem.get16(kFlags), c.after);
        EXPECT_EQ(targets(), c.calls);
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(StageTask, RequestClearKeepsBitsSetByTheFill) {
    // The clear re-reads the word: a bit the fill sets survives it.
    stubs.stub(kFillRoutine, {.action = [](sh4::Ctx&, Memory& m) { m.write16(kFlags, u16(m.read16(kFlags) | 0x0008)); }});
    stubs.stub(kOverlay);
    stubs.stub(kShakeStep);
    mem.put16(kFlags, 0x0001);
    ASSERT_TRUE(run(fn_8c0864ca));
    EXPECT_EQ(mem.get16(kFlags), 0x0008);
    EXPECT_EQ(targets(), (std::vector<u32>{kFillRoutine, kOverlay, kShakeStep}));
}

TEST_F(StageTask, OverlayBlendsAndDrawsOneStrip) {
    mem.put32(0x8c12a938, 0x80102030);
    mem.put_float(0x8c087c78, 0.5f);
    mem.put_float(0x8c087c80, 480.0f);
    mem.put_float(0x8c087c84, 640.0f);
    std::vector<u32> vertices;
    stubs.stub(kBlend);
    stubs.stub(kStrip, {.action = [&](sh4::Ctx& c, Memory& m) {
                            for (u32 k = 0; k < 16; ++k) vertices.push_back(m.read32(c.r[4] + 4 * k));
                        }});
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c087be8));
    ASSERT_EQ(stubs.calls.size(), 5u);
    const std::pair<u32, u32> blends[] = {{0, 5}, {1, 11}, {0, 8}, {1, 6}};
    const std::size_t blend_calls[] = {0, 1, 3, 4};
    for (int k = 0; k < 4; ++k) {
        const StubCall& c = stubs.calls[blend_calls[k]];
        EXPECT_EQ(c.target, kBlend);
        EXPECT_EQ(c.r[0], blends[k].first);
        EXPECT_EQ(c.r[1], blends[k].second);
    }
    const StubCall& strip = stubs.calls[2];
    EXPECT_EQ(strip.target, kStrip);
    EXPECT_EQ(strip.r[0], before.r[15] - 4 - 64);  // the vertex array below the pushed pr
    EXPECT_EQ(strip.r[1], 4u);
    EXPECT_EQ(strip.r[2], 1u);
    const u32 z = 0x3f000000, b = 0x43f00000, rr = 0x44200000, col = 0x80102030;
    EXPECT_EQ(vertices, (std::vector<u32>{0, 0, z, col, 0, b, z, col, rr, 0, z, col, rr, b, z, col}));
    for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
    EXPECT_EQ(ctx.pr, before.pr);
}

}  // namespace
}  // namespace orvex::gen::test
