// Reply decoding: the header in both byte orders with its error word, the main unit's connected
// test, and a device-information reply into the port record in both orders.
#include "gen/tavun_part_04/maple_replies.h"
#include "tests/gen/maple/maple_test.h"

namespace orvex::gen::test {
namespace {

using namespace maple;

constexpr u32 kRecord = 0x8c300000, kFrame = 0x8c301000, kPort = 0x8c302000;
constexpr u32 kConnectorCodes = 0x8c1220cc;

class Replies : public MapleTest {};

TEST_F(Replies, HeaderFieldsAndErrorWord) {
    struct Case {
        const char* name;
        u32 order;
        std::vector<u8> frame;  // header bytes as stored, then the first data word's bytes
        std::vector<u8> fields;
        u32 error;
    };
    const Case cases[] = {
        {"no answer, standard", 0, {0xff, 0xff, 0xff, 0xff}, {0xff, 0xff, 0xff, 0xff}, 0xffffffff},
        {"no answer, swapped", 1, {0xff, 0xff, 0xff, 0xff}, {0xff, 0xff, 0xff, 0xff}, 0xffffffff},
        {"device information, standard", 0, {0x05, 0x00, 0x20, 0x1c}, {5, 0, 0x20, 28}, 0},
        {"device information, swapped", 1, {0x1c, 0x20, 0x00, 0x05}, {5, 0, 0x20, 28}, 0},
        {"error 0xfc", 0, {0xfc, 0x00, 0x20, 0x01, 0x02, 0, 0, 0}, {0xfc, 0, 0x20, 1}, 2},
        {"code 0xdf is no error",
         0,
         {0xdf, 0x00, 0x20, 0x01, 0x02, 0, 0, 0},
         {0xdf, 0, 0x20, 1},
         0},
        {"error, swapped: the word as it lies",
         1,
         {0x01, 0x20, 0x00, 0xe0, 1, 2, 3, 4},
         {0xe0, 0, 0x20, 1},
         0x04030201},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_state_word(kFrameByteOrder, c.order);
        mem.put_bytes(kFrame, c.frame);
        ASSERT_TRUE(call(fn_8c0516ee, kRecord, kFrame));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get_bytes(kRecord + kReplyCode, 4), c.fields);
        EXPECT_EQ(mem.get32(kRecord + kReplyError), c.error);
    }
}

TEST_F(Replies, ConnectedTestOfAMainUnit) {
    struct Case {
        u8 in_flight, code, connected;
    };
    for (const Case& c : {Case{1, 5, 1}, Case{1, 7, 0}, Case{1, 0xff, 0}, Case{0, 7, 1},
                          Case{0, 0, 0}, Case{0, 0xff, 0}, Case{9, 0xfc, 1}, Case{9, 8, 1}}) {
        SCOPED_TRACE(int(c.in_flight) * 256 + c.code);
        mem.put8(kRecord + kCommandInFlight, c.in_flight);
        mem.put8(kRecord + kReplyCode, c.code);
        mem.put8(kRecord + kConnected, 0x77);
        ASSERT_TRUE(call(fn_8c051688, kRecord, kFrame));
        EXPECT_EQ(mem.get8(kRecord + kConnected), c.connected);
    }
}

TEST_F(Replies, DeviceInformationInBothOrders) {
    std::vector<u8> data = {0x00, 0x00, 0x00, 0x01};
    for (u8 k = 0; k < 12; ++k) data.push_back(0x10 + k);
    data.push_back(0x42);  // area code
    data.push_back(0x0e);  // direction
    for (u8 k = 0; k < 30; ++k) data.push_back('A' + k % 26);
    for (u8 k = 0; k < 60; ++k) data.push_back('a' + k % 26);
    for (u8 b : {0xae, 0x01, 0xf4, 0x01}) data.push_back(b);
    mem.put32(kFrame, 0x1c002005);
    mem.put_bytes(kFrame + 4, data);
    for (u8 k = 0; k < 16; ++k) mem.put8(kConnectorCodes + k, 0xc0 + k);
    struct Case {
        const char* name;
        u32 order;
        u8 main_unit;
        u8 connector, connector_high;
    };
    for (const Case& c : {Case{"main unit, standard", 0, 1, 2, 3},
                          Case{"expansion unit, swapped", 1, 0, 0xce, 0}}) {
        SCOPED_TRACE(c.name);
        for (u32 k = 0; k < kPortRecordSize; ++k) mem.put8(kPort + k, 0x99);
        mem.put8(kPort + kMainUnit, c.main_unit);
        put_state_word(kFrameByteOrder, c.order);
        ASSERT_TRUE(call(fn_8c051aa8, kPort, kRecord, kFrame));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(kPort + kFunctions), 1u);
        EXPECT_EQ(mem.get_bytes(kPort + kFunctionData, 12),
                  std::vector<u8>(data.begin() + 4, data.begin() + 16));
        EXPECT_EQ(mem.get8(kPort + kAreaCode), 0x42);
        EXPECT_EQ(mem.get8(kPort + kConnector), c.connector);
        EXPECT_EQ(mem.get8(kPort + kConnectorHigh), c.connector_high);
        std::vector<u8> name;
        if (c.order == 1) {
            name.assign(data.begin() + 17, data.begin() + 48);
            name.push_back(0);
        } else {
            name.assign(data.begin() + 18, data.begin() + 48);
            name.push_back(0);
            name.push_back(0);
        }
        EXPECT_EQ(mem.get_bytes(kPort + kUnitName, 32), name);
        EXPECT_EQ(mem.get_bytes(kPort + kLicence, 60),
                  std::vector<u8>(data.begin() + 48, data.begin() + 108));
        EXPECT_EQ(mem.get8(kPort + kLicence + 60), 0);
        EXPECT_EQ(mem.get_bytes(kPort + 0x71, 3), std::vector<u8>(3, 0x99));
        EXPECT_EQ(mem.get16(kPort + kStandbyPower), 0x01ae);
        EXPECT_EQ(mem.get16(kPort + kMaxPower), 0x01f4);
        EXPECT_EQ(mem.get8(kPort + kMainUnit), c.main_unit);
    }
}

}  // namespace
}  // namespace orvex::gen::test
