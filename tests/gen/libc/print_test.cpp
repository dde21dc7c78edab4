// The formatted output through its vsprintf and sprintf entry points, with the integer and
// floating-point conversions and the exact decimal digits run translated.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <set>

#include "gen/records/libc.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/tavun_part_15/libc_bytenum.h"
#include "tests/gen/libc/libc_fixture.h"
#include "tests/gen/switch_at_poll.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kDst = 0x8c300000;
constexpr u32 kFmt = 0x8c301000;
constexpr u32 kArgs = 0x8c302000;
constexpr u32 kStrings = 0x8c303000;
constexpr u32 kNotSet = 0x5eed;

struct Arg {
    u32 word = 0;
    std::string text;
    bool is_text = false;
};
Arg I(s64 v) { return Arg{u32(v), {}, false}; }
Arg F(float v) {
    u32 b;
    std::memcpy(&b, &v, 4);
    return Arg{b, {}, false};
}
Arg S(std::string s) { return Arg{0, std::move(s), true}; }

struct Result {
    std::string text;
    s32 count;
    u32 err;
};

class Print : public LibcTest {
public:
    void lay_out(const std::string& format, const std::vector<Arg>& args, u32 args_at) {
        mem.put_string(kFmt, format);
        u32 strings = kStrings;
        for (std::size_t i = 0; i < args.size(); ++i) {
            u32 w = args[i].word;
            if (args[i].is_text) {
                mem.put_string(strings, args[i].text);
                w = strings;
                strings += u32(args[i].text.size()) + 1;
            }
            mem.put32(args_at + 4 * u32(i), w);
        }
        for (u32 i = 0; i < 1024; ++i) mem.put8(kDst + i, 0xee);
        mem.put32(libc::kErrno, kNotSet);
        mem.clear_logs();
    }
    Result read(s32 count) const {
        const u32 n = count < 0 ? 0 : u32(count);
        const std::vector<u8> out = mem.get_bytes(kDst, n);
        return {std::string(out.begin(), out.end()), count, mem.get32(libc::kErrno)};
    }
    Result vsprintf(const std::string& format, const std::vector<Arg>& args = {}) {
        lay_out(format, args, kArgs);
        ctx.r[4] = kDst;
        ctx.r[5] = kFmt;
        ctx.r[6] = kArgs;
        EXPECT_TRUE(run(fn_8c0fca24));
        EXPECT_EQ(mem.get8(kDst + ctx.r[0]), 0) << "terminated";
        return read(s32(ctx.r[0]));
    }
};

struct Case {
    const char* format;
    std::vector<Arg> args;
    std::string out;
};

void expect_cases(Print& p, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const Result r = p.vsprintf(c.format, c.args);
        EXPECT_EQ(r.text, c.out);
        EXPECT_EQ(r.count, s32(c.out.size()));
        EXPECT_EQ(r.err, kNotSet);
    }
}

TEST_F(Print, LiteralTextAndPercent) {
    expect_cases(*this, {
        {"", {}, ""},
        {"plain text", {}, "plain text"},
        {"%%", {}, "%"},
        {"a%5%b", {}, "a    %b"},
        {"%-3%|", {}, "%  |"},
        {"%c", {I('x')}, "x"},
        {"[%3c]", {I('y')}, "[  y]"},
        {"%s and %s", {S("this"), S("that")}, "this and that"},
        {"[%6s]", {S("abc")}, "[   abc]"},
        {"[%-6s]", {S("abc")}, "[abc   ]"},
        {"[%.2s]", {S("abc")}, "[ab]"},
        {"[%.s]", {S("abc")}, "[abc]"},
        {"[%5.0s]", {S("abc")}, "[     ]"},
        {"[%.*s]", {I(-3), S("whole")}, "[whole]"},
        {"%p", {I(0x8c0ffee0)}, "8c0ffee0"},
        {"%#p", {I(0x1f)}, "0x1f"},
    });
}

