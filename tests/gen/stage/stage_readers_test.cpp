// The stage description readers: counts, item addresses, item unpacking, the background fill,
// the shade values, the layer table, the floor test, the alternative pick and the entry lookup.
#include <gtest/gtest.h>

#include <cstring>

#include "gen/records/stage_data.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_layers.h"
#include "gen/tavun_part_07/stage_data.h"
#include "tests/gen/kit/guest_test.h"
#include "tests/gen/stage/stage_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace stage;

constexpr u32 kBuffer = 0x8c300000;
constexpr u32 kRand = 0x8c0fc8b8;
constexpr u32 kFill = 0x8c010978;
constexpr float kDivisor = 64.0f;
constexpr float kDepthFactor = 0.25f;
constexpr float kPick = 4.0f / 32768.0f;  // j = r / 8192: 0 to 3

class StageReaders : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0871d4);
        stubs.allow(0x8c087a96);
        mem.put_float(kShadeDivisor, kDivisor);
        mem.put_float(kDepthStepFactor, kDepthFactor);
        mem.put_float(kPickFactor, kPick);
        data.width = 1200;
        data.height = 704;
        data.texture_sizes = {{64, 32}, {128, 256}};
        data.texture_pieces = {{0x0003, 1, 2, 16, 8}, {0x8005, 10, 20, 30, 40}};
        data.colour_rects = {{100, 50, {0x11111111, 0x22222222, 0x33333333, 0x44444444}}};
        data.pieces = {{0x3002, 100, 200, 0x0e07, 150, 50, 0xff40}, {0x1fff, 1, 2, 0xffff, 3, 4, 0x0000}};
        data.objects = {{0xfc1f, 300, 400, 0xc123, 0x8005}, {0x0001, 5, 6, 0x3fff, 0x7fff}};
        data.textures = {std::array<u8, 16>{}, std::array<u8, 16>{}, std::array<u8, 16>{}};
        data.unread = {std::array<u8, 16>{}};
        std::memset(buffer_before, 0x5a, sizeof buffer_before);
    }
    StageBlocks install() {
        StageBlocks b = install_stage(mem, data);
        mem.put16(kHeight, data.height);
        mem.put_bytes(kBuffer, std::vector<u8>(buffer_before, buffer_before + sizeof buffer_before));
        return b;
    }
    // Runs a reader with (buffer, index) and checks the registers it keeps.
    void read(sh4::GuestFn fn, u32 index) {
        fill_registers();
        ctx.r[4] = kBuffer;
        ctx.r[5] = index;
        const sh4::Ctx before = regs();
        mem.clear_logs();
        ASSERT_TRUE(run(fn));
        expect_kept(before, {0, 1, 2, 3, 4});
    }
    // The registers a reader saves: r8-r15 and pr (scratch and float registers are its own).
    void expect_saved(const sh4::Ctx& before) const {
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << "r" << n;
        EXPECT_EQ(ctx.pr, before.pr);
    }
    std::vector<u32> buffer_stores() const {
        std::vector<u32> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kBuffer && s.address < kBuffer + 64) out.push_back(s.address - kBuffer);
        return out;
    }

    StageData data;
    u8 buffer_before[32];
};

TEST_F(StageReaders, CountsOfTheirLists) {
    data.pieces.resize(3);
    data.objects.resize(40000);  // an unsigned count
    install();
    struct Case {
        sh4::GuestFn fn;
        u32 count;
    };
    for (const Case& c : {Case{fn_8c08750c, 40000}, Case{fn_8c087530, 3}, Case{fn_8c087550, 3}}) {
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.count);
        expect_kept(before, {0, 1, 4});
    }
}

TEST_F(StageReaders, ItemAddressesFallBackToItemZero) {
    const StageBlocks b = install();
    struct Case {
        sh4::GuestFn fn;
        u32 list, index, item;
    };
    const Case cases[] = {
        {fn_8c087570, 4, 1, 1}, {fn_8c087570, 4, 3, 3},  // the count itself is accepted
        {fn_8c087570, 4, 4, 0}, {fn_8c0875b4, 5, 0, 0},
        {fn_8c0875b4, 5, 1, 1}, {fn_8c0875b4, 5, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        fill_registers();
        ctx.r[4] = c.index;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], b.list[c.list] + 2 + 16 * c.item);
        expect_kept(before, {0, 1, 4});
    }
}

