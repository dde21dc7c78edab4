// The voice parameter interface over an output of stubbed operations: clamps and checks, what
// the output is told and in which order, the capacity rescaled with the sample width, the
// read-back of parameter 1 and of the settings after parameter 4, and null voices.
#include <gtest/gtest.h>

#include <map>

#include "gen/records/voice.h"
#include "gen/tavun_part_02/voice_parameters.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace voice;

constexpr u32 kMessage = 0x8c04ea0e;
constexpr u32 kVoice = 0x8c1430c0 + 144;
constexpr u32 kOutputRecord = 0x8c2a0000, kOps = 0x8c2a0100, kOpStubs = 0x8c2a1000;
constexpr u32 kWords = 0x8c2b0000;

class VoiceParameters : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0fc218u, 0x8c037afcu, 0x8c037a20u, 0x8c037a78u, 0x8c037cb2u, 0x8c04e9f0u,
                      0x8c0fc8a0u})
            stubs.allow(a);
        stubs.stub(kMessage);
        mem.put32(kOutputRecord, kOps);
        for (u32 op = 12; op <= 92; op += 4) {
            mem.put32(kOps + op, kOpStubs + op);
            stubs.stub(kOpStubs + op, {.action = [this, op](sh4::Ctx& c, Memory& m) {
                                           if (op == kOutGetParam) {
                                               m.write32(c.r[6], reported[c.r[5]].first);
                                               m.write32(c.r[7], reported[c.r[5]].second);
                                           }
                                           c.r[0] = getters.count(op) ? getters[op] + (op == kOutGetPan ? c.r[5] : 0) : 0x99;
                                       }});
        }
        mem.record(kVoice).byte(kInUse, 1).byte(kMaxChannels, 2).byte(kChannels, 2).word(kBits, 16)
            .word(kRate, 44100).word(kCapacity, 4096).word(kOutput, kOutputRecord);
    }
    bool call(GuestFn fn, u32 r5 = 0, u32 r6 = 0, u32 voice = kVoice) {
        stubs.calls.clear();
        ctx.r[4] = voice;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        return run(fn);
    }
    // The output operations called, with r5-r7.
    std::vector<std::vector<u32>> told() const {
        std::vector<std::vector<u32>> out;
        for (const StubCall& c : stubs.calls)
            if (c.target >= kOpStubs && c.target < kOpStubs + 0x100)
                out.push_back({c.target - kOpStubs, c.r[1], c.r[2], c.r[3]});
        return out;
    }
    s32 field(u32 off) const { return s32(mem.get32(kVoice + off)); }
    std::map<u32, std::pair<u32, u32>> reported;
    std::map<u32, u32> getters;
};

