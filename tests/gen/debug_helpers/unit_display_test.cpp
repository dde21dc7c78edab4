// Unit display helpers: the display test, the four packers against the orientation table, the
// image senders and the two look-ups.
#include <gtest/gtest.h>

#include "gen/tavun_part_04/unit_display.h"
#include "tests/gen/debug_helpers/unit_stubs.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kPicture = 0x8c340000;
constexpr u32 kImage = 0x8c350000;
constexpr u32 kUnit = 5;

struct Orientation {
    const char* name;
    sh4::GuestFn packer;
    u32 value;
    bool mirrored, flipped;
};
const Orientation kOrientations[] = {
    {"upright", fn_8c05a2b2, 0, false, false},
    {"mirrored", fn_8c05a25a, 1, true, false},
    {"flipped", fn_8c05a228, 2, false, true},
    {"turned", fn_8c05a286, 3, true, true},
};

// The image the orientation table gives for a picture.
std::vector<u8> expected_image(const std::vector<u8>& picture, const Orientation& o) {
    std::vector<u8> image(192, 0);
    for (u32 y = 0; y < 32; ++y)
        for (u32 x = 0; x < 48; ++x) {
            if ((picture[48 * y + x] & 8) == 0) continue;
            const u32 row = o.flipped ? 31 - y : y;
            const u32 column = o.mirrored ? 5 - x / 8 : x / 8;
            const u32 bit = o.mirrored ? x % 8 : 7 - x % 8;
            image[6 * row + column] |= u8(1u << bit);
        }
    return image;
}

class UnitDisplay : public UnitHelperTest {
protected:
    void SetUp() override {
        UnitHelperTest::SetUp();
        set_function_bits(kUnit, uh::kDisplayBits);
        for (u32 p : {0x8c05a2b2u, 0x8c05a25au, 0x8c05a228u, 0x8c05a286u, 0x8c05893cu,
                      0x8c0588c8u})
            stubs.allow(p);
    }
    std::vector<u8> picture_of(u32 seed) {
        std::vector<u8> p(uh::kPictureBytes);
        u32 v = seed;
        for (u8& b : p) {
            v = v * 1103515245 + 12345;
            b = u8(v >> 16);
        }
        return p;
    }
};

