// Entry steps: every program's calls in order (with the scene id, flag routine, colour,
// successor and wait step), the scene-root script number, the words cleared last, and the
// choices of the presentations and of the scene 8 successor.
#include <gtest/gtest.h>

#include "gen/tavun_part_13/scene_programs.h"
#include "gen/tavun_part_14/scene_programs.h"
#include "tests/gen/scene_programs/scene_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kProgression = 0x8c0cdb98;
constexpr u32 kLive = sp::kSceneLiveByte, kRb = sp::kResourceByte, kFrames = sp::kResourceFrames,
              kTimeout = sp::kTimeoutFrames;

struct EntryCase {
    const char* name;
    sh4::GuestFn fn;
    u32 row, end;
    std::vector<Call> calls;
    u32 script;
    std::vector<std::pair<u32, u64>> stores;  // outside the stack, in order
};

// The pattern's order with its parameters.
std::vector<Call> pattern(u32 flags, u32 colour, u32 scene, u32 successor, u32 wait) {
    std::vector<Call> out = {to(kInputUpdate), to(kTaskReset), to(kStopSounds), to(flags),
                             to(kTriangle, colour), to(kSetScene, scene)};
    if (successor != 0) out.push_back(to(kNameSuccessor, successor));
    for (Call c : {to(kRootReset), to(kRootTask, sp::kTask), to(kSelectorClear), to(kSetHandler, wait)})
        out.push_back(c);
    return out;
}
std::vector<Call> timed(u32 scene, u32 wait) {
    return {to(kTaskReset), to(kInputUpdate), to(kTriangle, 0), to(kSetScene, scene),
            to(kNameSuccessor, 0x8c0a5ec8), to(kFlagsClear), to(kRootReset),
            to(kRootTask, sp::kTask), to(kSelectorClear), to(kSetHandler, wait)};
}

class Entries : public SceneFixture {};

TEST_F(Entries, CallOrderScriptAndClears) {
    const std::vector<std::pair<u32, u64>> both = {{kRb, 0}, {kFrames, 0}};
    const EntryCase cases[] = {
        {"scene 0x100", fn_8c0e978c, 0x8c0e978c, 0x8c0e9838,
         pattern(kFlagsClear, 0, 0x100, 0x8c0eab7c, 0x8c0e9838), 0, both},
        {"rank 12 clears only the frames", fn_8c0e994c, 0x8c0e994c, 0x8c0e99f0,
         pattern(kFlagsClear, 0, 0x307, kProgression, 0x8c0e99f0), 5, {{kFrames, 0}}},
        {"rank 13", fn_8c0e9b0c, 0x8c0e9b0c, 0x8c0e9bb8,
         pattern(kFlagsLocked, 0, 0x307, kProgression, 0x8c0e9bb8), 6, both},
        {"rank 14 names no successor", fn_8c0e9cd4, 0x8c0e9cd4, 0x8c0e9d70,
         pattern(kFlagsLocked, 0, 0x307, 0, 0x8c0e9d70), 7, both},
        {"rank 15 white", fn_8c0e9e9c, 0x8c0e9e9c, 0x8c0e9f4c,
         pattern(kFlagsLocked, 0xffffff, 0x307, kProgression, 0x8c0e9f4c), 2, both},
        {"rank 10", fn_8c0ea4f0, 0x8c0ea4f0, 0x8c0ea59c,
         pattern(kFlagsClear, 0, 0x307, kProgression, 0x8c0ea59c), 3, both},
        {"rank 11", fn_8c0ea6b8, 0x8c0ea6b8, 0x8c0ea764,
         pattern(kFlagsClear, 0, 0x307, kProgression, 0x8c0ea764), 4, both},
        {"rank 16 names no successor", fn_8c0ea880, 0x8c0ea880, 0x8c0ea91c,
         pattern(kFlagsLocked, 0, 0x307, 0, 0x8c0ea91c), 12, both},
        {"scene 0x200 keeps the sounds", fn_8c0ea078, 0x8c0ea078, 0x8c0ea124,
         timed(0x200, 0x8c0ea124), 8, {{kTimeout, 0}, {kLive, 0}}},
        {"start screen clears its time-out first", fn_8c0ea218, 0x8c0ea218, 0x8c0ea2c4,
         timed(0x201, 0x8c0ea2c4), 9, {{kTimeout, 0}, {kLive, 0}}},
        {"scene 4: triangle after the clears", fn_8c0ea3ac, 0x8c0ea3ac, 0x8c0ea44c,
         {to(kTaskReset), to(kInputUpdate), to(kSetScene, 4), to(kFlagsClear),
          to(kNameSuccessor, 0x8c0e978c), to(kRootReset), to(kRootTask, sp::kTask),
          to(kSelectorClear), to(kTriangle, 0), to(kSetHandler, 0x8c0ea44c)},
         11, both},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kFrames, 77);
        mem.put8(kRb, 1);
        mem.put8(kLive, 1);
        mem.put16(kTimeout, 99);
        ASSERT_TRUE(step(c.fn));
        expect_calls(c.calls);
        EXPECT_EQ(stubs.calls_to(kRootTask).at(0).r[1], c.script);
        const auto triangles = stubs.calls_to(kTriangle);
        ASSERT_EQ(triangles.size(), 1u);
        EXPECT_EQ(triangles[0].r[1], triangles[0].r[0]);
        EXPECT_EQ(triangles[0].r[2], triangles[0].r[0]);
        EXPECT_EQ(data_stores(), c.stores);
        for (const StoreRecord& s : mem.stores) EXPECT_EQ(s.pc, c.row);
        expect_sites_in(c.row, c.end);
    }
}

