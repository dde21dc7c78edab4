// TA header writers: the words each writes into the store queue, in order, the sprite control
// word, the TSP forcing, PREF and the commit pointer.
#include <gtest/gtest.h>

#include "gen/records/ta_header.h"
#include "gen/tavun_part_01/ta_headers.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace ta_header;

constexpr u32 kState = 0x8c3a0000;
constexpr u32 kPositions = 0x8c3a0100;
constexpr u32 kOpaqueAt = 0xe0001000;
constexpr u32 kTranslucentAt = 0xe0002020;

class TaHeaders : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kRenderStatePtr, kState);
        mem.put32(kWritePositionPtr, kPositions);
        mem.put32(kPositions + kOpaquePosition, kOpaqueAt);
        mem.put32(kPositions + kTranslucentPosition, kTranslucentAt);
    }
    void state(u32 pcw, u32 isp, u32 tsp, u32 tcw) {
        mem.put_words(kState, {pcw, isp, tsp, tcw});
    }
    // The store-queue words written, in order.
    std::vector<std::pair<u32, u32>> written() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= 0xe0000000) out.push_back({s.address, u32(s.value)});
        return out;
    }
};

TEST_F(TaHeaders, EachWriterStoresItsWordsDownwardAndNamesItsList) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        bool translucent;
        std::vector<std::pair<u32, u32>> words;  // offset, value
    };
    const u32 pcw = 0x82040038, isp = 0x11111111, tsp = 0xffffffff, tcw = 0x33333333;
    const u32 colour = 0xff804020;
    const Case cases[] = {
        {"opaque polygon", fn_8c0239d8, false, {{8, 0x23efffff}, {4, isp}, {0, pcw}}},
        {"translucent polygon", fn_8c023a0a, true, {{8, tsp}, {4, isp}, {0, pcw}}},
        {"opaque textured", fn_8c023a36, false, {{12, tcw}, {8, 0x23efffff}, {4, isp}, {0, pcw}}},
        {"translucent textured", fn_8c023a6e, true, {{12, tcw}, {8, tsp}, {4, isp}, {0, pcw}}},
        {"opaque sprite", fn_8c023dd8, false,
         {{16, colour}, {8, 0x23efffff}, {4, isp}, {0, 0xa0800000 | (pcw & 0x30000)}}},
        {"translucent sprite", fn_8c023e48, true,
         {{16, colour}, {8, 0xfff7ffff}, {4, isp}, {0, 0xa2800000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state(pcw, isp, tsp, tcw);
        mem.put32(kRenderFlags, 0);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = colour;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        const u32 at = c.translucent ? kTranslucentAt : kOpaqueAt;
        std::vector<std::pair<u32, u32>> expected;
        for (const auto& [offset, value] : c.words) expected.push_back({at + offset, value});
        EXPECT_EQ(written(), expected);
        EXPECT_EQ(mem.unmapped.back(), at) << "PREF sends the block";
        EXPECT_EQ(mem.get32(kCommitPointer), kPositions + (c.translucent ? 8 : 0));
        EXPECT_EQ(ctx.r[0], at + 32);
        EXPECT_EQ(mem.get32(kPositions + kOpaquePosition), kOpaqueAt) << "never advanced";
        EXPECT_EQ(mem.get32(kPositions + kTranslucentPosition), kTranslucentAt);
        expect_kept(before, {0, 1, 2, 3, 5, 6});
    }
}

TEST_F(TaHeaders, SpriteControlWordTakesShadowAndUserClip) {
    struct Case {
        u32 flags, state_pcw, expected;
    };
    const Case cases[] = {
        {0, 0x00000000, 0xa0800000},
        {0x400, 0x00000000, 0xa0800080},
        {0x400, 0xffffffff, 0xa0830080},
        {0xfffffbff, 0x00020000, 0xa0820000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        state(c.state_pcw, 0, 0, 0);
        mem.put32(kRenderFlags, c.flags);
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c023dd8));
        EXPECT_EQ(written().back(), (std::pair<u32, u32>{kOpaqueAt, c.expected}));
    }
}

TEST_F(TaHeaders, HeadersBackToBackLandAtTheSamePosition) {
    state(0x80000000, 0, 0, 0);
    ASSERT_TRUE(run(fn_8c023a0a));
    const u32 first = ctx.r[0];
    ASSERT_TRUE(run(fn_8c023a0a));
    EXPECT_EQ(ctx.r[0], first);
    ASSERT_TRUE(run(fn_8c0239d8));
    EXPECT_EQ(mem.get32(kCommitPointer), kPositions) << "the last header's list";
}

}  // namespace
}  // namespace orvex::gen::test
