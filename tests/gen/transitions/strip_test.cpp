// Strip transitions: the two starts of a table entry, the work record of a strip, and the
// handler's vertices, drawing calls, approach calls and arrival bit.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/task.h"
#include "gen/records/transitions.h"
#include "gen/tavun_part_12/transitions.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace tr = transitions;
constexpr u32 kCreate = 0x8c079918, kDelete = 0x8c079a54;
constexpr u32 kBegin = 0x8c014cd8, kStrip = 0x8c014d2c, kEnd = 0x8c014d06, kEase = 0x8c0df9cc;
constexpr u32 kTask = 0x8c300000, kWork = 0x8c300100, kTask2 = 0x8c300040, kWork2 = 0x8c300200;
constexpr u32 kUser = 0x8c213c54;

class Strips : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kDelete, kBegin, kStrip, kEnd}) stubs.stub(a);
        mem.put32(kTask + task::kData, kWork);
        mem.put32(kTask2 + task::kData, kWork2);
        mem.put_float(tr::kStripDepth1, 0.25f);
        mem.put_float(tr::kStripDepth2, 0.75f);
    }
};

TEST_F(Strips, EntryStartsTwoStrips) {
    stubs.allow(0x8c0d1974);
    stubs.script(kCreate, {returns(kTask), returns(kTask2)});
    const u32 e = tr::kStripTable + 48 * 2;
    mem.put_words(e, {0x0002fff0, 0x00640050, 320, 16, 0x80ff0000, 0x0000ffff | 0x00030000,
                      0xfff60014, 0x000a0000, 640, 0x20, 0xff00ff00, 0x5555fffe});
    // First: start (-16, 2), target (80, 100), 320 x 16, colour 0x80ff0000, divisor -1.
    // Second: start (3, 20), target (-10, 0), 640 x 32, colour 0xff00ff00, divisor -2.
    mem.put8(tr::kFlags, 0x0f);
    fill_registers();
    ctx.r[4] = 0x102;
    ctx.r[5] = kUser;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0d18cc));
    EXPECT_EQ(ctx.r[0], kTask2);
    for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    const auto creates = stubs.calls_to(kCreate);
    ASSERT_EQ(creates.size(), 2u);
    for (const StubCall& c : creates) {
        EXPECT_EQ(c.r[0], 0x8c0d1a12u);
        EXPECT_EQ(c.r[1], tr::kStripName);
        EXPECT_EQ(c.r[2], 10u);
        EXPECT_EQ(c.r[3], 32u);
        EXPECT_EQ(c.stack[0], kUser);
    }
    EXPECT_EQ(mem.get8(tr::kFlags), 0);
    const std::vector<u32> first = {0xfff00000, 0x00020000, 0x00500000, 0x00640000, 320, 16, 0x80ff0000,
                                    0xffffffff};
    const std::vector<u32> second = {0x00030000, 0x00140000, 0xfff60000, 0, 640, 0x20, 0xff00ff00,
                                     0xfffffffe};
    for (u32 i = 0; i < 8; ++i) {
        EXPECT_EQ(mem.get32(kWork + 4 * i), first[i]) << i;
        EXPECT_EQ(mem.get32(kWork2 + 4 * i), second[i]) << i;
    }
}

TEST_F(Strips, FailedCreateWritesNothing) {
    stubs.stub(kCreate, returns(0));
    fill_registers();
    ctx.r[4] = 1;
    ctx.r[5] = 2;
    ctx.r[6] = 3;
    ctx.r[7] = 4;
    ctx.r[15] -= 20;
    mem.put_words(ctx.r[15], {5, 6, 7, 8, kUser});
    ASSERT_TRUE(run(fn_8c0d1974));
    EXPECT_EQ(ctx.r[0], 0u);
    for (const StoreRecord& s : mem.stores)
        EXPECT_TRUE(s.address == tr::kFlags || s.address >= GuestTest::kStackTop - 128) << std::hex << s.address;
}

