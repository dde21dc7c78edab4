// Sound object playback: starts by file, pack entry, memory, bank entry and caller's source,
// and the stop.
#include <gtest/gtest.h>

#include "gen/tavun_part_01/sound_object_playback.h"
#include "tests/gen/sound_objects/object_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kOpenByPath = 0x8c034d98, kOpenRange = 0x8c034cca, kPackLookup = 0x8c01fd6c,
              kFileSizes = 0x8c03513c, kFileStopPosition = 0x8c034f26, kFileArm = 0x8c034ebc,
              kNewMemorySource = 0x8c037ff4, kMessage = 0x8c0340d2, kFormatMessage = 0x8c0340f8,
              kNumbersText = 0x8c0341e4, kPackName = 0x8c132a2c;
constexpr u32 kPath = 0x8c3b0000, kBank = 0x8c3a0000;

class SoundObjectPlayback : public SoundObjectTest {
protected:
    void SetUp() override {
        SoundObjectTest::SetUp();
        for (u32 a : {kFileSizes, kFileStopPosition, kFileArm, kMessage, kFormatMessage,
                      kNumbersText})
            noting(a, returns(0));
        noting(kOpenByPath, returns(kFileRecord));
        noting(kOpenRange, returns(kFileRecord));
        noting(kNewMemorySource, returns(source(3)));
        StubResult lookup;
        lookup.r0 = 0;
        lookup.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[7], 0x11);                      // open argument
            m.write32(m.read32(c.r[15]), 0x220);          // first sector
            m.write32(m.read32(c.r[15] + 4), 0x33);       // size in sectors
        };
        noting(kPackLookup, lookup);
        o = place_object(0);
    }
    // The calls of the stop of a plain object: voice off, voices held, stream slot stopped.
    std::vector<std::pair<u32, u32>> stop_calls() const {
        return {{kVoiceOnOff, kVoice}, {kVoicesRun, kVoice}, {kStopSlot, kSlot}};
    }
    // The calls of a rearm with the object's two channels.
    std::vector<std::pair<u32, u32>> rearm_calls() const {
        return {{kResetMethod, source(9)}, {kResetMethod, source(10)}, {kSetSlotSource, kSlot},
                {kRestartSlot, kSlot}};
    }
    static std::vector<std::pair<u32, u32>> join(std::vector<std::vector<std::pair<u32, u32>>> parts) {
        std::vector<std::pair<u32, u32>> out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }
    u32 o = 0;
};

