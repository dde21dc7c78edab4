// QuadList appends: where the entry goes, what every field holds, the frame and the store order.
#include <gtest/gtest.h>

#include "gen/tavun_part_06/quad_entries.h"
#include "tests/gen/team_choice/team_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kList = 0x8c300000;
constexpr u32 kArray = 0x8c300100;

class QuadEntries : public TeamTest {
protected:
    // r4-r7, fr4-fr6 and the stack words; the high half of every slot holds junk, which a
    // halfword or byte argument must not see.
    void call_with(u32 count, const std::vector<u32>& words) {
        mem.put32(kList + q::kCount, count);
        mem.put32(kList + q::kEntries, kArray);
        for (u32 i = 0; i < 4 * q::kEntrySize; ++i) mem.put8(kArray + i, 0xee);
        fill_registers();
        ctx.r[4] = kList;
        ctx.r[5] = 0xabcd0003;
        ctx.r[6] = 0x1234fff5;  // -11
        ctx.r[7] = 0x00010148;  // 328
        ctx.fr[4] = 0.5f;
        ctx.fr[5] = 1.25f;
        ctx.fr[6] = 2.0f;
        ctx.fr[7] = 9.0f;
        for (u32 k = 0; k < words.size(); ++k) mem.put32(ctx.r[15] + 4 * k, words[k]);
        mem.clear_logs();
    }
    static std::vector<u32> plain_words(u32 mirror, u32 flag2) {
        return {0x77770009, 0x77770001, 0x7777016e, 0x7777016e, 0x77770000 | mirror,
                0x77770000 | flag2, 0x777700a5, 0x77770400, 0x77770400, 0xff000001,
                0xff000002, 0xff000003, 0xff000004};
    }
};

TEST_F(QuadEntries, PlainQuadFillsTheNextEntry) {
    struct Case {
        const char* name;
        u32 count, mirror, flag2;
        u8 flags;
    };
    const Case cases[] = {
        {"first entry, mirrored", 0, 1, 0, 0x01},
        {"second entry, second flag argument only", 1, 0, 1, 0x02},
        {"third entry, both flag arguments", 2, 1, 0x41, 0x83},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A list that held a pivoted quad before: the plain append clears pivot and filter.
        call_with(c.count, plain_words(c.mirror, c.flag2));
        const u32 entry = kArray + c.count * q::kEntrySize;
        mem.put32(entry + q::kFilter, 0x2000);
        mem.put_float(entry + q::kPivotX, 183.0f);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c06de4c));
        EXPECT_EQ(mem.get32(kList + q::kCount), c.count + 1);
        const Quad d = quad(entry);
        EXPECT_EQ(d.texture, 3);
        EXPECT_EQ(d.x, -11);
        EXPECT_EQ(d.y, 328);
        EXPECT_EQ(d.z, 0.5f);
        EXPECT_EQ(d.src_x, 9);
        EXPECT_EQ(d.src_y, 1);
        EXPECT_EQ(d.width, 366);
        EXPECT_EQ(d.height, 366);
        EXPECT_EQ(d.flags, c.flags);
        EXPECT_EQ(d.aux, 0xa5);
        EXPECT_EQ(d.scale_x, 1.25f);
        EXPECT_EQ(d.scale_y, 2.0f);
        EXPECT_EQ(d.tex_width, 1024);
        EXPECT_EQ(d.tex_height, 1024);
        for (u32 i = 0; i < 4; ++i) {
            EXPECT_EQ(d.colour[i], 0xff000001 + i);
            EXPECT_EQ(d.offset_colour[i], 0u);
        }
        for (u32 i = 0; i < 3; ++i) {
            EXPECT_EQ(fbits(d.pivot[i]), 0u);
            EXPECT_EQ(d.angle[i], 0u);
        }
        EXPECT_EQ(d.filter, 0u);
        // The gaps keep what the array held; earlier entries are untouched.
        for (u32 gap : {0x06u, 0x07u, 0x16u, 0x17u}) EXPECT_EQ(mem.get8(entry + gap), 0xee);
        if (c.count > 0) {
            EXPECT_EQ(mem.get8(entry - 1), 0xee);
        }
        expect_kept(before, {0, 1, 2, 3});
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(QuadEntries, FrameAndStoreOrder) {
    call_with(1, plain_words(0, 0));
    ASSERT_TRUE(run(fn_8c06de4c));
    const u32 sp = kStackTop - 28;
    const std::vector<StoreRecord> frame(mem.stores.begin(), mem.stores.begin() + 8);
    const std::vector<StoreRecord> expected_frame = {
        {sp + 24, 4, kList, 0x8c06de4c},           {sp + 22, 2, 0x0003, 0x8c06de4c},
        {sp + 20, 2, 0xfff5, 0x8c06de4c},          {sp + 18, 2, 0x0148, 0x8c06de4c},
        {sp + 12, 4, fbits(0.5f), 0x8c06de4c},     {sp + 8, 4, fbits(1.25f), 0x8c06de4c},
        {sp + 4, 4, fbits(2.0f), 0x8c06de4c},      {sp, 4, kArray + 0x60, 0x8c06de4c}};
    EXPECT_EQ(frame, expected_frame);
    // Then the fields in ascending offset order, and the count last.
    std::vector<u32> offsets;
    for (std::size_t i = 8; i < mem.stores.size(); ++i) offsets.push_back(mem.stores[i].address - kArray);
    std::vector<u32> expected = {0x60, 0x62, 0x64, 0x68, 0x6c, 0x6e, 0x70, 0x72, 0x74, 0x75, 0x78, 0x7c, 0x80, 0x82};
    for (u32 o = 0x84; o < 0xc0; o += 4) expected.push_back(o);  // colours to filter
    expected.push_back(kList + q::kCount - kArray);
    EXPECT_EQ(offsets, expected);
    for (const StoreRecord& s : mem.stores) EXPECT_EQ(s.pc, 0x8c06de4c);
}

