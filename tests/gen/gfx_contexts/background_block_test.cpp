// The background plane block: the words each parameter format carries, their order, and the
// ISP/TSP word built from the format bits and the description's mode bits.
#include <gtest/gtest.h>

#include "gen/tavun_part_03/background_block.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kParams = 0x8c340000;
constexpr u32 kBlock = 0x8c149148;

class BackgroundBlock : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        // Every vertex word names itself: 0xv0ww for vertex v, word w.
        for (u32 v = 0; v < 3; ++v)
            for (u32 w = 0; w < 7; ++w) mem.put32(kParams + 16 + 28 * v + 4 * w, 0x100 * (v + 1) + w);
        mem.put32(kParams + 4, 0xffffffff);
        mem.put32(kParams + 8, 0x7777);
        mem.put32(kParams + 12, 0x8888);
        mem.put32(kBlock, 0xabcd);
    }
};

TEST_F(BackgroundBlock, WordsFollowTheFormat) {
    struct Case {
        u32 format;
        std::vector<u32> vertex_words;  // word indices per vertex
    };
    const Case cases[] = {
        {0x0, {0, 1, 2, 5}},
        {0x4, {0, 1, 2, 5}},           // offset colour without texture: not copied
        {0x2, {0, 1, 2, 5}},           // Gouraud changes nothing
        {0x8, {0, 1, 2, 3, 4, 5}},
        {0x9, {0, 1, 2, 3, 5}},        // 16-bit UV: one word
        {0xc, {0, 1, 2, 3, 4, 5, 6}},
        {0xd, {0, 1, 2, 3, 5, 6}},
        {0xf0, {0, 1, 2, 5}},          // bits above 3 ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        mem.put32(kParams, c.format);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kParams;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(gfx_fog_params_pack));
        EXPECT_EQ(ctx.r[0], 0u);
        for (int n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
        std::vector<u32> expected{((c.format & 0xf) << 22) | 0xfc300000, 0x7777, 0x8888};
        for (u32 v = 0; v < 3; ++v)
            for (u32 w : c.vertex_words) expected.push_back(0x100 * (v + 1) + w);
        EXPECT_EQ(mem.get32(kBlock + 4), 4 * expected.size());
        std::vector<u32> words, order;
        for (u32 i = 0; i < expected.size(); ++i) words.push_back(mem.get32(kBlock + 8 + 4 * i));
        EXPECT_EQ(words, expected);
        for (const StoreRecord& s : mem.stores) order.push_back(s.address);
        std::vector<u32> in_order;
        for (u32 i = 0; i < expected.size(); ++i) in_order.push_back(kBlock + 8 + 4 * i);
        in_order.push_back(kBlock + 4);
        EXPECT_EQ(order, in_order);
        EXPECT_EQ(mem.get32(kBlock), 0xabcdu);
    }
}

}  // namespace
}  // namespace orvex::gen::test
