// Maple command queue: frame entries in both byte orders, the gap between frames to one port,
// the busy refusal, ticket wrap, NOP runs and the collection end; and the thirteen command
// bodies' codes, parameter words and block words, through the real queue and a stand-in.
#include "gen/tavun_part_04/maple_commands.h"
#include "gen/tavun_part_04/maple_queue.h"
#include "tests/gen/maple/maple_test.h"

namespace orvex::gen::test {
namespace {

using namespace maple;

constexpr u32 kTable = 0xac380220;
constexpr u32 kReceive = 0xac374200;
constexpr u32 kLockByte = 0x8c300000;
constexpr u32 kParams = 0x8c310000, kBlock = 0x8c310100;
constexpr u32 kQueue = 0x8c050b94;

// Unit u = 6p + s: the main unit answers at 0x20, expansion unit s at bit s - 1; port in bits 6-7.
u8 unit_address(u32 u) {
    const u32 p = u / 6, s = u % 6;
    return u8((p << 6) | (s == 0 ? 0x20 : 1u << (s - 1)));
}

class CommandQueue : public MapleTest {
protected:
    void SetUp() override {
        MapleTest::SetUp();
        for (u32 u = 0; u < kUnits; ++u) {
            mem.put8(kUnitAddressTable + u, unit_address(u));
            put_state_word(kReceiveBuffers + 4 * u, kReceive + 0x400 * u);
            put_state_word(kReceiveBuffers + 96 + 4 * u, kReceive + 0x6000 + 0x400 * u);
        }
        put_state_word(kTableCursor, kTable);
        put_state_word(kLastEntryWords, 0);
        put_state_word(kTableBytes, 0);
        put_state_word(kNextTicket, 1);
        put_state_word(kGapLength, 5);
        put_state_word(kBufferHalf, 0);
        mem.put32(kMapleLockWord, 0xa0000000 | kLockByte);
        mem.put_words(kParams, {0x00000001, 0x11223344});
        mem.put_words(kBlock, {0xa1a2a3a4, 0xb1b2b3b4, 0xc1c2c3c4});
    }
    // Queues through the real queue.
    u32 queue(u32 unit, u32 code, u32 params = 0, u32 nparams = 0, u32 block = 0, u32 nblock = 0) {
        mem.put_words(kStackTop, {block, nblock});
        EXPECT_TRUE(call(fn_8c050b94, unit, code, params, nparams));
        EXPECT_EQ(ctx.r[15], kStackTop);
        return ctx.r[0];
    }
    std::vector<u32> table(u32 words) const {
        std::vector<u32> out;
        for (u32 k = 0; k < words; ++k) out.push_back(mem.get32(kTable + 4 * k));
        return out;
    }
    u32 rx(u32 unit, u32 half = 0) const {
        return (kReceive + 0x6000 * half + 0x400 * unit) & 0x0fffffff;
    }
};

TEST_F(CommandQueue, FramesInBothByteOrders) {
    struct Case {
        const char* name;
        u32 order, unit, code, nparams, nblock;
        std::vector<u32> entry;
    };
    const Case cases[] = {
        {"command 1 to unit 0, standard", 0, 0, 1, 0, 0, {0x00000000, rx(0), 0x00002001}},
        {"command 1 to unit 0, swapped", 1, 0, 1, 0, 0, {0x00000000, rx(0), 0x01200000}},
        {"one parameter, standard", 0, 6, 9, 1, 0, {0x00010001, rx(6), 0x01406009, 0x01000000}},
        {"one parameter, swapped", 1, 6, 9, 1, 0, {0x00010001, rx(6), 0x09604001, 0x00000001}},
        {"parameters and blocks, standard",
         0,
         19,
         12,
         2,
         3,
         {0x00030005, rx(19), 0x05c0c10c, 0x01000000, 0x44332211, 0xa1a2a3a4, 0xb1b2b3b4,
          0xc1c2c3c4}},
        {"parameters and blocks, swapped",
         1,
         19,
         12,
         2,
         3,
         {0x00030005, rx(19), 0x0cc1c005, 0x00000001, 0x11223344, 0xa4a3a2a1, 0xb4b3b2b1,
          0xc4c3c2c1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_state_word(kFrameByteOrder, c.order);
        put_state_word(kTableCursor, kTable);
        put_state_word(kLastEntryWords, 0);
        put_state_word(kTableBytes, 0);
        mem.put8(device_record(kState, c.unit) + kQueuedCommand, 0);
        const u32 ticket = state_word(kNextTicket);
        EXPECT_EQ(queue(c.unit, 0x100 | c.code, kParams, c.nparams, kBlock, c.nblock), ticket);
        EXPECT_EQ(table(u32(c.entry.size())), c.entry);
        EXPECT_EQ(state_word(kTableCursor), kTable);
        EXPECT_EQ(state_word(kLastEntryWords), c.entry.size());
        EXPECT_EQ(state_word(kTableBytes), 4 * c.entry.size());
        const u32 rec = device_record(kState, c.unit);
        EXPECT_EQ(mem.get8(rec + kQueuedCommand), c.code);
        EXPECT_EQ(mem.get32(rec + kQueuedTicket), ticket);
        EXPECT_EQ(state_word(kNextTicket), ticket + 1);
    }
}

TEST_F(CommandQueue, SwappedBlockWordsNeedNoAlignment) {
    put_state_word(kFrameByteOrder, 1);
    mem.put_bytes(kBlock + 0x41, {1, 2, 3, 4});
    queue(0, 14, 0, 0, kBlock + 0x41, 1);
    EXPECT_EQ(mem.get32(kTable + 12), 0x01020304u);
}

TEST_F(CommandQueue, AGapSeparatesFramesToOnePortOnly) {
    struct Case {
        const char* name;
        u32 gap, second_unit;
        u32 nops;
    };
    for (const Case& c :
         {Case{"same port", 5, 1, 5}, Case{"other port", 5, 6, 0}, Case{"gap 0", 0, 1, 0},
          Case{"negative gap", 0xffffffff, 1, 0}, Case{"gap 2", 2, 5, 2}}) {
        SCOPED_TRACE(c.name);
        put_state_word(kTableCursor, kTable);
        put_state_word(kLastEntryWords, 0);
        put_state_word(kTableBytes, 0);
        put_state_word(kGapLength, c.gap);
        for (u32 u = 0; u < kUnits; ++u) mem.put8(device_record(kState, u) + kQueuedCommand, 0);
        queue(0, 9, kParams, 1);
        const u32 second = queue(c.second_unit, 1);
        EXPECT_GT(s32(second), 0);
        for (u32 k = 0; k < c.nops; ++k) EXPECT_EQ(mem.get32(kTable + 16 + 4 * k), 0x00000700u);
        const u32 at = kTable + 16 + 4 * c.nops;
        EXPECT_EQ(state_word(kTableCursor), at);
        EXPECT_EQ(mem.get32(at + 4), rx(c.second_unit));
        EXPECT_EQ(state_word(kTableBytes), 16 + 4 * c.nops + 12);
    }
}

TEST_F(CommandQueue, ABusyUnitIsRefusedAndNothingChanges) {
    queue(0, 1);
    const auto before = mem.snapshot();
    EXPECT_EQ(queue(0, 2), 0xffffffffu);
    for (const ByteChange& c : mem.diff(before)) EXPECT_GE(c.address, kStackTop - 80);
    EXPECT_EQ(state_word(kNextTicket), 2u);
}

TEST_F(CommandQueue, LengthFieldsKeepEightBitsWhileEveryWordIsCopied) {
    std::vector<u32> words;
    for (u32 k = 0; k < 257; ++k) words.push_back(k);
    mem.put_words(kBlock, words);
    queue(0, 12, 0, 0, kBlock, 257);
    EXPECT_EQ(mem.get32(kTable), 0x00000001u);
    EXPECT_EQ(mem.get32(kTable + 8) >> 24, 1u);
    EXPECT_EQ(mem.get32(kTable + 12 + 4 * 256), 256u);
    EXPECT_EQ(state_word(kLastEntryWords), 260u);
    EXPECT_EQ(state_word(kTableBytes), 4u * 260);
}

TEST_F(CommandQueue, TicketsWrapTo1) {
    put_state_word(kNextTicket, 0x7fffffff);
    EXPECT_EQ(queue(0, 1), 0x7fffffffu);
    EXPECT_EQ(queue(6, 1), 1u);
    EXPECT_EQ(state_word(kNextTicket), 2u);
}

TEST_F(CommandQueue, NopRuns) {
    struct Case {
        u32 last, n;
        u32 written;
    };
    for (const Case& c : {Case{3, 4, 4}, Case{0, 2, 2}, Case{3, 0, 0}, Case{3, 0xfffffffe, 0}}) {
        SCOPED_TRACE(c.n);
        put_state_word(kTableCursor, kTable);
        put_state_word(kLastEntryWords, c.last);
        put_state_word(kTableBytes, 100);
        mem.clear_logs();
        ASSERT_TRUE(call(fn_8c050b04, c.n));
        EXPECT_EQ(ctx.r[0], 0u);
        const u32 start = kTable + 4 * c.last;
        EXPECT_EQ(state_word(kTableCursor), start);
        u32 nops = 0;
        for (const StoreRecord& s : mem.stores)
            if (s.value == 0x700) {
                EXPECT_EQ(s.address, start + 4 * nops);
                ++nops;
            }
        EXPECT_EQ(nops, c.written);
        EXPECT_EQ(state_word(kLastEntryWords), c.n);
        EXPECT_EQ(state_word(kTableBytes), 100 + 4 * c.n);
    }
}

TEST_F(CommandQueue, CollectionEndHandsTheCycleBack) {
    put_state_word(kTransferPhase, 0);
    mem.put8(kLockByte, 0x80);
    ASSERT_TRUE(call(fn_8c0502cc));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(state_word(kTransferPhase), 1u);
    EXPECT_EQ(mem.get8(kLockByte), 0);
}

TEST_F(CommandQueue, BodiesThroughTheQueue) {
    // Command 12 with 32 block words: 34 data words.
    std::vector<u32> words;
    for (u32 k = 0; k < 32; ++k) words.push_back(0x1000 + k);
    mem.put_words(kBlock, words);
    mem.put_words(kStackTop, {0x0005, kBlock, 32});
    ASSERT_TRUE(call(fn_8c0521d0, 0, 2, 0, 1));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(mem.get32(kTable + 8) >> 24, 0x22u);
    EXPECT_EQ(mem.get32(kTable + 12), 0x02000000u);
    EXPECT_EQ(mem.get_bytes(kTable + 16, 4), (std::vector<u8>{0x00, 0x01, 0x00, 0x05}));
    for (u32 k = 0; k < 32; ++k) EXPECT_EQ(mem.get32(kTable + 20 + 4 * k), 0x1000 + k);
    EXPECT_EQ(ctx.r[15], kStackTop);

    // Command 11 with block number 0x0102: the location bytes 00 00 01 02.
    mem.put_words(kStackTop, {0x0102});
    ASSERT_TRUE(call(fn_8c05210c, 6, 2, 0, 0));
    const u32 entry = state_word(kTableCursor);
    EXPECT_EQ(mem.get_bytes(entry + 16, 4), (std::vector<u8>{0x00, 0x00, 0x01, 0x02}));

    // Command 16 with one block word, unchanged after the function word 0x20.
    mem.put32(kBlock, 0xcafef00d);
    ASSERT_TRUE(call(fn_8c0523b0, 12, kBlock));
    const u32 third = state_word(kTableCursor);
    EXPECT_EQ(mem.get32(third + 8) & 0xff, 16u);
    EXPECT_EQ(mem.get32(third + 12), 0x20000000u);
    EXPECT_EQ(mem.get32(third + 16), 0xcafef00du);

    // A busy unit: -1 and nothing written.
    EXPECT_TRUE(call(fn_8c051e44, 12));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_EQ(state_word(kTableCursor), third);
}

TEST_F(CommandQueue, EachBodyGivesItsCodeParametersAndBlockWords) {
    struct Params {
        std::vector<u32> words;
        u32 block, count;
    };
    u32 code = 0;
    Params got;
    stubs.stub(kQueue, {.action = [&](sh4::Ctx& c, Memory& m) {
                   code = c.r[5];
                   got.words.clear();
                   for (u32 k = 0; k < c.r[7]; ++k) got.words.push_back(m.read32(c.r[6] + 4 * k));
                   got.block = m.read32(c.r[15]);
                   got.count = m.read32(c.r[15] + 4);
                   c.r[0] = 77;
               }});
    stubs.install();
    struct Case {
        sh4::GuestFn fn;
        u32 code;
        Params want;
    };
    const Case cases[] = {
        {fn_8c051e44, 1, {{}, 0, 0}},
        {fn_8c051fd2, 2, {{}, 0, 0}},
        {fn_8c051f50, 3, {{}, 0, 0}},
        {fn_8c051ec6, 4, {{}, 0, 0}},
        {fn_8c052328, 0xfc, {{}, 0, 0}},
        {fn_8c051db8, 9, {{0x51}, 0, 0}},
        {fn_8c052064, 10, {{0x51, 0x62000000}, 0, 0}},
        {fn_8c05210c, 11, {{0x51, 0x62730091}, 0, 0}},
        {fn_8c052284, 13, {{0x51, 0x62730091}, 0, 0}},
        {fn_8c0521d0, 12, {{0x51, 0x62730091}, 0x8c300000, 7}},
        {fn_8c0524e4, 14, {{0x51}, 0x62, 0x73}},
        {fn_8c052448, 15, {{0x10}, 0x51, 1}},
        {fn_8c0523b0, 16, {{0x20}, 0x51, 1}},
    };
    mem.put_words(kStackTop, {0x91, 0x8c300000, 7});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        stubs.calls.clear();
        ASSERT_TRUE(call(c.fn, 3, 0x51, 0x62, 0x73));
        EXPECT_EQ(ctx.r[0], 77u);
        const auto calls = stubs.calls_to(kQueue);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].r[0], 3u);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(got.words, c.want.words);
        EXPECT_EQ(got.block, c.want.block);
        EXPECT_EQ(got.count, c.want.count);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