TEST_F(UnitDisplay, DisplayTestWantsFunctionBits14AndTheGeometry) {
    struct Case {
        const char* name;
        u32 bits;
        std::vector<u8> definition;
        u32 result;
        u32 r0;
    };
    const std::vector<u8> good = {1, 0, 192, 0, 1, 0, 0, 0};
    const Case cases[] = {
        {"display", 14, good, 0, 1},
        {"other function bits", 15, good, 0, 0},
        {"no definition", 14, good, u32(-1), 0},
        {"two lines", 14, {2, 0, 192, 0, 1, 0, 0, 0}, 0, 0},
        {"160 bytes", 14, {1, 0, 160, 0, 1, 0, 0, 0}, 0, 0},
        {"other depth", 14, {1, 0, 192, 0, 2, 0, 0, 0}, 0, 0},
        {"byte 6 set", 14, {1, 0, 192, 0, 1, 0, 1, 0}, 0, 0},
        {"byte 7 set", 14, {1, 0, 192, 0, 1, 0, 0, 1}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_function_bits(kUnit, c.bits);
        std::copy(c.definition.begin(), c.definition.end(), display_definition);
        display_result = c.result;
        ASSERT_TRUE(call(fn_8c0588c8, kUnit));
        EXPECT_EQ(ctx.r[0], c.r0);
        ASSERT_EQ(stubs.calls.size(), 2u);
        EXPECT_EQ(stubs.calls[1].r[1], port_record(kUnit));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(UnitDisplay, PackersFollowTheOrientationTable) {
    const std::vector<u8> sevens(uh::kPictureBytes, 7), eights(uh::kPictureBytes, 8);
    std::vector<u8> corner(uh::kPictureBytes, 0xf7);
    corner[0] = 8;
    for (const Orientation& o : kOrientations) {
        for (const std::vector<u8>& picture : {sevens, eights, corner, picture_of(o.value)}) {
            SCOPED_TRACE(o.name);
            mem.put_bytes(kPicture, picture);
            for (u32 i = 0; i < 200; ++i) mem.put8(kImage + i, 0x5a);
            ASSERT_TRUE(call(o.packer, kImage, kPicture));
            EXPECT_EQ(mem.get_bytes(kImage, 192), expected_image(picture, o));
            EXPECT_EQ(mem.get8(kImage + 192), 0x5a);
            ASSERT_EQ(mem.stores.size(), 192u);
            // Stores go one per byte, in the order the picture is read.
            for (u32 n = 0; n < 192; ++n) {
                const u32 y = n / 6, b = n % 6;
                const u32 index = 6 * (o.flipped ? 31 - y : y) + (o.mirrored ? 5 - b : b);
                ASSERT_EQ(mem.stores[n].address, kImage + index) << n;
                ASSERT_EQ(mem.stores[n].size, 1u);
            }
        }
    }
}

TEST_F(UnitDisplay, PackDispatchesByOrientation) {
    struct Case {
        u32 orientation;
        u32 packer;
    };
    const Case cases[] = {{0, 0x8c05a2b2}, {1, 0x8c05a25a}, {2, 0x8c05a228}, {3, 0x8c05a286},
                          {4, 0x8c05a2b2}, {u32(-1), 0x8c05a2b2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        for (u32 p : {0x8c05a2b2u, 0x8c05a25au, 0x8c05a228u, 0x8c05a286u}) stubs.stub(p);
        ASSERT_TRUE(call(fn_8c05893c, kImage, kPicture, c.orientation));
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].target, c.packer);
        EXPECT_EQ(stubs.calls[0].r[0], kImage);
        EXPECT_EQ(stubs.calls[0].r[1], kPicture);
    }
}

TEST_F(UnitDisplay, SendImageWritesFortyEightWordsToTheDisplay) {
    struct Case {
        const char* name;
        u32 bits;
        u32 command;
        u32 r0;
    };
    const Case cases[] = {
        {"sent", 14, 0, 0},
        {"command failed", 14, u32(-3), u32(-1)},
        {"no display", 6, 0, u32(-2)},
    };
    for (u32 i = 0; i < 192; ++i) mem.put8(kImage + i, u8(i));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_function_bits(kUnit, c.bits);
        command_result = c.command;
        ASSERT_TRUE(call(fn_8c05887e, kUnit, kImage));
        EXPECT_EQ(ctx.r[0], c.r0);
        const std::vector<StubCall> writes = stubs.calls_to(kBlockWriteFn);
        if (c.bits != 14) {
            EXPECT_TRUE(writes.empty());
            continue;
        }
        ASSERT_EQ(writes.size(), 1u);
        const StubCall& w = writes[0];
        EXPECT_EQ(w.pr, 0x8c0588b0u);
        EXPECT_EQ(w.r[0], kUnit);
        EXPECT_EQ(w.r[1], 4u);
        EXPECT_EQ(w.r[2], 0u);
        EXPECT_EQ(w.r[3], 0u);
        EXPECT_EQ(w.stack[0], 0u);
        EXPECT_EQ(w.stack[1], kImage);
        EXPECT_EQ(w.stack[2], 48u);
        EXPECT_EQ(sent, mem.get_bytes(kImage, 192));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(UnitDisplay, DrawAndSendPacksIntoTheUnitsBuffer) {
    constexpr u32 kSlot = 3;
    const u32 buffer = uh::kDisplayBuffers + 192 * kSlot;
    mem.put8(uh::kDisplaySlots + kUnit, kSlot);
    const std::vector<u8> picture = picture_of(9);
    mem.put_bytes(kPicture, picture);
    struct Case {
        const char* name;
        u32 bits;
        u32 command;
        u32 r0;
    };
    const Case cases[] = {
        {"sent", 14, 0, 0},
        {"command failed", 14, u32(-1), u32(-1)},
        {"no display", 0, 0, u32(-2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 192; ++i) mem.put8(buffer + i, 0x33);
        set_function_bits(kUnit, c.bits);
        command_result = c.command;
        ASSERT_TRUE(call(fn_8c058818, kUnit, kPicture, 3));
        EXPECT_EQ(ctx.r[0], c.r0);
        const std::vector<StubCall> writes = stubs.calls_to(kBlockWriteFn);
        if (c.bits != 14) {
            EXPECT_TRUE(writes.empty());
            EXPECT_EQ(mem.get_bytes(buffer, 192), std::vector<u8>(192, 0x33));
            continue;
        }
        EXPECT_EQ(mem.get_bytes(buffer, 192), expected_image(picture, kOrientations[3]));
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].pr, 0x8c058862u);
        EXPECT_EQ(writes[0].stack[1], buffer);
        EXPECT_EQ(writes[0].stack[2], 48u);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(UnitDisplay, LookUpsIndexByTheOtherUnitsRecord) {
    struct Case {
        sh4::GuestFn fn;
        u32 units, bytes;
    };
    const Case tables[] = {{fn_8c05a1bc, uh::kFirstLookupUnits, uh::kFirstLookupBytes},
                           {fn_8c05a6ec, uh::kSecondLookupUnits, uh::kSecondLookupBytes}};
    for (const Case& t : tables) {
        for (u32 unit : {0u, 1u, 2u, 8u, 13u, 14u, 20u, 23u}) {
            SCOPED_TRACE(unit);
            const u32 other = (unit * 7 + 3) % 24;
            mem.put8(t.units + unit, u8(other));
            mem.put8(port_record(other) + 18, 2);
            mem.put8(port_record(other) + 19, 5);
            mem.put8(port_record(unit) + 18, u8(unit == other ? 2 : 1));
            for (u32 i = 0; i < 32; ++i) mem.put8(t.bytes + i, u8(0x80 + i));
            ASSERT_TRUE(call(t.fn, unit));
            const bool nineteen = unit == 2 || unit == 8 || unit == 14 || unit == 20;
            const u32 own = mem.get8(port_record(unit) + 18);
            EXPECT_EQ(ctx.r[0], 0x80u + own + 4 * (nineteen ? 5 : 2));
            ASSERT_EQ(stubs.calls.size(), 2u);
            EXPECT_EQ(stubs.calls[0].r[0], other);
            EXPECT_EQ(stubs.calls[1].r[0], unit);
            expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
