// Sound objects: creation over a caller's block, release of a partly built or playing object,
// release of all, and the rearm with a source.
#include <gtest/gtest.h>

#include "gen/tavun_part_00/sound_objects.h"
#include "tests/gen/sound_objects/object_fixture.h"

namespace orvex::gen::test {
namespace {

class SoundObjects : public SoundObjectTest {
protected:
    void SetUp() override {
        SoundObjectTest::SetUp();
        mem.put32(so::kPrebufferFactor, 0x3f000000);  // 0.5
        for (u32 k = 0; k < so::kCount; ++k) mem.put8(object(k), 0);
    }
};

TEST_F(SoundObjects, CreateCarvesTheBlock) {
    struct Case {
        u32 channels, block, size;
        u32 base, ring_bytes;
    };
    const Case cases[] = {
        {2, 0x8c27d5e0, 225476, 0x8c27d5e0, 94 * 2048},
        {1, 0x8c2eb798, 112772, 0x8c2eb7a0, 96256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        for (u32 k = 0; k < so::kCount; ++k) mem.put8(object(k), k == 0 ? 1 : 0);
        start_case();
        next_buffer = 0;
        call(fn_8c01d984, c.channels, c.block, c.size, 2);
        const u32 o = object(1);
        ASSERT_EQ(ctx.r[0], o);
        const u32 ring_base = c.base + c.channels * 0x4040;
        std::vector<StubCall> made = stubs.calls_to(kNewBuffer);
        ASSERT_EQ(made.size(), 1 + c.channels);
        EXPECT_EQ(std::vector<u32>(made[0].r, made[0].r + 3),
                  (std::vector<u32>{ring_base, c.ring_bytes, 36}));
        for (u32 ch = 0; ch < c.channels; ++ch)
            EXPECT_EQ(std::vector<u32>(made[1 + ch].r, made[1 + ch].r + 3),
                      (std::vector<u32>{c.base + ch * 0x4040, 0x4000, 64}));
        const StubCall slot = stubs.calls_to(kNewSlot).at(0);
        EXPECT_EQ(std::vector<u32>(slot.r, slot.r + 3),
                  (std::vector<u32>{source(0), c.channels, o + so::kChannelBuffers}));
        const StubCall voice = stubs.calls_to(kNewVoice).at(0);
        EXPECT_EQ(std::vector<u32>(voice.r, voice.r + 2),
                  (std::vector<u32>{o + so::kChannelBuffers, c.channels}));
        EXPECT_EQ(stubs.calls_to(kNewTiming).at(0).r[0], source(0));

        EXPECT_EQ(mem.get8(o + so::kInUse), 1);
        EXPECT_EQ(mem.get8(o + so::kChannels), c.channels);
        EXPECT_EQ(mem.get32(o + so::kRing), source(0));
        EXPECT_EQ(mem.get32(o + so::kChannelBuffers), source(1));
        EXPECT_EQ(mem.get32(o + so::kStream), kSlot);
        EXPECT_EQ(mem.get32(o + so::kVoice), kVoice);
        EXPECT_EQ(mem.get32(o + so::kTiming), kTiming);
        EXPECT_EQ(mem.get32(o + so::kRingBase), ring_base);
        EXPECT_EQ(mem.get32(o + so::kRingBytes), c.ring_bytes);
        EXPECT_EQ(mem.get32(o + so::kChannelBase), c.base);
        EXPECT_EQ(mem.get32(o + so::kChannelSamples), 0x2000u);
        EXPECT_EQ(mem.get32(o + so::kChannelStride), 0x2020u);
        EXPECT_EQ(mem.get32(o + so::kStallBase), 60u);
        EXPECT_EQ(mem.get16(o + so::kRingSectors), c.ring_bytes / 2048);
        EXPECT_EQ(mem.get16(o + so::kPrebufferSectors), c.ring_bytes / 4096);
        for (u32 ch = 0; ch < 2; ++ch)
            EXPECT_EQ(mem.get16(o + so::kChannelValues + 2 * ch), ch < c.channels ? 0xff80 : 0);
        EXPECT_EQ(mem.get8(o + so::kLoopFlag), 1);
        EXPECT_EQ(mem.get8(o + so::kStallAction), 1);
        EXPECT_EQ(mem.get8(o + so::kChaining), 1);
        // The in-use byte is the last store.
        const StoreRecord last = data_stores().back();
        EXPECT_EQ(last.address, o + so::kInUse);
        EXPECT_EQ(last.pc, 0x8c01d984u);
    }
}

TEST_F(SoundObjects, CreateRefusesWithoutTouchingAnything) {
    struct Case {
        const char* what;
        u32 channels, size;
        bool table_full;
    };
    const Case cases[] = {
        {"ninth object", 2, 225476, true},
        {"three channels", 3, 400000, false},
        {"no channels", 0, 225476, false},
        {"block without a ring sector", 1, 0x4040 + 36 + 2047, false},
        {"block smaller than its channels", 2, 0x4000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 k = 0; k < so::kCount; ++k) mem.put8(object(k), c.table_full ? 1 : 0);
        start_case();
        call(fn_8c01d984, c.channels, 0x8c280000, c.size);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_TRUE(data_stores().empty());
    }
}

TEST_F(SoundObjects, FailedPartReleasesWhatWasMade) {
    struct Case {
        const char* what;
        u32 buffers;   // buffers the pool still has
        u32 fails;     // the maker answering 0 (0: a buffer)
        std::vector<std::pair<u32, u32>> releases;
    };
    const std::vector<std::pair<u32, u32>> made_all = {
        {kReleaseVoice, kVoice}, {kReleaseSlot, kSlot}, {kReleaseMethod, source(0)},
        {kReleaseMethod, source(1)}, {kReleaseMethod, source(2)}};
    const Case cases[] = {
        {"ring", 0, 0, {}},
        {"second channel", 2, 0, {{kReleaseMethod, source(0)}, {kReleaseMethod, source(1)}}},
        {"stream slot", 3, kNewSlot,
         {{kReleaseMethod, source(0)}, {kReleaseMethod, source(1)}, {kReleaseMethod, source(2)}}},
        {"voice set", 3, kNewVoice,
         {{kReleaseSlot, kSlot}, {kReleaseMethod, source(0)}, {kReleaseMethod, source(1)},
          {kReleaseMethod, source(2)}}},
        {"timing record", 3, kNewTiming, made_all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        next_buffer = 0;
        buffer_pool = c.buffers;
        noting(kNewSlot, returns(c.fails == kNewSlot ? 0 : kSlot));
        noting(kNewVoice, returns(c.fails == kNewVoice ? 0 : kVoice));
        noting(kNewTiming, returns(c.fails == kNewTiming ? 0 : kTiming));
        start_case();
        call(fn_8c01d984, 2, 0x8c27d5e0, 225476);
        EXPECT_EQ(ctx.r[0], 0u);
        std::vector<std::pair<u32, u32>> releases;
        for (const auto& [target, r4] : calls_with_r4())
            if (target != kNewBuffer && target != kNewSlot && target != kNewVoice &&
                target != kNewTiming)
                releases.emplace_back(target, r4);
        EXPECT_EQ(releases, c.releases);
        for (u32 n = 0; n < so::kSize; ++n) ASSERT_EQ(mem.get8(object(0) + n), 0) << n;
    }
}

TEST_F(SoundObjects, ReleaseStopsReleasesInOrderAndClears) {
    const u32 o = place_object(3);
    mem.record(o)
        .byte(so::kSourceKind, 3)
        .word(so::kFile, kFileRecord)
        .word(so::kChannelObjectsA, source(11))
        .word(so::kChannelObjectsB + 4, source(12))
        .word(so::kMeterRecord, 0x8c3c0000);
    start_case();
    call(fn_8c01db56, o);
    // The stop (voice off, voices held, slot stop, file cancel and end, ring reset), then the
    // releases: voice set, stream slot and file outside the lock, the rest inside it.
    const std::vector<std::pair<u32, u32>> expected = {
        {kVoiceOnOff, kVoice},        {kVoicesRun, kVoice},         {kStopSlot, kSlot},
        {kFileCancel, kFileRecord},   {kFileEnd, kFileRecord},      {kReleaseVoice, kVoice},
        {kReleaseSlot, kSlot},        {kReleaseTiming, kTiming},    {kReleaseMethod, source(8)},
        {kReleaseMethod, source(9)},  {kReleaseMethod, source(11)}, {kReleaseMethod, source(10)},
        {kReleaseMethod, source(12)}, {kClearMeter, 0x8c3c0000}};
    EXPECT_EQ(calls_with_r4(), expected);
    // The stop's file is already 0 when the release looks: only the stop ends it.
    EXPECT_EQ(stubs.calls_to(kFileEnd).size(), 1u);
    EXPECT_EQ(depths, (std::vector<u32>{1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1}));
    for (u32 n = 0; n < so::kSize; ++n) ASSERT_EQ(mem.get8(o + n), 0) << n;
    // The leave ends the function as a tail jump.
    EXPECT_EQ(mem.stores.back().address, kLockDepth);
}

TEST_F(SoundObjects, ReleaseOfNothingOrAFreeRecord) {
    start_case();
    call(fn_8c01db56, 0);
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_TRUE(data_stores().empty());

    // A free record is not stopped; what it still names is released and it is cleared again.
    const u32 o = place_object(0, 1);
    mem.put8(o + so::kInUse, 0);
    start_case();
    call(fn_8c01db56, o);
    EXPECT_TRUE(stubs.calls_to(kVoiceOnOff).empty());
    EXPECT_EQ(stubs.calls_to(kReleaseMethod).size(), 2u);  // ring, one channel
    for (u32 n = 0; n < so::kSize; ++n) ASSERT_EQ(mem.get8(o + n), 0) << n;
}

TEST_F(SoundObjects, ReleaseAllVisitsRecordsInUse) {
    place_object(1, 1);
    place_object(6, 1);
    place_object(4, 1);
    mem.put8(object(4), 2);  // not 1: left alone
    start_case();
    call(fn_8c01dc7a, 0);
    std::vector<u32> released;
    for (const StubCall& c : stubs.calls_to(kReleaseVoice)) released.push_back(c.r[0]);
    EXPECT_EQ(released.size(), 2u);
    EXPECT_EQ(mem.get8(object(1)), 0);
    EXPECT_EQ(mem.get8(object(6)), 0);
    EXPECT_EQ(mem.get8(object(4)), 2);
}

TEST_F(SoundObjects, RearmAttachesTheSourceAndRestartsTheClock) {
    for (u32 channels : {1u, 2u}) {
        SCOPED_TRACE(channels);
        const u32 o = place_object(2, channels);
        mem.record(o)
            .byte(so::kState, 4)
            .byte(so::kPrimed, 1)
            .word(so::kLoopsPlayed, 9)
            .word(so::kClockBase, 1234)
            .word(so::kClockTick, 5);
        start_case();
        call(fn_8c01dcac, o, source(5));
        std::vector<std::pair<u32, u32>> expected = {{kResetMethod, source(9)}};
        if (channels == 2) expected.emplace_back(kResetMethod, source(10));
        expected.emplace_back(kSetSlotSource, kSlot);
        expected.emplace_back(kRestartSlot, kSlot);
        EXPECT_EQ(calls_with_r4(), expected);
        EXPECT_EQ(stubs.calls_to(kSetSlotSource).at(0).r[1], source(5));
        EXPECT_EQ(stubs.calls_to(kRestartSlot).at(0).r[1], source(5));
        EXPECT_EQ(mem.get32(o + so::kSource), source(5));
        EXPECT_EQ(mem.get8(o + so::kState), 1);
        EXPECT_EQ(mem.get32(o + so::kLoopsPlayed), 0u);
        EXPECT_EQ(mem.get8(o + so::kPrimed), 0);
        EXPECT_EQ(mem.get32(o + so::kLoopEndSector), 0x7fffffffu);
        EXPECT_EQ(mem.get32(o + so::kLoopLength), 0xffffffffu);
        EXPECT_EQ(mem.get32(o + so::kClockBase), 0u);
        EXPECT_EQ(mem.get32(o + so::kClockTick), 0x777u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
