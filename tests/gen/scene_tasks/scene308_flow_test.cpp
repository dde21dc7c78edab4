// Scene 0x308 from the dispatcher's start routine to the close: the system task's handlers and
// the worker's handlers run frame by frame as the game step and the task runner call them, with
// the loaders, the element manager and the resets stubbed and synthetic picture blocks.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "gen/records/scene_tasks.h"
#include "gen/records/task.h"
#include "gen/tavun_part_12/scene308_loading.h"
#include "gen/tavun_part_12/scene_elements.h"
#include "gen/tavun_part_12/scene_tasks.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace gs = game_state;
namespace st = scene_tasks;
namespace ld = scene_tasks::scene308_load;
namespace tl = scene_tasks::score_tally;

constexpr u32 kSystemTask = task::kSystemTask;
constexpr u32 kWorker = 0x8c300000, kWork = 0x8c300100;
constexpr u32 kSceneFlow = st::kSceneFlow;
constexpr u32 kBlock = 0x8c500000;

class Scene308Flow : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        // Translated rows that run for real.
        for (u32 a : {0x8c0d2dfau, 0x8c0d2b24u, 0x8c0d2adcu, 0x8c079b32u, 0x8c07a118u, 0x8c079b50u})
            stubs.allow(a);
        // Services.
        StubResult scene;
        scene.action = [](sh4::Ctx& c, Memory& m) {
            m.write16(gs::kScenePrevious, m.read16(gs::kScene));
            m.write16(gs::kScene, u16(c.r[4]));
            m.write8(gs::kSceneGate, 0);
        };
        stubs.stub(0x8c0950cc, scene);
        StubResult create;
        create.action = [this](sh4::Ctx& c, Memory& m) {
            m.write32(kWorker + task::kCallback, c.r[4]);
            m.write32(kWorker + task::kData, kWork);
            worker_alive = true;
            c.r[0] = kWorker;
        };
        stubs.stub(0x8c079918, create);
        StubResult long_reset;
        long_reset.action = [this](sh4::Ctx&, Memory&) { worker_alive = false; };
        stubs.stub(0x8c0db380, long_reset);
        for (u32 t : {0x8c095854u, 0x8c0db304u, 0x8c079850u, 0x8c0a0906u, 0x8c012928u, 0x8c060e54u,
                      0x8c0c7488u, 0x8c0c7570u, 0x8c061084u, 0x8c0fc934u, 0x8c091f22u, 0x8c0a9cb8u,
                      0x8c060b48u, 0x8c0beb96u, 0x8c060bf8u, 0x8c0c9590u, 0x8c0c99a0u, 0x8c095800u,
                      0x8c09576cu, 0x8c0a1d8eu, 0x8c06154cu, 0x8c060ff2u})
            stubs.stub(t);
        stubs.stub(0x8c091e82, returns(1));
        stubs.stub(0x8c0bebca, returns(1));
        stubs.stub(0x8c0c9be6, returns(1));
        StubResult fill, count, opposite, release, load, entry, image, finished, input;
        fill.action = [](sh4::Ctx& c, Memory& m) {
            for (u32 i = 0; i < c.r[6]; ++i) m.write8(c.r[4] + i, u8(c.r[5]));
        };
        count.action = [](sh4::Ctx& c, Memory& m) {
            const u32 a = player::record(c.r[4]) + player::kCounter14;
            m.write16(a, u16(std::min(m.read16(a) + 1, 99)));
        };
        opposite.action = [](sh4::Ctx& c, Memory&) { c.r[0] = c.r[4] == 0 ? 1 : 0; };
        release.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[4], 0); };
        load.action = [](sh4::Ctx& c, Memory&) { c.r[0] = 0x8c600000; };
        entry.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[4], c.r[5]);
            m.write32(c.r[4] + 4, c.r[7]);
            m.write32(c.r[4] + 8, c.r[6]);
        };
        image.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[4], c.r[5]);
            m.write32(c.r[4] + 4, c.r[6]);
            m.write32(c.r[4] + 16, c.r[7]);
            m.write32(c.r[4] + 20, m.read32(c.r[15]));
        };
        finished.action = [](sh4::Ctx& c, Memory&) { c.r[0] = c.r[4] == 4 ? 0 : 1; };
        input.action = [](sh4::Ctx& c, Memory&) { c.r[0] = 0x0100; };
        stubs.stub(0x8c022be0, fill);
        stubs.stub(0x8c0a49ec, count);
        stubs.stub(0x8c0a3614, opposite);
        stubs.stub(0x8c0beb70, release);
        stubs.stub(0x8c0bd75e, load);
        stubs.stub(0x8c0129c0, entry);
        stubs.stub(0x8c0129b4, image);
        stubs.stub(0x8c06175a, finished);
        stubs.stub(0x8c07a47e, input);
        std::vector<StubResult> blocks;
        for (u32 b = 0; b < 5; ++b) blocks.push_back(returns(kBlock + 0x10000 * b));
        stubs.script(0x8c0ebeec, blocks);
        // Picture blocks: a 2 x 2 stage, one picture per character.
        for (u32 b = 1; b < 5; ++b) {
            const u32 at = kBlock + 0x10000 * b;
            mem.put32(at + ld::kPixelOffset, 0x20);
            mem.put16(at + ld::kWidth, 32);
            mem.put16(at + ld::kHeight, 16);
            mem.put8(at + ld::kColumns, b == 1 ? 2 : 1);
            mem.put8(at + ld::kRows, b == 1 ? 2 : 1);
        }
        // Side 0 tallied: three fighters at full health, clock 50.
        mem.put8(st::kTallySideSelector, 0);
        mem.put16(gs::kRoundClock, 50);
        mem.put_float(st::kTallyConstant, 100.0f);
        for (u32 side = 0; side < 2; ++side) {
            mem.put8(player::record(side) + player::kSize, 3);
            mem.put8(player::record(side) + player::kHuman, 2);
            for (u32 k = 0; k < 3; ++k) {
                mem.put8(player::record(side) + player::kOrder + k, u8(2 - k));
                mem.put8(player::team_slot(side, k) + player::kSlotCharacter, u8(10 * side + k));
                mem.put16(player::team_slot(side, k) + player::kSlotHealth, 112);
            }
        }
        mem.put8(gs::kJoinBits, 1);
        mem.put32(kSystemTask + task::kCallback, 0x8c0d1d60);
        mem.put32(kSystemTask + task::kSavedCallback, 0x8c0aaaaa);
    }
    // One handler run: r4 the task record.
    void handle(u32 record) {
        static const std::map<u32, sh4::GuestFn> rows = {
            {0x8c0d1d60, fn_8c0d1d60}, {0x8c0d1eb4, fn_8c0d1eb4}, {0x8c0d1eec, fn_8c0d1eec},
            {0x8c0d1f20, fn_8c0d1f20}, {0x8c0d277c, fn_8c0d277c}};
        const u32 handler = mem.get32(record + task::kCallback);
        ASSERT_TRUE(rows.count(handler)) << std::hex << handler;
        fill_registers();
        ctx.r[4] = record;
        ASSERT_TRUE(run(rows.at(handler)));
    }
    bool worker_alive = false;
};

