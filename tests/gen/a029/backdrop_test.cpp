// The backdrop effect over many frames with chosen constants: the start, the gradient pulse,
// the waves, the streaks' layout, motion, alpha sequence, successor and life, and the end of
// every task once backdrop_active is cleared.
#include "gen/tavun_part_11/backdrop.h"

#include <map>

#include "gen/records/backdrop.h"
#include "tests/gen/a029/a029_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace backdrop;

constexpr u32 kTaskCreate = 0x8c079918;
constexpr u32 kTaskDelete = 0x8c079a54;
constexpr u32 kDispatcher = 0x8c0c6338;
constexpr u32 kFighterContext = 0x8c0a377a;
constexpr u32 kFighterTask = 0x8c313000;
constexpr u32 kStreakStart = 0x8c0c6c14;
constexpr u32 kStripDraw = 0x8c0154c0;
constexpr u32 kTranslate = 0x8c0133ec;
constexpr u32 kStripBegin = 0x8c015478;
constexpr u32 kDrawStubs[] = {0x8c0131b8, 0x8c013188, kTranslate, kStripBegin, kStripDraw,
                              0x8c015560};
constexpr u32 kPool = 0x8c380000;  // task records, 0x100 apart, each with its work after it

class Backdrop : public A029Test {
protected:
    void SetUp() override {
        A029Test::SetUp();
        for (u32 s : kDrawStubs) stubs.stub(s, returns(1));
        stubs.stub(kDispatcher, returns(0));
        stubs.stub(kFighterContext, returns(kFighterTask));
        // Task create hands out zeroed records from the pool; delete marks them.
        StubResult create;
        create.action = [this](sh4::Ctx& c, Memory& m) {
            const u32 task = kPool + 0x100 * u32(created_.size());
            for (u32 a = 0; a < 0x100; a += 4) m.write32(task + a, 0);
            m.write32(task + actor_context::kTaskData, task + 0x40);
            created_.push_back({task, c.r[4]});
            c.r[0] = task;
        };
        stubs.stub(kTaskCreate, create);
        StubResult remove;
        remove.action = [this](sh4::Ctx& c, Memory&) { deleted_.push_back(c.r[4]); };
        stubs.stub(kTaskDelete, remove);
        // Chosen program-image constants.
        const float heights[kRowHeightCount] = {10, 20, 30, 40, 50, 60, 70};
        for (u32 i = 0; i < kRowHeightCount; ++i) mem.put_float(kRowHeights + 4 * i, heights[i]);
        mem.put32(kStepSelection, 0);
        mem.put32(kCopySelection, 0);
        mem.put_float(0x8c0c71c8, 0.5f);   // quad z
        mem.put_float(0x8c0c71cc, 8.0f);   // y of vertices 0 and 1
        mem.put_float(0x8c0c71d0, -320);   // x of vertices 0 and 2
        mem.put_float(0x8c0c71d4, 320);    // x of vertex 1
        mem.put_float(0x8c0c71dc, 400);    // y of vertex 2
        mem.put_float(0x8c0c7254, 320);    // vertex 3
        mem.put_float(0x8c0c7250, 400);
        mem.put_float(0x8c0c724c, 0.5f);
        mem.put_float(0x8c0c6db4, 0.25f);  // streak z, y offsets (not mirrored)
        mem.put_float(0x8c0c6db8, -8);
        mem.put_float(0x8c0c6dc0, 8);
        mem.put_float(0x8c0c6ecc, 0.75f);  // the same, mirrored
        mem.put_float(0x8c0c6ed0, -4);
        mem.put_float(0x8c0c6ed8, 4);
        mem.put16(kViewLeftX, 0);
        mem.put16(kViewRightX, 640);
        mem.put8(kActive, 0);
    }
    // Runs a task's body as the task runner does.
    bool run_task(sh4::GuestFn fn, u32 task) {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = task;
        return run(fn);
    }
    static u32 work_of(u32 task) { return task + 0x40; }
    u32 vertex_word(u32 task, u32 v, u32 field) const {
        return mem.get32(work_of(task) + kVertexSize * v + field);
    }
    float vertex_float(u32 task, u32 v, u32 field) const {
        return mem.get_float(work_of(task) + kVertexSize * v + field);
    }
    struct Created {
        u32 task;
        u32 handler;
    };
    std::vector<Created> created_;
    std::vector<u32> deleted_;
};

