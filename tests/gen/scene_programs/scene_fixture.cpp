#include "tests/gen/scene_programs/scene_fixture.h"

#include <algorithm>

namespace orvex::gen::test {

void SceneFixture::SetUp() {
    GuestTest::SetUp();
    for (u32 t : {kInputUpdate, kTaskReset, kStopSounds, kFlagsClear, kFlagsLocked, kFlagsSwitch,
                  kTriangle, kSetScene, kNameSuccessor, kRootReset, kRootTask, kSelectorClear,
                  kSetHandler, kRestore, kButtonTest, kStreamFade, kFadeBlack, kFadeWhite, kLeave,
                  kSelectorRead, kDrawState, kSpriteDraw, kPaletteLoad, kPlayerResets,
                  kNameEntrySetUp})
        if (std::find(real_callees.begin(), real_callees.end(), t) == real_callees.end())
            stubs.stub(t, returns(0));
        else
            stubs.allow(t);
}

bool SceneFixture::step(sh4::GuestFn fn) {
    stubs.calls.clear();
    mem.clear_logs();
    ctx.r[4] = sp::kTask;
    return run(fn);
}

std::vector<u32> SceneFixture::targets() const {
    std::vector<u32> out;
    for (const StubCall& c : stubs.calls) out.push_back(c.target);
    return out;
}

void SceneFixture::expect_calls(const std::vector<Call>& expected) const {
    ASSERT_EQ(stubs.calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stubs.calls[i].target, expected[i].target);
        if (expected[i].check_r4) EXPECT_EQ(stubs.calls[i].r[0], expected[i].r4);
    }
}

std::vector<std::pair<u32, u64>> SceneFixture::data_stores() const {
    std::vector<std::pair<u32, u64>> out;
    for (const StoreRecord& s : mem.stores)
        if (s.address < kStackTop - 0x1000 || s.address >= kStackTop) out.emplace_back(s.address, s.value);
    return out;
}

void SceneFixture::expect_sites_in(u32 row, u32 end) const {
    for (const StubCall& c : stubs.calls) {
        EXPECT_GE(c.pc, row) << std::hex << c.target;
        EXPECT_LT(c.pc, end) << std::hex << c.target;
        EXPECT_EQ(c.pr, c.pc + 4);
    }
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_EQ(ctx.pr, kCallerPr);
}

u32 SceneFixture::installed() const {
    for (const StubCall& c : stubs.calls)
        if (c.target == kSetHandler) {
            EXPECT_EQ(c.r[1], sp::kTask);
            return c.r[0];
        }
    return 0;
}

void SceneFixture::selector_reads(u32 value) { stubs.stub(kSelectorRead, returns(value)); }

}  // namespace orvex::gen::test
