// The loader's file buffer: registration with its truncation to whole units, the report, the
// palette file load through the whole-file loader against stubbed file calls, and the two tick
// helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "gen/records/loader.h"
#include "gen/records/texture.h"
#include "gen/tavun_part_14/loader_buffer.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace L = loader;

constexpr u32 kGetTicks = 0x8c021dfe, kElapsed = 0x8c021e08, kScale = 0x8c021e0e;
constexpr u32 kStatusReset = 0x8c013144, kOpen = 0x8c020168, kSectors = 0x8c020b00,
              kRead = 0x8c02071a, kClose = 0x8c020450, kParser = 0x8c012662;
constexpr u32 kFileRecord = 0x8c400000;
constexpr u32 kName = 0x8c410000;
constexpr u32 kPalette = 0x8c420000;
constexpr u32 kBufferBlock = 0x8c430000;

class LoaderBuffer : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0f2ea4);
        stubs.allow(0x8c0fcfbc);
    }
    u32 call(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
};

TEST_F(LoaderBuffer, RegistrationTruncatesTheSizeToWholeUnits) {
    struct Case {
        u32 size, usable;
    };
    const Case cases[] = {{5000, 4096}, {2048, 2048}, {2047, 0}, {0, 0},
                          {u32(-1), 0}, {u32(-3000), u32(-2048)}, {0x7fffffff, 0x7ffff800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        mem.clear_logs();
        fill_registers();
        const sh4::Ctx before = regs();
        call(fn_8c0f2e88, kBufferBlock + 1, c.size);
        EXPECT_EQ(mem.get32(L::kBuffer), kBufferBlock + 1);
        EXPECT_EQ(mem.get32(L::kBufferSize), c.usable);
        ASSERT_EQ(mem.stores.size(), 2u);
        EXPECT_EQ(mem.stores[0].address, L::kBuffer);
        EXPECT_EQ(mem.stores[1].address, L::kBufferSize);
        expect_kept(before, {1, 4, 5});
    }
}

TEST_F(LoaderBuffer, ReportWritesTheSizeFirst) {
    mem.put32(L::kBuffer, kBufferBlock);
    mem.put32(L::kBufferSize, 2048);
    mem.clear_logs();
    call(fn_8c0f2ea4, 0x8c440000, 0x8c440010);
    EXPECT_EQ(mem.get32(0x8c440000), kBufferBlock);
    EXPECT_EQ(mem.get32(0x8c440010), 2048u);
    ASSERT_EQ(mem.stores.size(), 2u);
    EXPECT_EQ(mem.stores[0].address, 0x8c440010u);
    EXPECT_EQ(mem.stores[1].address, 0x8c440000u);
}

TEST_F(LoaderBuffer, PaletteFileLoadsWholeThroughTheBuffer) {
    struct Case {
        const char* what;
        u32 registered;  // size given to the registration
        bool found;
        u32 sectors, read_result, parser_result;
        u32 result, status;
        bool parsed;
    };
    const Case cases[] = {
        {"one unit, parsed", 2048, true, 1, 0, 1, 1, 0, true},
        {"no PVPL chunk", 2048, true, 1, 0, u32(-1), u32(-1), 0, true},
        {"no such file", 2048, false, 1, 0, 1, u32(-1), 2, false},
        {"larger than the buffer", 2048, true, 2, 0, 1, u32(-1), 7, false},
        {"registered 2047: no room", 2047, true, 1, 0, 1, u32(-1), 7, false},
        {"read error", 4096, true, 2, u32(-21), 1, u32(-1), 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        call(fn_8c0f2e88, kBufferBlock, c.registered);
        mem.put32(texture::kStatusError, 0);
        mem.put_string(kName, "PAL.PVP");
        stubs.stub(kStatusReset);
        stubs.stub(kOpen, returns(c.found ? kFileRecord : 0));
        StubResult sized = returns(1);
        sized.action = [&c](sh4::Ctx& x, Memory& m) { m.write32(x.r[5], c.sectors); };
        stubs.stub(kSectors, sized);
        stubs.stub(kRead, returns(c.read_result));
        stubs.stub(kClose);
        stubs.stub(kParser, returns(c.parser_result));
        fill_registers();
        const sh4::Ctx before = regs();
        EXPECT_EQ(call(fn_8c0f2ebc, kName, kPalette), c.result);
        EXPECT_EQ(mem.get32(texture::kStatusError), c.status);
        EXPECT_EQ(stubs.calls_to(kOpen)[0].r[0], kName);
        const auto parses = stubs.calls_to(kParser);
        ASSERT_EQ(parses.size(), c.parsed ? 1u : 0u);
        if (c.parsed) {
            EXPECT_EQ(parses[0].r[0], kBufferBlock);
            EXPECT_EQ(parses[0].r[1], kPalette);
            EXPECT_EQ(stubs.calls_to(kRead)[0].r[2], kBufferBlock);
        }
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(LoaderBuffer, TickCountIsPassedThrough) {
    stubs.stub(kGetTicks, returns(0x89abcdef));
    EXPECT_EQ(call(fn_8c0f2df4), 0x89abcdefu);
    ASSERT_EQ(stubs.calls.size(), 1u);
}

TEST_F(LoaderBuffer, ElapsedTimeIsTheUnsignedScaledCountOverTheDivisor) {
    struct Case {
        u32 scaled;
        double expected;  // before the division
    };
    const Case cases[] = {{1280, 1280.0}, {0, 0.0}, {0x80000000u, 2147483648.0},
                          {0xffffff00u, 4294967040.0}};
    mem.put_float(L::kElapsedDivisor, 1.28f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scaled);
        stubs.calls.clear();
        stubs.stub(kGetTicks, returns(5000));
        stubs.stub(kElapsed, returns(777));
        stubs.stub(kScale, returns(c.scaled));
        fill_registers();
        const sh4::Ctx before = regs();
        call(fn_8c0f2e24, 1234);
        EXPECT_EQ(ctx.fr[0], float(float(c.expected) / 1.28f));
        EXPECT_GE(ctx.fr[0], 0.0f);
        const auto elapsed = stubs.calls_to(kElapsed);
        ASSERT_EQ(elapsed.size(), 1u);
        EXPECT_EQ(elapsed[0].r[0], 1234u);
        EXPECT_EQ(elapsed[0].r[1], 5000u);
        EXPECT_EQ(stubs.calls_to(kScale)[0].r[0], 777u);
        EXPECT_EQ(ctx.r[8], before.r[8]);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

}  // namespace
}  // namespace orvex::gen::test
