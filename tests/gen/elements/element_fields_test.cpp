// Depth ramps and depth reads over the sprite and depth records, and the slot field setters and
// the signal read, on tables laid out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gen/records/elements.h"
#include "gen/tavun_part_05/element_fields.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace elements;

constexpr u32 kData = 0x8c320000;  // the ElementData of element 2 of group 1

u32 bits(float v) {
    u32 b;
    std::memcpy(&b, &v, 4);
    return b;
}

class ElementFields : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 callee : {0x8c060ad8u, 0x8c060b10u, 0x8c060f7cu}) stubs.allow(callee);
        // Group 1 starts at record 4 and depth record 256 (0x10100: low 16 bits used).
        mem.put32(kElementBase + 4, 0x00010004);
        mem.put32(kDepthBase + 4, 0x00010100);
        mem.put32(element_record(6) + elements::kData, kData);
        for (u32 n = 0; n < kParamCount; ++n) mem.put32(element_param(n) + kParamDepth, 0xdeadbeef);
    }
    float depth(u32 n) const {
        const u32 b = mem.get32(element_param(n) + kParamDepth);
        float v;
        std::memcpy(&v, &b, 4);
        return v;
    }
    // The depth records written, in order.
    std::vector<u32> written() const {
        std::vector<u32> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kParams && s.address < element_param(kParamCount))
                out.push_back((s.address - kParams) / kParamSize);
        return out;
    }
    static std::vector<u32> range(u32 first, u32 last) {
        std::vector<u32> out;
        for (u32 i = first; i <= last && first <= last; ++i) out.push_back(i);
        return out;
    }
};

TEST_F(ElementFields, RampOverRecords) {
    struct Case {
        u32 first, last;
        float start, step;
        u32 from, to;  // records written (from > to: none)
    };
    const Case cases[] = {
        {256, 300, 2.0f, 0.25f, 256, 300},
        {1, 5, 10.0f, -1.5f, 1, 5},
        {7, 7, 3.5f, 100.0f, 7, 7},
        {8, 7, 3.5f, 1.0f, 1, 0},
        {0x10003, 0x20006, 1.0f, 0.0f, 3, 6},  // low 16 bits of both
        {20, 24, 1.0f, 0.1f, 20, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " to " << c.last);
        for (u32 n = 0; n < kParamCount; ++n) mem.put32(element_param(n) + kParamDepth, 0xdeadbeef);
        fill_registers();
        ctx.r[4] = c.first;
        ctx.r[5] = c.last;
        ctx.fr[4] = c.start;
        ctx.fr[5] = c.step;
        const sh4::Ctx before = regs();
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c061084));
        EXPECT_EQ(written(), range(c.from, c.to));
        for (u32 i = c.from; i <= c.to && c.from <= c.to; ++i)
            EXPECT_EQ(bits(depth(i)), bits(std::fmaf(float(i - c.from), c.step, c.start))) << i;
        EXPECT_EQ(mem.get32(element_param(c.to + 1) + kParamDepth), 0xdeadbeefu);
        for (int n : {8, 9, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(ctx.r[n], before.r[n]);
        EXPECT_EQ(ctx.fr[4], c.start);
        EXPECT_EQ(ctx.fr[5], c.step);
        // 256 to 300: 45 records, the last step * 44 + start.
        if (c.first == 256) EXPECT_EQ(depth(300), 13.0f);
    }
}

TEST_F(ElementFields, RampIsOneFusedMultiplyAdd) {
    // A step whose product with k needs more than single precision: the fused result differs
    // from a product rounded before the sum.
    const float step = 1.0f + 0x1p-23f, start = -3.0f;
    ctx.r[4] = 0;
    ctx.r[5] = 3;
    ctx.fr[4] = start;
    ctx.fr[5] = step;
    ASSERT_TRUE(run(fn_8c061084));
    EXPECT_EQ(bits(depth(3)), bits(std::fmaf(3.0f, step, start)));
}

TEST_F(ElementFields, RampOverAnElementsRangeAndReadBack) {
    struct Case {
        u16 first, last;
        float start, step;
    };
    for (const Case& c : {Case{2, 6, 5.0f, 0.5f}, Case{4, 4, 9.0f, 1.0f}, Case{5, 4, 1.0f, 1.0f},
                          Case{0, 10, 7.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.first << " to " << c.last);
        mem.put16(kData + 4, c.first);
        mem.put16(kData + 6, c.last);
        fill_registers();
        ctx.r[4] = 0x30002;  // element 2, low 16 bits
        ctx.r[6] = 1;
        ctx.fr[4] = c.start;
        ctx.fr[5] = c.step;
        const sh4::Ctx before = regs();
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c061128));
        EXPECT_EQ(written(), c.first <= c.last ? range(256 + c.first, 256 + c.last)
                                               : std::vector<u32>{});
        for (int n : {8, 9, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        for (u32 i = c.first; i <= c.last; ++i) {
            ctx.r[4] = i;
            ctx.r[5] = 1;
            ASSERT_TRUE(run(fn_8c0610ec));
            EXPECT_EQ(bits(ctx.fr[0]), bits(std::fmaf(float(i - c.first), c.step, c.start))) << i;
            ctx.r[5] = 256 + i;
            ASSERT_TRUE(run(fn_8c0611cc));
            EXPECT_EQ(bits(ctx.fr[0]), bits(std::fmaf(float(i - c.first), c.step, c.start))) << i;
        }
    }
}

TEST_F(ElementFields, SlotFieldsChangeOnlyTheirOwnWords) {
    const u32 s = element_slot(4 + 3);  // element 3 of group 1
    for (u32 k = 0; k < kSlotSize; ++k) mem.put8(s + k, 0x11 * (k + 1));
    const std::vector<u8> untouched = mem.get_bytes(s, kSlotSize);

    fill_registers();
    ctx.r[4] = 3;
    ctx.r[5] = 0x12345678;
    ctx.r[6] = 0xfffe8001;
    ctx.r[7] = 1;
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0614e8));
    std::vector<u32> order;
    for (const StoreRecord& st : mem.stores)
        if (st.address >= s && st.address < s + kSlotSize) order.push_back(st.address - s);
    EXPECT_EQ(order, (std::vector<u32>{kSlotPosX, kSlotPosY}));
    EXPECT_EQ(mem.get16(s + kSlotPosX), 0x5678u);
    EXPECT_EQ(mem.get16(s + kSlotPosY), 0x8001u);

    ctx.r[4] = 3;
    ctx.r[5] = 0xabcd0000;
    ctx.r[6] = 1;
    ASSERT_TRUE(run(fn_8c0611f8));
    EXPECT_EQ(mem.get16(s + kSlotHide), 0u);

    std::vector<u8> expected = untouched;
    for (u32 k : {kSlotPosX, kSlotPosX + 1, kSlotPosY, kSlotPosY + 1, kSlotHide, kSlotHide + 1})
        expected[k] = mem.get8(s + k);
    EXPECT_EQ(mem.get_bytes(s, kSlotSize), expected);
}

TEST_F(ElementFields, SignalReadsSignExtended) {
    for (u16 signal : {u16(0xffff), u16(0x0003), u16(0x8000), u16(0x7fff)}) {
        SCOPED_TRACE(signal);
        mem.put16(element_slot(4 + 1) + kSlotSignal, signal);
        fill_registers();
        ctx.r[4] = 1;
        ctx.r[5] = 1;
        ASSERT_TRUE(run(fn_8c061514));
        EXPECT_EQ(ctx.r[0], u32(s32(s16(signal))));
    }
}

}  // namespace
}  // namespace orvex::gen::test
