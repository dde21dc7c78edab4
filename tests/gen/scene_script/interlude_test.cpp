// The interlude frame by frame: the launcher run through the system pseudo-task, the loader's
// steps under the real task runner with the loaders of other subsystems stubbed, the display's
// skip and element waits, the wait and the teardown; the variant tables.
#include "gen/records/char_data.h"
#include "gen/records/game_state.h"
#include "gen/records/libc.h"
#include "gen/records/scene_script.h"
#include "gen/tavun_part_07/interlude.h"
#include "tests/gen/tasks/task_test.h"

namespace orvex::gen::test {
namespace {

using namespace scene_script;

class Interlude : public TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        ASSERT_TRUE(reset());
        // The C library's block-move entry table comes with the program image.
        for (u32 n = 0; n <= 64; n += 4)
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        for (u32 v = 0; v < 3; ++v)
            for (u32 i = 0; i < 9; ++i) mem.put32(kInterludeTextureNames + 36 * v + 4 * i, 0x8c310000 + 0x100 * v + i);
        mem.put_words(kInterludeDataNames, {0x8c320000, 0x8c320100, 0x8c320200});
        mem.put_words(kInterludePaletteNames, {0x8c330000, 0x8c330100, 0x8c330200, 0x8c330300});
        for (u32 j = 0; j < 4; ++j) mem.put16(kInterludePaletteStarts + 2 * j, u16(0xfff0 + j));
        for (u32 i = 0; i < 9; ++i) mem.put16(kInterludeTexturePalettes + 2 * i, u16(i + 1));
        mem.put16(kInterludePaletteCount, 0x20);
        for (u32 a : {0x8c0db304u, 0x8c0db380u, 0x8c0a0906u, 0x8c010978u, 0x8c012928u, 0x8c060e54u,
                      0x8c060b48u, 0x8c0129c0u, 0x8c091f22u, 0x8c0a9cb8u, 0x8c0f2ebcu, 0x8c012530u,
                      0x8c0125a2u, 0x8c01306au, 0x8c0124c2u, 0x8c060d00u, 0x8c060ff2u, 0x8c06154cu,
                      0x8c0a1d8eu, 0x8c021a08u})
            stubs.stub(a);
        StubResult whole;
        whole.action = [](sh4::Ctx& c, Memory&) { c.r[0] = 0x8c500000 + (c.r[4] & 0xfff) * 0x10; };
        stubs.stub(0x8c0bd75e, whole);
        StubResult unpack;
        unpack.action = [](sh4::Ctx& c, Memory&) { c.r[0] = c.r[4] + 0x100000; };
        stubs.stub(0x8c0ebeec, unpack);
        stubs.stub(0x8c091e82, returns(1));
        stubs.stub(0x8c0bebca, returns(0x10001));
        stubs.stub(0x8c06175a, returns(0));
        stubs.stub(0x8c07a47e, returns(0));
        mem.put32(task::kSystemTask + task::kCallback, 0x8c081be8);
        mem.put32(task::kSystemTask + task::kSavedCallback, 0x8c0abcde);
    }
    // One frame: the system pseudo-task, then the runner.
    void frame() {
        EXPECT_TRUE(call(fn_8c079c62));
        run_frame();
    }
    u32 system_handler() const { return mem.get32(task::kSystemTask + task::kCallback); }
    u32 interlude_task() const { return head(kInterludeTaskList); }
    u16 step() const { return mem.get16(kInterludeStep); }
    std::vector<u32> r4s(u32 target) const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(target)) out.push_back(c.r[0]);
        return out;
    }
};