TEST_F(StageReaders, AnIndexAboveTheCountWritesNothing) {
    install();
    struct Case {
        sh4::GuestFn fn;
        u32 index;
    };
    const Case cases[] = {{fn_8c0875f8, 3}, {fn_8c087710, 3}, {fn_8c087800, 2},
                          {fn_8c0878b0, 3}, {fn_8c08796c, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        read(c.fn, c.index);
        EXPECT_EQ(ctx.r[0], 0xffffffffu);
        EXPECT_TRUE(buffer_stores().empty());
        EXPECT_EQ(mem.get_bytes(kBuffer, 32), std::vector<u8>(buffer_before, buffer_before + 32));
    }
}

TEST_F(StageReaders, PieceItemsUnpack) {
    install();
    struct Case {
        u32 index;
        u16 layer, x, y, shape, sx, sy;
        u8 anchor, alpha, header, flags, flip, parent;
    };
    const Case cases[] = {
        {0, 2, 100, 200, 7, 150, 50, 3, 0x40, 0x80, 3, 2, 0x7f},
        {1, 0x1f, 1, 2, 0xff, 3, 4, 1, 0, 0, 0x3f, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        read(fn_8c0875f8, c.index);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get16(kBuffer + kPiLayer), c.layer);
        EXPECT_EQ(mem.get16(kBuffer + kPiX), c.x);
        EXPECT_EQ(mem.get16(kBuffer + kPiY), c.y);
        EXPECT_EQ(mem.get16(kBuffer + kPiShape), c.shape);
        EXPECT_EQ(mem.get16(kBuffer + kPiScaleXPercent), c.sx);
        EXPECT_EQ(mem.get16(kBuffer + kPiScaleYPercent), c.sy);
        EXPECT_EQ(mem.get8(kBuffer + kPiAnchor), c.anchor);
        EXPECT_EQ(mem.get8(kBuffer + kPiAlpha), c.alpha);
        EXPECT_EQ(mem.get8(kBuffer + kPiHeaderBit), c.header);
        EXPECT_EQ(mem.get8(kBuffer + kPiPieceFlags), c.flags);
        EXPECT_EQ(mem.get8(kBuffer + kPiFlip), c.flip);
        EXPECT_EQ(mem.get8(kBuffer + kPiParent), c.parent);
        EXPECT_EQ(mem.get8(kBuffer + 18), buffer_before[18]);  // nothing past the record
        EXPECT_EQ(buffer_stores(), (std::vector<u32>{0, 2, 4, 6, 8, 10, 12, 13, 14, 15, 16, 17}));
    }
}

TEST_F(StageReaders, ObjectItemsUnpack) {
    install();
    struct Case {
        u32 index;
        u16 layer, x, y, pattern, mode, parent;
        u8 flags, anchor, bits;
    };
    const Case cases[] = {
        {0, 0x1f, 300, 400, 0x0123, 3, 5, 2, 0xf, 3},
        {1, 1, 5, 6, 0x3fff, 0, 0x3fff, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        read(fn_8c087710, c.index);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get16(kBuffer + kOiLayer), c.layer);
        EXPECT_EQ(mem.get16(kBuffer + kOiX), c.x);
        EXPECT_EQ(mem.get16(kBuffer + kOiY), c.y);
        EXPECT_EQ(mem.get16(kBuffer + kOiPattern), c.pattern);
        EXPECT_EQ(mem.get16(kBuffer + kOiMode), c.mode);
        EXPECT_EQ(mem.get16(kBuffer + kOiParent), c.parent);
        EXPECT_EQ(mem.get8(kBuffer + kOiObjectFlags), c.flags);
        EXPECT_EQ(mem.get8(kBuffer + kOiAnchor), c.anchor);
        EXPECT_EQ(mem.get8(kBuffer + kOiObjectBits), c.bits);
        EXPECT_EQ(mem.get8(kBuffer + 15), buffer_before[15]);
    }
}

TEST_F(StageReaders, TexturePiecesCopyThenSplitWordZero) {
    install();
    read(fn_8c0878b0, 1);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get16(kBuffer + kTpTexture), 5);
    EXPECT_EQ(mem.get16(kBuffer + kTpTextureBit), 1);
    EXPECT_EQ(mem.get16(kBuffer + kTpU), 10);
    EXPECT_EQ(mem.get16(kBuffer + kTpV), 20);
    EXPECT_EQ(mem.get16(kBuffer + kTpWidth), 30);
    EXPECT_EQ(mem.get16(kBuffer + kTpHeight), 40);
    EXPECT_EQ(buffer_stores(), (std::vector<u32>{0, 2, 4, 6, 8, 0, 10}));
    for (const StoreRecord& s : mem.stores)
        if (s.address >= kBuffer && s.address < kBuffer + 64) EXPECT_EQ(s.pc, 0x8c0878b0u);
    read(fn_8c0878b0, 0);
    EXPECT_EQ(mem.get16(kBuffer + kTpTexture), 3);
    EXPECT_EQ(mem.get16(kBuffer + kTpTextureBit), 0);
}

