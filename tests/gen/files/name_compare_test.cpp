// The case-insensitive name compare: which pairs are equal, the count that still compares one
// pair, the bytes that fold and those that do not, and the polls of its loop.
#include "gen/tavun_part_03/name_compare.h"
#include "tests/gen/files/files_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kA = 0x8c300000, kB = 0x8c300100;

class NameCompare : public FilesTest {
protected:
    u32 compare(const std::string& a, const std::string& b, u32 count) {
        mem.put_string(kA, a);
        mem.put_string(kB, b);
        fill_registers();
        ctx.r[4] = kA;
        ctx.r[5] = kB;
        ctx.r[6] = count;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(libc_strncasecmp));
        expect_kept(before, {0, 1, 2, 4, 5, 6});
        EXPECT_TRUE(mem.stores.empty());
        return ctx.r[0];
    }
};

TEST_F(NameCompare, Results) {
    struct Case {
        const char* what;
        std::string a, b;
        u32 count;
        u32 result;
    };
    const Case cases[] = {
        {"letters fold", "abc", "ABC", 48, 0},
        {"a difference", "abc", "abd", 48, u32(-1)},
        {"no order", "abd", "abc", 48, u32(-1)},
        {"count runs out first", "abc", "abcd", 3, 0},
        {"zero meets a letter", "abc", "abcd", 48, u32(-1)},
        {"two empty texts", "", "", 48, 0},
        {"empty against x", "", "x", 48, u32(-1)},
        {"count 0 compares one pair", "x", "y", 0, u32(-1)},
        {"count 0 folds that pair", "x", "X", 0, 0},
        {"negative count", "xa", "Xb", u32(-5), 0},
        {"91 and 123 do not fold", "[", "{", 48, u32(-1)},
        {"123 is no letter", "{", "[", 48, u32(-1)},
        {"64 and 96 do not fold", "@", "`", 48, u32(-1)},
        {"high bytes do not fold", "\xe1", "\xc1", 48, u32(-1)},
        {"equal high bytes", "\xe1z", "\xe1Z", 48, 0},
        {"48 characters bound", std::string(48, 'q') + "a", std::string(48, 'Q') + "b", 48, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(compare(c.a, c.b, c.count), c.result);
    }
}

TEST_F(NameCompare, PollsOncePerFurtherPair) {
    mem.put_string(kA, "abcd");
    mem.put_string(kB, "ABCD");
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    ASSERT_TRUE(call(libc_strncasecmp, kA, kB, 48));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(hooks.poll_pcs(), (std::vector<u32>{0x8c03f05c, 0x8c03f062, 0x8c03f062, 0x8c03f062, 0x8c03f062}));
}

TEST_F(NameCompare, ResumedAtTheLoopHeadCarriesOn) {
    mem.put_string(kA, "xyZ");
    mem.put_string(kB, "XYz");
    ctx.r[4] = kA + 2;
    ctx.r[5] = kB + 2;
    ctx.r[6] = 46;
    run_checked([&] { libc_strncasecmp__resume(ctx, mem, 0x8c03f062); });
    EXPECT_EQ(ctx.r[0], 0u);
    ctx.r[4] = kA + 2;
    ctx.r[5] = kA;
    ctx.r[6] = 46;
    run_checked([&] { libc_strncasecmp__resume(ctx, mem, 0x8c03f062); });
    EXPECT_EQ(ctx.r[0], u32(-1));
}

}  // namespace
}  // namespace orvex::gen::test
