// The walks over the device table: both broadcasts, the file counts and the listings with
// their labels, room and failures.
#include "gen/tavun_part_03/device_walks.h"
#include "tests/gen/devices/device_test.h"

namespace orvex::gen::test {
namespace {

using namespace device_layer;

constexpr u32 kBuffer = 0x8c320000;

class Walks : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        device(1, {kMethodBroadcast, kNamedBroadcast, kCountFiles, kListFiles});
        device(2, {kMethodBroadcast, kNamedBroadcast, kCountFiles, kListFiles});
        device(3, {});
        record(0, table(1), "CART");
        record(1, table(3), "CARTZ");
        record(2, table(2), "CARD");
        // A removed device: name cleared, table kept.
        record(5, table(2), "");
        stubs.stub(method(1, kCountFiles), returns(3));
        stubs.stub(method(2, kCountFiles), returns(2));
    }
    // dev_list_files of device d fills n records (their byte +20 = d) and answers n.
    void lists(u32 d, u32 n) {
        stubs.stub(method(d, kListFiles), {.action = [d, n](sh4::Ctx& c, Memory& m) {
                                               for (u32 k = 0; k < n; ++k) m.write8(c.r[4] + 48 * k + 20, u8(d));
                                               c.r[0] = n;
                                           }});
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls)
            if (c.target != kHook) out.push_back(c.target);
        return out;
    }
};

TEST_F(Walks, BroadcastOfSlotZero) {
    go(fn_8c03d5c4);
    EXPECT_EQ(targets(), (std::vector<u32>{method(1, 0), method(2, 0), method(2, 0)}));
}

TEST_F(Walks, NamedBroadcast) {
    struct Case {
        const char* what;
        std::string name;
        bool null_name;
        std::string current;
        std::vector<u32> calls;
        u32 result;
        std::vector<u32> reports;
    };
    const Case cases[] = {
        {"a prefix of two devices", "CAR", false, "", {method(1, 12), method(2, 12)}, 0x2000 + 13, {}},
        {"one device", "CARD", false, "", {method(2, 12)}, 0x2000 + 13, {}},
        {"the current device", "", true, "CART", {method(1, 12)}, 0x1000 + 13, {}},
        {"an empty name and no current device", "", false, "", {}, 0, {0x8c10b4f0}},
        {"a name over 35 characters", std::string(36, 'C'), false, "", {}, 0, {0x8c10b4f0}},
        {"case is kept", "car", false, "", {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put_string(kCurrentName, c.current);
        fresh();
        EXPECT_EQ(go(fn_8c03d750, c.null_name ? 0 : text(c.name)), c.result);
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(reports(), c.reports);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    // A matching record without a table ends the walk with a report after earlier calls.
    record(1, 0, "CARTZ");
    fresh();
    EXPECT_EQ(go(fn_8c03d750, text("CART")), 0u);
    EXPECT_EQ(targets(), (std::vector<u32>{method(1, 12)}));
    EXPECT_EQ(reports(), (std::vector<u32>{0x8c10b514}));
}

TEST_F(Walks, FileCounts) {
    struct Case {
        const char* what;
        std::string name;
        bool null_name;
        u32 result;
    };
    const Case cases[] = {
        {"all devices, the removed one too", "", true, 3 + 2 + 2},
        {"the first match", "CAR", false, 3},
        {"a match without the method is passed over", "CARTZ", false, 0},
        {"the second device", "CARD", false, 2},
        {"no match", "ZZ", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        EXPECT_EQ(go(fn_8c03d9de, c.null_name ? 0 : text(c.name)), c.result);
        EXPECT_EQ(reports(), c.result ? std::vector<u32>{} : std::vector<u32>{0x8c10b70c});
    }
    device(1, {});
    device(2, {});
    fresh();
    EXPECT_EQ(go(fn_8c03d9de, 0), 0u);
    EXPECT_EQ(reports(), (std::vector<u32>{0x8c10b70c}));
}

TEST_F(Walks, ListingOfAllDevices) {
    lists(1, 3);
    lists(2, 2);
    for (u32 i = 0; i < 480; i += 4) mem.put32(kBuffer + i, 0);
    EXPECT_EQ(go(fn_8c03dadc, 0, kBuffer, 10), 3u + 2 + 2);
    const std::vector<StubCall> second = stubs.calls_to(method(2, kListFiles));
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].r[0], kBuffer + 144);
    EXPECT_EQ(second[0].r[1], 7u);
    EXPECT_EQ(second[1].r[1], 5u);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(mem.get_string(kBuffer + 48 * k), "CART") << k;
    for (u32 k = 3; k < 5; ++k) EXPECT_EQ(mem.get_string(kBuffer + 48 * k), "CARD") << k;
    for (u32 k = 5; k < 7; ++k) EXPECT_EQ(mem.get_string(kBuffer + 48 * k), "") << "the removed device's empty name";
    EXPECT_EQ(mem.get8(kBuffer + 48 * 7), 0);
    EXPECT_TRUE(reports().empty());
}

TEST_F(Walks, TheAllDeviceListingStopsWhenTheRoomIsUsed) {
    lists(1, 3);
    lists(2, 2);
    EXPECT_EQ(go(fn_8c03dadc, 0, kBuffer, 3), 3u);
    EXPECT_TRUE(stubs.calls_to(method(2, kListFiles)).empty());
}

TEST_F(Walks, NamedListingAndRefusals) {
    lists(1, 3);
    lists(2, 2);
    EXPECT_EQ(go(fn_8c03dadc, text("CARD"), kBuffer, 10), 2u);
    EXPECT_EQ(mem.get_string(kBuffer), "CARD");
    EXPECT_EQ(stubs.calls_to(method(2, kListFiles))[0].r[0], kBuffer);
    struct Case {
        const char* what;
        u32 name, buffer, count;
        std::vector<u32> reports;
    };
    const Case cases[] = {
        {"no buffer", 0, 0, 10, {0x8c10b730}},
        {"negative count", 0, kBuffer, u32(-1), {0x8c10b754}},
        {"no room", 0, kBuffer, 0, {}},
        {"no match", text("ZZ"), kBuffer, 10, {0x8c10b774}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        EXPECT_EQ(go(fn_8c03dadc, c.name, c.buffer, c.count), 0u);
        EXPECT_EQ(reports(), c.reports);
    }
}

TEST_F(Walks, Labelling) {
    for (u32 i = 0; i < 480; i += 4) mem.put32(kBuffer + i, 0xeeeeeeee);
    go(fn_8c03dc5c, kBuffer, 2, 3, text("LBL"));
    for (u32 k = 0; k < 10; ++k) EXPECT_EQ(mem.get_string(kBuffer + 48 * k, 4) == "LBL", k >= 2 && k < 5) << k;
    fresh();
    go(fn_8c03dc5c, kBuffer, 0, u32(-2), text("LBL"));
    for (const StoreRecord& s : mem.stores) EXPECT_FALSE(s.address >= kBuffer && s.address < kBuffer + 480);
}

}  // namespace
}  // namespace orvex::gen::test
