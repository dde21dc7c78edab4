// The board's sound bank and memory test screen with the sound library, file, heap, text and
// input services stubbed.
#include <gtest/gtest.h>

#include <optional>

#include "gen/records/board.h"
#include "gen/tavun_part_15/board_memtest.h"
#include "gen/tavun_part_15/board_sound.h"
#include "tests/gen/libc/libc_fixture.h"
#include "tests/gen/switch_at_poll.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kImage = 0x8c400000;
constexpr u32 kHeap = 0x8c500000;
constexpr u32 kFileRecord = 0x8c600000;
constexpr u32 kSlot = 0x8c610000;
constexpr u32 kHandle = 0x42;

enum : u32 {
    kLibOpen = 0x8c01d4ec, kLibClose = 0x8c01d598, kImageQuery = 0x8c01d2f0,
    kHandleAlloc = 0x8c01b868, kHandleSet = 0x8c01bb58, kDriverLoad = 0x8c01d33c,
    kBankLoad = 0x8c01c52c, kHandleRelease = 0x8c01b92c, kOpen = 0x8c020168, kClose = 0x8c020450,
    kSize = 0x8c0204fe, kRead = 0x8c02071a, kAlloc = 0x8c02193a, kFree = 0x8c021a08,
    kSlotAlloc = 0x8c04c0b8, kStart = 0x8c04c1b4, kStop = 0x8c04c2a4, kPan = 0x8c04c544,
    kMode = 0x8c032624, kLevel = 0x8c0325c8, kSlotRelease = 0x8c032af0, kSettings = 0x8c0f91bc,
    kDriverTest = 0x8c04ccdc, kTextReset = 0x8c0137dc, kMenuInput = 0x8c0f97b4,
    kBoardClass = 0x8c0f6548, kPitch = 0x8c013862, kColour = 0x8c01386e, kDrawText = 0x8c0139de,
};

StubResult act(std::function<void(sh4::Ctx&, Memory&)> a, std::optional<u32> r0 = 0) {
    StubResult s;
    s.action = std::move(a);
    s.r0 = r0;
    return s;
}

class Board : public LibcTest {
protected:
    void SetUp() override {
        LibcTest::SetUp();
        for (u32 a : {kLibOpen, kLibClose, kDriverLoad, kBankLoad, kHandleRelease, kClose, kRead,
                      kFree, kStart, kStop, kPan, kMode, kLevel, kSlotRelease, kTextReset,
                      kPitch, kColour, kDrawText})
            stubs.stub(a, returns(0));
        stubs.stub(kBoardClass, returns(2));
        stubs.stub(kImageQuery, act([](sh4::Ctx& c, Memory& m) {
                       m.write32(c.r[4], kImage);
                       m.write32(c.r[5], 100);
                   }));
        stubs.stub(kHandleAlloc, act([](sh4::Ctx& c, Memory& m) { m.write32(c.r[4], kHandle); }));
        stubs.stub(kHandleSet, returns(0));
        stubs.stub(kSlotAlloc, act([](sh4::Ctx& c, Memory& m) { m.write32(c.r[4], kSlot); }));
        stubs.stub(kSettings, act([](sh4::Ctx& c, Memory& m) {
                       for (u32 i = 0; i < 5; ++i) m.write8(c.r[4] + i, i == 3 ? 1 : i == 4 ? 0xfe : 9);
                   }));
        stubs.stub(kAlloc, act([this](sh4::Ctx& c, Memory&) {
                       c.r[0] = heap_next;
                       heap_next += (c.r[4] + 0xfff) & ~0xfffu;
                   }, std::nullopt));
        for (u32 i = 0; i < 100; ++i) mem.put8(kImage + i, u8(i * 3));
    }
    void file(u32 size) {
        stubs.stub(kOpen, returns(kFileRecord));
        stubs.stub(kSize, act([size](sh4::Ctx& c, Memory& m) { m.write32(c.r[5], size); }, 1));
    }
    u32 heap_next = kHeap;
};

