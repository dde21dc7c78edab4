// The script-byte helpers: class edges from the bound table, the class-2 answer by offset and
// the wait lengths with their draws.
#include "gen/tavun_part_13/cpu_script_bytes.h"

#include "tests/gen/computer_opponent/cpu_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kBounds = 0x8c113468;
constexpr u32 kOffsetInClass = 0x8c0e4e4a;
constexpr u32 kSdiv = 0x8c0fc218;
constexpr u32 kShortScale = 0x8c0e5dc4;
constexpr u32 kLongScale = 0x8c0e5e28;

class ScriptBytes : public CpuTest {
protected:
    void SetUp() override {
        CpuTest::SetUp();
        // Class k holds 10 bytes: bound k = 10k + 9 (class 0 is 0-9, class 19 is 190-199).
        for (u32 k = 0; k < 20; ++k) mem.put32(kBounds + 4 * k, 10 * k + 9);
        stubs.allow(0x8c0e604c);
        stubs.allow(kSdiv);
        // The offset inside class 2, from the bounds as the class routines compute it.
        StubResult offset;
        offset.action = [](sh4::Ctx& c, Memory& m) { c.r[0] = (c.r[4] & 0xff) - m.read32(kBounds + 4) - 1; };
        stubs.stub(kOffsetInClass, offset);
        mem.put_float(kShortScale, 1.0f);
        mem.put_float(kLongScale, 0.5f);
    }
    u32 call(sh4::GuestFn fn, u32 r4, u32 r5 = 0) {
        reset_run();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
};

TEST_F(ScriptBytes, ClassEdges) {
    struct Case {
        const char* what;
        u32 byte, k, in;
    };
    const Case cases[] = {
        {"class 0 from 0", 0, 0, 1},          {"class 0 up to its bound", 9, 0, 1},
        {"class 0 ends at its bound", 10, 0, 0}, {"the lower bound is outside", 29, 3, 0},
        {"just above the lower bound", 30, 3, 1}, {"the upper bound is inside", 39, 3, 1},
        {"above the upper bound", 40, 3, 0},   {"last class", 199, 19, 1},
        {"class 20 and above are empty", 199, 20, 0}, {"only the low byte counts", 0x105, 0, 1},
        {"0x1ff is the byte 255", 0x1ff, 19, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call(fn_8c0e604c, c.byte, c.k), c.in);
        EXPECT_EQ(mem.get8(kStackTop - 8 + 7), c.byte & 0xff);
        EXPECT_EQ(mem.get32(kStackTop - 8), c.k);
    }
    // The top byte with a bound that takes it in.
    mem.put32(kBounds + 4 * 19, 255);
    EXPECT_EQ(call(fn_8c0e604c, 0x1ff, 19), 1u);
    // Any class past the table is empty.
    EXPECT_EQ(call(fn_8c0e604c, 0, 25), 0u);
}

TEST_F(ScriptBytes, Class2AnswerByOffset) {
    struct Case {
        const char* what;
        u32 byte, result;
        bool divided;
    };
    const Case cases[] = {
        {"outside class 2", 19, 2, false}, {"offset 0", 20, 0, true}, {"offset 4", 24, 0, true},
        {"offset 5", 25, 1, true},         {"offset 9", 29, 1, true}, {"outside above", 30, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call(fn_8c0e5a74, c.byte), c.result);
        EXPECT_EQ(count(kOffsetInClass), c.divided ? 1u : 0u);
        if (c.divided) {
            StubCall offset = stubs.calls_to(kOffsetInClass)[0];
            EXPECT_EQ(offset.r[0], c.byte);
            EXPECT_EQ(offset.r[1], 2u);
            EXPECT_EQ(words_below_stack(4)[2], c.byte - 20);    // +4 the offset
            EXPECT_EQ(words_below_stack(4)[3], (c.byte - 20) / 5);  // +0 the quotient
        }
    }
    // A wider class 2 (20 to 59) shows offsets 10 to 24.
    mem.put32(kBounds + 8, 59);
    const u32 wide[][2] = {{30, 0}, {34, 0}, {35, 1}, {39, 1}, {40, 0}, {44, 0}};
    for (const auto& w : wide) {
        SCOPED_TRACE(w[0]);
        EXPECT_EQ(call(fn_8c0e5a74, w[0]), w[1]);
    }
    EXPECT_EQ(call(fn_8c0e5a74, 0x100 | 35), 1u);  // the low byte only
}

TEST_F(ScriptBytes, WaitLengths) {
    struct Case {
        const char* what;
        u32 operand;
        u32 rand, length;
        bool draws;
    };
    const Case cases[] = {
        {"operand 0", 0, 0, 1, false},
        {"operand 29", 29, 0, 30, false},
        {"negative operand", 0xffffffff, 0, 0, false},
        {"operand 30", 30, 7, 8, true},    // 0 * 10 + 1 + 7
        {"operand 35", 35, 4, 55, true},   // 50 + 1 + 4
        {"operand 36", 36, 9, 35, true},   // 30 + 1 + trunc(4.5)
        {"operand 37", 37, 9, 5, true},    // 1 + trunc(4.5), no 30
        {"operand 200", 200, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kRand, returns(c.rand));
        EXPECT_EQ(call(fn_8c0e5d70, c.operand), c.length);
        EXPECT_EQ(count(kRand), c.draws ? 1u : 0u);
        std::vector<u32> frame = words_below_stack(3);  // pr, +12, +8
        EXPECT_EQ(frame[1], c.operand);
        EXPECT_EQ(frame[2], c.length);
        EXPECT_TRUE(effects().empty());
    }
}

}  // namespace
}  // namespace orvex::gen::test
