// The sound test and operating counters screens, frame by frame with stubbed text, input and
// sound services.
#include <gtest/gtest.h>

#include <map>

#include "gen/records/board.h"
#include "gen/tavun_part_15/board_service.h"
#include "tests/gen/libc/libc_fixture.h"

namespace orvex::gen::test {
namespace {

namespace W = service_screens;
enum : u32 {
    kBackground = 0x8c010978, kTextList = 0x8c0f9398, kArrowInput = 0x8c0f9424,
    kSettingsCopy = 0x8c0f91bc, kOutputMode = 0x8c032624, kMenuInput = 0x8c0f97b4,
    kBoardClass = 0x8c0f6548, kCounterRecord = 0x8c0f7084, kDuration64 = 0x8c0f6534,
    kDuration32 = 0x8c0f68f0, kColour = 0x8c01386e, kPitch = 0x8c013862, kDrawText = 0x8c0139de,
    kDrawNumber = 0x8c013ae4, kStart = 0x8c04c1b4, kStop = 0x8c04c2a4, kPan = 0x8c04c544,
    kLogViewer = 0x8c1050c2,
};
constexpr u32 kSlot = 0x8c610000;

std::vector<u32> targets(const std::vector<StubCall>& calls) {
    std::vector<u32> out;
    for (const StubCall& c : calls) out.push_back(c.target);
    return out;
}

class SoundTest : public LibcTest {
protected:
    void SetUp() override {
        LibcTest::SetUp();
        for (u32 a : {kBackground, kTextList, kOutputMode, kStart, kStop, kPan}) stubs.stub(a, returns(0));
        mode(0);
        mem.put32(board::kSoundBankSlot, kSlot);
        mem.put32(W::kPlayCursor, 0);
        mem.put32(W::kChannelCursor, 0);
        mem.put8(board::kSoundTestModeApplied, 0);
        mem.put8(board::kSoundTestPlaying, 0);
        mem.put8(board::kSoundTestPanApplied, 1);
        mem.put32(board::kSoundTestPlayRequest, 0);
    }
    void mode(u8 m) {
        StubResult copy;
        copy.action = [m](sh4::Ctx& c, Memory& mm) {
            for (u32 i = 0; i < 5; ++i) mm.write8(c.r[4] + i, i == 3 ? m : 0);
        };
        stubs.stub(kSettingsCopy, copy);
    }
    s32 frame(u32 action) {
        stubs.calls.clear();
        stubs.stub(kArrowInput, returns(action));
        EXPECT_TRUE(run(fn_8c104460));
        return s32(ctx.r[0]);
    }
    std::vector<u32> sound_calls() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls)
            if (c.target == kStart || c.target == kStop || c.target == kPan || c.target == kOutputMode)
                out.push_back(c.target);
        return out;
    }
};

TEST_F(SoundTest, FirstMenuPlaysStopsAndLeaves) {
    EXPECT_EQ(frame(0), 1);
    EXPECT_EQ(sound_calls(), (std::vector<u32>{kOutputMode, kStop}));
    EXPECT_EQ(stubs.calls_to(kOutputMode)[0].r[0], 0u);
    EXPECT_EQ(stubs.calls_to(kArrowInput)[0].r[0], 16u);
    EXPECT_EQ(stubs.calls_to(kArrowInput)[0].r[1], 8u);
    EXPECT_EQ(frame(2), 1);  // play
    EXPECT_EQ(sound_calls(), (std::vector<u32>{kStart}));
    EXPECT_EQ(frame(1), 1);
    EXPECT_EQ(frame(1), 1);
    EXPECT_EQ(frame(1), 1);  // 2 wraps to 0
    EXPECT_EQ(mem.get32(W::kPlayCursor), 0u);
    frame(1);
    EXPECT_EQ(frame(2), 1);  // stop
    EXPECT_EQ(sound_calls(), (std::vector<u32>{kStop}));
    frame(1);
    EXPECT_EQ(frame(2), 0);  // exit
    EXPECT_EQ(mem.get32(W::kPlayCursor), 0u);
    EXPECT_EQ(mem.get8(board::kSoundTestModeApplied), 0);
    // The next visit sends the output mode again, on its first frame only.
    frame(0);
    frame(0);
    EXPECT_TRUE(stubs.calls_to(kOutputMode).empty());
}