TEST_F(QuadEntries, PivotedQuadCarriesPivotAnglesAndFilter) {
    struct Case {
        const char* name;
        u32 pivot_x, pivot_z, angle2, filter;
        float px, pz;
        u32 a2;
    };
    const Case cases[] = {
        {"the portrait backdrop", 0x000000b7, 0, 1, 0x2000, 183.0f, 0.0f, 1},
        {"negative pivot and angle", 0x1111ff49, 0x0000ffff, 0x2222ffff, 0x4000, -183.0f, -1.0f,
         0xffffffff},
        {"an unknown filter is stored as given", 0, 0x7fff, 360, 0x12345678, 0.0f, 32767.0f, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<u32> words = plain_words(0, 0);
        for (u32 w : {c.pivot_x, 0xaaaa00b7u, c.pivot_z, 0x55550000u, 0x55550002u, c.angle2, c.filter})
            words.push_back(w);
        call_with(0, words);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c06df92));
        EXPECT_EQ(mem.get32(kList + q::kCount), 1u);
        const Quad d = quad(kArray);
        EXPECT_EQ(d.texture, 3);
        EXPECT_EQ(d.width, 366);
        EXPECT_EQ(d.pivot[0], c.px);
        EXPECT_EQ(d.pivot[1], 183.0f);
        EXPECT_EQ(d.pivot[2], c.pz);
        EXPECT_EQ(d.angle[0], 0u);
        EXPECT_EQ(d.angle[1], 2u);
        EXPECT_EQ(d.angle[2], c.a2);
        EXPECT_EQ(d.filter, c.filter);
        for (u32 i = 0; i < 4; ++i) EXPECT_EQ(d.offset_colour[i], 0u);
        EXPECT_EQ(mem.stores.back().address, kList + q::kCount);
        EXPECT_EQ(mem.stores.back().pc, 0x8c06df92u);
        expect_kept(before, {0, 1, 2, 3});
    }
}

}  // namespace
}  // namespace orvex::gen::test