TEST_F(VoiceParameters, ClampedSetters) {
    struct Case {
        GuestFn fn;
        u32 r5, r6;
        u32 field;
        s32 stored;
        std::vector<u32> op;  // offset, r5, r6 (r7 when it matters)
    };
    const Case cases[] = {
        {fn_8c037ab2, 5, 0, kVolume, 0, {kOutSetVolume, 0}},
        {fn_8c037ab2, u32(-1000), 0, kVolume, -999, {kOutSetVolume, u32(-999)}},
        {fn_8c037ab2, u32(-999), 0, kVolume, -999, {kOutSetVolume, u32(-999)}},
        {fn_8c037afc, 1, 20, kPan + 4, 15, {kOutSetPan, 1, 15}},
        {fn_8c037afc, 0, u32(-20), kPan, -15, {kOutSetPan, 0, u32(-15)}},
        {fn_8c037b6c, 16, u32(-50), kParam0B, -45, {kOutSetParam, 0, 16, u32(-45)}},
        {fn_8c037c38, 3, 0, kParam2Level, 0, {kOutSetParam, 2, 0, 0}},
        {fn_8c037c38, u32(-46), 0, kParam2Level, -45, {kOutSetParam, 2, u32(-45), 0}},
        {fn_8c037a78, 22050, 0, kRate, 22050, {kOutSetRate, 22050}},
        {fn_8c0379e4, 0x1234, 0, kStartThresholdSetting, 0x1234, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ASSERT_TRUE(call(c.fn, c.r5, c.r6));
        EXPECT_EQ(field(c.field), c.stored);
        const auto t = told();
        if (c.op.empty()) {
            EXPECT_TRUE(t.empty());
        } else {
            ASSERT_EQ(t.size(), 1u);
            for (std::size_t i = 0; i < c.op.size(); ++i) EXPECT_EQ(t[0][i], c.op[i]) << i;
        }
    }
}

TEST_F(VoiceParameters, RefusedAndIgnoredValues) {
    mem.put8(kVoice + kChannels, 1);
    ASSERT_TRUE(call(fn_8c037afc, 1, 3));
    EXPECT_TRUE(told().empty()) << "a pan for a channel the voice does not have";
    for (u32 first : {17u, 0xffffffffu}) {
        ASSERT_TRUE(call(fn_8c037b6c, first, 0));
        EXPECT_TRUE(told().empty());
        EXPECT_EQ(stubs.calls_to(kMessage).at(0).stack[0], kMsgBadParam0);
    }
    for (u32 count : {3u, 0u, 0xffffffffu}) {
        ASSERT_TRUE(call(fn_8c03795c, count));
        EXPECT_TRUE(told().empty());
        EXPECT_EQ(stubs.calls_to(kMessage).at(0).stack[0], kMsgBadChannels);
        EXPECT_EQ(mem.get8(kVoice + kChannels), 1u);
    }
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(VoiceParameters, ChannelCountResetsThePans) {
    ASSERT_TRUE(call(fn_8c03795c, 2));
    auto t = told();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ((std::vector<u32>{t[0][0], t[0][1]}), (std::vector<u32>{kOutSetChannels, 2}));
    EXPECT_EQ((std::vector<u32>{t[1][0], t[1][1], t[1][2]}), (std::vector<u32>{kOutSetPan, 0, u32(-15)}));
    EXPECT_EQ((std::vector<u32>{t[2][0], t[2][1], t[2][2]}), (std::vector<u32>{kOutSetPan, 1, 15}));
    ASSERT_TRUE(call(fn_8c03795c, 1));
    t = told();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ((std::vector<u32>{t[1][0], t[1][1], t[1][2]}), (std::vector<u32>{kOutSetPan, 0, 0}));
    EXPECT_EQ(field(kPan), 0);
    EXPECT_EQ(field(kPan + 4), 0);
}

TEST_F(VoiceParameters, BitsRescaleTheCapacity) {
    struct Case {
        s32 capacity, bits, new_bits, new_capacity;
    };
    const Case cases[] = {{4096, 16, 8, 8192}, {4096, 16, 4, 16384}, {4100, 16, 12, 5464}, {4096, 0, 16, 0}};
    for (const Case& c : cases) {
        mem.put32(kVoice + kCapacity, u32(c.capacity));
        mem.put32(kVoice + kBits, u32(c.bits));
        ASSERT_TRUE(call(fn_8c037a20, u32(c.new_bits)));
        EXPECT_EQ(field(kCapacity), c.new_capacity);
        EXPECT_EQ(field(kBits), c.new_bits);
        ASSERT_EQ(told().size(), 1u);
        EXPECT_EQ(told()[0][0], kOutSetBits);
    }
}

TEST_F(VoiceParameters, ReadBacksAndStoresFirst) {
    reported[1] = {7, 8};
    ASSERT_TRUE(call(fn_8c037bd8, 1, 2));
    EXPECT_EQ(field(kParam1A), 7);
    EXPECT_EQ(field(kParam1B), 8);
    ASSERT_TRUE(call(fn_8c037dd4, 5, 6));
    EXPECT_EQ(ctx.r[0], 0x99u) << "the output's answer";
    EXPECT_EQ(field(kParam3A), 5);
    EXPECT_EQ(field(kParam3B), 6);
    mem.record(kVoice).word(kParam0A, 3).word(kParam0B, u32(-4)).word(kFilled, 100).word(kWrittenTotal, 900);
    ASSERT_TRUE(call(fn_8c037d16, kWords, kWords + 4));
    EXPECT_EQ(mem.get32(kWords), 3u);
    EXPECT_EQ(mem.get32(kWords + 4), u32(-4));
    stubs.stub(0x8c036d48);
    ASSERT_TRUE(call(fn_8c037844, kWords, kWords + 4));
    EXPECT_EQ(mem.get32(kWords), 800u);
    EXPECT_EQ(mem.get32(kWords + 4), 44100u);
    ASSERT_TRUE(call(fn_8c03793a));
    EXPECT_EQ(ctx.r[0], 4096u - 100);
    mem.put8(kVoice + kStateBits, 6);
    for (auto [fn, value] : {std::pair<GuestFn, u32>{fn_8c037884, 6}, {fn_8c0378a4, 0}, {fn_8c0378ca, 1}, {fn_8c0378f2, 1}}) {
        ASSERT_TRUE(call(fn));
        EXPECT_EQ(ctx.r[0], value);
    }
}

TEST_F(VoiceParameters, NullVoices) {
    for (GuestFn fn : {fn_8c037884, fn_8c0378a4, fn_8c03791c, fn_8c037c94, fn_8c037cb2, fn_8c037cd0,
                       fn_8c037cf0, fn_8c037d96}) {
        ASSERT_TRUE(call(fn, 0, 0, 0));
        EXPECT_EQ(ctx.r[0], 0xffffffffu);
        EXPECT_EQ(stubs.calls_to(kMessage).at(0).stack[0], kMsgNullVoice);
    }
    for (GuestFn fn : {fn_8c03795c, fn_8c037a20, fn_8c037ab2, fn_8c037afc, fn_8c037b6c, fn_8c037bd8,
                       fn_8c037c38, fn_8c037dd4, fn_8c037844, fn_8c0379e4}) {
        ASSERT_TRUE(call(fn, kWords, kWords + 4, 0));
        EXPECT_EQ(stubs.calls_to(kMessage).size(), 1u);
        EXPECT_TRUE(told().empty());
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    for (auto [fn, stored] : {std::pair<GuestFn, bool>{fn_8c037d16, true}, {fn_8c037d56, true}, {fn_8c037e24, false}}) {
        mem.put_words(kWords, {5, 5});
        ASSERT_TRUE(call(fn, kWords, kWords + 4, 0));
        EXPECT_EQ(mem.get32(kWords), stored ? 0xffffffffu : 5u);
        EXPECT_EQ(mem.get32(kWords + 4), stored ? 0xffffffffu : 5u);
    }
}

TEST_F(VoiceParameters, ParameterFourRefreshesTheSettings) {
    reported[4] = {0, 0};
    ASSERT_TRUE(call(fn_8c037e4c, 9, kWords));
    EXPECT_EQ(told().size(), 2u);
    EXPECT_EQ(mem.get32(kWords), 0u);
    EXPECT_EQ(field(kCapacity), 4096);
    reported[4] = {1, 0};
    reported[0] = {12, u32(-3)};
    reported[3] = {21, 22};
    getters = {{kOutGetBits, 8}, {kOutGetRate, 32000}, {kOutGetVolume, u32(-1200)}, {kOutGetPan, 40}};
    ASSERT_TRUE(call(fn_8c037e4c, 9, kWords));
    std::vector<u32> ops;
    for (const auto& t : told()) ops.push_back(t[0]);
    EXPECT_EQ(ops, (std::vector<u32>{kOutSetParam, kOutGetParam, kOutGetBits, kOutGetRate, kOutGetVolume,
                                     kOutGetPan, kOutGetPan, kOutGetParam, kOutGetParam, kOutSetBits,
                                     kOutSetRate}));
    EXPECT_EQ(field(kBits), 8);
    EXPECT_EQ(field(kCapacity), 8192);
    EXPECT_EQ(field(kRate), 32000);
    EXPECT_EQ(field(kVolume), -1200) << "no clamp";
    EXPECT_EQ(field(kPan), 40);
    EXPECT_EQ(field(kPan + 4), 41);
    EXPECT_EQ(field(kParam0A), 12);
    EXPECT_EQ(field(kParam0B), -3);
    EXPECT_EQ(field(kParam3A), 21);
    EXPECT_EQ(field(kParam3B), 22);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test
