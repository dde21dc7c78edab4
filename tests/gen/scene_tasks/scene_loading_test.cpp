// Loading tasks of scenes 0x304, 0x305 and 0x306 over their frames: the step word per frame,
// the files and texture entries, the held-block words, the element group and the hand-over.
#include <gtest/gtest.h>

#include "gen/records/char_data.h"
#include "gen/records/scene_tasks.h"
#include "gen/tavun_part_12/scene_loading.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace st = scene_tasks;

constexpr u32 kLoad = 0x8c0bd75e, kUnpack = 0x8c0ebeec, kRelease = 0x8c0beb70, kEntry = 0x8c0129c0,
              kQueue = 0x8c091f22, kSlots = 0x8c0a9cb8, kLoadIdle = 0x8c091e82,
              kElementsReset = 0x8c060b48, kForget = 0x8c0beb96, kDataSet = 0x8c0bebca,
              kGroup = 0x8c060bf8, kSetHandler = 0x8c079b32;
constexpr u32 kTask = 0x8c300000;

struct Scene {
    const char* name;
    sh4::GuestFn fn;
    u32 step, blocks, entries, texture_set;
    std::vector<u32> name_words;
    std::vector<u32> steps;  // the step word after each frame
    u32 list_word;           // the element list's name word (copied or the list itself)
    bool list_on_stack;
    u32 word4, word5, next;
    u32 held_cleared;        // held-block words step 33 zeroes itself (0: all through the call)
};

class SceneLoading : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 t : {kQueue, kSlots, kElementsReset, kForget, kGroup, kSetHandler}) stubs.stub(t);
        StubResult load, unpack, release, entry;
        load.action = [](sh4::Ctx& c, Memory&) { c.r[0] = 0x8c600000 + (c.r[4] & 0xffff); };
        unpack.action = [](sh4::Ctx& c, Memory&) { c.r[0] = c.r[4] + 0x100000; };
        release.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[4], 0); };
        entry.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[4], c.r[5]);
            m.write32(c.r[4] + 4, c.r[7]);
            m.write32(c.r[4] + 8, c.r[6]);
        };
        stubs.stub(kLoad, load);
        stubs.stub(kUnpack, unpack);
        stubs.stub(kRelease, release);
        stubs.stub(kEntry, entry);
    }
};