TEST_F(StageReaders, ColourRectsAndTextureSizesCopy) {
    install();
    read(fn_8c087800, 0);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get16(kBuffer), 100);
    EXPECT_EQ(mem.get16(kBuffer + 2), 50);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(mem.get32(kBuffer + 4 + 4 * i), 0x11111111u * (i + 1));
    EXPECT_EQ(buffer_stores(), (std::vector<u32>{0, 2, 4, 8, 12, 16}));
    read(fn_8c08796c, 1);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get16(kBuffer), 128);
    EXPECT_EQ(mem.get16(kBuffer + 2), 256);
    EXPECT_EQ(buffer_stores(), (std::vector<u32>{0, 2}));
}

TEST_F(StageReaders, BackgroundFillPassesTheThreeColours) {
    data.background = {{0xff000010, 0xff002000, 0xff300000}, 0, 0};
    install();
    stubs.stub(kFill, {.r0 = 7});
    fill_registers();
    ASSERT_TRUE(run(fn_8c08733c));
    EXPECT_EQ(ctx.r[0], 0u);
    const auto calls = stubs.calls_to(kFill);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].r[0], 0xff000010u);
    EXPECT_EQ(calls[0].r[1], 0xff002000u);
    EXPECT_EQ(calls[0].r[2], 0xff300000u);
    EXPECT_EQ(calls[0].pr, 0x8c087348u);
}

TEST_F(StageReaders, ShadeValuesFromTheShadeWord) {
    struct Case {
        u8 mode;
        u16 word;
        u8 level;
        float factor;
    };
    for (const Case& c : {Case{1, 0x1234, 0x34, 18.0f / kDivisor}, Case{0xff, 0xff00, 0, 255.0f / kDivisor}}) {
        data.background = {{0, 0, 0}, c.mode, c.word};
        install();
        ASSERT_TRUE(run(fn_8c087390));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get8(kShadeMode), c.mode);
        EXPECT_EQ(mem.get8(kShadeLevel), c.level);
        u32 bits = mem.get32(kShadeFactor);
        float factor;
        std::memcpy(&factor, &bits, 4);
        EXPECT_EQ(factor, c.factor);
    }
}

TEST_F(StageReaders, LayerTableFromListSeven) {
    data.layers = {{0.5f, 0.25f, 0x8003, 4, 8}, {1.0f, 0.0f, 0x7fff, 0, 255}};
    install();
    mem.put8(layer_at(0) + 23, 0x77);
    mem.put32(layer_at(2), 0x12345678);  // past the count: kept
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    ASSERT_TRUE(run(fn_8c087404));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get8(kLayerCount), 2);
    auto f32 = [&](u32 a) {
        u32 bits = mem.get32(a);
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    };
    EXPECT_EQ(f32(layer_at(0) + kLiParallaxX), 0.5f);
    EXPECT_EQ(f32(layer_at(0) + kLiParallaxY), 0.25f);
    EXPECT_EQ(f32(layer_at(0) + kLiLayerValue), 3.0f);
    EXPECT_EQ(mem.get8(layer_at(0) + kLiLayerFlag), 1);
    EXPECT_EQ(f32(layer_at(0) + kLiObjectDepthBase), 4 * kDepthFactor);
    EXPECT_EQ(f32(layer_at(0) + kLiPieceDepthBase), 8 * kDepthFactor);
    EXPECT_EQ(mem.get8(layer_at(0) + kLiPieceDepthCount), 0);
    EXPECT_EQ(mem.get8(layer_at(0) + kLiObjectDepthCount), 0);
    EXPECT_EQ(mem.get8(layer_at(0) + 23), 0x77);
    EXPECT_EQ(f32(layer_at(1) + kLiLayerValue), 32767.0f);
    EXPECT_EQ(mem.get8(layer_at(1) + kLiLayerFlag), 0);
    EXPECT_EQ(f32(layer_at(1) + kLiPieceDepthBase), 255 * kDepthFactor);
    EXPECT_EQ(mem.get32(layer_at(2)), 0x12345678u);
    // One pass back per further layer, each polling at the loop head.
    std::size_t heads = 0;
    for (const PollRecord& p : hooks.polls) heads += p.pc == 0x8c087424;
    EXPECT_EQ(heads, 2u);
}