TEST_F(Backdrop, StartSetsUpTheQuadOnce) {
    mem.put32(kOwner + actor::kDescriptor, 0x3c);  // side 3, slot 3
    mem.put8(kOwner + actor::kFacing, 0x02);
    mem.put8(a029::kSideBytes + 3, 252);
    fill_registers();
    ctx.r[4] = kOwner;
    ASSERT_TRUE(run(fn_8c0c70f0));
    ASSERT_EQ(created_.size(), 1u);
    const u32 task = created_[0].task;
    EXPECT_EQ(created_[0].handler, 0x8c0c6ee6u);
    const StubCall create = stubs.calls_to(kTaskCreate).at(0);
    EXPECT_EQ(create.r[1], kTaskName);
    EXPECT_EQ(create.r[2], kTaskList);
    EXPECT_EQ(create.r[3], kWorkSize);
    EXPECT_EQ(create.stack[0], 0u);
    const StubCall request = stubs.calls_to(kDispatcher).at(0);
    EXPECT_EQ(request.r[0], 0x33u);
    EXPECT_EQ(request.stack[0], kFighterTask);
    EXPECT_EQ(request.stack[1], 0u);
    EXPECT_EQ(request.stack[2], 0u);
    EXPECT_EQ(stubs.calls_to(kFighterContext).at(0).r[0], 0x3cu);
    EXPECT_EQ(mem.get8(a029::kSideBytes + 3), 0);  // 252 + 4 wraps
    EXPECT_EQ(mem.get8(kActive), 1);
    const float xs[4] = {-320, 320, -320, 320}, ys[4] = {8, 8, 400, 400};
    const u32 colours[4] = {0xff000000, 0xff000000, 0xff0000ff, 0xff0000ff};
    for (u32 v = 0; v < 4; ++v) {
        EXPECT_EQ(vertex_float(task, v, kVertexX), xs[v]);
        EXPECT_EQ(vertex_float(task, v, kVertexY), ys[v]);
        EXPECT_EQ(vertex_float(task, v, kVertexZ), 0.5f);
        EXPECT_EQ(vertex_word(task, v, kVertexColour), colours[v]);
    }
    EXPECT_EQ(s8(mem.get8(work_of(task) + kStep)), 1);
    EXPECT_EQ(mem.get8(work_of(task) + kCountdown), 4);
    EXPECT_EQ(mem.get8(work_of(task) + kPhase), 0);
    EXPECT_EQ(mem.get8(work_of(task) + kMirrored), 1);
    EXPECT_EQ(ctx.r[15], kStackTop);
    // A second start while the effect runs does nothing.
    stubs.calls.clear();
    ASSERT_TRUE(run(fn_8c0c70f0));
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_EQ(created_.size(), 1u);
}

TEST_F(Backdrop, BackdropTaskPulsesDrawsAndStartsWaves) {
    mem.put32(kOwner + actor::kDescriptor, 0);
    mem.put8(kOwner + actor::kFacing, 0);
    ctx.r[4] = kOwner;
    ASSERT_TRUE(run(fn_8c0c70f0));
    const u32 task = created_.at(0).task;
    stubs.stub(kStreakStart, returns(0));
    mem.put16(kViewLeftX, u16(-5));
    mem.put16(kViewRightX, 0);
    std::map<u32, std::vector<float>> waves;  // run -> row heights started
    std::vector<u32> blue01, blue23;
    for (u32 run = 1; run <= 34; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(run_task(fn_8c0c6ee6, task));
        for (const StubCall& s : stubs.calls_to(kStreakStart)) {
            EXPECT_EQ(s.r[0], 0u);  // not mirrored
            waves[run].push_back(s.fr[0]);
        }
        blue01.push_back(vertex_word(task, 0, kVertexColour) & 0xff);
        blue23.push_back(vertex_word(task, 2, kVertexColour) & 0xff);
        // Both quads drawn about the middle of the view: (-5 + 0) / 2 rounds to -2.
        EXPECT_EQ(stubs.calls_to(kTranslate).at(0).fr[0], -2.0f);
        EXPECT_EQ(stubs.calls_to(kStripBegin).at(0).r[0], 0u);
        EXPECT_EQ(stubs.calls_to(kStripDraw).size(), 2u);
    }
    const std::map<u32, std::vector<float>> expected = {
        {6, {40}}, {12, {30, 50}}, {18, {20, 60}}, {24, {10, 70}}};
    EXPECT_EQ(waves, expected);
    // The blue of vertices 0 and 1 climbs by 16 to 255 while 2 and 3 fall, then back.
    EXPECT_EQ(blue01[0], 16u);
    EXPECT_EQ(blue23[0], 239u);
    EXPECT_EQ(blue01[15], 255u);
    EXPECT_EQ(blue23[15], 0u);
    EXPECT_EQ(blue01[16], 239u);
    EXPECT_EQ(blue23[16], 16u);
    EXPECT_EQ(blue01[31], 0u);
    EXPECT_EQ(blue01[32], 16u);
    // The reflected copy: vertices 0 and 1 (smaller y) about vertices 3 and 2: y = 792.
    const StubCall reflected = stubs.calls_to(kStripDraw).at(1);
    EXPECT_EQ(mem.get_float(reflected.r[0] + kVertexY), 792.0f);
    EXPECT_EQ(mem.get_float(reflected.r[0] + kVertexSize * 2 + kVertexY), 400.0f);

    // Cleared: the next run deletes the task without drawing.
    mem.put8(kActive, 0);
    ASSERT_TRUE(run_task(fn_8c0c6ee6, task));
    EXPECT_EQ(deleted_, std::vector<u32>{task});
    EXPECT_TRUE(stubs.calls_to(kStripDraw).empty());
    EXPECT_EQ(mem.get8(kActive), 0);
}

