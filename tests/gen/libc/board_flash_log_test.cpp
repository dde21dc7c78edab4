// The flash log viewer driven frame by frame from synthetic board inputs, and the six-item
// maintenance menu; the text and input services are stubbed and their calls checked.
#include <gtest/gtest.h>

#include "gen/records/board.h"
#include "gen/tavun_part_15/board_flash_log.h"
#include "tests/gen/libc/libc_fixture.h"

namespace orvex::gen::test {
namespace {

namespace V = board_screens;
namespace Fl = board_backup::flash;
constexpr u32 kImage = 0x8c660000;
constexpr u32 kInput = 0x8c38c340;
enum : u32 {
    kAlloc = 0x8c02193a, kFree = 0x8c021a08, kChoose = 0x8c1052ea, kBackground = 0x8c010978,
    kSystemInput = 0x8c0f525c, kBoardClass = 0x8c0f6548, kPitch = 0x8c013862,
    kColour = 0x8c01386e, kDrawText = 0x8c0139de, kDrawNumber = 0x8c013ae4,
    kDrawFormatted = 0x8c01401c, kTextList = 0x8c0f9398, kArrowInput = 0x8c0f9424,
};

class FlashLog : public LibcTest {
protected:
    void SetUp() override {
        LibcTest::SetUp();
        for (u32 a : {kFree, kBackground, kPitch, kColour, kDrawText, kDrawNumber})
            stubs.stub(a, returns(0));
        StubResult formatted;
        formatted.action = [this](sh4::Ctx& c, Memory& m) {
            std::vector<u32> words;
            for (u32 i = 0; i < 8; ++i) words.push_back(m.read32(c.r[15] + 4 * i));
            row_words.push_back(words);
        };
        stubs.stub(kDrawFormatted, formatted);
        stubs.stub(kAlloc, returns(kImage));
        stubs.stub(kBoardClass, returns(1));
        stubs.stub(kSystemInput, returns(kInput));
        StubResult choose;
        choose.action = [this](sh4::Ctx&, Memory&) { ++reads_of_flash; };
        stubs.stub(kChoose, choose);
        mem.put32(V::kLogOpen, 0);
        mem.put32(V::kLogOffset, 0);
        for (u32 a : {V::kLogKeyNewer, V::kLogKeyOlder}) mem.put16(a, 0);
    }
    // Entry k: date k + 2000 in the low half, counters 10k, 20k, 30k, 40k squared-ish.
    void log_of(u32 n) {
        mem.put32(kImage + Fl::kImageEntryCount, n);
        for (u32 k = (n > 800 ? n - 800 : 0); k < n; ++k) {
            const u32 e = kImage + Fl::kImageEntries + Fl::kEntrySize * (k % 800);
            mem.put32(e, (k + 2000) | (5u << 16) | (17u << 24));
            for (u32 c = 1; c <= 4; ++c) mem.put32(e + 4 * c, c * k * k);
        }
    }
    void input(u32 held, u32 pressed, u32 released) {
        mem.record(kInput).word(4, held).word(12, pressed).word(16, released);
    }
    s32 frame() {
        stubs.calls.clear();
        EXPECT_TRUE(run(fn_8c1050c2));
        return s32(ctx.r[0]);
    }
    // (row, entry number) of every row drawn in the last frame.
    std::vector<std::pair<u32, u32>> rows() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StubCall& c : stubs.calls_to(kDrawNumber)) out.push_back({c.r[0] & 0xffff, c.r[1] - 2000});
        return out;
    }
    int reads_of_flash = 0;
    std::vector<std::vector<u32>> row_words;  // format and seven values of each row
};