TEST_F(Board, SizeRounding) {
    for (auto [in, out] : std::vector<std::pair<s32, s32>>{
             {0, 0}, {1, 2048}, {2048, 2048}, {2049, 4096}, {4096, 4096}, {-1, 0}, {-2049, 0},
             {-4096, -2048}}) {
        ctx.r[4] = u32(in);
        ASSERT_TRUE(run(fn_8c1049e6));
        EXPECT_EQ(s32(ctx.r[0]), out) << in;
    }
}

TEST_F(Board, StartUpLoadsDriverAndBanksAndClearsState) {
    file(2049);
    mem.put32(board::kSoundTestPlayRequest, 1);
    for (u32 a : {board::kSoundTestPanApplied, board::kSoundTestPlaying,
                  board::kSoundTestModeApplied, board::kSoundPreviewPlaying})
        mem.put8(a, 1);
    mem.put8(board::kSoundTestChannel, 2);
    stubs.stub(kLevel, returns(0x0d000001));
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c1046f8));
    EXPECT_EQ(ctx.r[0], 0x0d000001u);
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});

    std::vector<u32> order;
    for (const StubCall& c : stubs.calls) order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{kLibOpen, kImageQuery, kAlloc, kHandleAlloc, kHandleSet,
                                       kDriverLoad, kOpen, kSize, kAlloc, kRead, kHandleSet,
                                       kBankLoad, kClose, kHandleRelease, kFree, kFree, kSlotAlloc,
                                       kSettings, kMode, kLevel}));
    EXPECT_EQ(stubs.calls_to(kAlloc)[0].r[0], 132u);
    EXPECT_EQ(mem.get_bytes(kHeap, 100), mem.get_bytes(kImage, 100));
    const auto sets = stubs.calls_to(kHandleSet);
    EXPECT_EQ(sets[0].r[0], kHandle);
    EXPECT_EQ(sets[0].r[1], kHeap);
    EXPECT_EQ(sets[0].r[2], 100u);
    EXPECT_EQ(sets[0].r[3], 0xffffffffu);
    EXPECT_EQ(sets[0].stack[0], 0u);
    EXPECT_EQ(sets[1].r[1], kHeap + 0x1000);
    EXPECT_EQ(sets[1].r[2], 2049u);
    EXPECT_EQ(stubs.calls_to(kAlloc)[1].r[0], 4096u);
    EXPECT_EQ(stubs.calls_to(kRead)[0].r[1], 2u);
    EXPECT_EQ(stubs.calls_to(kRead)[0].r[2], kHeap + 0x1000);
    EXPECT_EQ(stubs.calls_to(kOpen)[0].r[0], board::kBankFileName);
    EXPECT_EQ(stubs.calls_to(kFree)[0].r[0], kHeap);
    EXPECT_EQ(stubs.calls_to(kFree)[1].r[0], kHeap + 0x1000);
    EXPECT_EQ(mem.get32(board::kSoundBankSlot), kSlot);
    EXPECT_EQ(mem.get32(board::kSoundTestPlayRequest), 0u);
    for (u32 a : {board::kSoundTestPanApplied, board::kSoundTestPlaying,
                  board::kSoundTestModeApplied, board::kSoundPreviewPlaying})
        EXPECT_EQ(mem.get8(a), 0);
    EXPECT_EQ(mem.get8(board::kSoundTestChannel), 2);
    EXPECT_EQ(stubs.calls_to(kMode)[0].r[0], 1u);
    EXPECT_EQ(stubs.calls_to(kLevel)[0].r[0], 0xfffffffeu);  // byte 4 sign-extended
}

