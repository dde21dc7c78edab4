// Opening paths on devices, the handle slots, close, and the forwarding operations on open
// files with their reports and failure values.
#include "gen/tavun_part_03/device_objects.h"
#include "gen/tavun_part_03/device_open.h"
#include "tests/gen/devices/device_test.h"

namespace orvex::gen::test {
namespace {

using namespace device_layer;

class Opening : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        device(1, {kOpen, kClose, kSeek, kTell, kReadAsync, kSlot36, kStop, kStatus, 48, 52, 56, 76, 96, 100});
        device(2, {});
        record(0, table(1), "CART");
        record(1, table(2), "BARE");
        mem.put_string(kCurrentName, "CART");
    }
    static u32 slot(u32 i) { return kSlotTable + 8 * i; }
    u32 open(const std::string& path, u32 r5 = 0x15, u32 r6 = 0x16) { return go(fn_8c03d24e, text(path), r5, r6); }
};

TEST_F(Opening, APathOpensOnItsDevice) {
    struct Case {
        const char* what;
        std::string path;
        std::string file;
    };
    const Case cases[] = {
        {"device and file", "cart:Data.bin", "Data.bin"},
        {"the current device", "Data.bin", "Data.bin"},
        {"a device prefix", "CA:x", "x"},
    };
    u32 i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        EXPECT_EQ(open(c.path), slot(i));
        EXPECT_EQ(mem.get32(slot(i)), table(1));
        EXPECT_EQ(mem.get32(slot(i) + 4), 0x1000u + kOpen + 1);
        const StubCall call = stubs.calls_to(method(1, kOpen))[0];
        EXPECT_EQ(mem.get_string(call.r[0]), c.file);
        EXPECT_EQ(call.r[1], 0x15u);
        EXPECT_EQ(call.r[2], 0x16u);
        EXPECT_TRUE(reports().empty());
        ++i;
    }
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(Opening, Refusals) {
    struct Case {
        const char* what;
        std::string path;
        std::string current;
        u32 text;
        bool slot_touched;
    };
    const Case cases[] = {
        {"empty file name", "cart:", "CART", text::kOpenNoName, false},
        {"no device and no current one", "x.bin", "", text::kOpenNoDevice, false},
        {"unknown device", "SND:x", "CART", text::kOpenUnknownDevice, true},
        {"device without dev_open", "BARE:x", "CART", text::kOpenNoMethod, true},
        {"file name over 35 characters", "cart:" + std::string(36, 'f'), "CART", text::kOpenNoName, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put_string(kCurrentName, c.current);
        fresh();
        EXPECT_EQ(open(c.path), 0u);
        EXPECT_EQ(reports(), (std::vector<u32>{c.text}));
        EXPECT_EQ(mem.get32(slot(0)), 0u);
        EXPECT_EQ(mem.get32(slot(0) + 4), 0u);
        EXPECT_TRUE(stubs.calls_to(method(1, kOpen)).empty());
    }
    fresh();
    EXPECT_EQ(go(fn_8c03d24e, 0), 0u);
    EXPECT_EQ(reports(), (std::vector<u32>{text::kOpenNoName}));
    // dev_open answering 0 releases the slot.
    stubs.stub(method(1, kOpen), returns(0));
    fresh();
    EXPECT_EQ(open("cart:x"), 0u);
    EXPECT_EQ(reports(), (std::vector<u32>{text::kOpenFailed}));
    EXPECT_EQ(mem.get32(slot(0)), 0u);
}

TEST_F(Opening, ThirtyTwoSlots) {
    for (u32 i = 0; i < 32; ++i) ASSERT_EQ(open("cart:f"), slot(i));
    fresh();
    EXPECT_EQ(open("cart:f"), 0u);
    EXPECT_EQ(reports(), (std::vector<u32>{text::kOpenNoSlot}));
    EXPECT_EQ(go(fn_8c03d448, slot(5)), 0x1000u + kClose + 1);
    EXPECT_EQ(stubs.calls_to(method(1, kClose))[0].r[0], 0x1000u + kOpen + 1);
    EXPECT_EQ(mem.get32(slot(5)), 0u);
    EXPECT_EQ(mem.get32(slot(5) + 4), 0u);
    EXPECT_EQ(open("cart:f"), slot(5));
}

TEST_F(Opening, CloseRefusals) {
    fresh();
    EXPECT_EQ(go(fn_8c03d448, 0), 0x4004u);
    EXPECT_EQ(reports(), (std::vector<u32>{text::kCloseNoHandle}));
    mem.record(slot(3)).word(0, table(2)).word(4, 0x99);
    fresh();
    EXPECT_EQ(go(fn_8c03d448, slot(3)), 0x4004u);
    EXPECT_EQ(reports(), (std::vector<u32>{text::kCloseNoMethod}));
    EXPECT_EQ(mem.get32(slot(3) + 4), 0x99u) << "stays in use";
}

TEST_F(Opening, ForwardingOperations) {
    struct Case {
        sh4::GuestFn fn;
        u32 slot;
        u32 null_text, missing_text;
        u32 fail;  // failure value; 0x4004 = the report's (no value of its own)
    };
    const Case cases[] = {
        {fn_8c03d4b4, kSeek, 0x8c10b350, 0x8c10b36c, 0},
        {fn_8c03d47a, kTell, 0x8c10b31c, 0x8c10b338, 0},
        {fn_8c03d4ee, kReadAsync, 0x8c10b384, 0x8c10b3a0, 0},
        {fn_8c03d528, kSlot36, 0x8c10b3b8, 0x8c10b3d4, 0},
        {fn_8c03d562, kStop, 0x8c10b3ec, 0x8c10b408, 0x4004},
        {fn_8c03d5f6, kStatus, 0x8c10b424, 0x8c10b440, 3},
        {fn_8c03d822, 48, 0x8c10b534, 0x8c10b554, 0},
        {fn_8c03d85e, 52, 0x8c10b570, 0x8c10b590, 0x4004},
        {fn_8c03d884, 56, 0x8c10b5ac, 0x8c10b5cc, 0},
        {fn_8c03dcba, 76, 0x8c10b798, 0x8c10b7bc, 0},
        {fn_8c03df06, 96, 0x8c10b9a8, 0x8c10b9c4, 0},
        {fn_8c03df48, 100, 0x8c10b9e0, 0x8c10b9fc, 0},
    };
    mem.record(slot(2)).word(0, table(1)).word(4, 0xd0d0);
    mem.record(slot(3)).word(0, table(2)).word(4, 0xd1d1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        fresh();
        EXPECT_EQ(go(c.fn, slot(2), 0x55, 0x66, 0x77), 0x1000u + c.slot + 1);
        const std::vector<StubCall> calls = stubs.calls_to(method(1, c.slot));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ((std::array<u32, 4>{calls[0].r[0], calls[0].r[1], calls[0].r[2], calls[0].r[3]}),
                  (std::array<u32, 4>{0xd0d0, 0x55, 0x66, 0x77}));
        EXPECT_TRUE(reports().empty());
        fresh();
        EXPECT_EQ(go(c.fn, 0, 0x55, 0x66, 0x77), c.fail);
        EXPECT_EQ(reports(), (std::vector<u32>{c.null_text}));
        EXPECT_TRUE(mem.unmapped.empty());
        fresh();
        EXPECT_EQ(go(c.fn, slot(3), 0x55, 0x66, 0x77), c.fail);
        EXPECT_EQ(reports(), (std::vector<u32>{c.missing_text}));
        EXPECT_EQ(mem.get32(slot(3) + 4), 0xd1d1u);
    }
}

TEST_F(Opening, DeviceNameQuery) {
    record(2, table(1), "SND");
    mem.record(slot(0)).word(0, table(1)).word(4, 1);
    EXPECT_EQ(go(fn_8c03deb0, slot(0)), kDeviceTable + 4);
    mem.record(slot(1)).word(0, 0x8c2fff00).word(4, 1);
    EXPECT_EQ(go(fn_8c03deb0, slot(1)), kCurrentName + 4) << "past the table, as the guest's search ends";
    fresh();
    EXPECT_EQ(go(fn_8c03deb0, 0), 0u);
    EXPECT_EQ(reports(), (std::vector<u32>{0x8c10b988}));
}

}  // namespace
}  // namespace orvex::gen::test
