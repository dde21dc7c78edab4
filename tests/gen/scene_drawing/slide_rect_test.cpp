// The sliding rectangle: the easing step on 16.16 values, the starter's work record, and the
// rectangle drawn each frame before it steps toward its target.
#include "gen/tavun_part_13/slide_rect.h"

#include "gen/records/effect_tasks.h"
#include "gen/records/task.h"
#include "tests/gen/scene_drawing/strip_capture.h"

namespace orvex::gen::test {
namespace {

using namespace effect_tasks::slide_rect;

constexpr u32 kCreate = 0x8c079918;
constexpr u32 kTask = 0x8c3a0000;
constexpr u32 kWork = 0x8c3a1000;
constexpr u32 kValue = 0x8c3a2000;
constexpr u32 kErrorWord = 0x8c38dc58;

class SlideRect : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        capture.install(stubs);
        stubs.allow(0x8c0fc218);
        stubs.allow(0x8c0df9cc);
        mem.put_float(0x8c0dffd0, 0.25f);
        mem.put_float(0x8c0e0088, 0.75f);
        mem.put32(kTask + task::kData, kWork);
    }
    u32 approach(u32 target, u32 value, u32 divisor) {
        mem.put32(kValue, value);
        ctx.r[4] = target;
        ctx.r[5] = kValue;
        ctx.r[6] = divisor;
        EXPECT_TRUE(run(fn_8c0df9cc));
        return ctx.r[0];
    }
    void put_work(s32 x, s32 y, s32 tx, s32 ty, s32 w, s32 h, u32 colour, s32 divisor) {
        mem.put32(kWork + kX, u32(x) << 16);
        mem.put32(kWork + kY, u32(y) << 16);
        mem.put32(kWork + kTargetX, u32(tx) << 16);
        mem.put32(kWork + kTargetY, u32(ty) << 16);
        mem.put32(kWork + kWidth, u32(w));
        mem.put32(kWork + kHeight, u32(h));
        mem.put32(kWork + kColour, colour);
        mem.put32(kWork + kEaseDivisor, u32(divisor));
    }
    // The left edges drawn over `frames` frames.
    std::vector<s32> drawn_x(u32 frames) {
        std::vector<s32> out;
        for (u32 i = 0; i < frames; ++i) {
            ctx.r[4] = kTask;
            EXPECT_TRUE(run(fn_8c0dff4c));
            out.push_back(s32(capture.strips.back().corners[0].x));
        }
        return out;
    }
    StripCapture capture;
};

TEST_F(SlideRect, ApproachStep) {
    struct Case {
        const char* what;
        u32 target, value, divisor;
        u32 result, after;
    };
    const Case cases[] = {
        {"same integer part snaps to the target", 0x00640000, 0x0064ff00, 4, 1, 0x00640000},
        {"divisor 1 reaches the integer part", 0x00640000, 0x00008000, 1, 0, 0x00648000},
        {"a quarter of the integer distance", 0x00640000, 0, 4, 0, 0x00190000},
        {"toward a negative target", 0xff9c0000, 0, 4, 0, 0xffe70000},
        {"a negative value with a fraction", 0xff9c0000, 0xffe70000 + 0x4000, 4, 0, 0xffe74000 - 0x0012c000},
        {"divisor 0 stays", 0x00640000, 0x00010000, 0, 0, 0x00010000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kErrorWord, 0);
        EXPECT_EQ(approach(c.target, c.value, c.divisor), c.result);
        EXPECT_EQ(mem.get32(kValue), c.after);
        EXPECT_EQ(mem.get32(kErrorWord), c.divisor == 0 ? 1102u : 0u);
    }
}

TEST_F(SlideRect, StarterFillsTheWorkRecordInOrder) {
    stubs.stub(kCreate, returns(kTask));
    ctx.r[4] = 0xabcd0010;  // low 16 bits: 16
    ctx.r[5] = 0x0000fff6;  // -10
    ctx.r[6] = 300;
    ctx.r[7] = 0x12340040;
    ctx.r[15] -= 20;
    for (u32 i = 0; i < 5; ++i) mem.put32(ctx.r[15] + 4 * i, std::vector<u32>{40, 30, 0xff00ff00, 0x7fff0004, 77}[i]);
    const u32 sp = ctx.r[15];
    ASSERT_TRUE(run(fn_8c0dfeb8));
    EXPECT_EQ(ctx.r[0], kTask);
    EXPECT_EQ(ctx.r[15], sp);
    const StubCall create = stubs.calls_to(kCreate)[0];
    EXPECT_EQ(create.r[0], 0x8c0dff4cu);
    EXPECT_EQ(create.r[1], effect_tasks::kTaskName);
    EXPECT_EQ(create.r[2], 10u);
    EXPECT_EQ(create.r[3], 32u);
    EXPECT_EQ(create.stack[0], 77u);
    std::vector<StoreRecord> work;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= kWork && s.address < kWork + kSize) work.push_back(s);
    const u32 pc = 0x8c0dfeb8;
    EXPECT_EQ(work, (std::vector<StoreRecord>{{kWork + kX, 4, 0x00100000, pc}, {kWork + kY, 4, 0xfff60000, pc},
                                              {kWork + kTargetX, 4, 300u << 16, pc},
                                              {kWork + kTargetY, 4, 0x00400000, pc}, {kWork + kWidth, 4, 40, pc},
                                              {kWork + kHeight, 4, 30, pc}, {kWork + kColour, 4, 0xff00ff00, pc},
                                              {kWork + kEaseDivisor, 4, 4, pc}}));
    // No task: nothing is written.
    stubs.stub(kCreate, returns(0));
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0dfeb8));
    EXPECT_EQ(ctx.r[0], 0u);
    for (const StoreRecord& s : mem.stores) EXPECT_TRUE(s.address >= kStackTop - 0x40) << std::hex << s.address;
}

TEST_F(SlideRect, RectangleEasesTowardItsTarget) {
    put_work(0, -10, 100, -10, 20, 0, 0xff123456, 4);
    EXPECT_EQ(drawn_x(21), (std::vector<s32>{0, 25, 43, 58, 68, 76, 82, 87, 90, 92, 94, 96, 97, 98, 98, 99, 99,
                                            99, 99, 100, 100}));
    EXPECT_EQ(mem.get32(kWork + kX), 100u << 16);
    // Each strip: opaque, the corners at the position drawn, y (-10) and a zero height.
    EXPECT_EQ(capture.strips[1], (Strip{0, rectangle(25, -10, 20, 0, 0.25f, 0.75f, 0xff123456)}));
    ASSERT_EQ(stubs.calls.size(), 21u * 3);

    capture.strips.clear();
    put_work(0, 5, -100, 5, 8, 8, 0, 4);
    const std::vector<s32> back = drawn_x(6);
    EXPECT_EQ(back, (std::vector<s32>{0, -25, -44, -58, -69, -76}));
}

}  // namespace
}  // namespace orvex::gen::test
