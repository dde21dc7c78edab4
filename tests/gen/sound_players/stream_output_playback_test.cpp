// Stream output playback control: the pump's messages, start and stop requests followed by the
// pump, the play position by sample width and playing state, and the channel count change that
// sends every setting again.
#include <gtest/gtest.h>

#include "gen/records/stream_output.h"
#include "gen/tavun_part_04/stream_output_playback.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace stream_output;

constexpr u32 kOut = 0x8c15911c;
constexpr u32 kStreamHandle = 0x8c2c0000;
constexpr u32 kMessage = 0x8c04ea0e, kPump = 0x8c04cd64, kStart = 0x8c0565f0, kStop = 0x8c0566ac,
              kStatus = 0x8c055fb0, kPosition = 0x8c056348, kParts = 0x8c056694, kSetVolume = 0x8c04d5c0,
              kSetPan = 0x8c04d65e, kGetParam = 0x8c04d8a8, kSetParam = 0x8c04d870;

class Playback : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c04d3a4u, 0x8c0fc218u}) stubs.allow(a);
        for (u32 a : {kMessage, kStart, kStop, kParts, kSetVolume, kSetPan, kSetParam}) stubs.stub(a, returns(0));
        stubs.stub(kPump, {.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = pump_result; }});
        stubs.stub(kStatus, {.action = [this](sh4::Ctx& c, Memory& m) { m.write32(c.r[6], status); }});
        stubs.stub(kPosition, {.action = [this](sh4::Ctx& c, Memory& m) {
                                   m.write32(c.r[6], 1000);
                                   c.r[0] = 0;
                               }});
        stubs.stub(kGetParam, {.action = [](sh4::Ctx& c, Memory& m) {
                                   m.write32(c.r[6], 10 + c.r[5]);
                                   m.write32(c.r[7], 20 + c.r[5]);
                               }});
        mem.record(kOut).word(kInUse, 1).word(kMaxChannels, 2).word(kChannels, 2).word(kStream, kStreamHandle)
            .word(kBits, 16).word(kRate, 44100).word(kVolume, u32(-100));
    }
    void call(GuestFn fn, u32 r5 = 0) {
        stubs.calls.clear();
        ctx.r[4] = kOut;
        ctx.r[5] = r5;
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    std::vector<u32> messages() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kMessage)) out.push_back(c.stack[0]);
        return out;
    }
    u32 pump_result = 0, status = 1;
};

TEST_F(Playback, StartStopAndThePump) {
    call(fn_8c04d3c8);
    ASSERT_EQ(stubs.calls_to(kStart).size(), 1u);
    const StubCall s = stubs.calls_to(kStart)[0];
    EXPECT_EQ((std::vector<u32>{s.r[0], s.r[1], s.r[2], s.r[3]}), (std::vector<u32>{kStreamHandle, 1, 44100, 0}));
    EXPECT_EQ(stubs.calls_to(kPump).size(), 1u);
    for (auto [bits, code] : {std::pair<u32, u32>{8, 0}, {4, 2}}) {
        mem.put32(kOut + kBits, bits);
        call(fn_8c04d3c8);
        EXPECT_EQ(stubs.calls_to(kStart)[0].r[1], code);
    }
    stubs.stub(kStop, returns(7));
    call(fn_8c04d418);
    EXPECT_EQ(messages(), std::vector<u32>{0x8c10cc00});
    EXPECT_EQ(stubs.calls_to(kPump).size(), 1u) << "the pump runs all the same";
    pump_result = 0x0b000003;
    call(fn_8c04d3a4);
    EXPECT_TRUE(messages().empty());
    pump_result = 0x0d000001;
    call(fn_8c04d3a4);
    EXPECT_EQ(messages(), std::vector<u32>{0x8c10cb98});
}

TEST_F(Playback, PlayPosition) {
    for (auto [bits, samples] : {std::pair<u32, u32>{16, 496}, {8, 1000}, {4, 2000}}) {
        mem.put32(kOut + kBits, bits);
        call(fn_8c04d514, 1);
        EXPECT_EQ(ctx.r[0], samples);
        EXPECT_EQ(stubs.calls_to(kStatus).at(0).r[1], 0u) << "part 0 tells whether the stream plays";
        EXPECT_EQ(stubs.calls_to(kPosition).at(0).r[1], 1u);
    }
    status = 0;
    call(fn_8c04d514, 1);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(stubs.calls_to(kPosition).empty());
}

TEST_F(Playback, ChannelCountSendsEverySettingAgain) {
    for (u32 m : {1u, 2u}) {
        call(fn_8c04d452, m);
        EXPECT_EQ(mem.get32(kOut + kChannels), m);
        EXPECT_EQ(stubs.calls_to(kParts).at(0).r[1], m);
        EXPECT_EQ(stubs.calls_to(kSetVolume).at(0).r[1], u32(-100));
        const auto pans = stubs.calls_to(kSetPan);
        ASSERT_EQ(pans.size(), m);
        EXPECT_EQ(pans[0].r[2], m == 1 ? 0u : u32(-15));
        if (m == 2) EXPECT_EQ(pans[1].r[2], 15u);
        EXPECT_EQ(s32(mem.get32(kOut + kPan)), m == 1 ? 0 : -15);
        EXPECT_EQ(s32(mem.get32(kOut + kPan + 4)), m == 1 ? 0 : 15);
        const auto sets = stubs.calls_to(kSetParam);
        ASSERT_EQ(sets.size(), 3u);
        for (u32 k = 0; k < 3; ++k)
            EXPECT_EQ((std::vector<u32>{sets[k].r[1], sets[k].r[2], sets[k].r[3]}), (std::vector<u32>{k, 10 + k, 20 + k}));
    }
    stubs.stub(kParts, returns(0x03000001));
    call(fn_8c04d452, 3);
    EXPECT_EQ(messages(), std::vector<u32>{0x8c10cc2c});
    EXPECT_EQ(mem.get32(kOut + kChannels), 3u) << "stored all the same";
}

}  // namespace
}  // namespace orvex::gen::test