TEST_F(Print, IntegerConversions) {
    expect_cases(*this, {
        {"%d", {I(0)}, "0"},
        {"%d %i", {I(-5), I(123456)}, "-5 123456"},
        {"%d", {I(-2147483648LL)}, "-2147483648"},
        {"%u", {I(0xffffffffu)}, "4294967295"},
        {"%X %x %#x", {I(255), I(255), I(255)}, "FF ff 0xff"},
        {"%#X", {I(255)}, "0XFF"},
        {"%#o %o", {I(8), I(8)}, "010 10"},
        {"%#x", {I(0)}, "0"},
        {"%#o", {I(0)}, "0"},
        {"[%.0d]", {I(0)}, "[]"},
        {"[%+.0d]", {I(0)}, "[]"},
        {"[% .0d]", {I(0)}, "[]"},
        {"[%#.0x]", {I(0)}, "[]"},
        {"[%3.0d]", {I(0)}, "[   ]"},
        {"%#.4x", {I(0)}, "0000"},
        {"%06d", {I(-42)}, "-00042"},
        {"%06d", {I(42)}, "000042"},
        {"%-06d|", {I(42)}, "420000|"},
        {"%+.5d", {I(42)}, "+0042"},
        {"%+.3d", {I(5)}, "+05"},
        {"%#.4x", {I(0x1f)}, "0x1f"},
        {"%#08x", {I(0x1f)}, "00000x1f"},
        {"%+d % d %+ d % +d", {I(1), I(1), I(1), I(1)}, "+1  1 +1 +1"},
        {"%hd %hu", {I(0x12348000), I(0x12348000)}, "-32768 32768"},
        {"%hx %lx %Lx", {I(0x12345678), I(0x12345678), I(0x12345678)}, "5678 12345678 12345678"},
        {"[%5d][%-5d]", {I(42), I(42)}, "[   42][42   ]"},
        {"[%*d]", {I(-7), I(42)}, "[42     ]"},
        {"[%*5d]", {I(99), I(42)}, "[   42]"},
        {"[%.*d]", {I(4), I(7)}, "[0007]"},
        {"[%.*d]", {I(-3), I(7)}, "[7]"},
        {"%o", {I(0xffffffffu)}, "37777777777"},
        {"%#o", {I(0xffffffffu)}, "037777777777"},
    });
}

TEST_F(Print, FloatConversions) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    expect_cases(*this, {
        {"%f %e %g", {F(1.0f), F(1.0f), F(1.0f)}, "1.000000 1.000000e+00 1"},
        {"%f %e %g", {F(0.0f), F(0.0f), F(0.0f)}, "0.000000 0.000000e+00 0"},
        {"%f %e %g", {F(-0.0f), F(-0.0f), F(-0.0f)}, "0.000000 0.000000e+00 0"},
        {"%f %e %g", {F(0.1f), F(0.1f), F(0.1f)}, "0.100000 1.000000e-01 0.1"},
        {"%f %.2e %g", {F(123.456f), F(123.456f), F(123.456f)}, "123.456001 1.23e+02 123.456001"},
        {"%g %g %g", {F(1234567.0f), F(12345678.0f), F(1000000.0f)}, "1234567 1.234568e+07 1000000"},
        {"%g", {F(0.0001f)}, "1e-04"},
        {"%G", {F(12345678.0f)}, "1.234568E+07"},
        {"%E", {F(1.5f)}, "1.500000E+00"},
        {"%.2f %.0f %.0f %.0f", {F(0.125f), F(2.5f), F(12.5f), F(0.5f)}, "0.13 3 13 1"},
        {"%.1f %.1f %.2e", {F(0.96f), F(99.96f), F(99.96f)}, "1.0 100.0 1.00e+02"},
        {"%.0e %#.0e", {F(15.0f), F(15.0f)}, "2e+01 2.e+01"},
        {"%#g", {F(1.0f)}, "1.000000"},
        {"%.3g", {F(0.0001234f)}, "0"},
        {"%f", {F(FLT_MAX)}, "340282346638528860000000000000000000000.000000"},
        {"%e %e", {F(FLT_MAX), F(std::ldexp(1.0f, -149))}, "3.402823e+38 1.401298e-45"},
        {"%+f|%+ f|% e", {F(1.5f), F(1.0f), F(1.0f)}, "+1.500000|+1.000000| 1.000000e+00"},
        {"[%8.2f][%08.2f][%-8.1f]", {F(-1.5f), F(-1.5f), F(2.5f)}, "[   -1.50][-0001.50][2.5     ]"},
        {"%f|%10f|%e|%3.1e", {F(inf), F(-inf), F(nan), F(nan)}, "++++++|----------|******|***"},
        {"%.3f %.10f", {F(2.0f), F(0.5f)}, "2.000 0.5000000000"},
        {"%e", {F(1e-10f)}, "1.000000e-10"},
        {"%.8e", {F(3.0e30f)}, "2.99999989e+30"},
        {"%g %g", {F(100.0f), F(0.5f)}, "100 0.5"},
        {"%f", {F(-3.25f)}, "-3.250000"},
        // Seventeen significant digits, then counted zeros.
        {"%.20f", {F(0.1f)}, "0.10000000149011612000"},
    });
}