class StripTask : public Strips {
protected:
    // A strip at (x, y) 16.16, size w x h, colour c; the approach stub answers ax, then ay.
    void frame(u32 x, u32 y, u32 w, u32 h, u32 c, u32 ax, u32 ay, u8 flags = 0, u32 debug = 0) {
        mem.put_words(kWork, {x, y, 0x00100000, 0x00200000, w, h, c, 3});
        mem.put8(tr::kFlags, flags);
        mem.put32(tr::kDebugFlags2, debug);
        stubs.script(kEase, {returns(ax), returns(ay)});
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
        before = regs();
        ASSERT_TRUE(run(fn_8c0d1a12));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
    sh4::Ctx before{};
};

TEST_F(StripTask, DrawsThenApproaches) {
    frame(0xfffc8000, 0x00050000, 100, 20, 0x80112233, 0, 0);  // x = -3.5: integer part -4
    ASSERT_EQ(stubs.calls.size(), 5u);
    EXPECT_EQ(stubs.calls[0].target, kBegin);
    EXPECT_EQ(stubs.calls[0].r[0], 0u);
    EXPECT_EQ(stubs.calls[1].target, kStrip);
    const u32 v = stubs.calls[1].r[0];
    EXPECT_EQ(v, before.r[15] - 8 - 72);
    EXPECT_EQ(stubs.calls[1].r[1], 4u);
    EXPECT_EQ(stubs.calls[2].target, kEnd);
    const float want[4][3] = {{-4, 5, 0.25f}, {-4, 25, 0.25f}, {96, 5, 0.75f}, {96, 25, 0.75f}};
    for (u32 i = 0; i < 4; ++i) {
        for (u32 k = 0; k < 3; ++k) EXPECT_EQ(mem.get_float(v + 16 * i + 4 * k), want[i][k]) << i << k;
        EXPECT_EQ(mem.get32(v + 16 * i + 12), 0x80112233u);
    }
    EXPECT_EQ(stubs.calls[3].target, kEase);
    EXPECT_EQ(stubs.calls[3].r[0], 0x00100000u);
    EXPECT_EQ(stubs.calls[3].r[1], kWork);
    EXPECT_EQ(stubs.calls[3].r[2], 3u);
    EXPECT_EQ(stubs.calls[4].r[0], 0x00200000u);
    EXPECT_EQ(stubs.calls[4].r[1], kWork + 4);
    EXPECT_EQ(stubs.calls[4].r[2], 3u);
    EXPECT_EQ(mem.get8(tr::kFlags), 0);
}

TEST_F(StripTask, ArrivalNeedsBothCoordinates) {
    struct Case {
        u32 ax, ay;
        u8 flags_before, flags_after;
    };
    const Case cases[] = {{1, 1, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0x1c, 0x1d},
                          {0x101, 1, 0, 1}, {2, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ax * 16 + c.ay);
        frame(0, 0, 1, 1, 0, c.ax, c.ay, c.flags_before);
        EXPECT_EQ(mem.get8(tr::kFlags), c.flags_after);
    }
}

TEST_F(StripTask, EndBitDeletesWithoutDrawing) {
    frame(0, 0, 1, 1, 0x1234, 1, 1, 0x03);
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].target, kDelete);
    EXPECT_EQ(stubs.calls[0].r[0], kTask);
    EXPECT_EQ(mem.get8(tr::kFlags), 3);
}

TEST_F(StripTask, DebugBitClearsTheColourForGood) {
    frame(0, 0, 1, 1, 0xff00ff00, 0, 0, 0, 0x200);
    EXPECT_EQ(stubs.calls[0].r[0], 1u);  // the alpha variant
    EXPECT_EQ(mem.get32(kWork + tr::kStripColour), 0u);
    EXPECT_EQ(mem.get32(stubs.calls[1].r[0] + 12), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
