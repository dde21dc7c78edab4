// The keyboard report cache: start-up, which listed ports the handler fills or clears, the
// store's byte order and kept function word, and the query that tests only the function mask.
#include <gtest/gtest.h>

#include "gen/records/keyboard_cache.h"
#include "gen/tavun_part_01/keyboard_cache.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace keyboard_cache;

constexpr u32 kUnits = 0x8c147688;     // 24-byte peripheral records
constexpr u32 kDevices = 0x8c15a4b0;   // 120-byte Maple device records
constexpr u32 kReplies = 0x8c150000;   // reply frame of port p at kReplies + 0x40 * p
constexpr u32 kKernelRecords = 0x8c134c6c;

class Keyboard : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_01" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        stubs.stub(kUnitRecord, {.action = [](sh4::Ctx& c, Memory&) { c.r[0] = kUnits + 24 * c.r[4]; }});
        stubs.stub(kDeviceRecord, {.action = [](sh4::Ctx& c, Memory&) { c.r[0] = kDevices + 120 * c.r[4]; }});
        // The definition word of bit 0x40: the word after the mask when bit 0x40 is the only
        // higher-or-equal bit set, as the devices here have.
        stubs.stub(kFunctionWord, {.action = [this](sh4::Ctx& c, Memory& m) {
                                       c.r[0] = (m.read32(c.r[4]) & c.r[5]) && !no_word ? c.r[4] + 4 : 0;
                                   }});
        stubs.stub(kSetReplyHandler);
        mem.put32(kHandlerSlot, 9);
        mem.put_bytes(kPortList, {2, 5, 2, 7});
        for (u32 p = 0; p < 24; ++p) {
            mem.put32(kUnits + 24 * p + kUnitReply, kReplies + 0x40 * p);
            mem.put32(kKernelRecords + 52 * p + kKernelMaskPtr, kDevices + 120 * p);
        }
    }
    // A device on port p: function mask, reply status and kind, condition bytes and word.
    void device(u32 p, u32 mask, u8 status = 0, u8 kind = 8) {
        mem.put32(kDevices + 120 * p, mask);
        mem.put32(kDevices + 120 * p + 4, 0xf00d0000 + p);
        mem.put8(kUnits + 24 * p + kUnitStatus, status);
        mem.put8(kUnits + 24 * p + kUnitReplyKind, kind);
        for (u32 i = 0; i < 8; ++i) mem.put8(kReplies + 0x40 * p + kReplyCondition + i, u8(0x10 * p + i + 1));
    }
    std::vector<u8> report(u32 p) const { return mem.get_bytes(kReports + 12 * p, 8); }
    u32 slot(u32 p) const { return mem.get32(kSlots + 4 * p); }
    static std::vector<u8> condition(u32 p) {
        std::vector<u8> out;
        for (u32 i = 0; i < 8; ++i) out.push_back(u8(0x10 * p + i + 1));
        return out;
    }
    void start() { ASSERT_TRUE(run(fn_8c020be4)); }
    void handle() {
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c020de4));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
    bool no_word = false;
};

TEST_F(Keyboard, StartUpClearsLinksAndInstalls) {
    for (u32 i = 0; i < 288; i += 4) mem.put32(kReports + i, 0xffffffff);
    for (u32 i = 0; i < 96; i += 4) mem.put32(kSlots + i, 0xffffffff);
    start();
    for (u32 p = 0; p < 24; ++p) {
        EXPECT_EQ(report(p), std::vector<u8>(8, 0));
        EXPECT_EQ(mem.get32(kReports + 12 * p + kFunctionWordPtr), kSlots + 4 * p);
        EXPECT_EQ(slot(p), 0u);
    }
    ASSERT_EQ(stubs.calls_to(kSetReplyHandler).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kSetReplyHandler)[0].r[0], 9u);
    EXPECT_EQ(stubs.calls_to(kSetReplyHandler)[0].r[1], 0x8c020de4u);
}

TEST_F(Keyboard, TheHandlerRefreshesTheListedPorts) {
    struct Case {
        const char* what;
        u32 mask;
        u8 status, kind;
        bool kept;
    };
    const Case cases[] = {
        {"a keyboard", 0x40, 0, 8, true},
        {"keyboard among other functions", 0x41, 0, 8, true},
        {"no keyboard function", 0x01, 0, 8, false},
        {"reply kind not 8", 0x40, 0, 7, false},
        {"reply status not 0", 0x40, 1, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        device(2, 0x40);
        device(5, c.mask, c.status, c.kind);
        device(7, 0x40);
        handle();  // first run: every listed port qualifies or not
        device(3, 0x40);
        EXPECT_EQ(report(2), condition(2));
        EXPECT_EQ(slot(2), 0xf00d0002u);
        EXPECT_EQ(report(7), condition(7));
        EXPECT_EQ(report(5), c.kept ? condition(5) : std::vector<u8>(8, 0));
        EXPECT_EQ(slot(5), c.kept ? 0xf00d0005u : 0u);
        EXPECT_EQ(report(3), std::vector<u8>(8, 0)) << "not listed";
        // A later run that finds the device gone clears what an earlier run stored.
        device(2, 0x40, 1, 8);
        handle();
        EXPECT_EQ(report(2), std::vector<u8>(8, 0));
        EXPECT_EQ(slot(2), 0u);
    }
}

TEST_F(Keyboard, AQualifyingDeviceWithoutAFunctionWordKeepsTheOldWord) {
    start();
    device(2, 0x40);
    handle();
    no_word = true;
    mem.put8(kReplies + 0x40 * 2 + kReplyCondition, 0x99);
    handle();
    EXPECT_EQ(report(2)[0], 0x99);
    EXPECT_EQ(slot(2), 0xf00d0002u);
}

TEST_F(Keyboard, TheStoreCopiesByteByByteInOrder) {
    start();
    device(4, 0x40);
    mem.clear_logs();
    ctx.r[4] = 4;
    ctx.r[5] = kUnits + 24 * 4;
    ctx.r[6] = kDevices + 120 * 4;
    ctx.r[7] = kDevices + 120 * 4 + 4;
    ASSERT_TRUE(run(fn_8c020c60));
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores) order.push_back(s.address);
    std::vector<u32> expected;
    for (u32 i = 0; i < 8; ++i) expected.push_back(kReports + 48 + i);
    for (u32 i = 0; i < 4; ++i) expected.push_back(kSlots + 16 + i);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(slot(4), 0xf00d0004u);
}

TEST_F(Keyboard, TheQueryTestsOnlyTheFunctionMask) {
    struct Case {
        u32 port, mask;
        u8 status;
        u32 result;
    };
    for (const Case& c : {Case{3, 0x40, 0, kReports + 36}, Case{3, 0x40, 1, kReports + 36}, Case{3, 0x3f, 0, 0},
                          Case{23, 0xffffffff, 0, kReports + 12 * 23}}) {
        SCOPED_TRACE(c.port);
        device(c.port, c.mask, c.status);
        fill_registers();
        ctx.r[4] = c.port;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c020d9a));
        EXPECT_EQ(ctx.r[0], c.result);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(Keyboard, TheHandlerPollsAndResumesPerListedPort) {
    start();
    device(2, 0x40);
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    handle();
    const std::vector<u32> pcs = hooks.poll_pcs();
    EXPECT_EQ(std::count(pcs.begin(), pcs.end(), 0x8c020df2u), 3);
}

}  // namespace
}  // namespace orvex::gen::test
