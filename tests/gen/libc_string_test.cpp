// String length, copy, concatenation and comparison, and the register-argument copy with the
// entry points of its word copy.
#include <gtest/gtest.h>

#include <string>

#include "gen/tavun_part_15/libc_string.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kA = 0x8c200000;
constexpr u32 kB = 0x8c201000;
constexpr u32 kDst = 0x8c202000;

class Strings : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        // The wrappers call their bodies; those run translated.
        stubs.allow(0x8c10562c);
        stubs.allow(0x8c1055dc);
    }
    void args(u32 r4, u32 r5, u32 r6 = 0) {
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
    }
    void clear_dst() {
        for (u32 i = 0; i < 64; ++i) mem.put8(kDst + i, 0xee);
    }
    std::vector<u8> dst_bytes(u32 n) const { return mem.get_bytes(kDst, n); }
    static std::vector<u8> bytes(const std::string& s) { return {s.begin(), s.end()}; }
};

TEST_F(Strings, Strlen) {
    for (const std::string& s : std::vector<std::string>{"", "hello", std::string(300, 'x')}) {
        mem.put_string(kA, s);
        args(kA, 0);
        ASSERT_TRUE(run(fn_8c0fc9a4));
        EXPECT_EQ(ctx.r[0], s.size());
        EXPECT_EQ(ctx.r[4], kA + s.size() + 1);
    }
}

TEST_F(Strings, RegisterArgumentCopyOnEitherPath) {
    const std::string src(17, 'q');
    struct Case {
        u32 dst, src;
    };
    for (const Case& c : {Case{kA + 0x100, kA}, Case{kDst + 1, kA}, Case{kDst, kA + 2}}) {
        SCOPED_TRACE(c.dst);
        mem.put_string(c.src, src);
        mem.clear_logs();
        fill_registers();
        ctx.r[0] = c.dst;
        ctx.r[1] = c.src;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c1055dc));
        EXPECT_EQ(mem.get_string(c.dst), src);
        EXPECT_EQ(ctx.r[0], c.dst);
        EXPECT_EQ(ctx.r[1], c.src + 18);
        expect_kept(before, {0, 1});
        u32 copied = 0;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= c.dst && s.address < c.dst + 64) copied += s.size;
        EXPECT_EQ(copied, 18u);
    }
}

TEST_F(Strings, WordPathTerminatorPositionSetsT) {
    struct Case {
        std::string text;
        u32 written;
        u32 t;
    };
    for (const Case& c : {Case{"abc", 4, 0}, Case{"abcd", 5, 1}, Case{"", 1, 1},
                          Case{"abcdefg", 8, 0}, Case{"abcdefgh", 9, 1}}) {
        SCOPED_TRACE(c.text);
        clear_dst();
        mem.put_string(kA, c.text);
        mem.put8(kA + c.text.size() + 1, 'Z');  // past the terminator, in its word: never copied
        mem.clear_logs();
        ctx.r[0] = kDst;
        ctx.r[1] = kA;
        ASSERT_TRUE(run(fn_8c106b20));
        u32 written = 0;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kDst && s.address < kDst + 64)
                written = std::max(written, s.address + s.size - kDst);
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(mem.get_string(kDst), c.text);
        EXPECT_EQ(mem.get8(kDst + c.written), 0xee);
        EXPECT_EQ(ctx.t, c.t);
    }
}

TEST_F(Strings, StrcpyCallsTheRegisterArgumentCopy) {
    mem.put_string(kA, "copy me");
    args(kDst, kA);
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0fc990));
    EXPECT_EQ(mem.get_string(kDst), "copy me");
    EXPECT_EQ(ctx.r[0], kDst);
    EXPECT_EQ(ctx.pr, before.pr);
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_EQ(words_below_stack(1)[0], before.pr);
}