TEST_F(StageReaders, EmptyLayerListKeepsTheTable) {
    install();
    mem.put8(kLayerCount, 5);
    mem.put32(layer_at(0), 0xabcdef01);
    ASSERT_TRUE(run(fn_8c087404));
    EXPECT_EQ(mem.get8(kLayerCount), 0);
    EXPECT_EQ(mem.get32(layer_at(0)), 0xabcdef01u);
}

TEST_F(StageReaders, FloorTestAgainstSegments) {
    // Floor 0 of the first segment lies at 704 - 100 = 604; the second segment overlaps it.
    data.floor = {{100, 200, {100, 50}}, {150, 300, {20, 10}}};
    install();
    constexpr u32 kPoint = 0x8c310000;
    struct Case {
        const char* name;
        u32 test;
        s16 x, y;
        u32 margin;
        u32 result;
    };
    const Case cases[] = {
        {"at x_to, exactly on the level less the margin", 0, 200, 594, 10, 1},
        {"one pixel higher, no other segment", 0, 120, 593, 10, 0},
        {"one pixel higher, the overlapping segment matches", 0, 200, 683, 10, 1},
        {"left of every segment", 0, 99, 700, 0, 0},
        {"right of every segment", 0, 301, 700, 0, 0},
        {"the second level", 1, 120, 654, 0, 1},
        {"a negative x", 0, -5, 700, 0, 0},
        {"a negative margin lowers the line", 0, 100, 605, 0xffffffff, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put16(kPoint, u16(c.x));
        mem.put16(kPoint + 2, u16(c.y));
        fill_registers();
        ctx.r[4] = c.test;
        ctx.r[5] = kPoint;
        ctx.r[6] = c.margin;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0879d6));
        EXPECT_EQ(ctx.r[0], c.result);
        expect_kept(before, {0, 1, 2, 3, 4, 7});
    }
}

TEST_F(StageReaders, PickDrawsOnceAndTakesTheFirstFilledSlot) {
    data.groups = {{0xffff, 0xffff, 0xffff, 0xffff}, {0xffff, 0xffff, 9, 0xffff},
                   {1, 2, 3, 4}, {0xffff, 0x8001, 0xffff, 0xffff}};
    install();
    struct Case {
        const char* name;
        u32 group;
        u32 rand;
        u32 result;
        bool draws;
    };
    const Case cases[] = {
        {"four empty slots", 0, 0, 0xffffffff, true},
        {"a single slot whatever the number", 1, 0, 9, true},
        {"a single slot from the last start", 1, 3 * 8192, 9, true},
        {"a full group starts at j", 2, 2 * 8192 + 5, 3, true},
        {"j 3 on a full group", 2, 32767, 4, true},
        {"an alternative of 0x8000 or more is negative", 3, 8192, 0xffff8001, true},
        {"the count itself is accepted", 4, 0, 0xffffeeee, true},
        {"above the count", 5, 0, 0, false},
        {"only the low half of the group counts", 0x10002, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        stubs.script(kRand, {{.r0 = c.rand}});
        fill_registers();
        ctx.r[4] = c.group;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c087adc));
        EXPECT_EQ(ctx.r[0], c.result);
        const auto calls = stubs.calls_to(kRand);
        ASSERT_EQ(calls.size(), c.draws ? 1u : 0u);
        if (c.draws) EXPECT_EQ(calls[0].pr, 0x8c087ae8u);
        expect_saved(before);
    }
}

TEST_F(StageReaders, EntryLookupIsZeroExtended) {
    data.script_numbers = {7, 0xffff, 0x8000};
    install();
    struct Case {
        u32 entry;
        u32 result;
    };
    for (const Case& c : {Case{0, 7}, Case{1, 65535}, Case{2, 0x8000}, Case{3, 0xeeee}, Case{4, 0xffffffff},
                          Case{0xffff0001, 65535}}) {
        SCOPED_TRACE(c.entry);
        fill_registers();
        ctx.r[4] = c.entry;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c087b98));
        EXPECT_EQ(ctx.r[0], c.result);
        expect_kept(before, {0, 1, 4});
    }
}

}  // namespace
}  // namespace orvex::gen::test
