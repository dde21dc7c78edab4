// Box overlap: the test over two placed parties (gate, flips, scales, touching boxes, 16-bit
// wrap), the fields it leaves, and the contact point of an overlap.
#include <gtest/gtest.h>

#include <bit>

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/tavun_part_10/box_overlap.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace collision;

constexpr u32 kFirst = 0x8c400000;
constexpr u32 kSecond = 0x8c410000;
constexpr u32 kP = kFirst + actor::kCollisionBoxes;
constexpr u32 kQ = kSecond + actor::kCollisionBoxes + 10;
constexpr u32 kNo = 0xffffffff;

struct Side {
    s16 x, y;
    u8 flip;
    float scale_x, scale_y;
    s16 dx, dy;
    u8 half_w, half_h;
};

class BoxOverlap : public GuestTest {
protected:
    void lay_out(u32 base, u32 actor_address, u32 hit_box, const Side& s) {
        for (u32 off = party::kX; off < party::kSize; off += 2) mem.put16(base + off, 0x7777);
        mem.put32(base + party::kOrigin, actor_address);
        mem.put32(base + party::kBoxes, actor_address + actor::kCollisionBoxes);
        mem.put8(base + party::kFlip, s.flip);
        mem.put32(base + party::kScaleX, std::bit_cast<u32>(s.scale_x));
        mem.put32(base + party::kScaleY, std::bit_cast<u32>(s.scale_y));
        mem.put16(actor_address + actor::kX, u16(s.x));
        mem.put16(actor_address + actor::kY, u16(s.y));
        mem.put16(hit_box + box::kDx, u16(s.dx));
        mem.put16(hit_box + box::kDy, u16(s.dy));
        mem.put8(hit_box + box::kHalfW, s.half_w);
        mem.put8(hit_box + box::kHalfH, s.half_h);
    }
    s16 field(u32 base, u32 off) const { return s16(mem.get16(base + off)); }
};

const Side kFirstSide{100, 200, 3, 1.0f, 1.0f, 10, -20, 15, 25};
const Side kSecondSide{130, 200, 3, 1.0f, 1.0f, -5, -20, 10, 30};

TEST_F(BoxOverlap, OverlapOnBothAxes) {
    struct Case {
        const char* what;
        Side first, second;
        u32 gate;
        u32 r0;
        u16 overlap_x;   // 0x7777: not written
        bool vertical;   // the vertical fields were written
        s16 fx, sx, fy, sy;
    };
    Side flipped = kFirstSide;
    flipped.flip = 1;
    Side touching = kSecondSide;
    touching.half_w = 0;
    Side half_scale = kSecondSide;
    half_scale.scale_x = half_scale.scale_y = 0.5f;
    Side low = kSecondSide;
    low.dy = 40;
    Side unflipped_y = kSecondSide;
    unflipped_y.flip = 2;  // dy mirrored: 200 + 20
    Side wrapped = kSecondSide;
    wrapped.x = s16(u16(110 + 32768 + 5));
    const Case cases[] = {
        {"overlap", kFirstSide, kSecondSide, 0, 0, 10, true, 110, 125, 180, 180},
        {"negative gate runs", kFirstSide, kSecondSide, 0xfffffffb, 0, 10, true, 110, 125, 180,
         180},
        {"gate taken on 16 bits", kFirstSide, kSecondSide, 0x10000, 0, 10, true, 110, 125, 180,
         180},
        {"flip bit 1 clear mirrors x: miss", flipped, kSecondSide, 0, kNo, 0x7777, false, 90, 125,
         0, 0},
        {"touching is no overlap", kFirstSide, touching, 0, kNo, 0x7777, false, 110, 125, 0, 0},
        {"half scale truncates toward zero", kFirstSide, half_scale, 0, 0, 2, true, 110, 128, 180,
         190},
        {"vertical miss writes both axes", kFirstSide, low, 0, kNo, 10, true, 110, 125, 180, 240},
        {"flip bit 0 clear mirrors y", kFirstSide, unflipped_y, 0, 0, 10, true, 110, 125, 180, 220},
        {"a distance of 0x8000 reads as inside", kFirstSide, wrapped, 0, 0, 0x8019, true, 110,
         s16(u16(110 + 32768)), 180, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lay_out(kFirstParty, kFirst, kP, c.first);
        lay_out(kSecondParty, kSecond, kQ, c.second);
        mem.put16(kOverlapX, 0x7777);
        ctx.r[4] = kP;
        ctx.r[5] = kQ;
        ctx.r[6] = c.gate;
        ASSERT_TRUE(run(fn_8c0b4dc0));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get16(kOverlapX), c.overlap_x);
        EXPECT_EQ(field(kFirstParty, party::kX), c.fx);
        EXPECT_EQ(field(kSecondParty, party::kX), c.sx);
        if (c.vertical) {
            EXPECT_EQ(field(kFirstParty, party::kY), c.fy);
            EXPECT_EQ(field(kSecondParty, party::kY), c.sy);
            EXPECT_EQ(field(kSecondParty, party::kHalfH), s16(c.second.half_h * c.second.scale_y));
        } else {
            EXPECT_EQ(mem.get16(kFirstParty + party::kY), 0x7777);
            EXPECT_EQ(mem.get16(kSecondParty + party::kHalfH), 0x7777);
        }
        EXPECT_EQ(field(kFirstParty, party::kDx), s16(c.first.flip & 2 ? 10 : -10));
        EXPECT_EQ(field(kSecondParty, party::kHalfW), s16(c.second.half_w * c.second.scale_x));
        // The products left are those of the half-sizes.
        EXPECT_EQ(std::bit_cast<float>(mem.get32(kSecondParty + party::kScaledX)),
                  float(c.second.half_w) * c.second.scale_x);
    }
}