TEST_F(SoundTest, SecondMenuPansByChannel) {
    mode(1);
    EXPECT_EQ(frame(2), 1);  // channel 0: start and pan +127
    EXPECT_EQ(sound_calls(), (std::vector<u32>{kOutputMode, kStart, kPan}));
    EXPECT_EQ(s32(stubs.calls_to(kPan)[0].r[1]), 127);
    frame(1);
    EXPECT_EQ(frame(2), 1);  // channel 1 while playing: only the pan
    EXPECT_EQ(sound_calls(), (std::vector<u32>{kPan}));
    EXPECT_EQ(s32(stubs.calls_to(kPan)[0].r[1]), -127);
    frame(1);
    frame(1);
    EXPECT_EQ(frame(2), 1);  // stop: stop and pan 0
    EXPECT_EQ(sound_calls(), (std::vector<u32>{kStop, kPan}));
    EXPECT_EQ(stubs.calls_to(kPan)[0].r[1], 0u);
    frame(1);
    EXPECT_EQ(frame(2), 0);  // exit
    EXPECT_EQ(mem.get32(W::kChannelCursor), 0u);
    mem.put32(W::kChannelCursor, 4);
    frame(1);
    EXPECT_EQ(mem.get32(W::kChannelCursor), 0u);
}

TEST_F(SoundTest, OtherOutputModeLeavesAtOnce) {
    mode(2);
    EXPECT_EQ(frame(2), 0);
    EXPECT_EQ(targets(stubs.calls), (std::vector<u32>{kBackground, kTextList, kTextList, kSettingsCopy}));
}

class Counters : public LibcTest {
protected:
    static constexpr u32 kRecord = 0x8c38c568;
    void SetUp() override {
        LibcTest::SetUp();
        for (u32 a : {kTextList, kColour, kPitch, kDrawNumber}) stubs.stub(a, returns(0));
        StubResult text;
        text.action = [this](sh4::Ctx& c, Memory& m) {
            if ((c.r[4] >> 16) == 17) row_numbers.push_back(char(m.read8(c.r[5])));
        };
        stubs.stub(kDrawText, text);
        stubs.stub(kBoardClass, returns(2));
        stubs.stub(kCounterRecord, returns(kRecord));
        StubResult d64, d32;
        d64.action = [](sh4::Ctx& c, Memory& m) {
            m.write8(c.r[4], 59);
            m.write8(c.r[4] + 1, 58);
            m.write8(c.r[4] + 2, 23);
            m.write16(c.r[4] + 4, 9999);
        };
        d32.action = [](sh4::Ctx& c, Memory& m) {
            m.write8(c.r[4], 1);
            m.write8(c.r[4] + 1, 2);
            m.write8(c.r[4] + 2, 3);
            m.write16(c.r[4] + 4, 4);
        };
        stubs.stub(kDuration64, d64);
        stubs.stub(kDuration32, d32);
        StubResult viewer;
        viewer.r0 = 1;
        stubs.stub(kLogViewer, viewer);
        mem.put_string(W::kRowNumberText, "A");
        for (u32 k = 0; k < 18; ++k) mem.put32(kRecord + 4 * k, 1000 + k);
        mem.put32(W::kNextCount, 0);
        mem.put32(W::kLogActive, 0);
    }
    s32 frame(std::vector<u32> inputs) {
        stubs.calls.clear();
        std::vector<StubResult> results;
        for (u32 i : inputs) results.push_back(returns(i));
        stubs.script(kMenuInput, results);
        EXPECT_TRUE(run(fn_8c1065f0));
        return s32(ctx.r[0]);
    }
    std::string row_numbers;
    std::map<u32, u32> numbers() const {  // cell -> value
        std::map<u32, u32> out;
        for (const StubCall& c : stubs.calls_to(kDrawNumber)) out[c.r[0]] = c.r[1];
        return out;
    }
};

