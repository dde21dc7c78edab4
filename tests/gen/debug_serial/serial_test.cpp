// The polling debug serial port: the start-up's choice and register order with its counted
// delays, character output and input on both units, shut-down, strings and hexadecimal.
#include <gtest/gtest.h>

#include "gen/tavun_part_04/debug_serial.h"
#include "tests/gen/debug_serial/serial_model.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kText = 0x8c340000;

class DebugSerial : public SerialTest {
protected:
    bool call(sh4::GuestFn fn, u32 kind, u32 r4 = 0, u32 r5 = 0) {
        mem.put32(ds::kPortKind, kind);
        serial.writes.clear();
        serial.sent.clear();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        before = regs();
        return run(fn);
    }
    sh4::Ctx before;
};

TEST_F(DebugSerial, StartUpChoosesTheUnitBySciPortBit) {
    struct Case {
        u32 sptr;
        u32 kind;
        std::vector<RegisterWrite> writes;
    };
    const Case cases[] = {
        {ds::kScsptrChoose,
         0,
         {{ds::kStbcr, 1, 0x02},
          {kScif + ds::kScscr2, 2, 0},
          {kScif + ds::kScfcr2, 2, 6},
          {kScif + ds::kScscr2, 2, 0},
          {kScif + ds::kScsmr2, 2, 0},
          {kScif + ds::kScbrr2, 1, 0x28},
          {kScif + ds::kScfcr2, 2, 0x308},
          {kScif + ds::kScscr2, 2, 0x30}}},
        {0,
         1,
         {{ds::kStbcr, 1, 0x02},
          {kSci + ds::kScscr1, 1, 0},
          {kSci + ds::kScscr1, 1, 0},
          {kSci + ds::kScsmr1, 1, 0},
          {kSci + ds::kScbrr1, 1, 0x28},
          {kSci + ds::kScscr1, 1, 0x30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        serial.sptr = c.sptr;
        serial.stbcr = 0x03;
        ASSERT_TRUE(call(fn_8c059eec, 7));
        EXPECT_EQ(ctx.r[0], c.kind);
        EXPECT_EQ(mem.get32(ds::kPortKind), c.kind);
        EXPECT_EQ(serial.writes, c.writes);
        // Both delays count a stack word, stored on every pass: 0x50000 and 0x80000 of them
        // besides their two clearing stores.
        u32 counter_stores = 0;
        for (const StoreRecord& s : mem.stores) counter_stores += s.address == before.r[15] - 4;
        EXPECT_EQ(counter_stores, 0x50000u + 0x80000u + 2);
        EXPECT_EQ(mem.get32(before.r[15] - 4), 0x80000u);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        expect_kept(before, {0, 1});
    }
}

TEST_F(DebugSerial, OutputWaitsForRoomAndForTheEnd) {
    serial.scif_busy_reads = 3;
    ASSERT_TRUE(call(fn_8c059fb4, 0, 'A' | 0x100));
    EXPECT_EQ(serial.sent, "A");
    const std::vector<RegisterWrite> scif = {{kScif + ds::kScftdr2, 1, 'A'},
                                             {kScif + ds::kScfsr2, 2, 0x60 & 0xffdf},
                                             {kScif + ds::kScfsr2, 2, 0x60 & 0xffbf}};
    EXPECT_EQ(serial.writes, scif);
    EXPECT_EQ(ctx.r[5], ds::kScfsrEnd);
    serial.sci_busy_reads = 2;
    ASSERT_TRUE(call(fn_8c059fb4, 1, 'z'));
    EXPECT_EQ(serial.sent, "z");
    const std::vector<RegisterWrite> sci = {{kSci + ds::kSctdr1, 1, 'z'},
                                            {kSci + ds::kScssr1, 1, 0x84 & 0x7f}};
    EXPECT_EQ(serial.writes, sci);
    EXPECT_EQ(ctx.r[5], 4u);
    expect_kept(before, {1, 5});
    ASSERT_TRUE(call(fn_8c059fb4, 2, 'q'));
    EXPECT_TRUE(serial.writes.empty());
    expect_kept(before, {1});
}

TEST_F(DebugSerial, ScifOutputReturnsOnlyOnceTheCharacterHasLeft) {
    serial.scif_end_delay = 5;  // the two flag clears read two of them
    hooks.poll_every_check = true;
    mem.put32(ds::kPortKind, 0);
    fill_registers();
    ctx.r[4] = 'x';
    ctx.deadline = 0;
    ASSERT_TRUE(run(fn_8c059fb4));
    EXPECT_EQ(serial.sent, "x");
    u32 status_reads = 0, end_polls = 0;
    for (u32 a : serial.reads) status_reads += a == kScif + ds::kScfsr2;
    for (const PollRecord& p : hooks.polls) end_polls += p.pc == 0x8c059ff6;
    EXPECT_EQ(status_reads, 1u + 2u + 3u + 1u);
    EXPECT_EQ(end_polls, 3u);
}

TEST_F(DebugSerial, Input) {
    struct Case {
        const char* name;
        u32 kind;
        std::vector<u8> received;
        u32 sptr;
        u32 r0;
    };
    const Case cases[] = {
        {"SCIF byte", 0, {'k'}, 0, 'k'},
        {"SCIF byte sign-extended", 0, {0xff}, 0, 0xffffffff},
        {"SCI port bit set", 1, {}, ds::kScsptrChoose, 13},
        {"SCI port bit clear", 1, {}, 0, 0x1234},
        {"unknown kind", 5, {}, ds::kScsptrChoose, 0x1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serial.received.assign(c.received.begin(), c.received.end());
        serial.receive_wait_reads = 2;
        serial.sptr = c.sptr;
        ASSERT_TRUE(call(fn_8c05a056, c.kind, 0, 0x1234));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_TRUE(serial.writes.empty());
        expect_kept(before, {0, 1, 2});
    }
}

TEST_F(DebugSerial, ShutDown) {
    serial.stbcr = 0x02;
    ASSERT_TRUE(call(fn_8c05a090, 0));
    const std::vector<RegisterWrite> scif = {
        {kScif + ds::kScscr2, 2, 0},  {kScif + ds::kScfcr2, 2, 6},  {kScif + ds::kScsmr2, 2, 0},
        {kScif + ds::kScbrr2, 1, 0xff}, {kScif + ds::kScscr2, 2, 0}, {kScif + ds::kScfsr2, 2, 0},
        {kScif + ds::kScfcr2, 2, 0},  {kScif + ds::kScsptr2, 2, 0}, {kScif + ds::kSclsr2, 2, 0},
        {ds::kStbcr, 1, 0x03}};
    EXPECT_EQ(serial.writes, scif);
    serial.stbcr = 0x02;
    ASSERT_TRUE(call(fn_8c05a090, 1));
    EXPECT_EQ(serial.writes, (std::vector<RegisterWrite>{{ds::kStbcr, 1, 0x03}}));
}

TEST_F(DebugSerial, StringsAndHexadecimal) {
    stubs.allow(0x8c059fb4);
    for (u32 kind : {0u, 1u}) {
        SCOPED_TRACE(kind);
        mem.put_string(kText, "Hi, there\x01");
        ASSERT_TRUE(call(fn_8c05a0e6, kind, kText));
        EXPECT_EQ(serial.sent, "Hi, there\x01");
        expect_kept(before, {0, 1, 4, 5});
        mem.put_string(kText, "");
        ASSERT_TRUE(call(fn_8c05a0e6, kind, kText));
        EXPECT_EQ(serial.sent, "");
        struct Case {
            u32 value;
            const char* text;
        };
        const Case cases[] = {{0, "00000000"},
                              {0x80000000, "80000000"},
                              {0x0123abcd, "0123ABCD"},
                              {0xfedcba98, "FEDCBA98"}};
        for (const Case& c : cases) {
            ASSERT_TRUE(call(fn_8c05a11c, kind, c.value));
            EXPECT_EQ(serial.sent, c.text);
            expect_kept(before, {0, 1, 4, 5});
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
