// strstr, the set search and strtok, with their callees run translated or stubbed.
#include <gtest/gtest.h>

#include <string>

#include "gen/records/libc.h"
#include "gen/tavun_part_15/libc_search.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kText = 0x8c200000;
constexpr u32 kKey = 0x8c201000;
constexpr u32 kStrlen = 0x8c0fc9a4;
constexpr u32 kMemcmp = 0x8c1065bc;
constexpr u32 kSetSearch = 0x8c107c7c;

class Search : public GuestTest {
protected:
    void args(u32 r4, u32 r5) {
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
    }
};

TEST_F(Search, Strstr) {
    stubs.allow(kStrlen);
    stubs.allow(kMemcmp);
    struct Case {
        std::string text, key;
        s32 offset;  // -1: not found
    };
    const Case cases[] = {
        {"hello world", "world", 6}, {"aaab", "ab", 2}, {"abc", "abc", 0}, {"abc", "", -1},
        {"", "", -1},                {"ab", "abc", -1}, {"hello", "xyz", -1}, {"abcabc", "cab", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.key);
        mem.put_string(kText, c.text);
        mem.put_string(kKey, c.key);
        args(kText, kKey);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c107734));
        EXPECT_EQ(ctx.r[0], c.offset < 0 ? 0u : kText + u32(c.offset));
        for (int i = 8; i < 16; ++i) EXPECT_EQ(ctx.r[i], before.r[i]) << "r" << i;
        EXPECT_EQ(ctx.pr, before.pr);
        // r14 .. r8, pr and the haystack: nine words below r15.
        const std::vector<u32> saved = words_below_stack(9);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(saved[i], before.r[14 - i]);
        EXPECT_EQ(saved[7], before.pr);
        EXPECT_EQ(saved[8], kText);
    }
}

TEST_F(Search, StrstrCallsWithTheGuestsRegistersAndReturnAddresses) {
    // strlen answers 2 for the key and 5 for the text; memcmp fails once, then matches.
    stubs.script(kStrlen, {returns(2), returns(5)});
    stubs.script(kMemcmp, {returns(1), returns(0)});
    args(kText, kKey);
    ASSERT_TRUE(run(fn_8c107734));
    EXPECT_EQ(ctx.r[0], kText + 1);
    ASSERT_EQ(stubs.calls.size(), 4u);
    const StubCall& key = stubs.calls[0];
    EXPECT_EQ(key.target, kStrlen);
    EXPECT_EQ(key.r[0], kKey);
    EXPECT_EQ(key.pr, 0x8c107750u);
    EXPECT_EQ(key.pc, 0x8c10774cu);
    EXPECT_EQ(stubs.calls[1].r[0], kText);
    EXPECT_EQ(stubs.calls[1].stack[0], kText);  // the haystack word at r15
    const std::vector<StubCall> cmps = stubs.calls_to(kMemcmp);
    ASSERT_EQ(cmps.size(), 2u);
    for (u32 i = 0; i < 2; ++i) {
        EXPECT_EQ(cmps[i].r[0], kText + i);
        EXPECT_EQ(cmps[i].r[1], kKey);
        EXPECT_EQ(cmps[i].r[2], 2u);
        EXPECT_EQ(cmps[i].pr, 0x8c10777cu);
    }
    EXPECT_EQ(ctx.r[8], 0x5a000888u) << "r8 restored after holding memcmp's address";
}

TEST_F(Search, SetSearch) {
    struct Case {
        std::string text, set;
        s32 offset;
    };
    const Case cases[] = {
        {"hello, world", " ,", 5}, {"hello", "", -1}, {"", "abc", -1}, {"hello", "xyz", -1},
        {"hello", "o", 4},         {"hello", "lh", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.set);
        mem.put_string(kText, c.text);
        mem.put_string(kKey, c.set);
        args(kText, kKey);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c107c7c));
        EXPECT_EQ(ctx.r[0], c.offset < 0 ? 0u : kText + u32(c.offset));
        EXPECT_EQ(ctx.r[12], before.r[12]);
        EXPECT_EQ(ctx.r[14], before.r[14]);
    }
}

class Strtok : public Search {
protected:
    void SetUp() override {
        Search::SetUp();
        stubs.allow(kSetSearch);
    }
    u32 next() const { return mem.get32(libc::kStrtokNext); }
    u32 token(u32 text, const char* delimiters) {
        mem.put_string(kKey, delimiters);
        args(text, kKey);
        EXPECT_TRUE(run(fn_8c1077b0));
        return ctx.r[0];
    }
};

TEST_F(Strtok, SpacesAroundWords) {
    mem.put_string(kText, "  hello  world ");
    EXPECT_EQ(token(kText, " "), kText + 2);
    EXPECT_EQ(mem.get_string(kText + 2), "hello");
    EXPECT_EQ(token(0, " "), kText + 9);
    EXPECT_EQ(mem.get_string(kText + 9), "world");
    EXPECT_EQ(token(0, " "), 0u);
    EXPECT_EQ(next(), 0u);
    EXPECT_EQ(mem.get8(kText + 7), 0);
    EXPECT_EQ(mem.get8(kText + 14), 0);
    EXPECT_EQ(token(0, " "), 0u) << "keeps returning 0 until a new string";
}

TEST_F(Strtok, CommasNeverMakeEmptyTokens) {
    mem.put_string(kText, "a,b,,c");
    EXPECT_EQ(token(kText, ","), kText + 0);
    EXPECT_EQ(token(0, ","), kText + 2);
    EXPECT_EQ(token(0, ","), kText + 5);
    EXPECT_EQ(next(), 0u) << "after the last token the position is already 0";
    EXPECT_EQ(token(0, ","), 0u);
}

TEST_F(Strtok, NothingButDelimitersOrNothingAtAll) {
    for (const char* text : {",,,", ""}) {
        mem.put_string(kText, text);
        mem.put32(libc::kStrtokNext, 0x12345678);
        EXPECT_EQ(token(kText, ","), 0u) << text;
        EXPECT_EQ(next(), 0u);
    }
}

TEST_F(Strtok, EmptyDelimiterSetGivesTheWholeString) {
    mem.put_string(kText, "a b,c");
    EXPECT_EQ(token(kText, ""), kText);
    EXPECT_EQ(mem.get_string(kText), "a b,c");
    EXPECT_EQ(next(), 0u);
}

TEST_F(Strtok, CallsTheSetSearchAndKeepsItsRegisters) {
    stubs.stub(kSetSearch, returns(kText + 3));
    mem.put_string(kText, "abc,def");
    const sh4::Ctx before = [&] {
        mem.put_string(kKey, ",");
        args(kText, kKey);
        return regs();
    }();
    ASSERT_TRUE(run(fn_8c1077b0));
    EXPECT_EQ(ctx.r[0], kText);
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].r[0], kText);
    EXPECT_EQ(stubs.calls[0].r[1], kKey);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c107808u);
    EXPECT_EQ(next(), kText + 4);
    for (int i = 8; i < 16; ++i) EXPECT_EQ(ctx.r[i], before.r[i]) << "r" << i;
    EXPECT_EQ(ctx.pr, before.pr);
}

}  // namespace
}  // namespace orvex::gen::test