TEST_F(Strings, StrcmpOnBothPaths) {
    struct Case {
        std::vector<u8> a, b;
        s32 result;
    };
    const Case cases[] = {
        {bytes("abc"), bytes("abc"), 0},
        {bytes("abc"), bytes("abd"), -1},
        {bytes("abc"), bytes("ab"), 99},
        {bytes(""), bytes("x"), -120},
        {{'a', 0x80}, {'a', 0x01}, -129},
        {{'a', 0x01}, {'a', 0x80}, 129},
        {bytes("abcdefghij"), bytes("abcdefghij"), 0},
        {bytes("abcdefghij"), bytes("abcdefghiJ"), 'j' - 'J'},
        {bytes("abcdefgh"), bytes("abcdefghi"), -'i'},
    };
    for (u32 misalign : {0u, 1u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "misalign " << misalign << " result " << c.result);
            std::vector<u8> a = c.a, b = c.b;
            a.push_back(0);
            b.push_back(0);
            mem.put_bytes(kA + misalign, a);
            mem.put_bytes(kB, b);
            args(kA + misalign, kB);
            ASSERT_TRUE(run(fn_8c0fc97c));
            EXPECT_EQ(s32(ctx.r[0]), c.result);
            EXPECT_EQ(ctx.r[15], kStackTop);
        }
    }
}

TEST_F(Strings, StrncmpComparesUnsignedUpToTheCount) {
    struct Case {
        std::vector<u8> a, b;
        u32 count;
        s32 result;
    };
    const Case cases[] = {
        {bytes("abc"), bytes("abd"), 2, 0},  {bytes("abc"), bytes("abd"), 3, -1},
        {{0x80}, {0x01}, 1, 127},            {bytes("x"), bytes("y"), 0, 0},
        {bytes("ab"), bytes("ab"), 10, 0},   {bytes("ab"), bytes("abc"), 10, -'c'},
    };
    for (const Case& c : cases) {
        std::vector<u8> a = c.a, b = c.b;
        a.push_back(0);
        b.push_back(0);
        mem.put_bytes(kA, a);
        mem.put_bytes(kB, b);
        args(kA, kB, c.count);
        ASSERT_TRUE(run(fn_8c0fc9b4));
        EXPECT_EQ(s32(ctx.r[0]), c.result) << c.count;
    }
}

TEST_F(Strings, Strncpy) {
    struct Case {
        std::string src;
        u32 count;
        std::vector<u8> dst;  // the first count + 1 bytes afterwards
    };
    const Case cases[] = {
        {"abc", 6, {'a', 'b', 'c', 0, 0, 0, 0xee}},
        {"abcdef", 3, {'a', 'b', 'c', 0xee}},
        {"abc", 0, {0xee}},
    };
    for (const Case& c : cases) {
        clear_dst();
        mem.put_string(kA, c.src);
        args(kDst, kA, c.count);
        ASSERT_TRUE(run(fn_8c0fc9f4));
        EXPECT_EQ(dst_bytes(c.count + 1), c.dst) << c.src << " " << c.count;
        EXPECT_EQ(ctx.r[0], kDst);
    }
}

TEST_F(Strings, StrcatAndStrncat) {
    mem.put_string(kDst, "ab");
    mem.put_string(kA, "cdef");
    args(kDst, kA);
    ASSERT_TRUE(run(fn_8c1076dc));
    EXPECT_EQ(mem.get_string(kDst), "abcdef");
    EXPECT_EQ(ctx.r[0], kDst);

    struct Case {
        u32 count;
        std::string result;
        u32 stores;
    };
    for (const Case& c : {Case{2, "abcd", 3}, Case{5, "abcdef", 5}, Case{0, "ab", 1},
                          Case{4, "abcdef", 5}}) {
        SCOPED_TRACE(c.count);
        clear_dst();
        mem.put_string(kDst, "ab");
        args(kDst, kA, c.count);
        ASSERT_TRUE(run(fn_8c1076fc));
        EXPECT_EQ(mem.get_string(kDst), c.result);
        EXPECT_EQ(mem.stores.size(), c.stores);
        EXPECT_EQ(ctx.r[0], kDst);
    }
}

TEST_F(Strings, ContinuationRowsRunAsFreshCalls) {
    // The closing row entered on its own: pops the four saved registers and returns r3 as a
    // fresh call returns, to the pr it was entered with.
    for (u32 i = 0; i < 4; ++i) mem.put32(kStackTop - 16 + 4 * i, 0x60 + i);
    ctx.r[15] = kStackTop - 16;
    ctx.r[3] = 0x1234;
    ASSERT_TRUE(run(fn_8c106b7c));
    EXPECT_EQ(ctx.r[0], 0x1234u);  // r3 before the pops
    EXPECT_EQ(ctx.r[3], 0x63u);    // popped last, from the highest word
    EXPECT_EQ(ctx.r[6], 0x60u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test