// Every loop of the conversions polls at its head; a guest thread switch there resumes the
// polling routine and then each caller, and the text comes out as without the switch.
TEST_F(Print, ConversionLoopsResumeAtTheirHeads) {
    using Chain = std::initializer_list<sh4::ResumeFn>;
    const Chain core = {fn_8c1056d4__resume, fn_8c0fca24__resume};
    const Chain integer = {fn_8c105e14__resume, fn_8c1056d4__resume, fn_8c0fca24__resume};
    const Chain real = {fn_8c106f30__resume, fn_8c1056d4__resume, fn_8c0fca24__resume};
    const Chain digits = {fn_8c107838__resume, fn_8c106f30__resume, fn_8c1056d4__resume,
                          fn_8c0fca24__resume};
    const Chain search = {fn_8c107968__resume, fn_8c106f30__resume, fn_8c1056d4__resume,
                          fn_8c0fca24__resume};
    const Chain scaling = {fn_8c107cdc__resume, fn_8c107968__resume, fn_8c106f30__resume,
                           fn_8c1056d4__resume, fn_8c0fca24__resume};
    struct Head {
        u32 pc;
        Chain chain;
    };
    const Head heads[] = {
        {0x8c1057c0, core},    {0x8c105fe0, integer}, {0x8c106fb4, real},
        {0x8c106fc4, real},    {0x8c106fd4, real},    {0x8c107014, real},
        {0x8c107018, real},    {0x8c107060, real},    {0x8c107084, real},
        {0x8c107088, real},    {0x8c10708c, real},    {0x8c107090, real},
        {0x8c107094, real},    {0x8c10787c, digits},  {0x8c1078a8, digits},
        {0x8c107d34, scaling}, {0x8c107d36, scaling}, {0x8c1079ea, search},
        {0x8c1079ec, search},  {0x8c107a0a, search},  {0x8c107a0c, search},
    };
    const std::vector<std::pair<std::string, std::vector<Arg>>> formats = {
        {"%-+#6x|%d", {I(0xbeef), I(12345)}},
        {"%e %g %G", {F(12345.678f), F(0.5f), F(1.0e-7f)}},
        {"%f %.3f %.10f", {F(2.5f), F(1.0e10f), F(0.00012f)}},
        {"%g %#g %f", {F(100.0f), F(0.0001234f), F(3.0e-12f)}},
        {"%g %g", {F(1.0000001f), F(0.10000001f)}},
    };
    std::set<u32> covered;
    hooks.poll_budget = 10000000;
    for (const auto& [format, args] : formats) {
        SCOPED_TRACE(format);
        hooks.poll_every_check = false;
        ctx.deadline = sh4::kNoDeadline;
        const Result plain = vsprintf(format, args);
        hooks.polls.clear();
        hooks.poll_every_check = true;
        ctx.deadline = 0;
        vsprintf(format, args);
        const std::vector<u32> polled = hooks.poll_pcs();
        for (const Head& h : heads) {
            if (std::find(polled.begin(), polled.end(), h.pc) == polled.end()) continue;
            SCOPED_TRACE(::testing::Message() << std::hex << h.pc);
            covered.insert(h.pc);
            lay_out(format, args, kArgs);
            hooks.polls.clear();
            ctx.r[4] = kDst;
            ctx.r[5] = kFmt;
            ctx.r[6] = kArgs;
            ctx.r[15] = kStackTop;
            ASSERT_TRUE(run_switched_at(hooks, ctx, mem, fn_8c0fca24, h.chain, h.pc));
            const Result switched = read(s32(ctx.r[0]));
            EXPECT_EQ(switched.text, plain.text);
            EXPECT_EQ(ctx.r[15], kStackTop);
            EXPECT_TRUE(hooks.resumed.empty());
        }
    }
    for (const Head& h : heads)
        EXPECT_TRUE(covered.count(h.pc)) << std::hex << h.pc << " not reached";
}