TEST_F(SoundObjectPlayback, FileStartsArmTheRecordAndRearmWithTheRing) {
    struct Case {
        const char* what;
        GuestFn fn;
        u32 r5, r6;
        std::vector<std::pair<u32, u32>> open;
    };
    const Case cases[] = {
        {"path", fn_8c01e8fc, kPath, 0, {{kOpenByPath, kPath}}},
        {"pack entry", fn_8c01e86c, 5, 7, {{kPackLookup, 5}, {kOpenRange, kPackName}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        o = place_object(0);
        mem.put8(o + so::kChaining, 1);
        start_case();
        call(c.fn, o, c.r5, c.r6);
        EXPECT_EQ(calls_with_r4(),
                  join({stop_calls(), c.open,
                        {{kFileSizes, kFileRecord}, {kFileStopPosition, kFileRecord},
                         {kFileArm, kFileRecord}},
                        rearm_calls()}));
        // All after the stop runs inside one section.
        EXPECT_EQ(std::vector<u32>(depths.begin() + 3, depths.end()),
                  std::vector<u32>(depths.size() - 3, 1));
        const StubCall sizes = stubs.calls_to(kFileSizes).at(0);
        EXPECT_EQ(sizes.r[1], 47u * 2048);
        EXPECT_EQ(sizes.r[2], 94u * 2048);
        EXPECT_EQ(stubs.calls_to(kFileStopPosition).at(0).r[1], 25u);
        EXPECT_EQ(stubs.calls_to(kSetSlotSource).at(0).r[1], source(8));
        EXPECT_EQ(mem.get32(o + so::kFile), kFileRecord);
        EXPECT_EQ(mem.get32(o + so::kSource), source(8));
        EXPECT_EQ(mem.get8(o + so::kState), 1);
        EXPECT_EQ(mem.get8(o + so::kSourceKind), 0);
        EXPECT_EQ(mem.get8(o + so::kChaining), 0);
    }
    const StubCall open = stubs.calls_to(kOpenRange).at(0);
    EXPECT_EQ(std::vector<u32>(open.r, open.r + 4), (std::vector<u32>{kPackName, 0x11, 0x220, 0x33}));
    EXPECT_EQ(open.stack[0], source(8));
    const StubCall lookup = stubs.calls_to(kPackLookup).at(0);
    EXPECT_EQ(std::vector<u32>(lookup.r, lookup.r + 3), (std::vector<u32>{5, 7, kPackName}));
}

TEST_F(SoundObjectPlayback, FailedStartsLeaveTheObjectStopped) {
    struct Case {
        const char* what;
        GuestFn fn;
        u32 r5, r6;
        u32 refuser;  // stubbed to answer 0 (or -1 for the lookup)
        std::vector<std::pair<u32, u32>> after_stop;
    };
    const Case cases[] = {
        {"path", fn_8c01e8fc, kPath, 0, kOpenByPath,
         {{kOpenByPath, kPath}, {kFormatMessage, 0x8c109554}}},
        {"pack file", fn_8c01e86c, 5, 7, kOpenRange,
         {{kPackLookup, 5}, {kOpenRange, kPackName}, {kNumbersText, 5}, {kFormatMessage, 0x8c109530}}},
        {"pack entry unknown", fn_8c01e86c, 5, 9, kPackLookup, {{kPackLookup, 5}}},
        {"memory pool", fn_8c01e94a, 0x8c390000, 100, kNewMemorySource,
         {{kNewMemorySource, 0x8c390000}, {kMessage, 0x8c10957c}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 a : {kOpenByPath, kOpenRange}) noting(a, returns(kFileRecord));
        noting(kNewMemorySource, returns(source(3)));
        noting(kPackLookup, returns(0));
        o = place_object(0);
        StubResult refuse = returns(c.refuser == kPackLookup ? 0xffffffff : 0);
        noting(c.refuser, refuse);
        mem.record(o).byte(so::kSourceKind, 3).byte(so::kChaining, 1);
        start_case();
        call(c.fn, o, c.r5, c.r6);
        EXPECT_EQ(calls_with_r4(), join({stop_calls(), c.after_stop}));
        // Messages go out after the section is left.
        EXPECT_EQ(depths.back(), c.refuser == kPackLookup ? 1u : 0u);
        EXPECT_EQ(mem.get32(o + so::kFile), 0u);
        EXPECT_EQ(mem.get8(o + so::kState), 0);
        EXPECT_EQ(mem.get8(o + so::kSourceKind), 3);
        EXPECT_EQ(mem.get8(o + so::kChaining), 1);
    }
}

TEST_F(SoundObjectPlayback, PackMessageCarriesTheNumbersText) {
    noting(kOpenRange, returns(0));
    start_case();
    call(fn_8c01e86c, o, 5, 7);
    const StubCall text = stubs.calls_to(kNumbersText).at(0);
    EXPECT_EQ(std::vector<u32>({text.r[0], text.r[1], text.r[3]}), (std::vector<u32>{5, 7, 16}));
    EXPECT_EQ(stubs.calls_to(kFormatMessage).at(0).r[1], text.r[2]);
    EXPECT_LT(text.r[2], kStackTop);
    EXPECT_GE(text.r[2], kStackTop - 64);
}

TEST_F(SoundObjectPlayback, MemoryAndBankStarts) {
    // Bank of three entries, big-endian offsets.
    auto be = [this](u32 a, u32 v) {
        for (u32 i = 0; i < 4; ++i) mem.put8(a + i, u8(v >> (24 - 8 * i)));
    };
    be(kBank + 4, 3);
    for (u32 i = 0; i < 3; ++i) be(kBank + 8 + 8 * i, 0x100 * (i + 1));
    struct Case {
        const char* what;
        GuestFn fn;
        u32 r5, r6;
        bool started;
        u32 data, length;
    };
    const Case cases[] = {
        {"memory", fn_8c01e94a, 0x8c390000, 5000, true, 0x8c390000, 5000},
        {"bank entry 2", fn_8c01e9de, kBank, 2, true, kBank + 0x300, 0x40000000},
        {"bank entry 0", fn_8c01e9de, kBank, 0, true, kBank + 0x100, 0x40000000},
        {"bank index = count", fn_8c01e9de, kBank, 3, false, 0, 0},
        {"bank index -1", fn_8c01e9de, kBank, 0xffffffff, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        o = place_object(0);
        mem.put8(o + so::kChaining, 1);
        start_case();
        call(c.fn, o, c.r5, c.r6);
        if (!c.started) {
            EXPECT_EQ(calls_with_r4(), stop_calls());
            EXPECT_EQ(mem.get8(o + so::kState), 0);
            continue;
        }
        EXPECT_EQ(calls_with_r4(), join({stop_calls(), {{kNewMemorySource, c.data}}, rearm_calls()}));
        EXPECT_EQ(stubs.calls_to(kNewMemorySource).at(0).r[1], c.length);
        EXPECT_EQ(stubs.calls_to(kSetSlotSource).at(0).r[1], source(3));
        EXPECT_EQ(mem.get32(o + so::kSource), source(3));
        EXPECT_EQ(mem.get8(o + so::kState), 1);
        EXPECT_EQ(mem.get8(o + so::kSourceKind), 2);
        EXPECT_EQ(mem.get8(o + so::kChaining), 0);
    }
    // A bank whose pool is exhausted: the bank's own message.
    noting(kNewMemorySource, returns(0));
    start_case();
    call(fn_8c01e9de, o, kBank, 1);
    EXPECT_EQ(calls_with_r4(),
              join({stop_calls(), {{kNewMemorySource, kBank + 0x200}, {kMessage, 0x8c1095a8}}}));
}

TEST_F(SoundObjectPlayback, CallersSourceAttachesWithoutTheRearmFields) {
    mem.record(o)
        .byte(so::kPrimed, 1)
        .word(so::kLoopEndSector, 5)
        .word(so::kLoopLength, 6)
        .word(so::kLoopsPlayed, 7)
        .word(so::kClockBase, 8);
    start_case();
    call(fn_8c01dd76, o, source(4));
    EXPECT_EQ(calls_with_r4(), join({stop_calls(), rearm_calls()}));
    EXPECT_EQ(stubs.calls_to(kSetSlotSource).at(0).r[1], source(4));
    EXPECT_EQ(mem.get32(o + so::kSource), source(4));
    EXPECT_EQ(mem.get8(o + so::kState), 1);
    EXPECT_EQ(mem.get8(o + so::kSourceKind), 3);
    EXPECT_EQ(mem.get8(o + so::kChaining), 1);
    EXPECT_EQ(mem.get32(o + so::kLoopsPlayed), 0u);
    EXPECT_EQ(mem.get32(o + so::kClockBase), 0u);
    EXPECT_EQ(mem.get32(o + so::kClockTick), 0x777u);
    EXPECT_EQ(mem.get8(o + so::kPrimed), 1);
    EXPECT_EQ(mem.get32(o + so::kLoopEndSector), 5u);
    EXPECT_EQ(mem.get32(o + so::kLoopLength), 6u);
}

TEST_F(SoundObjectPlayback, StopEndsWhatTheSourceKindOwns) {
    struct Case {
        const char* what;
        u32 kind;
        bool file;
        std::vector<std::pair<u32, u32>> calls;
        std::vector<u32> depths;
    };
    const Case cases[] = {
        {"ring with a file", 0, true,
         {{kVoiceOnOff, kVoice}, {kVoicesRun, kVoice}, {kStopSlot, kSlot}, {kFileCancel, kFileRecord},
          {kFileEnd, kFileRecord}, {kResetMethod, source(6)}},
         {1, 1, 1, 1, 1, 1}},
        {"memory source", 2, false,
         {{kVoiceOnOff, kVoice}, {kVoicesRun, kVoice}, {kStopSlot, kSlot}, {kReleaseMethod, source(6)}},
         {1, 1, 1, 1}},
        {"caller's source", 3, false,
         {{kVoiceOnOff, kVoice}, {kVoicesRun, kVoice}, {kStopSlot, kSlot}},
         {1, 1, 1}},
        {"timed source", 4, false,
         {{kFinishTiming, kTiming}, {kResetMethod, source(6)}, {kVoiceOnOff, kVoice},
          {kVoicesRun, kVoice}, {kStopSlot, kSlot}},
         {0, 0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        o = place_object(0);
        mem.record(o)
            .byte(so::kState, 3)
            .byte(so::kSourceKind, u8(c.kind))
            .word(so::kSource, source(6))
            .word(so::kFile, c.file ? kFileRecord : 0)
            .word(so::kClockBase, 99);
        start_case();
        call(fn_8c01dea0, o);
        EXPECT_EQ(calls_with_r4(), c.calls);
        EXPECT_EQ(depths, c.depths);
        EXPECT_EQ(stubs.calls_to(kVoiceOnOff).at(0).r[1], 0u);
        EXPECT_EQ(stubs.calls_to(kVoicesRun).at(0).r[1], 0u);
        EXPECT_EQ(mem.get8(o + so::kState), 0);
        EXPECT_EQ(mem.get32(o + so::kSource), 0u);
        EXPECT_EQ(mem.get32(o + so::kFile), 0u);
        EXPECT_EQ(mem.get8(o + so::kSourceKind), c.kind);
        EXPECT_EQ(mem.get32(o + so::kClockBase), 99u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
