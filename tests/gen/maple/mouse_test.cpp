// The Maple mouse driver: start and stop, the button update with its edges and axis-3 bits,
// the no-device forms, the reply handler's axes and function bytes, the look-ups and the
// callback tables.
#include <gtest/gtest.h>

#include "gen/records/keyboard_cache.h"
#include "gen/records/mouse.h"
#include "gen/tavun_part_03/mouse.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace mouse;
namespace periph = keyboard_cache;

constexpr u32 kUnits = 0x8c147688, kDevices = 0x8c15a4b0, kReplies = 0x8c150000;

class Mouse : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_01" || unit.name == "tavun_part_03" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        stubs.stub(periph::kUnitRecord, {.action = [](sh4::Ctx& c, Memory&) { c.r[0] = kUnits + 24 * c.r[4]; }});
        stubs.stub(periph::kDeviceRecord, {.action = [](sh4::Ctx& c, Memory&) { c.r[0] = kDevices + 120 * c.r[4]; }});
        stubs.stub(periph::kFunctionWord, {.action = [this](sh4::Ctx& c, Memory& m) {
                                               c.r[0] = (m.read32(c.r[4]) & c.r[5]) && !no_word ? c.r[4] + 4 : 0;
                                           }});
        stubs.stub(periph::kSetReplyHandler);
        mem.put32(kHandlerSlot, 11);
        mem.put_bytes(kPortOfRecord, {4, 5, 6, 7});
        for (u32 p = 0; p < 24; ++p) {
            mem.put8(kRecordOfPort + p, u8(p >= 4 && p < 8 ? p - 4 : 9));
            mem.put32(kUnits + 24 * p + periph::kUnitReply, kReplies + 0x40 * p);
        }
        ctx.sr = 0x40000000;
    }
    // A mouse on record i's port: reply bytes, axes and its function word bytes.
    void device(u32 i, u32 mask, u8 buttons, u16 axis3 = 512, u8 status = 0, u8 kind = 8) {
        const u32 p = 4 + i;
        mem.put32(kDevices + 120 * p, mask);
        mem.put_bytes(kDevices + 120 * p + 4, {u8(0x10 + i), 0x22, 0x33, 0x44});
        mem.put8(kUnits + 24 * p + periph::kUnitStatus, status);
        mem.put8(kUnits + 24 * p + periph::kUnitReplyKind, kind);
        const u32 reply = kReplies + 0x40 * p;
        mem.put8(reply + 8, buttons);
        mem.put8(reply + 9, u8(0x90 + i));
        mem.put8(reply + 10, u8(0xa0 + i));
        for (u32 a = 0; a < 8; ++a) mem.put16(reply + 12 + 2 * a, u16(a == 2 ? axis3 : 500 + a));
    }
    u32 button(u32 i, u32 off) const { return mem.get32(kButtons + 24 * i + off); }
    void step() { ASSERT_TRUE(run(fn_8c03e2a4)); }
    void replies() { ASSERT_TRUE(run(fn_8c03e340)); }
    bool no_word = false;
};

TEST_F(Mouse, StartClearsAndInstalls) {
    for (u32 a = kButtons; a < 0x8c14812e; a += 2) mem.put16(a, 0xeeee);
    ctx.sr = 0x40000020;
    std::vector<u32> levels;
    stubs.stub(periph::kSetReplyHandler, {.action = [&](sh4::Ctx& c, Memory&) { levels.push_back((c.sr >> 4) & 15); }});
    ASSERT_TRUE(run(fn_8c03dfb8));
    for (u32 a = kButtons; a < 0x8c14812c; a += 4)
        ASSERT_EQ(mem.get32(a), a == kNoButtons + 4 ? 255u : 0u) << std::hex << a;
    EXPECT_EQ(mem.get8(0x8c14812c), 0);
    EXPECT_EQ(mem.get8(0x8c14812d), 0xee) << "nothing past the no-device function record";
    ASSERT_EQ(stubs.calls_to(periph::kSetReplyHandler).size(), 1u);
    EXPECT_EQ(stubs.calls_to(periph::kSetReplyHandler)[0].r[0], 11u);
    EXPECT_EQ(stubs.calls_to(periph::kSetReplyHandler)[0].r[1], 0x8c03e340u);
    EXPECT_EQ(levels, (std::vector<u32>{15}));
    EXPECT_EQ((ctx.sr >> 4) & 15, 2u);

    stubs.calls.clear();
    mem.put32(kButtons, 5);
    ASSERT_TRUE(run(fn_8c03e03e));
    EXPECT_EQ(stubs.calls_to(periph::kSetReplyHandler)[0].r[1], 0u);
    EXPECT_EQ(mem.get32(kButtons), 0u);
    EXPECT_EQ(mem.get32(kNoButtons + 4), 255u);
    EXPECT_EQ((ctx.sr >> 4) & 15, 2u);
}