TEST_F(Interlude, WholeSequence) {
    mem.put8(game_state::kVariantByte, 2);
    frame();  // launcher; loader steps 0 and 16
    EXPECT_EQ(system_handler(), 0x8c081c74u);
    EXPECT_EQ(mem.get32(task::kSystemTask + task::kSavedCallback), 0x8c0669eeu);
    ASSERT_NE(interlude_task(), 0u);
    EXPECT_EQ(step(), 32u);
    EXPECT_EQ(r4s(0x8c0bd75e).size(), 9u);
    EXPECT_EQ(r4s(0x8c0bd75e)[4], 0x8c310204u);  // the third table
    for (u32 i = 0; i < 9; ++i)
        EXPECT_EQ(mem.get32(kInterludeBlocks + 4 * i), 0x8c500000 + (0x204 + i - 4) * 0x10 + 0x100000);
    EXPECT_EQ(stubs.calls_to(0x8c021a08).size(), 9u);  // the file buffers released
    frame();  // steps 32 and 33
    EXPECT_EQ(step(), 34u);
    const auto fills = stubs.calls_to(0x8c0129c0);
    ASSERT_EQ(fills.size(), 9u);
    EXPECT_EQ(fills[8].r[0], kInterludeTextures + 96);
    EXPECT_EQ(fills[8].r[2], 24u);
    EXPECT_EQ(fills[8].r[3], 0x40800000u);
    frame();  // step 34
    EXPECT_EQ(step(), 48u);
    const auto uploads = stubs.calls_to(0x8c0125a2);
    ASSERT_EQ(uploads.size(), 4u);
    EXPECT_EQ(uploads[3].r[0], 0xfffffff3u);
    EXPECT_EQ(uploads[3].r[1], 0x20u);
    EXPECT_EQ(uploads[3].r[2], kInterludePalette);
    EXPECT_EQ(r4s(0x8c0f2ebc), (std::vector<u32>{0x8c330000, 0x8c330100, 0x8c330200, 0x8c330300}));
    EXPECT_EQ(stubs.calls_to(0x8c0124c2)[8].r[1], 9u);
    EXPECT_EQ(mem.get32(kInterludeBlocks), 0u);
    frame();  // step 48: the third data-file name; then the display
    EXPECT_EQ(mem.get32(stubs.calls_to(0x8c0bebca)[0].r[0]), 0x8c320200u);
    EXPECT_EQ(field(interlude_task(), task::kCallback), 0x8c082108u);
    EXPECT_EQ(step(), 0u);
    frame();  // display step 0
    EXPECT_EQ(r4s(0x8c06154c), (std::vector<u32>{6, 9}));
    EXPECT_EQ(step(), 1u);
    frame();
    EXPECT_EQ(step(), 1u);
    stubs.stub(0x8c06175a, returns(1));
    frame();  // element 6 finished: steps 1 and 32 together
    EXPECT_EQ(step(), 33u);
    EXPECT_EQ(r4s(0x8c06154c), (std::vector<u32>{6, 9, 8}));
    frame();  // element 8 finished: 48
    EXPECT_EQ(mem.get8(kInterludeDone), 1u);
    frame();  // the wait sees it
    EXPECT_EQ(system_handler(), 0x8c081cacu);
    frame();  // teardown: back to the saved handler
    EXPECT_EQ(system_handler(), 0x8c0669eeu);
    EXPECT_EQ(mem.get8(game_state::kSceneGate), 0xffu);
    EXPECT_EQ(interlude_task(), 0u);
    EXPECT_EQ(r4s(0x8c012928), std::vector<u32>{kInterludeTextureSet});
}

TEST_F(Interlude, VariantsAndTheOtherLauncher) {
    for (u8 v : {u8(3), u8(255), u8(0)}) {
        SCOPED_TRACE(int(v));
        ASSERT_TRUE(reset());
        stubs.calls.clear();
        mem.put8(game_state::kVariantByte, v);
        mem.put32(task::kSystemTask + task::kCallback, 0x8c081b6c);
        mem.put32(task::kSystemTask + task::kSavedCallback, 0x8c0abcde);
        frame();
        EXPECT_EQ(mem.get32(task::kSystemTask + task::kSavedCallback), 0x8c0abcdeu);
        EXPECT_EQ(r4s(0x8c0bd75e)[0], 0x8c310000u);
        frame();
        frame();
        frame();
        EXPECT_EQ(mem.get32(stubs.calls_to(0x8c0bebca)[0].r[0]), 0x8c320000u);
    }
}

TEST_F(Interlude, JoinedPlayersSkipTheFirstPart) {
    struct Case {
        u8 joined;
        u32 input;
        u16 step_after;
    };
    const Case cases[] = {{2, 0x0100, 32}, {2, 0x2000, 1}, {0, 0x1f00, 1}};
    for (const Case& c : cases) {
        ASSERT_TRUE(reset());
        mem.put16(kInterludeStep, 1);
        mem.put8(game_state::kJoinBits, c.joined);
        StubResult input;
        input.action = [&c](sh4::Ctx& x, Memory&) { x.r[0] = x.r[4] == 1 ? c.input : 0; };
        stubs.stub(0x8c07a47e, input);
        const u32 t = create(0x8c082108, kInterludeTaskList, 4);
        ASSERT_TRUE(call(fn_8c082108, t));
        EXPECT_EQ(step(), c.step_after);
    }
}

}  // namespace
}  // namespace orvex::gen::test