TEST_F(Print, CharacterZeroIsCounted) {
    const Result r = vsprintf("a%cb", {I(0)});
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.text, std::string("a\0b", 3));
}

TEST_F(Print, CountStoresWhatWasOutputSoFar) {
    mem.put32(0x8c304000, 0);
    mem.put32(0x8c304004, 0);
    const Result r = vsprintf("ab%n[%5.3d]%n", {I(0x8c304000), I(7), I(0x8c304004)});
    EXPECT_EQ(r.text, "ab[  007]");
    EXPECT_EQ(mem.get32(0x8c304000), 2u);
    EXPECT_EQ(mem.get32(0x8c304004), 9u);
}

TEST_F(Print, BadSpecificationsEndTheOutput) {
    struct Bad {
        const char* format;
        std::vector<Arg> args;
        std::string out;
    };
    for (const Bad& b : std::vector<Bad>{
             {"abc%", {}, "abc"},
             {"x%-", {}, "x"},
             {"a%513db", {I(5)}, "a"},
             {"a%.600db", {I(5)}, "a"},
             {"a%*db", {I(513), I(5)}, "a"},
             {"a%0-5d", {I(5)}, "a"},
             {"a%qb", {}, "a"},
             {"%d%.999d%d", {I(1), I(2), I(3)}, "1"},
         }) {
        SCOPED_TRACE(b.format);
        const Result r = vsprintf(b.format, b.args);
        EXPECT_EQ(r.text, b.out);
        EXPECT_EQ(r.count, s32(b.out.size()));
        EXPECT_EQ(r.err, libc::kErrBadConversion);
    }
}

TEST_F(Print, WidthLimit) {
    Result r = vsprintf("%512d", {I(7)});
    EXPECT_EQ(r.count, 512);
    EXPECT_EQ(r.text, std::string(511, ' ') + "7");
    EXPECT_EQ(r.err, kNotSet);
    r = vsprintf("%.512d", {I(7)});
    EXPECT_EQ(r.text, std::string(511, '0') + "7");
}

TEST_F(Print, SprintfTakesTheFormatFromTheStack) {
    // The caller's stacked words: the format, then the values.
    lay_out("%s=%d", {S("x"), I(-12)}, kArgs + 4);
    mem.put32(kArgs, kFmt);
    ctx.r[4] = kDst;
    ctx.r[15] = kArgs;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0fc934));
    EXPECT_EQ(read(s32(ctx.r[0])).text, "x=-12");
    EXPECT_EQ(ctx.r[15], before.r[15]);
    EXPECT_EQ(ctx.pr, before.pr);
    for (int i = 8; i < 15; ++i) EXPECT_EQ(ctx.r[i], before.r[i]) << "r" << i;
}

TEST_F(Print, FloatConversionLeavesSinglePrecision) {
    ctx.fpscr = 0x00040001;  // denormal and rounding bits stay
    const Result r = vsprintf("%f", {F(2.0f)});
    EXPECT_EQ(r.text, "2.000000");
    EXPECT_EQ(ctx.fpscr, 0x00040001u);
}

constexpr u32 kPutChar = 0x8c0fe000;
constexpr u32 kStream = 0x8c305000;

class PrintStream : public Print {
protected:
    // The core in stream mode; the put-character routine appends to `written` and answers
    // `answer`.
    s32 core(u32 stream, const std::string& format, const std::vector<Arg>& args = {}) {
        lay_out(format, args, kArgs);
        ctx.r[4] = 0;
        ctx.r[5] = kPutChar;
        ctx.r[6] = stream;
        ctx.r[7] = kFmt;
        ctx.r[15] = kArgs - 4;  // the one stacked word: the argument cursor
        mem.put32(kArgs - 4, kArgs);
        EXPECT_TRUE(run(fn_8c1056d4));
        return s32(ctx.r[0]);
    }
    void SetUp() override {
        Print::SetUp();
        StubResult put;
        put.action = [this](sh4::Ctx& c, Memory&) {
            written.push_back(char(c.r[4]));
            EXPECT_EQ(c.r[5], kStream);
            c.r[0] = answer;
        };
        stubs.stub(kPutChar, put);
    }
    std::string written;
    u32 answer = 0;
};