// Setting 0 plays the start-up presentation, 1 the scene 8 program; any other value sends the
// program straight to its exit.
TEST_F(Entries, PresentationSettingPicksTheNextStep) {
    struct Case {
        u32 setting;
        u32 startup_next, scene8_next;
    } cases[] = {{0, 0x8c0eaab8, 0x8c0eaccc}, {1, 0x8c0eab1c, 0x8c0eac68},
                 {2, 0x8c0eab1c, 0x8c0eaccc}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        mem.put8(sp::kPresentationSetting, u8(c.setting));
        ASSERT_TRUE(step(fn_8c0ea9e4));
        expect_calls({to(kInputUpdate), to(kTaskReset), to(kStopSounds), to(kFlagsClear),
                      to(kTriangle, 0), to(kSetScene, 7), to(kPaletteLoad),
                      to(kNameSuccessor, kProgression), to(kRootReset), to(kRootTask, sp::kTask),
                      to(kSelectorClear), to(kSetHandler, c.startup_next)});
        EXPECT_EQ(stubs.calls_to(kRootTask).at(0).r[1], 13u);
        EXPECT_EQ(data_stores(), (std::vector<std::pair<u32, u64>>{{kRb, 0}, {kFrames, 0}}));
        expect_sites_in(0x8c0ea9e4, 0x8c0eaab8);

        ASSERT_TRUE(step(fn_8c0eab7c));
        EXPECT_EQ(installed(), c.scene8_next);
        EXPECT_EQ(stubs.calls_to(kRootTask).at(0).r[1], 14u);
        expect_sites_in(0x8c0eab7c, 0x8c0eac68);
    }
}

// The scene 8 program names the scene 0x104 program unless the scene before it was 0; the
// previous scene is read after the scene-set service has run.
TEST_F(Entries, Scene8SuccessorFollowsThePreviousScene) {
    for (u32 previous : {0u, 5u, 0x100u, 0x103u}) {
        SCOPED_TRACE(previous);
        StubResult set_scene;
        set_scene.action = [previous](sh4::Ctx&, Memory& m) { m.write16(0x8c27cb66, u16(previous)); };
        stubs.stub(kSetScene, set_scene);
        mem.put16(0x8c27cb66, 0x55);
        ASSERT_TRUE(step(fn_8c0eab7c));
        expect_calls({to(kInputUpdate), to(kTaskReset), to(kStopSounds), to(kFlagsClear),
                      to(kTriangle, 0), to(kSetScene, 8),
                      to(kNameSuccessor, previous != 0 ? 0x8c0698a8 : 0x8c0a5ec8), to(kRootReset),
                      to(kRootTask, sp::kTask), to(kSelectorClear), to(kSetHandler)});
    }
}

TEST_F(Entries, TimeoutRestartClearsOnlyTheCounter) {
    mem.put16(kTimeout, 3601);
    ASSERT_TRUE(step(fn_8c0ea068));
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_EQ(mem.stores, (std::vector<StoreRecord>{{kTimeout, 2, 0, 0x8c0ea068}}));
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test