TEST_F(FlashLog, FewEntriesFromRowEight) {
    log_of(5);
    input(0, 0x2000, 0);
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(rows(), (std::vector<std::pair<u32, u32>>{{12, 4}, {11, 3}, {10, 2}, {9, 1}, {8, 0}}));
    // Differences against the entry before, absolute counters for entry 0.
    const auto texts = stubs.calls_to(kDrawFormatted);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].r[0], 0x1000cu);
    EXPECT_EQ(texts[0].stack[0], V::kLogRowFormat);
    EXPECT_EQ(texts[0].stack[1], 2004u);
    EXPECT_EQ(texts[0].stack[2], 5u);
    EXPECT_EQ(texts[0].stack[3], 17u);
    EXPECT_EQ(row_words[0][4], 1 * (16u - 9));  // entry 4 against entry 3
    EXPECT_EQ(row_words[4][7], 0u);             // entry 0: absolute
    // No scrolling with 16 entries or fewer, and the repeat state is untouched.
    EXPECT_EQ(mem.get32(V::kLogOffset), 0u);
    EXPECT_EQ(mem.get8(V::kLogKeyOlder), 0);
    // The heading and the background come first.
    EXPECT_EQ(stubs.calls_to(kBackground).size(), 1u);
    EXPECT_EQ(reads_of_flash, 1);
}

TEST_F(FlashLog, ScrollWithRepeatAndLimits) {
    log_of(40);
    input(0, 0, 0);
    frame();
    EXPECT_EQ(rows().front(), (std::pair<u32, u32>{23, 39}));
    EXPECT_EQ(rows().back(), (std::pair<u32, u32>{8, 24}));
    // Press and hold the older key for 30 further frames: struck 9 times.
    input(0x2000, 0x2000, 0);
    frame();
    input(0x2000, 0, 0);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(mem.get32(V::kLogOffset), 9u);
    EXPECT_EQ(rows().front(), (std::pair<u32, u32>{23, 39 - 8}));  // drawn before the scroll
    for (int i = 0; i < 100; ++i) frame();
    EXPECT_EQ(mem.get32(V::kLogOffset), 24u);
    // The newer key scrolls back.
    input(0x4000, 0x4000, 0);
    frame();
    EXPECT_EQ(mem.get32(V::kLogOffset), 23u);
    EXPECT_EQ(reads_of_flash, 1);
}

TEST_F(FlashLog, DeepestPageOfALongLog) {
    log_of(5000);
    mem.put32(V::kLogOffset, 900);
    input(0, 0, 0);
    frame();
    EXPECT_EQ(mem.get32(V::kLogOffset), 783u);
    frame();
    EXPECT_EQ(rows().front(), (std::pair<u32, u32>{23, 4216}));
    EXPECT_EQ(rows().back(), (std::pair<u32, u32>{8, 4201}));
    // Counter c grows by c (k^2 - (k-1)^2) = c (2k - 1).
    ASSERT_FALSE(row_words.empty());
    for (u32 c = 1; c <= 4; ++c) EXPECT_EQ(row_words.back()[3 + c], c * (2 * 4201u - 1));
}

TEST_F(FlashLog, StaleOffsetStaysInsideTheRing) {
    // An offset left from a longer log: the first indices are negative; the ring index wraps.
    log_of(20);
    mem.put32(V::kLogOffset, 30);
    input(0, 0, 0);
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(rows().size(), 16u);
    for (const StubCall& c : stubs.calls_to(kDrawNumber)) EXPECT_LT(c.r[1], 0x10000u);
    EXPECT_EQ(mem.get32(V::kLogOffset), 4u);  // clamped after the drawing
    for (const StoreRecord& s : mem.stores) {
        const bool in_image = s.address >= kImage && s.address < kImage + Fl::kImageSize;
        EXPECT_FALSE(in_image);
    }
}

TEST_F(FlashLog, LeavingReleasesAndRereads) {
    log_of(40);
    input(0x6000, 0, 0);
    frame();
    EXPECT_EQ(mem.get32(V::kLogOffset), 0u);  // both held: no scrolling
    input(0x2000, 0, 0x4000);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(stubs.calls_to(kFree).size(), 1u);
    EXPECT_EQ(mem.get32(V::kLogOpen), 0u);
    input(0, 0, 0);
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(reads_of_flash, 2);
}

