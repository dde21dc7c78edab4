// The sound server's tick pass: stage order, the objects it steps and the stage times.
#include <gtest/gtest.h>

#include "gen/tavun_part_01/sound_server_tick.h"
#include "tests/gen/sound_objects/object_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kTicks = 0x8c021dfe, kStreamTable = 0x8c034968, kVoiceUpdate = 0x8c034290,
              kStreamObjects = 0x8c01fa98, kSoundFiles = 0x8c0350e2, kObjectStep = 0x8c035c94,
              kTimingService = 0x8c036428;
constexpr u32 kPassTime = 0x8c116bdc, kStageTimes = 0x8c116be0;

class SoundServerTick : public SoundObjectTest {
protected:
    void SetUp() override {
        SoundObjectTest::SetUp();
        stubs.allow(0x8c021e08);  // elapsed ticks, translated
        for (u32 a : {kStreamTable, kVoiceUpdate, kStreamObjects, kSoundFiles, kObjectStep,
                      kTimingService})
            noting(a, returns(0));
        // The free-running count wraps during the pass.
        std::vector<StubResult> ticks;
        for (u32 t : {0xffffffe0u, 0xffffffeau, 0xfffffffeu, 0x1cu, 0x44u, 0x76u})
            ticks.push_back(returns(t));
        stubs.script(kTicks, ticks);
        for (u32 k = 0; k < so::kCount; ++k) mem.put8(object(k), 0);
    }
};

TEST_F(SoundServerTick, StagesInOrderWithTheirTimes) {
    mem.put8(object(0), 1);
    mem.put8(object(3), 2);  // not 1: not stepped
    mem.put8(object(7), 1);
    start_case();
    call(fn_8c01e384, 0);
    std::vector<u32> stages;
    for (u32 t : call_targets())
        if (t != kTicks) stages.push_back(t);
    EXPECT_EQ(stages, (std::vector<u32>{kStreamTable, kVoiceUpdate, kStreamObjects, kSoundFiles,
                                        kObjectStep, kObjectStep, kTimingService}));
    const std::vector<StubCall> steps = stubs.calls_to(kObjectStep);
    EXPECT_EQ(steps[0].r[0], object(0));
    EXPECT_EQ(steps[1].r[0], object(7));
    for (u32 k = 0; k < 5; ++k) EXPECT_EQ(mem.get32(kStageTimes + 4 * k), 10u * (k + 1)) << k;
    EXPECT_EQ(mem.get32(kPassTime), 150u);
}

TEST_F(SoundServerTick, NoObjectStillRunsEveryService) {
    start_case();
    call(fn_8c01e384, 0);
    EXPECT_TRUE(stubs.calls_to(kObjectStep).empty());
    EXPECT_EQ(stubs.calls_to(kTimingService).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kTicks).size(), 6u);
    EXPECT_EQ(mem.get32(kPassTime), 150u);
}

}  // namespace
}  // namespace orvex::gen::test
