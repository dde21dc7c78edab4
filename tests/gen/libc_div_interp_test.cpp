// The division routines against the same instruction sequences run by the interpreter: every
// register, T, Q, M, the saved stack words and errno must agree.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "gen/records/libc.h"
#include "gen/tavun_part_15/libc_div.h"
#include "runtime/interpreter.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kCode = 0x8c7d0000;       // where the assembled routines are loaded
constexpr u32 kReturn = 0x8c7cff00;     // the interpreter stops when a routine returns here
constexpr u32 kStatusBits = (1u << 8) | (1u << 9);

struct Routine {
    const char* name;
    sh4::GuestFn translated;
    u32 offset;  // in the assembled image
};
const Routine kRoutines[] = {
    {"sdiv", libc_sdiv, 0x000},
    {"udiv", libc_udiv, 0x200},
    {"smod", libc_smod, 0x400},
    {"umod", libc_umod, 0x600},
};

class DivisionAgainstInterpreter : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        std::ifstream in(GEN_FIXTURE_DIR "/divide.bin", std::ios::binary);
        ASSERT_TRUE(in) << "missing assembled fixture";
        const std::vector<u8> image{std::istreambuf_iterator<char>(in), {}};
        mem.put_bytes(kCode, image);
    }

    struct Outcome {
        sh4::Ctx ctx;
        std::vector<u32> stack;
        u32 errno_word;
    };

    Outcome outcome() const {
        return {ctx, words_below_stack(3), mem.get32(libc::kErrno)};
    }
    void start(u32 dividend, u32 divisor, u32 t, u32 status) {
        fill_registers();
        ctx.r[15] = kStackTop;
        ctx.r[1] = dividend;
        ctx.r[0] = divisor;
        ctx.t = t;
        ctx.sr = status;
        for (u32 i = 1; i <= 3; ++i) mem.put32(kStackTop - 4 * i, 0);
        mem.put32(libc::kErrno, 0);
    }
};

TEST_F(DivisionAgainstInterpreter, EveryRegisterAndStatusBitAgrees) {
    std::mt19937 rng(2024);
    std::vector<std::pair<u32, u32>> operands = {
        {7, 2},          {u32(-7), 2},    {7, u32(-2)},     {u32(-7), u32(-2)}, {0, u32(-5)},
        {0x80000000, u32(-1)}, {100, 7},  {0, u32(-1)},     {0xfffffff9, 2},    {7, 0xfffffffe},
        {123, 0},        {0x80000000, 0}, {0xffffffff, 1},  {1, 0xffffffff},    {0x7fffffff, 3},
    };
    for (int i = 0; i < 150; ++i) operands.emplace_back(rng(), rng() >> (rng() % 32));
    for (const Routine& routine : kRoutines) {
        for (const auto& [dividend, divisor] : operands) {
            for (u32 status : {0u, kStatusBits}) {
                SCOPED_TRACE(::testing::Message() << routine.name << " " << std::hex << dividend
                                                  << " / " << divisor << " sr " << status);
                start(dividend, divisor, status ? 1 : 0, status);
                ASSERT_TRUE(run(routine.translated));
                const Outcome translated = outcome();

                start(dividend, divisor, status ? 1 : 0, status);
                ctx.pc = kCode + routine.offset;
                ctx.pr = kReturn;
                devinterp::Stats stats;
                ASSERT_EQ(devinterp::run(ctx, mem, kReturn, devinterp::Options{}, &stats),
                          devinterp::kReachedStop);
                EXPECT_GE(stats.instructions, divisor ? 64u : 6u);
                ctx.pr = translated.ctx.pr;
                const Outcome interpreted = outcome();

                for (int r = 0; r < 16; ++r)
                    EXPECT_EQ(translated.ctx.r[r], interpreted.ctx.r[r]) << "r" << r;
                EXPECT_EQ(translated.ctx.t, interpreted.ctx.t) << "T";
                EXPECT_EQ(translated.ctx.sr & kStatusBits, interpreted.ctx.sr & kStatusBits)
                    << "Q and M";
                EXPECT_EQ(translated.stack, interpreted.stack);
                EXPECT_EQ(translated.errno_word, interpreted.errno_word);
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
