// The four-key colour cycle: key colours at segment starts, the blend truncated toward the
// segment's key, the counter's wrap, and the edges of the period.
#include "gen/tavun_part_13/colour_cycle.h"

#include <array>
#include <vector>

#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kColour = 0x8c36a28c;
constexpr u32 kCounter = 0x8c36a290;
constexpr u32 kKeys = 0x8c131d28;
constexpr u32 kErrorWord = 0x8c38dc58;
using Colour = std::array<u8, 4>;
constexpr Colour kKey[4] = {{200, 0, 10, 255}, {0, 100, 10, 0}, {50, 50, 250, 128}, {255, 1, 0, 7}};

class ColourCycle : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 i = 0; i < 4; ++i)
            for (u32 k = 0; k < 4; ++k) mem.put8(kKeys + 4 * i + k, kKey[i][k]);
        stubs.allow(0x8c0fc218);
        stubs.allow(0x8c0fc374);
    }
    Colour step(u32 period) {
        ctx.r[4] = 0xab00 | period;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c0dfa58));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        return {mem.get8(kColour), mem.get8(kColour + 1), mem.get8(kColour + 2), mem.get8(kColour + 3)};
    }
};

TEST_F(ColourCycle, PeriodOneShowsEachKeyInTurn) {
    mem.put8(kCounter, 0);
    for (u32 call = 0; call < 9; ++call) {
        SCOPED_TRACE(call);
        EXPECT_EQ(step(1), kKey[call % 4]);
        EXPECT_EQ(mem.get8(kCounter), (call + 1) % 4);
    }
}

TEST_F(ColourCycle, BlendTruncatesTowardTheSegmentsKey) {
    // Component 0 falls from 200 (key 0) to 0 (key 1): 200, 134, 67, then 0; rising from 0
    // toward 50 it shows 16, 33 (truncated toward the segment's key).
    mem.put8(kCounter, 0);
    std::vector<u32> first;
    std::vector<Colour> seen;
    for (u32 call = 0; call < 12; ++call) {
        seen.push_back(step(3));
        first.push_back(seen.back()[0]);
    }
    EXPECT_EQ(first, (std::vector<u32>{200, 134, 67, 0, 16, 33, 50, 118, 186, 255, 237, 219}));
    EXPECT_EQ(seen[3], kKey[1]);
    EXPECT_EQ(seen[6], kKey[2]);
    EXPECT_EQ(seen[9], kKey[3]);
    // Rising component 1 from 0 to 100: truncated toward 0.
    EXPECT_EQ(seen[1][1], 33u);
    EXPECT_EQ(mem.get8(kCounter), 0u);
    EXPECT_EQ(step(3), kKey[0]);
}

TEST_F(ColourCycle, PeriodEdges) {
    struct Case {
        const char* what;
        u8 period, counter;
        Colour colour;
        u8 counter_after;
    };
    const Case cases[] = {
        {"period 0: key 0, counter reset", 0, 9, kKey[0], 0},
        {"counter past four periods: key 3 toward key 0", 2, 9, {228, 1, 5, 131}, 0},
        {"period 64 wraps with the byte", 64, 255, {255, 1, 0, 7}, 0},
        {"period 100: counter wraps by itself", 100, 255, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kCounter, c.counter);
        mem.put32(kErrorWord, 0);
        const Colour got = step(c.period);
        if (c.period == 100) {
            // q = 2, f = 55: key 2 toward key 3.
            for (u32 k = 0; k < 4; ++k) {
                const int a = kKey[2][k], b = kKey[3][k];
                EXPECT_EQ(got[k], u8(a - (55 * (a - b)) / 100)) << k;
            }
        } else if (c.period == 64) {
            // q = 3, f = 63: one step short of key 0.
            for (u32 k = 0; k < 4; ++k) {
                const int a = kKey[3][k], b = kKey[0][k];
                EXPECT_EQ(got[k], u8(a - (63 * (a - b)) / 64)) << k;
            }
        } else {
            EXPECT_EQ(got, c.colour);
        }
        EXPECT_EQ(mem.get8(kCounter), c.counter_after);
        EXPECT_EQ(mem.get32(kErrorWord), c.period == 0 ? 1102u : 0u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