TEST_F(Board, StartUpWithoutBankFileOrWithAReadError) {
    stubs.stub(kOpen, returns(0));
    ASSERT_TRUE(run(fn_8c1046f8));
    EXPECT_TRUE(stubs.calls_to(kSize).empty());
    EXPECT_TRUE(stubs.calls_to(kBankLoad).empty());
    EXPECT_EQ(stubs.calls_to(kFree).size(), 1u);
    EXPECT_EQ(mem.get32(board::kSoundBankSlot), kSlot);
    EXPECT_EQ(stubs.calls_to(kLevel).size(), 1u);

    stubs.calls.clear();
    file(0);
    stubs.script(kRead, {returns(u32(-21)), returns(0)});
    ASSERT_TRUE(run(fn_8c1046f8));
    ASSERT_EQ(stubs.calls_to(kRead).size(), 2u);
    EXPECT_EQ(stubs.calls_to(kRead)[0].r[1], 0u);
    EXPECT_EQ(stubs.calls_to(kHandleSet)[1].r[2], 0u);
}

TEST_F(Board, ShutdownReleasesTheSlotAndCloses) {
    mem.put32(board::kSoundBankSlot, kSlot);
    stubs.stub(kLibClose, returns(0x0d000001));
    ASSERT_TRUE(run(fn_8c1048ec));
    EXPECT_EQ(ctx.r[0], 0x0d000001u);
    ASSERT_EQ(stubs.calls.size(), 2u);
    EXPECT_EQ(stubs.calls[0].target, kSlotRelease);
    EXPECT_EQ(stubs.calls[0].r[0], kSlot);
    EXPECT_EQ(mem.get32(board::kSoundBankSlot), kSlot);
}

TEST_F(Board, PlaybackStepFrameByFrame) {
    mem.put32(board::kSoundBankSlot, kSlot);
    struct Frame {
        u32 request;
        u8 channel;
        u8 pan_flag;  // written before the frame; 2 = leave as it is
        std::vector<u32> calls;
        u8 playing;
        s32 pan;
    };
    const Frame frames[] = {
        {1, 0, 0, {kStart, kPan}, 1, 127}, {1, 0, 2, {}, 1, 0},
        {0, 1, 0, {kStop, kPan}, 0, -127}, {0, 1, 2, {kStop}, 0, 0},
        {1, 2, 0, {kStart, kPan}, 1, 0},   {5, 3, 0, {}, 1, 0},
    };
    for (const Frame& fr : frames) {
        SCOPED_TRACE(fr.request);
        stubs.calls.clear();
        mem.put32(board::kSoundTestPlayRequest, fr.request);
        mem.put8(board::kSoundTestChannel, fr.channel);
        if (fr.pan_flag != 2) mem.put8(board::kSoundTestPanApplied, fr.pan_flag);
        ASSERT_TRUE(run(fn_8c104910));
        std::vector<u32> got;
        for (const StubCall& c : stubs.calls) got.push_back(c.target);
        EXPECT_EQ(got, fr.calls);
        EXPECT_EQ(mem.get8(board::kSoundTestPlaying), fr.playing);
        EXPECT_EQ(mem.get8(board::kSoundTestPanApplied), 1);
        for (const StubCall& c : stubs.calls_to(kPan)) {
            EXPECT_EQ(c.r[0], kSlot);
            EXPECT_EQ(s32(c.r[1]), fr.pan);
            EXPECT_EQ(c.r[2], 0u);
        }
        for (const StubCall& c : stubs.calls_to(kStart))
            EXPECT_EQ((std::vector<u32>{c.r[0], c.r[1], c.r[2], c.r[3]}), (std::vector<u32>{kSlot, 0, 0, 0}));
    }
}