TEST_F(Counters, DrawsTimesAndCounters) {
    mem.put32(kRecord + 4 * 4, 99999999);
    mem.put32(kRecord + 4 * 5, 100000000);
    mem.put32(kRecord + 4 * 13, 0xffffffff);
    EXPECT_EQ(frame({0, 0}), 1);
    const auto n = numbers();
    EXPECT_EQ(n.at(10 << 16 | 6), 9999u);
    EXPECT_EQ(n.at(16 << 16 | 6), 23u);
    EXPECT_EQ(n.at(20 << 16 | 6), 58u);
    EXPECT_EQ(n.at(24 << 16 | 6), 59u);
    EXPECT_EQ(n.at(10 << 16 | 9), 4u);
    EXPECT_EQ(n.at(24 << 16 | 9), 1u);
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(n.at(25 << 16 | (11 + k)), 1000 + k);
    EXPECT_EQ(n.at(25 << 16 | 16), 99999999u);
    EXPECT_EQ(n.at(25 << 16 | 17), 0u);
    EXPECT_EQ(n.at(25 << 16 | 21), 1008u);
    EXPECT_EQ(n.at(25 << 16 | 26), 94967295u);
    EXPECT_EQ(n.size(), 8u + 14u);
    // Overflow marks on rows 17 and 26 only; row numbers A to D.
    std::vector<u32> marks;
    for (const StubCall& c : stubs.calls_to(kDrawText))
        if (c.r[1] == W::kOverflowMark) marks.push_back(c.r[0]);
    EXPECT_EQ(marks, (std::vector<u32>{33 << 16 | 17, 33 << 16 | 26}));
    EXPECT_EQ(row_numbers, "ABCD");
    EXPECT_EQ(stubs.calls_to(kPitch)[0].r[0], 16u);
    EXPECT_EQ(stubs.calls_to(kColour)[0].r[0], 0xffc0c0c0u);
}

TEST_F(Counters, FifthNextOpensTheLogViewer) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(frame({0, 1}), 1);
    EXPECT_EQ(mem.get32(W::kNextCount), 4u);
    EXPECT_TRUE(stubs.calls_to(kLogViewer).empty());
    EXPECT_EQ(frame({0, 1}), 1);
    EXPECT_EQ(stubs.calls_to(kLogViewer).size(), 1u);
    EXPECT_EQ(mem.get32(W::kLogActive), 1u);
    EXPECT_EQ(mem.get32(W::kNextCount), 0u);
    // The viewer runs in place of the page until it answers 0.
    EXPECT_EQ(frame({}), 1);
    EXPECT_TRUE(stubs.calls_to(kDrawNumber).empty());
    EXPECT_TRUE(stubs.calls_to(kMenuInput).empty());
    stubs.stub(kLogViewer, returns(0));
    EXPECT_EQ(frame({}), 1);
    EXPECT_EQ(mem.get32(W::kLogActive), 0u);
    EXPECT_FALSE(frame({0, 0}) == 0);
    EXPECT_FALSE(stubs.calls_to(kDrawNumber).empty());
}

TEST_F(Counters, SelectLeavesAndResetsTheCount) {
    frame({0, 1});
    frame({0, 1});
    EXPECT_EQ(frame({2}), 0);
    EXPECT_EQ(mem.get32(W::kNextCount), 0u);
    EXPECT_EQ(stubs.calls_to(kMenuInput).size(), 1u);
}

}  // namespace
}  // namespace orvex::gen::test
