// The scene resets: the order of their calls and stores, the long form's table resets and the
// cycles of both forms.
#include "gen/records/scene_flow.h"
#include "gen/tavun_part_12/scene_resets.h"
#include "tests/gen/scene_flow/scene_flow_test.h"

namespace orvex::gen::test {
namespace {

using namespace scene_flow;

constexpr u32 kBlackFrame = 0x8c010978;
constexpr u32 kTaskReset = 0x8c079850;
constexpr u32 kStreamSlotStop = 0x8c0a2038;
constexpr u32 kSoundsStop = 0x8c0a0906;
constexpr u32 kLoadSlotsRelease = 0x8c0a9c54;
constexpr u32 kLoaderReset = 0x8c0f3bf4;
constexpr u32 kLoadCountsCopy = 0x8c091e38;
constexpr u32 kLongResets[] = {0x8c091ea0, 0x8c092a60, 0x8c0cfde6, 0x8c092cb0};

class SceneResets : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        for (u32 t : {kBlackFrame, kTaskReset, kStreamSlotStop, kSoundsStop, kLoadSlotsRelease, kLoaderReset,
                      kLoadCountsCopy})
            stubs.stub(t);
        for (u32 t : kLongResets) stubs.stub(t);
    }
};

TEST_F(SceneResets, CallsAndStoresInOrder) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 self;
        bool long_form;
    };
    const Case cases[] = {{"short", fn_8c0db304, 0x8c0db304, false}, {"long", fn_8c0db380, 0x8c0db380, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kLoadByteB0ac, 7);
        mem.put8(kStreamLoadState, 2);
        mem.put32(kTextureLoadState, 3);
        mem.put32(kTileLoadPhase, 4);
        // The statistics copy runs after the four state stores.
        std::vector<u8> seen;
        StubResult copy;
        copy.action = [&seen](sh4::Ctx&, Memory& m) { seen.push_back(m.read8(kLoadByteB0ac)); };
        stubs.stub(kLoadCountsCopy, copy);
        fill_registers();
        mem.clear_logs();
        stubs.calls.clear();
        const u64 cycles = run_cycles(c.fn);
        const u32 s = c.self;
        std::vector<std::pair<u32, u32>> want = {{kBlackFrame, s + 0x0c},      {kTaskReset, s + 0x14},
                                                 {kStreamSlotStop, s + 0x1c},  {kSoundsStop, s + 0x24},
                                                 {kLoadSlotsRelease, s + 0x2c}, {kLoaderReset, s + 0x34},
                                                 {kLoadCountsCopy, s + 0x50}};
        if (c.long_form)
            for (u32 i = 0; i < 4; ++i) want.emplace_back(kLongResets[i], s + 0x58 + 8 * i);
        EXPECT_EQ(call_order(), want);
        EXPECT_EQ(stubs.calls[0].r[0], 0u);
        EXPECT_EQ(stubs.calls[0].r[1], 0u);
        EXPECT_EQ(stubs.calls[0].r[2], 0u);
        EXPECT_EQ(global_stores(), (std::vector<StoreRecord>{{kLoadByteB0ac, 1, 0, s},
                                                             {kStreamLoadState, 1, 0, s},
                                                             {kTextureLoadState, 4, 0xffffffff, s},
                                                             {kTileLoadPhase, 4, 0xffffffff, s}}));
        EXPECT_EQ(seen, std::vector<u8>{0});
        EXPECT_EQ(words_below_stack(1)[0], kCallerPr);
        EXPECT_EQ(ctx.pr, kCallerPr);
        EXPECT_EQ(ctx.r[15], kStackTop);
        // Rule cycles: entry, push, four stores, the calls, pop, return.
        EXPECT_EQ(cycles, 1 + 1 + 4 + 2 * want.size() + 1 + 2);
    }
}

}  // namespace
}  // namespace orvex::gen::test
