// Sound object parameters and queries, and the forwarders to the voice set, the stream slot
// and the message callback.
#include <gtest/gtest.h>

#include "gen/tavun_part_01/sound_object_params.h"
#include "tests/gen/sound_objects/object_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kVolumeStub = 0x8c0342a8, kPanStub = 0x8c0342ae, kMessage = 0x8c0340d2,
              kStreamRate = 0x8c0349e6, kStreamChannels = 0x8c0349f2;

class SoundObjectParams : public SoundObjectTest {
protected:
    void SetUp() override {
        SoundObjectTest::SetUp();
        for (u32 a : {kVolumeStub, kPanStub, kMessage}) noting(a, returns(0));
        noting(kStreamRate, returns(44100));
        noting(kStreamChannels, returns(2));
        o = place_object(0);
    }
    u32 o = 0;
};

TEST_F(SoundObjectParams, FieldReadsAndWrites) {
    mem.record(o).byte(so::kState, 0xff).half(so::kVolume, 0xfc18).half(so::kStatus, 0x8001);
    struct Case {
        GuestFn fn;
        u32 r0;
    };
    for (const Case& c : {Case{fn_8c01ded2, 0xffffffff}, Case{fn_8c01e214, 0xfffffc18},
                          Case{fn_8c01e448, 0xffff8001}}) {
        start_case();
        call(c.fn, o);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_TRUE(data_stores().empty());
    }
    start_case();
    call(fn_8c01e36e, o, 0x302);
    EXPECT_EQ(mem.get8(o + so::kStallAction), 2);

    mem.record(o).half(so::kStatus, 3).word(so::kLastProgress, 4).half(so::kStallCount, 5)
        .half(so::kUnderrunCount, 6).byte(so::kStallAction, 1);
    start_case();
    call(fn_8c01e44e, o);
    EXPECT_EQ(mem.get16(o + so::kStatus), 0);
    EXPECT_EQ(mem.get32(o + so::kLastProgress), 0u);
    EXPECT_EQ(mem.get16(o + so::kStallCount), 0);
    EXPECT_EQ(mem.get16(o + so::kUnderrunCount), 0);
    EXPECT_EQ(mem.get8(o + so::kStallAction), 1);
}

TEST_F(SoundObjectParams, VolumeKeepsTheLowHalfwordAndPassesTheWord) {
    for (u32 volume : {5u, 0xfffffc18u, 0x10000u}) {
        SCOPED_TRACE(volume);
        start_case();
        call(fn_8c01e202, o, volume);
        EXPECT_EQ(mem.get16(o + so::kVolume), u16(volume));
        const StubCall set = stubs.calls_to(kVolumeStub).at(0);
        EXPECT_EQ(set.r[0], kVoice);
        EXPECT_EQ(set.r[1], volume);
        EXPECT_EQ(set.pr, kCallerPr);  // a tail call
    }
}

TEST_F(SoundObjectParams, PanByChannel) {
    struct Case {
        u32 channel, pan;
        bool stored;
        u32 message;  // 0: none
    };
    const Case cases[] = {
        {1, 20, true, 0},
        {0, 0xfffffff0, true, 0},
        {2, 3, false, 0x8c109504},
        {0xffffffff, 3, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        mem.put32(o + so::kChannelValues, 0xff80ff80);
        start_case();
        call(fn_8c01e1d0, o, c.channel, c.pan);
        if (c.stored) {
            EXPECT_EQ(mem.get16(o + so::kChannelValues + 2 * c.channel), u16(c.pan));
            const StubCall set = stubs.calls_to(kPanStub).at(0);
            EXPECT_EQ(std::vector<u32>(set.r, set.r + 3), (std::vector<u32>{kVoice, c.channel, c.pan}));
            EXPECT_EQ(set.pr, kCallerPr);
        } else {
            EXPECT_EQ(mem.get32(o + so::kChannelValues), 0xff80ff80u);
            EXPECT_TRUE(stubs.calls_to(kPanStub).empty());
        }
        if (c.message != 0) {
            EXPECT_EQ(calls_with_r4(), (std::vector<std::pair<u32, u32>>{{kMessage, c.message}}));
        } else {
            EXPECT_TRUE(stubs.calls_to(kMessage).empty());
        }
    }
}

TEST_F(SoundObjectParams, StreamQueriesFromState2) {
    for (u32 state : {0u, 1u, 2u, 5u, 0x80u}) {
        SCOPED_TRACE(state);
        mem.put8(o + so::kState, u8(state));
        const bool known = s8(state) >= 2;
        start_case();
        call(fn_8c01e158, o);
        EXPECT_EQ(ctx.r[0], known ? 44100u : 0u);
        start_case();
        call(fn_8c01e176, o);
        EXPECT_EQ(ctx.r[0], known ? 2u : 0u);
        if (known) EXPECT_EQ(stubs.calls_to(kStreamChannels).at(0).r[0], kSlot);
    }
}

TEST_F(SoundObjectParams, ForwardersReplaceR4AndKeepTheRest) {
    struct Case {
        GuestFn fn;
        u32 target, r4;
    };
    const Case cases[] = {
        {fn_8c01e56e, 0x8c037c38, kVoice}, {fn_8c01e584, 0x8c037b6c, kVoice},
        {fn_8c01e58e, 0x8c037d16, kVoice}, {fn_8c01e598, 0x8c037dd4, kVoice},
        {fn_8c01e5a2, 0x8c037e24, kVoice}, {fn_8c01e5ac, 0x8c037bd8, kVoice},
        {fn_8c01e5b6, 0x8c037d56, kVoice}, {fn_8c01e682, 0x8c0349a6, kSlot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        noting(c.target, returns(0x77));
        start_case();
        call(c.fn, o, 0x55, 0x66);
        EXPECT_EQ(ctx.r[0], 0x77u);
        const StubCall to = stubs.calls_to(c.target).at(0);
        EXPECT_EQ(std::vector<u32>(to.r, to.r + 3), (std::vector<u32>{c.r4, 0x55, 0x66}));
        EXPECT_EQ(to.pr, kCallerPr);
    }
    // The message callback goes on unchanged to the library's setter.
    noting(0x8c0340c8, returns(0));
    start_case();
    call(fn_8c01e5c0, 0x8c0a0000, 0x1234);
    const StubCall to = stubs.calls_to(0x8c0340c8).at(0);
    EXPECT_EQ(std::vector<u32>(to.r, to.r + 2), (std::vector<u32>{0x8c0a0000, 0x1234}));
    EXPECT_EQ(to.pr, kCallerPr);
}

}  // namespace
}  // namespace orvex::gen::test
