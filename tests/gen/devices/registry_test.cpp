// The device registry: start-up and shut-down counts, registration and its refusals, find and
// name test by prefix, removal, the current device name, upper-casing, the path split and the
// error report.
#include "gen/tavun_part_03/device_registry.h"
#include "tests/gen/devices/device_test.h"

namespace orvex::gen::test {
namespace {

using namespace device_layer;

class Registry : public DeviceTest {
protected:
    std::string current() const { return mem.get_string(kCurrentName, 9); }
    u32 register_device(const std::string& name, u32 d) { return go(fn_8c03cf9e, text(name, kText + 0x40 * d), getter(d)); }
};

TEST_F(Registry, StartUpAndShutDownCount) {
    device(1, {kClose});
    device(2, {});
    record(0, table(1), "CART");
    mem.record(kSlotTable).word(0, table(1)).word(4, 0x55);
    mem.record(kSlotTable + 8).word(0, table(2)).word(4, 0x66);  // no dev_close: skipped
    mem.record(kSlotTable + 16).word(0, 0).word(4, 0x99);        // no table: not closed
    mem.put_string(kCurrentName, "CART");

    // A shut-down without a start-up only counts.
    go(fn_8c03cf2a);
    EXPECT_EQ(mem.get32(kInitCount), u32(-1));
    EXPECT_EQ(record_name(0), "CART");
    go(fn_8c03ceda);
    EXPECT_EQ(mem.get32(kInitCount), 0u);
    EXPECT_EQ(record_name(0), "CART") << "a start-up from -1 clears nothing";

    go(fn_8c03ceda);  // 0 -> 1: clears
    EXPECT_EQ(record_name(0), "");
    EXPECT_EQ(mem.get32(kDeviceTable), table(1)) << "the table word stays";
    EXPECT_EQ(mem.get32(kSlotTable + 4), 0u);
    EXPECT_EQ(current(), "");
    record(0, table(1), "CART");
    mem.record(kSlotTable).word(0, table(1)).word(4, 0x55);
    mem.record(kSlotTable + 8).word(0, table(2)).word(4, 0x66);
    mem.record(kSlotTable + 16).word(0, 0).word(4, 0x99);
    mem.put_string(kCurrentName, "CART");
    go(fn_8c03ceda);  // 2
    go(fn_8c03cf2a);  // 1: everything stays open
    EXPECT_TRUE(stubs.calls_to(method(1, kClose)).empty());
    EXPECT_EQ(mem.get32(kSlotTable + 4), 0x55u);
    go(fn_8c03cf2a);  // 0: closes and clears
    ASSERT_EQ(stubs.calls_to(method(1, kClose)).size(), 1u);
    EXPECT_EQ(stubs.calls_to(method(1, kClose))[0].r[0], 0x55u);
    for (u32 i = 0; i < 3; ++i) {
        EXPECT_EQ(mem.get32(kSlotTable + 8 * i), 0u);
        EXPECT_EQ(mem.get32(kSlotTable + 8 * i + 4), 0u);
    }
    EXPECT_EQ(record_name(0), "");
    EXPECT_EQ(current(), "");
    EXPECT_EQ(mem.get32(kInitCount), 0u);
}

TEST_F(Registry, Registration) {
    go(fn_8c03ceda);
    device(1, {kSetReport});
    device(2, {});
    EXPECT_EQ(register_device("cart", 1), 0x1000u + kSetReport + 1);
    EXPECT_EQ(record_name(0), "CART");
    EXPECT_EQ(mem.get_string(kText + 0x40), "CART") << "the caller's text is upper-cased";
    EXPECT_EQ(mem.get32(kDeviceTable), table(1));
    const StubCall report = stubs.calls_to(method(1, kSetReport))[0];
    EXPECT_EQ(report.r[0], kHookCall);
    EXPECT_EQ(report.r[1], 0u);

    // The same name again: found, record kept, dev_set_report called again.
    EXPECT_EQ(register_device("CART", 1), 0x1000u + kSetReport + 1);
    EXPECT_EQ(stubs.calls_to(method(1, kSetReport)).size(), 2u);
    EXPECT_EQ(record_name(1), "");
    // 'CA' finds 'CART' and adds nothing, even for another device's table.
    EXPECT_EQ(register_device("CA", 2), table(2));
    EXPECT_EQ(record_name(1), "");
    EXPECT_EQ(mem.get32(kDeviceTable), table(1));
    // Another name of the same getter: a second record with the same table.
    EXPECT_EQ(register_device("snd", 1), 0x1000u + kSetReport + 1);
    EXPECT_EQ(record_name(1), "SND");
    EXPECT_EQ(mem.get32(kDeviceTable + 16), table(1));
    EXPECT_TRUE(reports().empty());
}

TEST_F(Registry, RegistrationRefusals) {
    go(fn_8c03ceda);
    device(1, {kSetReport});
    stubs.stub(getter(3), returns(0));
    struct Case {
        const char* what;
        u32 name, getter;
        u32 text;
    };
    const Case cases[] = {
        {"no name", 0, getter(1), text::kRegisterNoName},
        {"no getter", kText, 0, text::kRegisterNoGetter},
        {"a getter without a table", kText, getter(3), text::kRegisterNoGetter},
    };
    text("X");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        go(fn_8c03cf9e, c.name, c.getter);
        EXPECT_EQ(reports(), (std::vector<u32>{c.text}));
        EXPECT_EQ(record_name(0), "");
        EXPECT_EQ(ctx.r[0], 0x4004u) << "the report's result";
    }
}

TEST_F(Registry, NamesAreCutToTheirFields) {
    go(fn_8c03ceda);
    device(1, {});
    mem.put32(kDeviceTable + 16, 0x12345678);
    register_device("abcdefghijklmnop", 1);
    EXPECT_EQ(record_name(0), "ABCDEFGHIJK");
    EXPECT_EQ(mem.get32(kDeviceTable + 16), 0x12345678u) << "the next record is untouched";
    mem.put8(kCurrentName + 9, 0xee);
    go(fn_8c03d18a, text("abcdefghij"));
    EXPECT_EQ(current(), "ABCDEFGH");
    EXPECT_EQ(mem.get8(kCurrentName + 9), 0xee);
}

TEST_F(Registry, AFullTableStoresNothing) {
    go(fn_8c03ceda);
    device(1, {});
    for (u32 i = 0; i < 32; ++i) record(i, 0x100 + i, "D" + std::to_string(i));
    fresh();
    register_device("NEW", 1);
    for (const StoreRecord& s : mem.stores) EXPECT_FALSE(s.address >= kDeviceTable && s.address < kDeviceTableEnd);
    EXPECT_TRUE(reports().empty());
}

TEST_F(Registry, FindAndNameTest) {
    record(0, 0x1111, "");
    record(1, 0x2222, "CART");
    record(2, 0x3333, "CARTX");
    struct Case {
        std::string name;
        u32 found;
        u32 test;
    };
    const Case cases[] = {{"CART", 0x2222, 1}, {"CA", 0x2222, 1}, {"CARTX", 0x3333, 1}, {"ZZ", 0, 0},
                          {"", 0x1111, 1}, {"cart", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(go(fn_8c03d068, text(c.name)), c.found);
        EXPECT_EQ(go(fn_8c03d206, text(c.name), u32(c.name.size())), c.test);
    }
}

TEST_F(Registry, Removal) {
    record(0, 0x1111, "AB");
    record(1, 0x2222, "CART");
    EXPECT_EQ(go(fn_8c03d116, text("CA")), 0u);
    EXPECT_EQ(record_name(1), "");
    EXPECT_EQ(mem.get32(kDeviceTable + 16), 0x2222u);
    EXPECT_NE(go(fn_8c03d116, text("ZZ")), 0u);
    EXPECT_EQ(go(fn_8c03d116, text("")), 0u);
    EXPECT_EQ(record_name(0), "") << "an empty name frees record 0";
    fresh();
    go(fn_8c03d116, 0);
    EXPECT_EQ(reports(), (std::vector<u32>{text::kRemoveNoName}));
}

TEST_F(Registry, CurrentDevice) {
    record(0, 0x1111, "CART");
    go(fn_8c03d18a, text("ca"));
    EXPECT_EQ(current(), "CA");
    go(fn_8c03d18a, text("snd"));
    EXPECT_EQ(reports(), (std::vector<u32>{text::kCurrentUnknown}));
    EXPECT_EQ(current(), "CA");
    go(fn_8c03d18a, text(""));
    EXPECT_EQ(current(), "");
    fresh();
    go(fn_8c03d18a, 0);
    EXPECT_EQ(reports(), (std::vector<u32>{text::kCurrentNoName}));

    // The copy: the name with its zero, or one zero.
    mem.put32(kText + 0x100, 0xffffffff);
    go(fn_8c03d408, kText + 0x100);
    EXPECT_EQ(mem.get32(kText + 0x100), 0xffffff00u);
    mem.put_string(kCurrentName, "CART");
    go(fn_8c03d408, kText + 0x100);
    EXPECT_EQ(mem.get_string(kText + 0x100), "CART");
}

TEST_F(Registry, UpperCase) {
    const std::string in = "az{`@AZ\x80\xe1-0";
    go(fn_8c03d0d4, text(in));
    EXPECT_EQ(mem.get_string(kText), "AZ{`@AZ\x80\xe1-0");
}

TEST_F(Registry, SplitPath) {
    constexpr u32 kDevicePart = 0x8c310000, kFilePart = 0x8c310100;
    struct Case {
        std::string path, device, file;
    };
    const Case cases[] = {
        {"dev:data.bin", "DEV", "data.bin"}, {"data.bin", "", "data.bin"}, {":x", "", "x"},
        {"ab:c:d", "AB", "c"}, {"ab:", "AB", ""},
        {std::string(35, 'd') + ":" + std::string(35, 'f'), std::string(35, 'D'), std::string(35, 'f')},
        {std::string(36, 'd') + ":f", "", ""}, {"d:" + std::string(36, 'f'), "", ""}, {std::string(36, 'f'), "", ""},
        {std::string(35, 'f'), "", std::string(35, 'f')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        for (u32 i = 0; i < 64; i += 4) {
            mem.put32(kDevicePart + i, 0xeeeeeeee);
            mem.put32(kFilePart + i, 0xeeeeeeee);
        }
        go(fn_8c03d35a, kDevicePart, kFilePart, text(c.path));
        EXPECT_EQ(mem.get_string(kDevicePart, 64), c.device);
        EXPECT_EQ(mem.get_string(kFilePart, 64), c.file);
        EXPECT_EQ(mem.get32(kDevicePart + 36), 0xeeeeeeeeu) << "nothing past the 36 bytes";
        EXPECT_EQ(mem.get32(kFilePart + 36), 0xeeeeeeeeu);
    }
}

TEST_F(Registry, ErrorReport) {
    go(fn_8c03cecc, 0x8c10b999);
    EXPECT_EQ(reports(), (std::vector<u32>{0x8c10b999}));
    EXPECT_EQ(ctx.r[0], 0x4004u);
    fresh();
    go(fn_8c03ceb4, 1, 0x8c10b000, 0x8c555555);
    ASSERT_EQ(stubs.calls_to(kHook).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kHook)[0].r[2], 0x8c555555u);
    mem.put32(kErrorHook, 0);
    fresh();
    ctx.r[0] = 0x31;
    ctx.r[5] = 1;
    ASSERT_TRUE(run(fn_8c03cecc));
    EXPECT_TRUE(stubs.calls.empty());
}

}  // namespace
}  // namespace orvex::gen::test
