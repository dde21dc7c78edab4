// The receive handlers: the error codes by status, one byte per interrupt into the ring, the
// full ring emptied, and the flag clears.
#include <gtest/gtest.h>

#include "gen/tavun_part_02/serial_port.h"
#include "tests/gen/serial_port/serial_port_model.h"

namespace orvex::gen::test {
namespace {

struct RxCase {
    const char* name;
    u16 status;
    u16 line_status;
    u32 size, head, tail, error;
    u32 want_error, want_head, want_tail;
    bool stored;  // the byte lands at the old head
    std::vector<PortWrite> writes;
};

class Receive : public SerialPortTest {
protected:
    void check(sh4::GuestFn fn, const RxCase& c);
};

void Receive::check(sh4::GuestFn fn, const RxCase& c) {
    Receive& t = *this;
    SCOPED_TRACE(c.name);
    t.set_ring(c.size, c.head, c.tail, c.error);
    t.scif.status = c.status;
    t.scif.line_status = c.line_status;
    t.scif.received = {0x5a};
    t.mem.put8(SerialPortTest::kRing + c.head, 0);
    t.prepare();
    ASSERT_TRUE(t.run(fn));
    EXPECT_EQ(t.mem.get32(sp::kState + sp::kRxError), c.want_error);
    EXPECT_EQ(t.mem.get32(sp::kState + sp::kRxHead), c.want_head);
    EXPECT_EQ(t.mem.get32(sp::kState + sp::kRxTail), c.want_tail);
    EXPECT_EQ(t.mem.get8(SerialPortTest::kRing + c.head), c.stored ? 0x5a : 0);
    EXPECT_EQ(t.scif.writes, c.writes);
    const u32 pc = fn == fn_8c030640 ? 0x8c030640 : 0x8c030714;
    for (const StoreRecord& s : t.mem.stores) EXPECT_EQ(s.pc, pc);
}

TEST_F(Receive, DataInterruptTakesOneByteUnlessAnErrorIsPending) {
    const u32 keep = 0x1234;  // an earlier error code stays when a byte is stored
    const RxCase cases[] = {
        {"byte", 0x0003, 0, 1024, 10, 3, keep, keep, 11, 3, true,
         {{sp::kScfsr2, 2, 0x0000, 0}}},
        {"head wraps", 0x0002, 0, 1024, 1023, 3, 0, 0, 0, 3, true, {{sp::kScfsr2, 2, 0, 0}}},
        {"full ring", 0x0003, 0, 1024, 1022, 1023, 0, sp::kErrOverflow, 0, 0, false,
         {{sp::kScfsr2, 2, 0, 0}}},
        {"full ring, wrapped", 0x0001, 0, 1024, 1023, 0, 0, sp::kErrOverflow, 0, 0, false,
         {{sp::kScfsr2, 2, 0, 0}}},
        {"overrun wins over a receive error", 0x0083, 0x0001, 1024, 10, 3, 0, sp::kErrOverrun,
         10, 3, false, {{sp::kSclsr2, 2, 0, 0}, {sp::kScfsr2, 2, 0x0080, 0}}},
        {"receive error", 0x00a3, 0, 1024, 10, 3, 0, sp::kErrReceive, 10, 3, false,
         {{sp::kScfsr2, 2, 0x0023, 0}, {sp::kScfsr2, 2, 0x00a0, 0}}},
    };
    for (const RxCase& c : cases) check(fn_8c030640, c);
}

TEST_F(Receive, ErrorInterruptRecordsTheErrorAndTakesAWaitingByte) {
    const std::vector<PortWrite> clears = {{sp::kScfsr2, 2, 0, 0}, {sp::kSclsr2, 2, 0, 0}};
    const RxCase cases[] = {
        {"all flags, room: the byte clears the error", 0x0081, 0x0001, 1024, 10, 3, 0, 0, 11, 3,
         true, {{sp::kScfsr2, 2, 0x0000, 0}, {sp::kSclsr2, 2, 0, 0}}},
        {"receive error over overrun, no byte", 0x0080, 0x0001, 1024, 10, 3, 0, sp::kErrReceive,
         10, 3, false, clears},
        {"overrun only", 0x0000, 0x0001, 1024, 10, 3, 0, sp::kErrOverrun, 10, 3, false, clears},
        {"break keeps the error", 0x0010, 0, 1024, 10, 3, 0x55, 0x55, 10, 3, false, clears},
        {"byte into a full ring", 0x0001, 0, 1024, 2, 3, 0, sp::kErrOverflow, 0, 0, false, clears},
        {"status bits outside the clear stay", 0x0093, 0, 16, 15, 3, 0, 0, 0, 3, true,
         {{sp::kScfsr2, 2, 0x0002, 0}, {sp::kSclsr2, 2, 0, 0}}},
    };
    for (const RxCase& c : cases) check(fn_8c030714, c);
}

TEST_F(Receive, RingHoldsOneByteLessThanItsSize) {
    set_ring(1024, 0, 0);
    scif.status = sp::kDr;
    u32 stored = 0;
    for (u32 n = 0; n < 1024; ++n) {
        scif.received = {u8(n)};
        prepare();
        ASSERT_TRUE(run(fn_8c030640));
        if (mem.get32(field(sp::kRxError)) != 0) break;
        ++stored;
    }
    EXPECT_EQ(stored, 1023u);
    EXPECT_EQ(mem.get32(field(sp::kRxError)), sp::kErrOverflow);
    EXPECT_EQ(mem.get32(field(sp::kRxHead)), 0u);
    EXPECT_EQ(mem.get32(field(sp::kRxTail)), 0u);
    EXPECT_EQ(mem.get8(kRing + 1022), 1022 & 0xff);
}

}  // namespace
}  // namespace orvex::gen::test