TEST_F(Board, PreviewSwitch) {
    mem.put32(board::kSoundBankSlot, kSlot);
    mem.put8(board::kSoundPreviewPlaying, 0);
    const std::pair<u32, std::vector<u32>> steps[] = {
        {0x101, {kPan, kStart}}, {1, {}}, {2, {}}, {0, {kStop}}, {0, {kStop}}};
    for (const auto& [arg, want] : steps) {
        stubs.calls.clear();
        ctx.r[4] = arg;
        ASSERT_TRUE(run(fn_8c104a14));
        std::vector<u32> got;
        for (const StubCall& c : stubs.calls) got.push_back(c.target);
        EXPECT_EQ(got, want) << arg;
    }
    EXPECT_EQ(mem.get8(board::kSoundPreviewPlaying), 0);
}

// The memory test screen: regions in fixture RAM, the block-move tables placed as the program
// image holds them, a device region that never keeps what is written.
class MemoryTest : public Board {
protected:
    void SetUp() override {
        Board::SetUp();
        for (u32 n = 0; n <= 64; n += 4) mem.put32(0x8c0fc554 + n, 0x8c0fc512 + 64 - n);
        mem.put_words(board::kMemoryTestPatterns, {0x55aa55aa, 0xaa55aa55});
        mem.put_words(board::kMemoryTestStarts, {0x8c700000, 0x8c710000, 0x8c720000});
        mem.put_words(board::kMemoryTestLastOffsets, {4, 0, 8});
        mem.put8(board::kMemoryTestReady, 1);
        for (u32 i = 0; i < 3; ++i) mem.put8(board::kMemoryTestOk + i, 1);
        for (const board::TextList& l : board::kMemoryTestLists) mem.put32(l.count_word, 1);
        stubs.stub(kDriverTest, returns(0));
    }
    std::vector<u32> texts_drawn() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kDrawText)) out.push_back(c.r[0]);
        return out;
    }
};

TEST_F(MemoryTest, RunsOnNextAndShowsResults) {
    // Cells identify the lists: each list's item cell is its first address.
    for (const board::TextList& l : board::kMemoryTestLists) mem.put32(l.first + 8, l.first);
    for (u32 i = 0; i < 3; ++i) {
        mem.put32(board::kMemoryTestGoodLines + 16 * i + 8, 0x100 + i);
        mem.put32(board::kMemoryTestFailedLines + 16 * i + 8, 0x200 + i);
    }
    mem.put16(board::kMemoryTestLists[0].first, 12);
    mem.put32(board::kMemoryTestLists[0].first + 4, 0xff00ff00);
    stubs.script(kMenuInput, {returns(1), returns(0), returns(2)});
    ASSERT_TRUE(run(fn_8c104a88));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(mem.get8(board::kMemoryTestReady), 0);
    EXPECT_EQ(mem.get32(0x8c700000), 0xaa55aa55u);
    EXPECT_EQ(mem.get32(0x8c700004), 0xaa55aa55u);
    EXPECT_EQ(mem.get32(0x8c700008), 0u);  // beyond the last offset
    EXPECT_EQ(mem.get32(0x8c710000), 0xaa55aa55u);
    EXPECT_EQ(mem.get32(0x8c720000), 0u);  // region 2 is never tested
    EXPECT_EQ(stubs.calls_to(kLibClose).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kTextReset).size(), 1u);
    EXPECT_EQ(texts_drawn(), (std::vector<u32>{0x8c115894, 0x8c1158a8, 0x8c115940, 0x8c115960}));
    EXPECT_EQ(stubs.calls_to(kPitch)[0].r[0], 24u);  // class 2 x scale 12
    EXPECT_EQ(stubs.calls_to(kColour)[0].r[0], 0xff00ff00u);

    // Next frame: results; a next input changes nothing.
    stubs.calls.clear();
    ASSERT_TRUE(run(fn_8c104a88));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(texts_drawn(), (std::vector<u32>{0x8c115894, 0x8c1158a8, 0x8c115960, 0x100, 0x101, 0x102}));
    // Select leaves and restarts the sound bank.
    stubs.calls.clear();
    file(10);
    ASSERT_TRUE(run(fn_8c104a88));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get8(board::kMemoryTestReady), 1);
    EXPECT_EQ(stubs.calls_to(kLibOpen).size(), 1u);
}