TEST_F(Scene308Flow, FromStartToTheSavedRoutine) {
    u32 frame = 0;
    u32 handed_over = 0, step10 = 0, done = 0;
    while (mem.get32(kSystemTask + task::kCallback) != kSceneFlow) {
        ASSERT_LT(frame, 400u);
        if (frame == 12) plain_only("a scene of 164 frames; its first frames storm");
        ++frame;
        ASSERT_NO_FATAL_FAILURE(handle(kSystemTask));  // the system task's handler runs first
        if (worker_alive) ASSERT_NO_FATAL_FAILURE(handle(kWorker));
        if (!handed_over && mem.get32(kWorker + task::kCallback) == 0x8c0d277c) handed_over = frame;
        if (!step10 && mem.get8(st::kScene308Step) >= 10 && handed_over) step10 = frame;
        if (!done && mem.get8(st::kScene308Done) == 1) done = frame;
    }
    // Start, loading in seven frames, the element-manager routine from the eighth.
    EXPECT_EQ(handed_over, 7u);
    EXPECT_EQ(mem.get16(gs::kScene), 0x308);
    EXPECT_EQ(mem.get8(st::kScene308Variant), 0);
    // The countdown of 150 lets the input count from the 152nd call of step 1.
    EXPECT_EQ(step10, 8u + 152u);
    EXPECT_EQ(done, step10 + 2);
    EXPECT_EQ(frame, done + 2);
    EXPECT_EQ(mem.get8(gs::kSceneGate), 0xff);
    EXPECT_FALSE(worker_alive);
    EXPECT_EQ(mem.get32(kSystemTask + task::kSavedCallback), kSceneFlow);
    // The tally: side 0's characters in fighting order name the pictures loaded.
    EXPECT_EQ(mem.get_bytes(tl::kBase + tl::kOwnChars, 3), (std::vector<u8>{2, 1, 0}));
    EXPECT_EQ(mem.get_bytes(tl::kBase + tl::kOpponentChars, 3), (std::vector<u8>{12, 11, 10}));
    EXPECT_EQ(mem.get32(tl::kBase + tl::kFullHealthPoints), 900000u);
    EXPECT_EQ(mem.get32(tl::kBase + tl::kHealthPoints), 30000u);
    EXPECT_EQ(mem.get32(tl::kBase + tl::kClockPoints), 15000u);
    EXPECT_EQ(mem.get32(player::record(0) + player::kAccumulator4c), 945000u);
    // Entries: block 0, four stage images, three character pictures.
    std::vector<u16> bases;
    for (u32 b = 0; b < 6; ++b) bases.push_back(mem.get16(ld::kEntryBase + 2 * b));
    EXPECT_EQ(bases, (std::vector<u16>{0, 1, 5, 6, 7, 8}));
    EXPECT_EQ(mem.get32(ld::kTextureSetCount), 8u);
    EXPECT_EQ(mem.get32(ld::kImageRecords + 36 * 4), kBlock + 0x10000 + 0x20 + 2 * 3 * 32 * 16);
    EXPECT_EQ(mem.get32(ld::kTextureEntries + 12 * 7 + 8), 7u + 16);
    for (u32 p = 0; p < 3; ++p) EXPECT_EQ(mem.get32(ld::kGridDims + 4 * p), 0x00010001u);
    EXPECT_EQ(s16(mem.get16(st::kScene308Countdown)), -1);
}

}  // namespace
}  // namespace orvex::gen::test
