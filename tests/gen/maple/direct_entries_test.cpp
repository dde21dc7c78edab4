// Direct table entries: the direct frame (same words as the queue, no bookkeeping, result 0)
// with its gap rules, and the port entries through their pass-through routines.
#include "gen/tavun_part_04/maple_direct.h"
#include "tests/gen/maple/maple_test.h"

namespace orvex::gen::test {
namespace {

using namespace maple;

constexpr u32 kTable = 0xac380220;
constexpr u32 kReceive = 0xac374200;
constexpr u32 kOne = 0x8c310000;

class DirectEntries : public MapleTest {
protected:
    void SetUp() override {
        MapleTest::SetUp();
        for (u32 u = 0; u < kUnits; ++u) {
            const u32 p = u / 6, s = u % 6;
            mem.put8(kUnitAddressTable + u, u8((p << 6) | (s == 0 ? 0x20 : 1u << (s - 1))));
            put_state_word(kReceiveBuffers + 4 * u, kReceive + 0x400 * u);
        }
        mem.put8(kUnitAddressTable + 6, 0x60);
        empty_table();
        put_state_word(kGapLength, 5);
        put_state_word(kNextTicket, 9);
        mem.put32(kOne, 1);
        mem.put_words(kStackTop, {0, 0});
    }
    void empty_table() {
        put_state_word(kTableCursor, kTable);
        put_state_word(kLastEntryWords, 0);
        put_state_word(kTableBytes, 0);
    }
    // The trigger step's request: command 9 to `unit` with the one parameter word 1.
    void request(u32 unit) {
        ASSERT_TRUE(call(fn_8c050f58, unit, 9, kOne, 1));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
};

TEST_F(DirectEntries, TheTriggerRequestInBothOrders) {
    const u32 rx = (kReceive + 0x400 * 6) & 0x0fffffff;
    for (auto [order, header, data] :
         {std::tuple<u32, u32, u32>{0, 0x01406009, 0x01000000}, {1, 0x09604001, 0x00000001}}) {
        SCOPED_TRACE(order);
        empty_table();
        put_state_word(kFrameByteOrder, order);
        mem.put8(device_record(kState, 6) + kQueuedCommand, 4);  // busy for the queue
        request(6);
        EXPECT_EQ((std::vector<u32>{mem.get32(kTable), mem.get32(kTable + 4), mem.get32(kTable + 8),
                                    mem.get32(kTable + 12)}),
                  (std::vector<u32>{0x00010001, rx, header, data}));
        EXPECT_EQ(state_word(kLastEntryWords), 4u);
        EXPECT_EQ(state_word(kTableBytes), 16u);
        EXPECT_EQ(mem.get8(device_record(kState, 6) + kQueuedCommand), 4);
        EXPECT_EQ(mem.get32(device_record(kState, 6) + kQueuedTicket), 0u);
        EXPECT_EQ(state_word(kNextTicket), 9u);
    }
}

TEST_F(DirectEntries, GapsFollowTheLastEntrysPort) {
    struct Case {
        const char* name;
        u32 first_word;  // the last entry so far, one word long
        u32 gap;
        u32 unit;
        u32 nops;
    };
    const Case cases[] = {
        {"port entry of the same port", 0x00010300, 5, 6, 5},
        {"port entry of another port", 0x00020300, 5, 6, 0},
        {"a NOP counts as port 0", 0x00000700, 5, 0, 5},
        {"a NOP and port 1", 0x00000700, 5, 6, 0},
        {"gap 0", 0x00010300, 0, 6, 0},
        {"negative gap", 0x00010300, 0xfffffffb, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_state_word(kTableCursor, kTable);
        put_state_word(kLastEntryWords, 1);
        put_state_word(kTableBytes, 4);
        put_state_word(kGapLength, c.gap);
        mem.put32(kTable, c.first_word);
        request(c.unit);
        for (u32 k = 0; k < c.nops; ++k) EXPECT_EQ(mem.get32(kTable + 4 + 4 * k), 0x700u);
        EXPECT_EQ(state_word(kTableCursor), kTable + 4 + 4 * c.nops);
        EXPECT_EQ(state_word(kTableBytes), 4 + 4 * c.nops + 16);
    }
}

TEST_F(DirectEntries, PortEntriesThroughThePassThroughs) {
    for (sh4::GuestFn fn : {fn_8c05128c, fn_8c052540, fn_8c052524}) {
        empty_table();
        for (u32 p = 0; p < 4; ++p) {
            ctx.r[0] = 0x55;
            ASSERT_TRUE(call(fn, p));
            EXPECT_EQ(ctx.r[0], 0u);
        }
        for (u32 p = 0; p < 4; ++p) EXPECT_EQ(mem.get32(kTable + 4 * p), (p << 16) + 0x300);
        EXPECT_EQ(state_word(kTableCursor), kTable + 12);
        EXPECT_EQ(state_word(kLastEntryWords), 1u);
        EXPECT_EQ(state_word(kTableBytes), 16u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
