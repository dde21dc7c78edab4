// The voice table: counted start-up and shutdown with the silence buffers and the output factory,
// creation with its defaults and failures, release.
#include <gtest/gtest.h>

#include "gen/records/sound_message_hooks.h"
#include "gen/records/voice.h"
#include "gen/tavun_part_02/voice_table.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace voice;

constexpr u32 kMessage = 0x8c04ea0e;
constexpr u32 kFactory = 0x8c122030;  // the default factory's table (program data)
constexpr u32 kStartUp = 0x8c2a0000, kShutDown = 0x8c2a0010, kCreate = 0x8c2a0020;
constexpr u32 kOutputOps = 0x8c2a1000, kDestroy = 0x8c2a1100, kCapacityOp = 0x8c2a1200;
constexpr u32 kOutputs = 0x8c2a2000;  // output k at kOutputs + 16 k
constexpr u32 kStop = 0x8c036bec, kSetBits = 0x8c037a20, kSetRate = 0x8c037a78,
              kSetChannels = 0x8c03795c;
constexpr u32 kSourceArray = 0x8c2b0000;

class VoiceTable : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c04e9b8u, 0x8c04e9bcu, 0x8c04e9c0u, 0x8c04e9d8u, 0x8c04e9f0u, 0x8c0fc8a0u,
                      0x8c04deaeu, 0x8c036804u, 0x8c03696cu, 0x8c0369bcu, 0x8c036b02u})
            stubs.allow(a);
        for (u32 a : {kMessage, kStartUp, kShutDown, kDestroy, kStop, kSetBits, kSetRate, kSetChannels})
            stubs.stub(a);
        mem.put_words(kFactory + 12, {kStartUp, kShutDown, kCreate});
        mem.put32(kOutputOps + kOutDestroy, kDestroy);
        mem.put32(kOutputOps + kOutCapacity, kCapacityOp);
        stubs.stub(kCapacityOp, returns(0x4000));
        stubs.stub(kCreate, {.action = [this](sh4::Ctx& c, Memory& m) {
                                 if (no_output) {
                                     c.r[0] = 0;
                                     return;
                                 }
                                 c.r[0] = kOutputs + 16 * outputs++;
                                 m.write32(c.r[0], kOutputOps);
                             }});
        mem.put_words(kSourceArray, {0x8c2b1000, 0x8c2b2000});
        mem.put32(kOutputParam, 0x77);
        ctx.sr = 0x40000000;
    }
    u32 create(u32 count, u32 array = kSourceArray) {
        ctx.r[4] = array;
        ctx.r[5] = count;
        EXPECT_TRUE(run(fn_8c036a14));
        return ctx.r[0];
    }
    std::vector<u32> messages() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kMessage)) out.push_back(c.stack[0]);
        return out;
    }
    u32 outputs = 0;
    bool no_output = false;
};

TEST_F(VoiceTable, StartUpIsCounted) {
    mem.put32(kTable + 5, 0x12345678);
    mem.put32(sound_messages::kVoiceHook, 0x1234);
    ASSERT_TRUE(run(fn_8c036808));
    EXPECT_EQ(mem.get32(kTable + 5), 0u);
    for (u32 i = 0; i < kSilenceBytes; i += 4) {
        ASSERT_EQ(mem.get32(kSilencePcm + i), 0u);
        ASSERT_EQ(mem.get32(kSilenceAdpcm + i), 0x80808080u);
    }
    EXPECT_EQ(mem.get32(kOutputFactory), kFactory);
    ASSERT_EQ(stubs.calls_to(kStartUp).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kStartUp)[0].r[0], 0x77u);
    EXPECT_EQ(mem.get32(sound_messages::kVoiceHook), 0u);
    EXPECT_EQ(mem.get32(kInitCount), 1u);
    const u32 v = create(1);
    ASSERT_TRUE(run(fn_8c036808));
    EXPECT_EQ(mem.get32(kInitCount), 2u);
    EXPECT_EQ(mem.get8(v + kInUse), 1u) << "a second start-up leaves the voices alone";
    EXPECT_EQ(stubs.calls_to(kStartUp).size(), 1u);
}