TEST_F(Mouse, ButtonsEdgesAndAxisThree) {
    ASSERT_TRUE(run(fn_8c03dfb8));
    struct Case {
        const char* what;
        u8 buttons;
        u16 axis3;
        u32 held, pressed, released, previous;
    };
    // Each case follows the one before it.
    const Case cases[] = {
        {"0xf9, neutral", 0xf9, 512, 0x06, 0x06, 0, 0},
        {"0xfb", 0xfb, 512, 0x04, 0, 0x02, 0x06},
        {"axis 3 below", 0xff, 511, 0x20000, 0x20000, 0x04, 0x04},
        {"axis 3 above", 0xff, 513, 0x10000, 0x10000, 0x20000, 0x20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device(0, 0x200, c.buttons, c.axis3);
        replies();  // the axis record the update reads
        step();
        EXPECT_EQ(button(0, kHeld), c.held);
        EXPECT_EQ(button(0, kNotHeld), ~c.held);
        EXPECT_EQ(button(0, kPressed), c.pressed);
        EXPECT_EQ(button(0, kReleased), c.released);
        EXPECT_EQ(button(0, kPrevious), c.previous);
        EXPECT_EQ(mem.get8(kButtons + kPresent), 1);
        EXPECT_EQ(mem.get8(kButtons + kByte9), 0x90);
    }
}

TEST_F(Mouse, PortsWithoutAMouseReply) {
    struct Case {
        const char* what;
        u32 mask;
        u8 status, kind;
    };
    const Case cases[] = {
        {"no mouse function", 0x001, 0, 8},
        {"reply status", 0x200, 1, 8},
        {"reply kind", 0x200, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device(1, 0x200, 0xf0);
        replies();
        step();
        ASSERT_EQ(button(1, kHeld), 0x0fu);
        device(1, c.mask, 0xf0, 512, c.status, c.kind);
        replies();
        step();
        EXPECT_EQ(mem.get_bytes(kButtons + 24, 24),
                  (std::vector<u8>{0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(mem.get_bytes(kAxes + 18, 18), std::vector<u8>(18, 0));
        EXPECT_EQ(mem.get_bytes(kFunctions + 3, 3), std::vector<u8>(3, 0));
    }
}

TEST_F(Mouse, TheReplyHandlerFillsAxesAndFunctionBytes) {
    device(2, 0x201, 0xff);
    replies();
    std::vector<u8> axes = {0xa2, 0};
    for (u32 a = 0; a < 8; ++a) {
        const u16 v = u16(a == 2 ? 512 : 500 + a);
        axes.push_back(u8(v));
        axes.push_back(u8(v >> 8));
    }
    EXPECT_EQ(mem.get_bytes(kAxes + 36, 18), axes);
    EXPECT_EQ(mem.get_bytes(kFunctions + 6, 3), (std::vector<u8>{0x12, 0x22, 0x33}));
    // Without a definition word the function bytes stay.
    no_word = true;
    mem.put8(kDevices + 120 * 6 + 4, 0x77);
    replies();
    EXPECT_EQ(mem.get8(kFunctions + 6), 0x12);
}

TEST_F(Mouse, LookUps) {
    mem.put_bytes(kFunctions, {0, 0, 0, 1, 0, 0});
    struct Case {
        sh4::GuestFn fn;
        u32 port, wanted;
        u32 result;
    };
    const Case cases[] = {
        {fn_8c03e0c4, 4, 0, kButtons},        {fn_8c03e0c4, 5, 0, kNoButtons},
        {fn_8c03e0c4, 5, 1, kButtons + 24},   {fn_8c03e134, 4, 0, kAxes},
        {fn_8c03e134, 5, 0, kNoAxes},         {fn_8c03e168, 4, 0, kFunctions},
        {fn_8c03e168, 5, 0, kNoFunction},     {fn_8c03e168, 5, 1, kFunctions + 3},
    };
    for (const Case& c : cases) {
        ctx.r[4] = c.port;
        ctx.r[5] = c.wanted;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.result) << c.port << " " << c.wanted;
    }
}

TEST_F(Mouse, Callbacks) {
    ASSERT_TRUE(run(fn_8c03dfb8));
    ctx.r[4] = 0x8c0c0000;
    ctx.r[5] = 17;
    ASSERT_TRUE(run(fn_8c03e198));
    EXPECT_EQ(mem.get32(kUpdateCallbacks + 4), 0x8c0c0000u);
    ctx.r[4] = 0x8c0c0100;
    ctx.r[5] = 15;
    ASSERT_TRUE(run(fn_8c03e198));
    stubs.stub(0x8c0c0000);
    stubs.stub(0x8c0c0100);
    stubs.stub(0x8c0c0200);
    mem.put32(kPollCallbacks + 8, 0x8c0c0200);
    stubs.calls.clear();
    replies();
    std::vector<u32> order;
    for (const StubCall& c : stubs.calls)
        if (c.target >= 0x8c0c0000 && c.target < 0x8c0d0000) order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{0x8c0c0000, 0x8c0c0100}));
    stubs.calls.clear();
    step();
    order.clear();
    for (const StubCall& c : stubs.calls)
        if (c.target >= 0x8c0c0000 && c.target < 0x8c0d0000) order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{0x8c0c0200}));
}

}  // namespace
}  // namespace orvex::gen::test