TEST_F(Backdrop, StreakLayout) {
    struct Case {
        const char* what;
        u32 flag;
        float xs[4];
        float ys[4];
        float z;
    };
    const Case cases[] = {
        {"to the right", 0, {-656, -400, -784, -528}, {92, 92, 108, 108}, 0.25f},
        {"to the left", 1, {656, 400, 784, 528}, {96, 96, 104, 104}, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        created_.clear();
        fill_registers();
        ctx.r[4] = c.flag;
        ctx.fr[4] = 100.0f;
        ASSERT_TRUE(run(fn_8c0c6c14));
        const u32 task = created_.at(0).task;
        EXPECT_EQ(created_[0].handler, 0x8c0c6a8au);
        EXPECT_EQ(mem.get8(work_of(task) + kStep), 40);
        EXPECT_EQ(mem.get8(work_of(task) + kCountdown), 20);
        EXPECT_EQ(mem.get8(work_of(task) + kPhase), 0xff);
        EXPECT_EQ(mem.get8(work_of(task) + kMirrored), c.flag);
        EXPECT_EQ(mem.get_float(work_of(task) + kRowY), 100.0f);
        const u32 colours[4] = {0x000000ff, 0x800000ff, 0x000000ff, 0x800000ff};
        for (u32 v = 0; v < 4; ++v) {
            EXPECT_EQ(vertex_float(task, v, kVertexX), c.xs[v]) << v;
            EXPECT_EQ(vertex_float(task, v, kVertexY), c.ys[v]) << v;
            EXPECT_EQ(vertex_float(task, v, kVertexZ), c.z);
            EXPECT_EQ(vertex_word(task, v, kVertexColour), colours[v]);
        }
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.r[8], regs().r[8]);
    }
    // Any other flag leaves the quad zero.
    created_.clear();
    ctx.r[4] = 2;
    ASSERT_TRUE(run(fn_8c0c6c14));
    const u32 task = created_.at(0).task;
    for (u32 v = 0; v < 4; ++v) EXPECT_EQ(vertex_word(task, v, kVertexX), 0u);
    EXPECT_EQ(mem.get8(work_of(task) + kMirrored), 2);
}

TEST_F(Backdrop, StreakLivesTwentyTwoRuns) {
    mem.put8(kActive, 1);
    ctx.r[4] = 0;
    ctx.fr[4] = 100.0f;
    ASSERT_TRUE(run(fn_8c0c6c14));
    const u32 task = created_.at(0).task;
    const u32 alphas[22] = {96,  64,  32,  0,   0,   32,  64, 96, 128, 160, 192,
                            224, 255, 223, 191, 159, 127, 95, 63, 31,  0,   32};
    u32 successor_run = 0;
    for (u32 run = 1; run <= 22; ++run) {
        SCOPED_TRACE(run);
        const std::size_t before = created_.size();
        ASSERT_TRUE(run_task(fn_8c0c6a8a, task));
        if (created_.size() > before) successor_run = run;
        EXPECT_EQ(vertex_float(task, 1, kVertexX), -400.0f + 40 * run);
        EXPECT_EQ(vertex_word(task, 1, kVertexColour) >> 24, alphas[run - 1]);
        EXPECT_EQ(vertex_word(task, 3, kVertexColour) >> 24, alphas[run - 1]);
        EXPECT_EQ(vertex_word(task, 0, kVertexColour) >> 24, 0u);
        EXPECT_EQ(stubs.calls_to(kStripBegin).at(0).r[0], 1u);
        EXPECT_EQ(deleted_.empty(), run < 22);
    }
    EXPECT_EQ(successor_run, 15u);
    EXPECT_EQ(deleted_, std::vector<u32>{task});
    // The successor starts where its predecessor started.
    const u32 successor = created_.at(1).task;
    EXPECT_EQ(vertex_float(successor, 1, kVertexX), -400.0f);
    EXPECT_EQ(mem.get_float(work_of(successor) + kRowY), 100.0f);
}

TEST_F(Backdrop, ClearedEffectEndsEveryTask) {
    mem.put8(kActive, 1);
    ctx.r[4] = 1;
    ctx.fr[4] = 50.0f;
    ASSERT_TRUE(run(fn_8c0c6c14));
    const u32 task = created_.at(0).task;
    ASSERT_TRUE(run_task(fn_8c0c6a8a, task));
    EXPECT_EQ(vertex_float(task, 1, kVertexX), 360.0f);  // mirrored: moving left
    mem.put8(kActive, 0);
    ASSERT_TRUE(run_task(fn_8c0c6a8a, task));
    EXPECT_EQ(deleted_, std::vector<u32>{task});
    EXPECT_TRUE(stubs.calls_to(kStripDraw).empty());
    EXPECT_EQ(vertex_float(task, 1, kVertexX), 360.0f);
}

}  // namespace
}  // namespace orvex::gen::test
