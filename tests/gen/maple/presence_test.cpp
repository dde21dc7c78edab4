// Unit presence: the port step's missed-reply tolerance and added/removed bits, the per-unit
// step's tickets, dispatch and change flag, the main unit's attach and detach, the expansion
// unit's appearance, identification, give-up and removal, and the swapped-order reversal.
#include "gen/tavun_part_04/maple_presence.h"
#include "tests/gen/maple/maple_test.h"

namespace orvex::gen::test {
namespace {

using namespace maple;

constexpr u32 kReceive = 0x8c374200;  // half 0; half 1 at + 0x6000
constexpr u32 kReverse = 0x8c058804;

class Presence : public MapleTest {
protected:
    void SetUp() override {
        MapleTest::SetUp();
        for (u32 u = 0; u < kUnits; ++u) {
            const u32 p = u / 6, s = u % 6;
            mem.put8(kUnitAddressTable + u, u8((p << 6) | (s == 0 ? 0x20 : 1u << (s - 1))));
            put_state_word(kReceiveBuffers + 4 * u, kReceive + 0x400 * u);
            put_state_word(kReceiveBuffers + 96 + 4 * u, kReceive + 0x6000 + 0x400 * u);
        }
        mem.put_words(kPortUnitTable, {0, 6, 12, 18});
        put_state_word(kBufferHalf, 1);  // the processed half is half 0
        put_state_word(kMissedReplyLimit, 5);
        put_state_word(kInfoRetryLimit, 10);
        stubs.stub(kReverse);
        stubs.install();
    }
    u32 frame(u32 unit) const { return kReceive + 0x400 * unit; }
    // A device-information reply (code 5) with function mask 1 for `unit`.
    void info_reply(u32 unit, u8 sender) {
        mem.put_bytes(frame(unit), {5, 0, sender, 28, 0, 0, 0, 1});
    }
    u32 dev(u32 unit) const { return device_record(kState, unit); }
    u8 byte(u32 unit, u32 field) const { return mem.get8(dev(unit) + field); }
};

TEST_F(Presence, PortStepToleratesMissedRepliesThenEmptiesThePort) {
    const u32 e = port_entry(kState, 1);
    mem.put32(frame(6), 0x1c210005);  // sender 0x21 (sub-unit 1 present)
    ASSERT_TRUE(call(fn_8c0513b8, 1));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get_bytes(e, 4), (std::vector<u8>{0x21, 0, 0x21, 0}));
    for (u32 miss = 1; miss <= 7; ++miss) {
        SCOPED_TRACE(miss);
        mem.put32(frame(6), miss % 2 ? 0xffffffff : 0xffffff00);
        ASSERT_TRUE(call(fn_8c0513b8, 1));
        EXPECT_EQ(mem.get32(e + kMissedReplies), miss);
        if (miss <= 5) {
            EXPECT_EQ(ctx.r[0], 0u);
            EXPECT_EQ(mem.get_bytes(e, 4), (std::vector<u8>{0x21, 0, 0x21, 0}));
        } else if (miss == 6) {
            EXPECT_EQ(ctx.r[0], 0xffffffffu);
            EXPECT_EQ(mem.get_bytes(e, 4), (std::vector<u8>{0, 0x21, 0, 0x21}));
        } else {
            EXPECT_EQ(mem.get_bytes(e, 4), (std::vector<u8>{0, 0, 0, 0}));
        }
    }
    put_state_word(kFrameByteOrder, 1);
    mem.put32(frame(6), 0x05002320);  // swapped: sender 0x23 in bits 8-15
    ASSERT_TRUE(call(fn_8c0513b8, 1));
    EXPECT_EQ(mem.get32(e + kMissedReplies), 0u);
    EXPECT_EQ(mem.get_bytes(e, 4), (std::vector<u8>{0x23, 0, 0x23, 0}));
}

TEST_F(Presence, MainUnitAttachesAndDetaches) {
    mem.put8(kState + kUnitEnable, 'R');
    mem.put8(dev(0) + kCommandInFlight, 1);
    mem.put32(dev(0) + kTicketInFlight, 7);
    info_reply(0, 0x20);
    mem.put8(port_record(kState, 0) + kUnitName, 'x');
    ASSERT_TRUE(call(fn_8c051534, 0, 0));
    EXPECT_EQ(byte(0, kConnected), 1);
    EXPECT_EQ(byte(0, kAttached), 1);
    EXPECT_EQ(byte(0, kNextCommand), 9);
    EXPECT_EQ(byte(0, kChangeFlag), 1);
    EXPECT_EQ(mem.get32(dev(0) + kCompletedTicket), 7u);
    EXPECT_EQ(mem.get32(dev(0) + kTicketInFlight), 0u);
    EXPECT_EQ(mem.get32(dev(0) + kReplyFrame), frame(0));
    EXPECT_EQ(mem.get8(port_record(kState, 0) + kMainUnit), 1);
    EXPECT_EQ(mem.get32(port_record(kState, 0) + kFunctions), 1u);

    // The API acknowledges; the next cycle has no answer: detach, record reset, flag set again.
    mem.put8(dev(0) + kChangeAck, 1);
    mem.put8(dev(0) + kCommandInFlight, 9);
    mem.put32(frame(0), 0xffffffff);
    ASSERT_TRUE(call(fn_8c051534, 0, 0));
    EXPECT_EQ(byte(0, kConnected), 0);
    EXPECT_EQ(byte(0, kConnectedBefore), 1);
    EXPECT_EQ(byte(0, kDetached), 1);
    EXPECT_EQ(byte(0, kNextCommand), 1);
    EXPECT_EQ(byte(0, kNextCommandBefore), 9);
    EXPECT_EQ(byte(0, kChangeFlag), 1);
    EXPECT_EQ(byte(0, kChangeAck), 0);
    EXPECT_EQ(mem.get_string(port_record(kState, 0) + kUnitName, 6), "(none)");

    // Acknowledged again and nothing new: the flag stays clear.
    mem.put8(dev(0) + kChangeAck, 1);
    ASSERT_TRUE(call(fn_8c051534, 0, 0));
    EXPECT_EQ(byte(0, kChangeFlag), 0);
}

TEST_F(Presence, ExpansionUnitAppearsIsIdentifiedAndLeaves) {
    const u32 e = port_entry(kState, 1);
    // Sub-unit 1 of port 1 (unit 7, bit 0x01) appears.
    mem.put_bytes(e, {0x21, 0x20, 0x01, 0x00});
    mem.put32(frame(7), 0xffffffff);
    ASSERT_TRUE(call(fn_8c051534, 7, 1));
    EXPECT_EQ(byte(7, kNextCommand), 1);
    EXPECT_EQ(byte(7, kConnected), 0);
    EXPECT_EQ(mem.get32(dev(7) + kInfoAttempts), 1u);
    // Its code-5 reply to the request: attached and decoded as an expansion unit.
    mem.put_bytes(e, {0x21, 0x21, 0x00, 0x00});
    mem.put8(dev(7) + kCommandInFlight, 1);
    info_reply(7, 0x01);
    ASSERT_TRUE(call(fn_8c051534, 7, 1));
    EXPECT_EQ(byte(7, kAttached), 1);
    EXPECT_EQ(byte(7, kConnected), 1);
    EXPECT_EQ(byte(7, kNextCommand), 0);
    EXPECT_EQ(mem.get8(port_record(kState, 7) + kMainUnit), 0);
    EXPECT_EQ(mem.get32(port_record(kState, 7) + kFunctions), 1u);
    // Removed: detached, absent, record reset.
    mem.put_bytes(e, {0x20, 0x21, 0x00, 0x01});
    mem.put8(dev(7) + kCommandInFlight, 0);
    ASSERT_TRUE(call(fn_8c051534, 7, 1));
    EXPECT_EQ(byte(7, kDetached), 1);
    EXPECT_EQ(byte(7, kAttached), 0);
    EXPECT_EQ(byte(7, kNextCommand), 0xff);
    EXPECT_EQ(mem.get32(dev(7) + kInfoAttempts), 0u);
    EXPECT_EQ(mem.get_string(port_record(kState, 7) + kUnitName, 6), "(none)");
}

TEST_F(Presence, AnExpansionUnitThatNeverIdentifiesIsGivenUp) {
    const u32 e = port_entry(kState, 1);
    mem.put_bytes(e, {0x21, 0x20, 0x01, 0x00});
    mem.put32(frame(7), 0xffffffff);
    ASSERT_TRUE(call(fn_8c051534, 7, 1));
    mem.put_bytes(e, {0x21, 0x21, 0x00, 0x00});
    mem.put8(dev(7) + kCommandInFlight, 1);
    for (u32 cycle = 2; cycle <= 11; ++cycle) {
        SCOPED_TRACE(cycle);
        ASSERT_TRUE(call(fn_8c051534, 7, 1));
        if (cycle < 11) {
            EXPECT_EQ(byte(7, kNextCommand), 1);
            EXPECT_EQ(mem.get32(dev(7) + kInfoAttempts), cycle);
        } else {
            EXPECT_EQ(byte(7, kNextCommand), 0xff);
            EXPECT_EQ(mem.get32(dev(7) + kInfoAttempts), 0u);
        }
    }
    // Command 4 in flight: detached and given up.
    mem.put8(dev(7) + kCommandInFlight, 4);
    ASSERT_TRUE(call(fn_8c051534, 7, 1));
    EXPECT_EQ(byte(7, kDetached), 1);
    EXPECT_EQ(byte(7, kNextCommand), 0xff);
}

TEST_F(Presence, SwappedRepliesAreReversedInPlace) {
    put_state_word(kFrameByteOrder, 1);
    struct Case {
        const char* name;
        u32 header;
        u32 reversals;
    };
    for (const Case& c : {Case{"condition reply", 0x08002003, 1}, Case{"no answer", 0xffffffff, 0},
                          Case{"code 0", 0x00002003, 0}}) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        mem.put8(dev(0) + kCommandInFlight, 9);
        mem.put_bytes(frame(0),
                      {u8(c.header), u8(c.header >> 8), u8(c.header >> 16), u8(c.header >> 24)});
        ASSERT_TRUE(call(fn_8c051534, 0, 0));
        const auto calls = stubs.calls_to(kReverse);
        ASSERT_EQ(calls.size(), c.reversals);
        if (c.reversals) {
            EXPECT_EQ(calls[0].r[0], frame(0));
            EXPECT_EQ(calls[0].r[1], 4u);  // the length byte 3, plus the header
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