TEST_F(BoxOverlap, APositiveGateWritesNothing) {
    lay_out(kFirstParty, kFirst, kP, kFirstSide);
    lay_out(kSecondParty, kSecond, kQ, kSecondSide);
    mem.clear_logs();
    for (u32 gate : {1u, 0x7fffu, 0xffff0001u}) {
        ctx.r[4] = kP;
        ctx.r[5] = kQ;
        ctx.r[6] = gate;
        ASSERT_TRUE(run(fn_8c0b4dc0));
        EXPECT_EQ(ctx.r[0], kNo);
    }
    EXPECT_TRUE(mem.stores.empty());
}

TEST_F(BoxOverlap, ZeroScaleBoxesNeverOverlap) {
    Side first = kFirstSide;
    Side second = kFirstSide;
    first.scale_x = first.scale_y = second.scale_x = second.scale_y = 0.0f;
    lay_out(kFirstParty, kFirst, kP, first);
    lay_out(kSecondParty, kSecond, kQ, second);
    ctx.r[4] = kP;
    ctx.r[5] = kQ;
    ctx.r[6] = 0;
    ASSERT_TRUE(run(fn_8c0b4dc0));
    EXPECT_EQ(ctx.r[0], kNo);
}

TEST_F(BoxOverlap, ContactPointIsTheMiddleOfTheSharedExtent) {
    struct Case {
        const char* what;
        s16 fx, fw, sx, sw, fy, fh, sy, sh;
        s16 cx, cy;
    };
    const Case cases[] = {
        {"partly shared", 110, 15, 125, 10, 180, 25, 180, 30, 120, 180},
        {"same centre", -40, 3, -40, 9, 7, 1, 7, 4, -40, 7},
        {"rounded toward minus infinity", -3, 2, 0, 0, -3, 2, 0, 0, -1, -1},
        {"odd sum", 0, 5, 4, 2, 10, 1, 10, 2, 3, 10},
    };
    constexpr u32 kBlock = kSecond + actor::kCollisionBoxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(kFirstParty + party::kX, u16(c.fx));
        mem.put16(kFirstParty + party::kHalfW, u16(c.fw));
        mem.put16(kSecondParty + party::kX, u16(c.sx));
        mem.put16(kSecondParty + party::kHalfW, u16(c.sw));
        mem.put16(kFirstParty + party::kY, u16(c.fy));
        mem.put16(kFirstParty + party::kHalfH, u16(c.fh));
        mem.put16(kSecondParty + party::kY, u16(c.sy));
        mem.put16(kSecondParty + party::kHalfH, u16(c.sh));
        mem.put32(kSecondParty + party::kBoxes, kBlock);
        mem.put8(kSecondParty + party::kFlip, 0x02);
        mem.put8(kFirstHitParam, 0x9c);
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c0b5096));
        EXPECT_EQ(s16(mem.get16(kSecond + actor::kContactPoint37c)), c.cx);
        EXPECT_EQ(s16(mem.get16(kSecond + actor::kContactPoint37c + 2)), c.cy);
        EXPECT_EQ(mem.get8(kSecond + actor::kContactFlip380), 0x02);
        EXPECT_EQ(mem.get8(kSecond + actor::kContactParam381), 0x9c);
        ASSERT_EQ(mem.stores.size(), 4u);
        EXPECT_EQ(mem.stores[0].address, kSecond + actor::kContactFlip380);
        EXPECT_EQ(mem.stores[1].address, kSecond + actor::kContactPoint37c);
        EXPECT_EQ(mem.stores[2].address, kSecond + actor::kContactPoint37c + 2);
        EXPECT_EQ(mem.stores[3].address, kSecond + actor::kContactParam381);
    }
}

}  // namespace
}  // namespace orvex::gen::test
