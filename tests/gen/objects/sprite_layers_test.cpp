// SpriteLayer initialisers and copy: which bytes each sets, and what each leaves alone.
#include "gen/records/actor.h"
#include "gen/tavun_part_08/sprite_layers.h"
#include "tests/gen/objects/objects_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;
constexpr u32 kLayers = kActor + actor::kSpriteLayers;
constexpr u32 kEffectReset = 0x8c0854e0;

class SpriteLayers : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        stubs.stub(kEffectReset);
        fill_actor();
    }
    void fill_actor() {
        for (u32 i = 0; i < actor::kRecordSize; ++i) mem.put8(kActor + i, u8(0xa0 + i));
    }
    std::vector<u8> layer(u32 i) const { return mem.get_bytes(kLayers + actor::layer::kSize * i, 40); }
};

// The layer after the single initialiser, bytes not set by it taken from `old`.
std::vector<u8> single_initialised(std::vector<u8> b) {
    for (u32 i : {0u, 1u, 2u, 3u, 10u, 11u, 12u, 13u, 14u, 15u, 0x11u, 0x12u, 0x13u, 0x14u, 0x15u,
                  0x18u, 0x19u, 0x1au, 0x1bu, 0x26u, 0x27u})
        b[i] = 0;
    b[8] = b[9] = 0xff;
    b[0x10] = 1;
    b[0x1c] = 0xff;
    return b;
}

TEST_F(SpriteLayers, SingleInitialiserSetsItsFieldsOnly) {
    const std::vector<u8> old = layer(1);
    ctx.r[4] = kLayers + 40;
    ASSERT_TRUE(run(fn_8c08da18));
    EXPECT_EQ(layer(1), single_initialised(old));
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(SpriteLayers, BulkInitialiserRunsBothResetsPerLayer) {
    struct Case {
        s32 count;
        u32 layers;
    };
    for (const Case& c : {Case{3, 3}, Case{1, 1}, Case{0, 0}, Case{-2, 0}}) {
        SCOPED_TRACE(c.count);
        fill_actor();
        stubs.calls.clear();
        std::vector<std::vector<u8>> old = {layer(0), layer(1), layer(2)};
        ctx.r[4] = kLayers;
        ctx.r[5] = u32(c.count);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c08d9c8));
        ASSERT_EQ(stubs.calls.size(), c.layers);
        for (u32 i = 0; i < 3; ++i) {
            EXPECT_EQ(layer(i), i < c.layers ? single_initialised(old[i]) : old[i]);
            if (i < c.layers) EXPECT_EQ(stubs.calls[i].r[0], kLayers + 40 * i + 0x18);
        }
        EXPECT_EQ(ctx.r[0], 0u);
        for (int n : {8, 9, 15}) EXPECT_EQ(ctx.r[n], before.r[n]);
    }
}

TEST_F(SpriteLayers, CopyMovesTheCopiedFieldsOnly) {
    const u32 dst = kLayers, src = kLayers + 80;
    std::vector<u8> expected = layer(0);
    const std::vector<u8> source = layer(2);
    for (u32 i = 0; i < 40; ++i) {
        const bool kept = (i >= 4 && i < 8) || i == 0x10 || i == 0x16 || i == 0x17 || (i >= 0x1d && i < 0x26);
        if (!kept) expected[i] = source[i];
    }
    ctx.r[4] = dst;
    ctx.r[5] = src;
    ASSERT_TRUE(run(fn_8c08daae));
    EXPECT_EQ(layer(0), expected);
    EXPECT_EQ(layer(2), source);
    ctx.r[4] = ctx.r[5] = src;  // onto itself: nothing changes
    ASSERT_TRUE(run(fn_8c08daae));
    EXPECT_EQ(layer(2), source);
}

}  // namespace
}  // namespace orvex::gen::test