TEST_F(PrintStream, StreamChecks) {
    struct Case {
        u32 stream;
        u8 flags;
        s32 result;
        u32 err;
    };
    for (const Case& c : {Case{0, 0, -1, libc::kErrNullStream}, Case{kStream, 0x00, -1, 1300},
                          Case{kStream, 0x01, -1, 1302}, Case{kStream, 0x03, -1, 1302},
                          Case{kStream, 0x02, 2, kNotSet}, Case{kStream, 0x04, 2, kNotSet},
                          Case{kStream, 0x05, 2, kNotSet}, Case{kStream, 0x46, -1, kNotSet}}) {
        SCOPED_TRACE(int(c.flags));
        mem.put8(kStream + print::stream::kFlags, c.flags);
        written.clear();
        EXPECT_EQ(core(c.stream, "%d", {I(42)}), c.result);
        EXPECT_EQ(mem.get32(libc::kErrno), c.err);
        EXPECT_EQ(written, c.result < 0 ? "" : "42");
    }
}

TEST_F(PrintStream, FailingPutCharDropsTheRestOfEachPiece) {
    mem.put8(kStream + print::stream::kFlags, 0x04);
    answer = 0xffffffffu;
    EXPECT_EQ(core(kStream, "ab%3dcd", {I(7)}), 0);
    // One attempt per piece: "ab", two fill characters, "7", "cd".
    EXPECT_EQ(written, "a  7c");
}

TEST_F(PrintStream, ErrorIndicatorStopsTheFormatting) {
    mem.put8(kStream + print::stream::kFlags, 0x04);
    StubResult put;
    put.action = [this](sh4::Ctx& c, Memory& m) {
        written.push_back(char(c.r[4]));
        if (c.r[4] == 'b') m.write8(kStream + print::stream::kFlags, 0x44);
        c.r[0] = 0;
    };
    stubs.stub(kPutChar, put);
    EXPECT_EQ(core(kStream, "ab%dcd", {I(7)}), 2);
    EXPECT_EQ(written, "ab");
}

TEST_F(Print, SinkRoutines) {
    constexpr u32 kSink = 0x8c306000;
    mem.record(kSink).word(0, 1).word(4, kDst).word(8, 5);
    mem.put8(kDst, 0x77);
    ctx.r[4] = kSink;
    ASSERT_TRUE(run(fn_8c106076));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(mem.get8(kDst), 0);
    EXPECT_EQ(mem.get32(kSink + 4), kDst);
    EXPECT_EQ(mem.get32(kSink + 8), 5u);
    ctx.r[4] = kSink;
    ASSERT_TRUE(run(fn_8c106086));
    EXPECT_EQ(ctx.r[0], 0u);
    // Stream mode: the error bit whatever the open-mode bits.
    mem.record(kSink).word(0, 0).word(4, 0x8c305000);
    for (u8 flags : {0x40, 0x47, 0x07}) {
        mem.put8(0x8c305000 + print::stream::kFlags, flags);
        ctx.r[4] = kSink;
        ASSERT_TRUE(run(fn_8c106086));
        EXPECT_EQ(ctx.r[0], u32(flags & 0x40));
    }
}

TEST_F(Print, AStormRunFormatsExactlyAsThePlainRun) {
    // Deep call chains (digits, the exact decimal conversion, padding) resumed at every level.
    RunRecord runs[2];
    for (int storm = 0; storm < 2; ++storm) {
        force_storm(storm == 1);
        ctx = {};
        ctx.r[15] = kStackTop;
        ctx.pr = kCallerPr;
        ctx.deadline = 0;  // every check polls
        hooks.poll_every_check = true;
        hooks.polls.clear();
        storms = 0;
        const Result r = vsprintf("[%-8d|%#x|%.3e|%s]", {I(-1234), I(0xbeef), F(6.25f), S("ok")});
        EXPECT_EQ(r.text, "[-1234   |0xbeef|6.250e+00|ok]");
        if (storm) {
            EXPECT_GT(storms, 20u);
        }
        runs[storm] = record();
    }
    EXPECT_GT(runs[0].polls.size(), 50u);
    expect_same_run(runs[1], runs[0]);
}

}  // namespace
}  // namespace orvex::gen::test