TEST_F(VoiceTable, CreationAppliesTheDefaults) {
    mem.put32(kOutputFactory, kFactory);
    for (u32 i = 0; i < kRecordSize; i += 4) mem.put32(kTable + i, 0);
    const u32 v = create(2);
    ASSERT_EQ(v, kTable);
    EXPECT_EQ(mem.get8(v + kInUse), 1u);
    EXPECT_EQ(mem.get8(v + kMaxChannels), 2u);
    EXPECT_EQ(mem.get8(v + kChannels), 2u);
    EXPECT_EQ(mem.get32(v + kSources), 0x8c2b1000u);
    EXPECT_EQ(mem.get32(v + kSources + 4), 0x8c2b2000u);
    EXPECT_EQ(mem.get32(v + kOutput), kOutputs);
    EXPECT_EQ(mem.get32(v + kCapacity), 0x4000u);
    EXPECT_EQ(mem.get32(v + kStartThreshold), 0x2000u);
    EXPECT_EQ(mem.get32(v + kStartThresholdSetting), 0x2000u);
    EXPECT_EQ(s32(mem.get32(v + kParam0B)), -45);
    EXPECT_EQ(stubs.calls_to(kCreate)[0].r[0], 2u);
    std::vector<std::pair<u32, u32>> setters;
    for (const StubCall& c : stubs.calls)
        if (c.target == kSetBits || c.target == kSetRate || c.target == kSetChannels)
            setters.push_back({c.target, c.r[1]});
    EXPECT_EQ(setters, (std::vector<std::pair<u32, u32>>{{kSetBits, 16}, {kSetRate, 44100}, {kSetChannels, 2}}));
    EXPECT_EQ((ctx.sr >> 4) & 15, 0u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(VoiceTable, CreationFailures) {
    mem.put32(kOutputFactory, kFactory);
    EXPECT_EQ(create(3), 0u);
    EXPECT_EQ(create(0), 0u);
    mem.put32(kSourceArray + 4, 0);
    EXPECT_EQ(create(2), 0u);
    EXPECT_EQ(create(1, 0), 0u);
    EXPECT_EQ(messages(), (std::vector<u32>{kMsgBadCount, kMsgBadCount, kMsgNullSource, kMsgNullSource}));
    EXPECT_TRUE(stubs.calls_to(kCreate).empty()) << "nothing taken";
    no_output = true;
    stubs.calls.clear();
    EXPECT_EQ(create(1), 0u);
    EXPECT_EQ(messages(), std::vector<u32>{kMsgNoOutput});
    EXPECT_EQ(mem.get8(kTable + kInUse), 0u);
    EXPECT_EQ(mem.get8(kTable + kMaxChannels), 1u) << "the attempt's counts stay";
    no_output = false;
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(create(1), kTable + kRecordSize * k);
    stubs.calls.clear();
    EXPECT_EQ(create(1), 0u);
    EXPECT_EQ(messages(), std::vector<u32>{kMsgNoRecord});
    EXPECT_EQ((ctx.sr >> 4) & 15, 0u);
}

TEST_F(VoiceTable, ReleaseStopsDestroysAndClears) {
    mem.put32(kOutputFactory, kFactory);
    const u32 v = create(2);
    for (u8 state : {u8(0), u8(5)}) {
        const u32 w = state ? v : create(1);
        mem.put8(w + kStateBits, state);
        stubs.calls.clear();
        ctx.r[4] = w;
        ASSERT_TRUE(run(fn_8c036b02));
        EXPECT_EQ(stubs.calls_to(kStop).size(), state ? 1u : 0u);
        ASSERT_EQ(stubs.calls_to(kDestroy).size(), 1u);
        for (u32 i = 0; i < kRecordSize; i += 4) ASSERT_EQ(mem.get32(w + i), 0u) << i;
    }
    stubs.calls.clear();
    ctx.r[4] = 0;
    ASSERT_TRUE(run(fn_8c036b02));
    EXPECT_EQ(messages(), std::vector<u32>{kMsgNullVoice});
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(VoiceTable, LastShutdownStopsAndReleasesEveryVoice) {
    ASSERT_TRUE(run(fn_8c036808));
    ASSERT_TRUE(run(fn_8c036808));
    const u32 a = create(1), b = create(2);
    ASSERT_TRUE(run(fn_8c0368b0));
    EXPECT_EQ(mem.get8(a + kInUse), 1u);
    EXPECT_TRUE(stubs.calls_to(kShutDown).empty());
    stubs.calls.clear();
    ASSERT_TRUE(run(fn_8c0368b0));
    std::vector<std::pair<u32, u32>> order;
    for (const StubCall& c : stubs.calls)
        if (c.target == kStop || c.target == kDestroy || c.target == kShutDown) order.push_back({c.target, c.r[0]});
    EXPECT_EQ(order, (std::vector<std::pair<u32, u32>>{{kStop, a}, {kStop, b}, {kDestroy, kOutputs},
                                                       {kDestroy, kOutputs + 16}, {kShutDown, order.back().second}}));
    EXPECT_EQ(mem.get8(a + kInUse), 0u);
    EXPECT_EQ(mem.get8(b + kInUse), 0u);
    EXPECT_EQ(mem.get32(kInitCount), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