TEST_F(MemoryTest, FailingWordsEndTheirRegion) {
    mem.add_device(0x00600000, 0x00600100, 0x12345678);  // reads never match
    mem.put_words(board::kMemoryTestStarts, {0xa0600000, 0x8c710000, 0x8c720000});
    mem.put8(board::kMemoryTestOk + 2, 0);
    stubs.stub(kDriverTest, returns(0x0d000001));
    ASSERT_TRUE(run(fn_8c104c5c));
    EXPECT_EQ(mem.get8(board::kMemoryTestOk), 0);
    EXPECT_EQ(mem.get8(board::kMemoryTestOk + 1), 1);
    EXPECT_EQ(mem.get8(board::kMemoryTestOk + 2), 0);
    EXPECT_TRUE(stubs.calls_to(kLibClose).empty());
    // 30 tries of the first pattern on the first word only.
    u32 writes = 0;
    for (const DeviceAccess& a : mem.device_log) writes += a.write;
    EXPECT_EQ(writes, 30u);
}

TEST_F(MemoryTest, AWordGoodOnTheThirtiethTryCountsAsGood) {
    mem.add_device(0x00600000, 0x00600100, 0);
    mem.put_words(board::kMemoryTestStarts, {0xa0600000, 0x8c710000, 0x8c720000});
    mem.put_words(board::kMemoryTestLastOffsets, {0, 0, 0});
    std::vector<u32> reads(29, 0x0badf00d);
    reads.push_back(0x55aa55aa);
    reads.push_back(0xaa55aa55);
    mem.queue_reads(0x00600000, reads);
    ASSERT_TRUE(run(fn_8c104c5c));
    EXPECT_EQ(mem.get8(board::kMemoryTestOk), 1);
    u32 writes = 0;
    for (const DeviceAccess& a : mem.device_log) writes += a.write;
    EXPECT_EQ(writes, 31u);
}

// Between the two patterns of a word the test polls; a guest thread switch there resumes with
// the second pattern of the same word.
TEST_F(MemoryTest, ResumesBetweenTheTwoPatternsOfAWord) {
    ASSERT_TRUE(run(fn_8c104c5c));
    const std::vector<u8> plain = mem.snapshot();
    for (u32 a : {0x8c700000u, 0x8c700004u, 0x8c710000u}) mem.put32(a, 0);
    for (u32 i = 0; i < 3; ++i) mem.put8(board::kMemoryTestOk + i, 1);
    ctx.r[15] = kStackTop;
    ASSERT_TRUE(run_switched_at(hooks, ctx, mem, fn_8c104c5c, fn_8c104c5c__resume, 0x8c104cd8, 2));
    EXPECT_TRUE(mem.diff(plain).empty());
    EXPECT_EQ(mem.get32(0x8c700004), 0xaa55aa55u);
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_TRUE(hooks.resumed.empty());
}

TEST_F(MemoryTest, SelectInTheReadyStateLeavesWithoutRestart) {
    stubs.script(kMenuInput, {returns(0), returns(2)});
    mem.put8(board::kMemoryTestOk + 1, 0);
    ASSERT_TRUE(run(fn_8c104a88));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(stubs.calls_to(kMenuInput).size(), 2u);
    EXPECT_TRUE(stubs.calls_to(kLibOpen).empty());
    EXPECT_EQ(mem.get8(board::kMemoryTestOk + 1), 1);
    EXPECT_TRUE(texts_drawn().empty());
}

TEST_F(MemoryTest, EmptyListDrawsNothing) {
    for (s32 count : {0, -3}) {
        ctx.r[4] = 0x8c115894;
        ctx.r[5] = u32(count);
        ASSERT_TRUE(run(fn_8c104db0));
    }
    EXPECT_TRUE(stubs.calls.empty());
}

}  // namespace
}  // namespace orvex::gen::test