TEST_F(SceneLoading, FramesOfEachScene) {
    const Scene scenes[] = {
        {"0x304", fn_8c0d3aa8, st::kScene304Step, st::kScene304Blocks, st::kScene304Entries,
         st::kScene304TextureSet, {0x8c130524, 0x8c130528}, {17, 32, 34, 34, 48, 48, 0},
         0x8c1122d4, true, 0x8c130458, 0x8c130460, 0x8c0d3cb4, 3},
        {"0x305", fn_8c0d3f34, st::kScene305Step, st::kScene305Blocks, st::kScene305Entries,
         st::kScene305TextureSet, {0x8c1306b4}, {34, 34, 48, 48, 0}, 0x8c1306b8, false,
         0x8c130534, 0x8c130538, 0x8c0d414e, 2},
        {"0x306", fn_8c0d7510, st::kScene306Step, st::kScene306Blocks, st::kScene306Entries,
         st::kScene306TextureSet, {0x8c1315ec}, {32, 34, 34, 48, 48, 0}, 0x8c1123ac, true,
         0x8c130dec, 0x8c130df0, 0x8c0d76f8, 0},
    };
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.name);
        mem.put32(s.step, 0);
        mem.put32(s.blocks, 0x1111);
        mem.put32(s.blocks + 4, 0x2222);
        for (u32 i = 0; i < 3; ++i) mem.put32(char_data::kHeldBlocks + 4 * i, 0x77);
        mem.put32(char_data::kHeldBlocks + 12, 0x77);
        for (u32 i = 0; i < s.name_words.size(); ++i) mem.put32(s.name_words[i], 0x8c110000 + 0x10 * i);
        mem.put32(s.list_word, 0x8c110abc);
        stubs.script(kLoadIdle, {returns(0), returns(1)});
        stubs.script(kDataSet, {returns(0), returns(1)});
        std::vector<StubCall> all;
        std::vector<u32> steps;
        for (u32 n = 0; n < s.steps.size(); ++n) {
            stubs.calls.clear();
            fill_registers();
            ctx.r[4] = kTask;
            const sh4::Ctx before = regs();
            ASSERT_TRUE(run(s.fn));
            steps.push_back(mem.get32(s.step));
            all.insert(all.end(), stubs.calls.begin(), stubs.calls.end());
            expect_kept(before, {0, 1, 4, 5, 6, 7});
        }
        // Step 33 zeroes the first held-block words itself (0x306 through the clear call).
        for (u32 i = 0; i < 4; ++i)
            EXPECT_EQ(mem.get32(char_data::kHeldBlocks + 4 * i), i < s.held_cleared ? 0u : 0x77u) << i;
        EXPECT_EQ(steps, s.steps);
        auto calls_to = [&](u32 t) {
            std::vector<StubCall> out;
            for (const StubCall& c : all)
                if (c.target == t) out.push_back(c);
            return out;
        };
        // Files by their name words, unpacked into the block words, entries of the blocks.
        const std::vector<StubCall> loads = calls_to(kLoad);
        ASSERT_EQ(loads.size(), s.name_words.size());
        for (u32 i = 0; i < loads.size(); ++i) {
            EXPECT_EQ(loads[i].r[0], 0x8c110000 + 0x10 * i);
            const u32 block = 0x8c700000 + 0x10 * i;
            EXPECT_EQ(mem.get32(s.entries + 12 * i), block);
            EXPECT_EQ(mem.get32(s.entries + 12 * i + 4), 0x40800000u);
            EXPECT_EQ(mem.get32(s.entries + 12 * i + 8), 16 + i);
        }
        EXPECT_EQ(calls_to(kQueue).at(0).r[0], s.texture_set);
        const StubCall data = calls_to(kDataSet).back();
        EXPECT_EQ(data.r[1], 1u);
        if (s.list_on_stack)
            EXPECT_EQ(mem.get32(data.r[0]), 0x8c110abcu);
        else
            EXPECT_EQ(data.r[0], s.list_word);
        const StubCall group = calls_to(kGroup).at(0);
        EXPECT_EQ(group.r[1], 0u);
        EXPECT_EQ(group.r[2], s.texture_set);
        EXPECT_EQ(group.r[3], s.word4);
        EXPECT_EQ(group.stack[0], s.word5);
        EXPECT_EQ(group.stack[1], 0u);
        EXPECT_EQ(group.stack[2], 0u);
        const StubCall next = calls_to(kSetHandler).at(0);
        EXPECT_EQ(next.r[0], s.next);
        EXPECT_EQ(next.r[1], kTask);
        // 0x304 keeps its blocks for the scene; the others free theirs once the set is loaded.
        if (s.fn == fn_8c0d3aa8) {
            EXPECT_EQ(mem.get32(st::kScene304Seconds), 20u);
            EXPECT_EQ(mem.get32(st::kScene304Frames), 0u);
            EXPECT_EQ(mem.get32(s.blocks), 0x8c700000u);
            EXPECT_EQ(mem.get32(s.blocks + 4), 0x8c700010u);
        } else {
            EXPECT_EQ(mem.get32(s.blocks), 0u);
            EXPECT_EQ(mem.get32(s.blocks + 4), 0u);
        }
    }
}

TEST_F(SceneLoading, UnknownStepsDoNothing) {
    for (u32 step : {1u, 2u, 18u, 0xffffffffu}) {
        SCOPED_TRACE(step);
        mem.put32(st::kScene304Step, step);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(fn_8c0d3aa8));
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_EQ(mem.get32(st::kScene304Step), step);
    }
}

}  // namespace
}  // namespace orvex::gen::test
