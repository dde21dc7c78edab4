// The fade cover task: the starter's work record, the first frame's set-up, and the frames a
// request draws (delay, fade, hold) with the alpha of each, up to the task's own delete.
#include "gen/tavun_part_13/fade_cover.h"

#include "gen/records/effect_tasks.h"
#include "gen/records/task.h"
#include "tests/gen/scene_drawing/strip_capture.h"

namespace orvex::gen::test {
namespace {

using namespace effect_tasks::fade_cover;

constexpr u32 kCreate = 0x8c079918;
constexpr u32 kDelete = 0x8c079a54;
constexpr u32 kSetHandler = 0x8c079b32;
constexpr u32 kTask = 0x8c3a0000;
constexpr u32 kWork = 0x8c3a1000;

class FadeCover : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        capture.install(stubs);
        stubs.stub(kDelete);
        stubs.stub(kSetHandler);
        mem.put_float(0x8c0dfcdc, 0.5f);
        mem.put_float(0x8c0dfce0, 480.0f);
        mem.put_float(0x8c0dfce4, 640.0f);
        mem.put_float(0x8c0dfd78, 255.0f);
        mem.put_float(0x8c0dfe5c, 250.0f);
        mem.put32(kTask + task::kData, kWork);
    }
    void request(s32 fade, u8 mode, u32 rgb, s32 delay, s32 hold) {
        mem.put_bytes(kWork, std::vector<u8>(kSize, 0));
        mem.put8(kWork + kMode, mode);
        mem.put32(kWork + kRgb, rgb);
        mem.put32(kWork + kFadeCount, u32(fade));
        mem.put32(kWork + kDelayCount, u32(delay));
        mem.put32(kWork + kHoldCount, u32(hold));
    }
    // Runs the first frame, then later frames until the task deletes itself; the alpha byte of
    // every frame drawn.
    std::vector<u32> frames() {
        capture.strips.clear();
        ctx.r[4] = kTask;
        EXPECT_TRUE(run(fn_8c0dfc44));
        std::vector<u32> out;
        if (count(kDelete)) return out;
        EXPECT_EQ(capture.strips.size(), 0u);
        for (int i = 0; i < 50 && count(kDelete) == 0; ++i) {
            ctx.r[4] = kTask;
            EXPECT_TRUE(run(fn_8c0dfd88));
            out.push_back(capture.strips.back().corners[0].colour >> 24);
        }
        return out;
    }
    u32 count(u32 target) const { return u32(stubs.calls_to(target).size()); }
    StripCapture capture;
};

TEST_F(FadeCover, StarterFillsTheWorkRecordInOrder) {
    stubs.stub(kCreate, returns(kTask));
    ctx.r[4] = 30;
    ctx.r[5] = 0x1202;
    ctx.r[6] = 0xff102030;
    ctx.r[7] = 5;
    ctx.r[15] -= 4;
    mem.put32(ctx.r[15], 9);
    ASSERT_TRUE(run(fn_8c0dfbcc));
    EXPECT_EQ(ctx.r[0], kTask);
    const StubCall create = stubs.calls_to(kCreate)[0];
    EXPECT_EQ(create.r[0], 0x8c0dfc44u);
    EXPECT_EQ(create.r[1], effect_tasks::kTaskName);
    EXPECT_EQ(create.r[2], 1u);
    EXPECT_EQ(create.r[3], 92u);
    EXPECT_EQ(create.stack[0], 0u);
    std::vector<StoreRecord> work;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= kWork && s.address < kWork + kSize) work.push_back(s);
    const u32 pc = 0x8c0dfbcc;
    EXPECT_EQ(work, (std::vector<StoreRecord>{{kWork + kPhase, 1, 0, pc}, {kWork + kMode, 1, 2, pc},
                                              {kWork + kRgb, 4, 0xff102030, pc}, {kWork + kFadeCount, 4, 30, pc},
                                              {kWork + kDelayCount, 4, 5, pc}, {kWork + kHoldCount, 4, 9, pc}}));
    stubs.stub(kCreate, returns(0));
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0dfbcc));
    EXPECT_EQ(ctx.r[0], 0u);
    for (const StoreRecord& s : mem.stores) EXPECT_TRUE(s.address >= kStackTop - 0x40) << std::hex << s.address;
}

TEST_F(FadeCover, FirstFrameSetsUpTheQuadAndTheStep) {
    struct Case {
        u8 mode;
        float alpha, step;
    };
    for (const Case& c : {Case{1, 255.0f, -255.0f / 3}, Case{2, 0.0f, 255.0f / 3}}) {
        SCOPED_TRACE(int(c.mode));
        request(3, c.mode, 0x00ff00, 0, 0);
        stubs.calls.clear();
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(fn_8c0dfc44));
        EXPECT_EQ(mem.get_float(kWork + kAlpha), c.alpha);
        EXPECT_EQ(mem.get_float(kWork + kAlphaStep), c.step);
        const std::vector<Corner> corners = rectangle(0, 0, 640, 480, 0.5f, 0.5f, 0);
        for (u32 i = 0; i < 4; ++i) {
            EXPECT_EQ(mem.get_float(kWork + kQuad + 16 * i), corners[i].x);
            EXPECT_EQ(mem.get_float(kWork + kQuad + 16 * i + 4), corners[i].y);
            EXPECT_EQ(mem.get_float(kWork + kQuad + 16 * i + 8), corners[i].z);
        }
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].target, kSetHandler);
        EXPECT_EQ(stubs.calls[0].r[0], 0x8c0dfd88u);
        EXPECT_EQ(stubs.calls[0].r[1], kTask);
    }
}

TEST_F(FadeCover, RequestsDrawDelayFadeAndHold) {
    struct Case {
        const char* what;
        s32 fade;
        u8 mode;
        s32 delay, hold;
        std::vector<u32> alphas;
    };
    const Case cases[] = {
        {"clear", 4, 1, 1, 2, {255, 255, 191, 127, 63, 0, 0, 0, 0}},
        {"cover ends at its constant", 4, 2, 1, 2, {0, 0, 63, 127, 191, 250, 250, 250, 250}},
        {"no delay", 2, 1, 0, 0, {255, 127, 0, 0}},
        {"negative delay", 2, 2, -5, 0, {0, 127, 250, 250}},
        {"no fade frames", 0, 1, 0, 1, {255, 0, 0, 0}},
        {"hold 0 deletes after the first hold frame", 1, 2, 0, 0, {0, 250, 250}},
        {"mode 0 ends at once", 4, 0, 0, 0, {}},
        {"mode 3 ends at once", 4, 3, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        request(c.fade, c.mode, 0xab102030, c.delay, c.hold);
        stubs.calls.clear();
        EXPECT_EQ(frames(), c.alphas);
        EXPECT_EQ(count(kDelete), 1u);
        EXPECT_EQ(stubs.calls_to(kDelete)[0].r[0], kTask);
        if (c.alphas.empty()) {
            EXPECT_EQ(count(kSetHandler), 0u);
            EXPECT_TRUE(capture.strips.empty());
            continue;
        }
        EXPECT_EQ(stubs.calls.back().target, kDelete) << "after the last frame's drawing";
        const Strip& last = capture.strips.back();
        EXPECT_EQ(last, (Strip{1, rectangle(0, 0, 640, 480, 0.5f, 0.5f, (c.alphas.back() << 24) | 0x102030)}));
    }
}

}  // namespace
}  // namespace orvex::gen::test
