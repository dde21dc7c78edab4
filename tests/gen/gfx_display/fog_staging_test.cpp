// Fog staging: each image stored before its pending bit, and the fog table built from the
// last entry down with truncated, unclamped bytes.
#include <gtest/gtest.h>

#include "gen/tavun_part_01/fog_staging.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kFlags = 0x8c148e40;
constexpr u32 kColour = 0x8c148e48;
constexpr u32 kDensity = 0x8c148e4c;
constexpr u32 kTable = 0x8c148c40;
constexpr u32 kSource = 0x8c200000;

class FogStaging : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kFlags, 0x8);  // the vertex colour's bit, kept
        mem.put_float(0x8c025e84, 256.0f);
        fill_registers();
    }
    std::vector<u32> store_addresses() const {
        std::vector<u32> out;
        for (const StoreRecord& s : mem.stores) out.push_back(s.address);
        return out;
    }
};

TEST_F(FogStaging, SettersStoreTheImageThenThePendingBit) {
    ctx.r[4] = 0x11;
    ASSERT_TRUE(run(fn_8c025da0));
    ctx.r[4] = 0x22;
    ASSERT_TRUE(run(fn_8c025da0));
    EXPECT_EQ(mem.get32(kDensity), 0x22u);
    EXPECT_EQ(mem.get32(kFlags), 0xau);
    ctx.r[15] -= 4;
    mem.put32(ctx.r[15], 0xff102030);
    ASSERT_TRUE(run(fn_8c025de0));
    ctx.r[15] += 4;
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kColour), 0xff102030u);
    EXPECT_EQ(mem.get32(kFlags), 0xbu);
    EXPECT_EQ(store_addresses(), (std::vector<u32>{kDensity, kFlags, kDensity, kFlags, kColour, kFlags}));
    for (const StoreRecord& s : mem.stores) EXPECT_TRUE(s.pc == 0x8c025da0 || s.pc == 0x8c025de0);
}

TEST_F(FogStaging, TablePairsEachStepWithTheNext) {
    struct Case {
        const char* name;
        std::vector<std::pair<u32, float>> values;  // the others are 0
        std::vector<std::pair<u32, u32>> entries;   // the others are 0
        float all = 0.0f;
    };
    const Case cases[] = {
        {"constant table", {}, {}, 0.5f},
        {"one value at index 5", {{5, 0.25f}}, {{4, 0x0040}, {5, 0x4000}}},
        {"the last entry doubles its own value", {{127, 0.25f}}, {{126, 0x0040}, {127, 0x4040}}},
        {"no clamping: 1.5 keeps its low byte", {{10, 1.5f}}, {{9, 0x0080}, {10, 0x8000}}},
        {"negative values wrap", {{20, -0.25f}}, {{19, 0x00c0}, {20, 0xc000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 128; ++i) mem.put_float(kSource + 4 * i, c.all);
        for (const auto& [i, v] : c.values) mem.put_float(kSource + 4 * i, v);
        mem.put32(kFlags, 0x8);
        mem.clear_logs();
        ctx.r[4] = kSource;
        ASSERT_TRUE(run(fn_8c025e20));
        EXPECT_EQ(ctx.r[0], 0u);
        for (u32 i = 0; i < 128; ++i) {
            u32 expected = c.all != 0.0f ? 0x8080 : 0;
            for (const auto& [j, e] : c.entries)
                if (j == i) expected = e;
            EXPECT_EQ(mem.get32(kTable + 4 * i), expected) << i;
        }
        std::vector<u32> order;
        for (u32 i = 128; i-- > 0;) order.push_back(kTable + 4 * i);
        order.push_back(kFlags);
        EXPECT_EQ(store_addresses(), order);
        EXPECT_EQ(mem.get32(kFlags), 0xcu);
    }
}

}  // namespace
}  // namespace orvex::gen::test
