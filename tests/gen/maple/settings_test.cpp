// Settings words: what each setter keeps of its argument and where, what each getter answers,
// the two-copy lead-in, the two-stage flash mask and the identification words.
#include "gen/tavun_part_04/maple_settings.h"
#include "tests/gen/maple/maple_test.h"

namespace orvex::gen::test {
namespace {

using namespace maple;

class Settings : public MapleTest {};

TEST_F(Settings, EachSetterStoresOneWordThatItsGetterReads) {
    struct Case {
        const char* name;
        sh4::GuestFn set, get;
        u32 set_pc;
        u32 offset;
        u32 value, stored, answered;
    };
    const Case cases[] = {
        {"time-out keeps the low half", fn_8c0505ca, fn_8c0505e2, 0x8c0505ca, kSystemControl,
         0x12345, 0x23450000, 0x2345},
        {"time-out of all ones", fn_8c0505ca, fn_8c0505e2, 0x8c0505ca, kSystemControl, 0xffffffff,
         0xffff0000, 0xffff},
        {"byte order 2 is standard", fn_8c050600, fn_8c050618, 0x8c050600, kFrameByteOrder, 2, 0,
         0},
        {"byte order 3 is swapped", fn_8c050600, fn_8c050618, 0x8c050600, kFrameByteOrder, 3, 1, 1},
        {"gap length negative", fn_8c050630, fn_8c050644, 0x8c050630, kGapLength, 0xfffffffe,
         0xfffffffe, 0xfffffffe},
        {"system control extra", fn_8c05065c, fn_8c050670, 0x8c05065c, kSystemControlExtra,
         0x00001234, 0x00001234, 0x00001234},
        {"debug print enable", fn_8c0506b8, fn_8c0506ce, 0x8c0506b8, kDebugPrintEnable, 7, 7, 7},
        {"info retry limit", fn_8c0506e4, fn_8c0506f8, 0x8c0506e4, kInfoRetryLimit, 0x80000000,
         0x80000000, 0x80000000},
        {"missed reply limit", fn_8c05075c, fn_8c050770, 0x8c05075c, kMissedReplyLimit, 3, 3, 3},
        {"flash colour", fn_8c0507b4, fn_8c0507c8, 0x8c0507b4, kFlashColour, 0x00ff00ff, 0x00ff00ff,
         0x00ff00ff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.clear_logs();
        put_state_word(c.offset, 0x5a5a5a5a);
        ctx.r[0] = 0x0badf00d;
        ASSERT_TRUE(call(c.set, c.value));
        ASSERT_EQ(mem.stores.size(), 1u);
        EXPECT_EQ(mem.stores[0], (StoreRecord{kState + c.offset, 4, c.stored, c.set_pc}));
        EXPECT_EQ(ctx.r[0], 0x0badf00du);
        EXPECT_EQ(run_cycles(c.get), 5u);  // entry, two loads, return
        EXPECT_EQ(ctx.r[0], c.answered);
        EXPECT_EQ(mem.stores.size(), 1u);
    }
}

TEST_F(Settings, TheLeadInKeepsTwoCopies) {
    ASSERT_TRUE(call(fn_8c050710, 7, 99));
    EXPECT_EQ(mem.stores, (std::vector<StoreRecord>{{kState + kNopLeadInCopy, 4, 7, 0x8c050710},
                                                    {kState + kNopLeadIn, 4, 7, 0x8c050710}}));
    put_state_word(kNopLeadInCopy, 1);
    ASSERT_TRUE(call(fn_8c05072c));
    EXPECT_EQ(ctx.r[0], 7u);
}

TEST_F(Settings, TheFlashMaskIsSetAsARequestAndReadAsApplied) {
    put_state_word(kFlashMask, 2);
    ASSERT_TRUE(call(fn_8c050788, 1));
    EXPECT_EQ(state_word(kFlashMaskRequest), 1u);
    ASSERT_TRUE(call(fn_8c05079c));
    EXPECT_EQ(ctx.r[0], 2u);
    EXPECT_EQ(state_word(kFlashMask), 2u);
}

TEST_F(Settings, AccessorsFollowThePointerNotTheStaticBlock) {
    constexpr u32 kMoved = 0x8c200000;
    mem.put32(kMapleStatePtr, kMoved);
    ASSERT_TRUE(call(fn_8c050630, 9));
    EXPECT_EQ(mem.get32(kMoved + kGapLength), 9u);
    EXPECT_EQ(state_word(kGapLength), 0u);
    mem.put32(kMoved + kGapLength, 4);
    ASSERT_TRUE(call(fn_8c050644));
    EXPECT_EQ(ctx.r[0], 4u);
}

TEST_F(Settings, IdentificationWordsGoWhereAPointerIsGiven) {
    constexpr u32 kA = 0x8c300000, kB = 0x8c300010;
    mem.put32(kDriverIdWords, 0x11111111);
    mem.put32(kDriverIdWords + 4, 0x22222222);
    struct Case {
        u32 r4, r5;
        std::vector<StoreRecord> stores;
    };
    const Case cases[] = {
        {kA, kB, {{kA, 4, 0x11111111, 0x8c050688}, {kB, 4, 0x22222222, 0x8c050688}}},
        {0, kB, {{kB, 4, 0x22222222, 0x8c050688}}},
        {kA, 0, {{kA, 4, 0x11111111, 0x8c050688}}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r4 + c.r5);
        mem.clear_logs();
        ASSERT_TRUE(call(fn_8c050688, c.r4, c.r5));
        EXPECT_EQ(mem.stores, c.stores);
    }
}

}  // namespace
}  // namespace orvex::gen::test