TEST_F(FlashLog, KeyRepeatTable) {
    constexpr u32 kState = 0x8c6f0000;
    struct Call {
        u8 state, counter;
        u32 held, pressed;
        u8 state_after, counter_after;
        u32 r0;
    };
    for (const Call& c : {Call{0, 7, 0, 0x4000, 1, 0, 1}, Call{0, 7, 0x4000, 0, 0, 7, 0},
                          Call{1, 3, 0, 0, 0, 3, 0}, Call{1, 9, 0x4000, 0, 1, 10, 0},
                          Call{1, 10, 0x4000, 0, 2, 11, 1}, Call{2, 11, 0x4000, 0, 2, 0, 1},
                          Call{2, 1, 0x4000, 0, 2, 2, 0}, Call{2, 2, 0, 0, 0, 2, 0},
                          Call{3, 5, 0x4000, 0x4000, 3, 5, 0}}) {
        mem.put8(kState, c.state);
        mem.put8(kState + 1, c.counter);
        input(c.held, c.pressed, 0);
        ctx.r[4] = kState;
        ctx.r[5] = kState + 1;
        ctx.r[6] = kInput;
        ctx.r[7] = 0x4000;
        ASSERT_TRUE(run(fn_8c104e38));
        EXPECT_EQ(mem.get8(kState), c.state_after) << int(c.state) << "/" << int(c.counter);
        EXPECT_EQ(mem.get8(kState + 1), c.counter_after) << int(c.state) << "/" << int(c.counter);
        EXPECT_EQ(ctx.r[0], c.r0);
    }
}

class Menu : public LibcTest {
protected:
    static constexpr u32 kScreen = 0x8c0fe100;
    void SetUp() override {
        LibcTest::SetUp();
        stubs.stub(kTextList, returns(0));
        for (u32 i = 0; i < 5; ++i) mem.put32(V::kMenuScreens + 4 * i, kScreen + 0x10 * i);
        mem.put32(V::kMenuCursor, 0);
        mem.put32(V::kMenuRunning, 0);
    }
    s32 frame(u32 input) {
        stubs.calls.clear();
        stubs.stub(kArrowInput, returns(input));
        EXPECT_TRUE(run(fn_8c1054b4));
        return s32(ctx.r[0]);
    }
};

TEST_F(Menu, FrameByFrame) {
    for (u32 i = 0; i < 5; ++i) stubs.stub(kScreen + 0x10 * i, returns(1));
    EXPECT_EQ(frame(1), 1);
    EXPECT_EQ(frame(1), 1);
    EXPECT_EQ(mem.get32(V::kMenuCursor), 2u);
    ASSERT_EQ(stubs.calls_to(kArrowInput).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kArrowInput)[0].r[0], 11u);
    EXPECT_EQ(stubs.calls_to(kArrowInput)[0].r[1], 8u);
    const auto lists = stubs.calls_to(kTextList);
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0].r[0], 0x8c1141d0u);
    EXPECT_EQ(lists[2].r[0], 0x8c115b6cu);
    // Select item 2: the screen runs from the next call, the menu is not drawn.
    EXPECT_EQ(frame(2), 1);
    EXPECT_TRUE(stubs.calls_to(kScreen + 0x20).empty());
    EXPECT_EQ(frame(0), 1);
    EXPECT_EQ(stubs.calls_to(kScreen + 0x20).size(), 1u);
    EXPECT_TRUE(stubs.calls_to(kTextList).empty());
    stubs.stub(kScreen + 0x20, returns(2));
    EXPECT_EQ(frame(0), 1);
    EXPECT_EQ(mem.get32(V::kMenuRunning), 2u);
    stubs.stub(kScreen + 0x20, returns(0));
    EXPECT_EQ(frame(0), 1);
    EXPECT_EQ(mem.get32(V::kMenuRunning), 0u);
    EXPECT_EQ(frame(0), 1);
    EXPECT_EQ(stubs.calls_to(kArrowInput)[0].r[1], 10u);
    // Down to item 5, wrap, and leave from item 5.
    for (int i = 0; i < 3; ++i) frame(1);
    EXPECT_EQ(mem.get32(V::kMenuCursor), 5u);
    frame(1);
    EXPECT_EQ(mem.get32(V::kMenuCursor), 0u);
    mem.put32(V::kMenuCursor, 5);
    EXPECT_EQ(frame(2), 0);
    EXPECT_EQ(mem.get32(V::kMenuCursor), 0u);
    EXPECT_EQ(mem.get32(V::kMenuRunning), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
