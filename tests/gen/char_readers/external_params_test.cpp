// External-parameter table readers: sections and the 0xffff marker, every column of the
// hit-parameter read with its store pc and frame, the coefficient byte's register-level frame
// and cycles, and the readers of sections 3, 4, 11 and 12.
#include <gtest/gtest.h>

#include "gen/tavun_part_11/external_params.h"
#include "tests/gen/char_readers/char_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace char_data;

constexpr u32 kParamTable = 0x8c300000;

class ExternalParams : public CharFixture {
protected:
    void SetUp() override {
        CharFixture::SetUp();
        for (u32 callee : {0x8c0bcee8u, 0x8c0bcf20u}) stubs.allow(callee);
        field(kParam, kParamTable);
        // Sections 0-12: section i at 0x100 * (i + 1), section 2 missing.
        for (u32 i = 0; i < 13; ++i) mem.put16(kParamTable + 2 * i, u16(0x100 * (i + 1)));
        mem.put16(kParamTable + 4, 0xffff);
        // Record 2 of section 0: byte b holds 0x80 + b.
        for (u32 b = 0; b < 18; ++b) mem.put8(section(0) + 36 + b, u8(0x80 + b));
    }
    static constexpr u32 section(u32 i) { return kParamTable + 0x100 * (i + 1); }
};

TEST_F(ExternalParams, Sections) {
    EXPECT_EQ(call(fn_8c0bcee8, 0x10000 | kSelector), kParamTable);
    EXPECT_EQ(call(fn_8c0bcf20, 0x100 | kSelector, 0x103), section(3));
    EXPECT_EQ(call(fn_8c0bcf20, kSelector, 2), 0u);
    EXPECT_EQ(ctx.r[1], 0xffffu);
    mem.put16(kParamTable + 6, 0);  // offset 0 is a valid offset
    EXPECT_EQ(call(fn_8c0bcf20, kSelector, 3), kParamTable);
    field(kParam, 0);
    EXPECT_EQ(call(fn_8c0bcf20, kSelector, 3), 0u);
    EXPECT_EQ(ctx.r[1], 0u);
}

TEST_F(ExternalParams, HitParameterColumns) {
    for (u32 c = 0; c < 18; ++c) {
        SCOPED_TRACE(c);
        u32 want = 0;
        if (c <= 9) want = 0x80 + (c ^ 1);
        else if (c <= 13) want = u32(s32(s8(0x80 + (c ^ 1))));
        else if (c == 14) want = 0xffff8f8e;
        else if (c == 15) want = 0xffff9190;
        mem.clear_logs();
        fill_registers();
        const sh4::Ctx before = regs();
        EXPECT_EQ(call(fn_8c0bcfee, 0x300 | kSelector, 0x10002, 0x100 | c), want);
        const u32 sp = kStackTop - 4 - 0x14;
        EXPECT_EQ(mem.get32(kStackTop - 4), kCallerPr);
        EXPECT_EQ(mem.get16(sp + 0x12), 0x300 | kSelector);
        EXPECT_EQ(mem.get16(sp + 0x10), 2);
        EXPECT_EQ(mem.get8(sp + 0x0f), c);
        EXPECT_EQ(mem.get32(sp + 8), section(0) + 36);
        if (c < 16) {
            EXPECT_EQ(mem.stores.back(),
                      (StoreRecord{sp + 2, 2, want & 0xffff, 0x8c0bd064 + 10 * c}));
        }
        EXPECT_EQ(ctx.r[14], before.r[14]);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    field(kParam, 0);
    EXPECT_EQ(call(fn_8c0bcfee, kSelector, 2, 3), 0u);
}

TEST_F(ExternalParams, CycleCountsOfTheDamageChain) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 column;
        u32 param;    // the table word
        u16 offset0;  // section 0's offset
        u64 cycles;
    };
    const Case cases[] = {
        {"section, no table", fn_8c0bcf20, 0, 0, 0x100, 14},
        {"section, marker", fn_8c0bcf20, 0, kParamTable, 0xffff, 27},
        {"section", fn_8c0bcf20, 0, kParamTable, 0x100, 30},
        {"column, no table", fn_8c0bcfee, 2, 0, 0x100, 20},
        {"column, marker", fn_8c0bcfee, 2, kParamTable, 0xffff, 33},
        {"column", fn_8c0bcfee, 2, kParamTable, 0x100, 61},
        {"column 16", fn_8c0bcfee, 16, kParamTable, 0x100, 38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field(kParam, c.param);
        mem.put16(kParamTable + 0, c.offset0);
        ctx.r[4] = kSelector;
        ctx.r[5] = 0;
        ctx.r[6] = c.column;
        EXPECT_EQ(run_cycles(c.fn), c.cycles);
    }
}

TEST_F(ExternalParams, CoefficientByteFrameAndCycles) {
    mem.put16(section(1) + 2 * 5, 0x1234);
    struct Case {
        u32 descriptor;
        u32 r0;
        u64 cycles;  // with the section look-up's 30
        u32 t;
    };
    for (const Case& c : {Case{0x104, 0x12, 30 + 34, 0}, Case{0x204, 0x34, 30 + 33, 1}}) {
        SCOPED_TRACE(c.descriptor);
        ctx.r[4] = c.descriptor;
        ctx.r[5] = 0x8000 | kSelector;
        ctx.r[6] = 0x105;
        mem.clear_logs();
        EXPECT_EQ(run_cycles(fn_8c0bcf8c), c.cycles);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[1], 0x100u);
        EXPECT_EQ(ctx.t, c.t);
        const u32 sp = kStackTop - 20;
        EXPECT_EQ(mem.get32(sp + 16), kCallerPr);
        EXPECT_EQ(mem.get32(sp + 12), c.descriptor);
        EXPECT_EQ(mem.get16(sp + 10), 0x8000 | kSelector);
        EXPECT_EQ(mem.get8(sp + 9), 5);
        EXPECT_EQ(mem.get32(sp + 4), section(1));
        EXPECT_EQ(mem.get16(sp + 0), 0x1234);
        for (const StubCall& s : stubs.calls) EXPECT_EQ(s.pr, 0x8c0bcfa8u);
    }
    mem.put16(kParamTable + 2, 0xffff);  // no section 1: 23 and the section look-up's 27
    ctx.r[4] = 0x104;
    ctx.r[5] = kSelector;
    EXPECT_EQ(run_cycles(fn_8c0bcf8c), 23u + 27u);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.t, 1u);
}

TEST_F(ExternalParams, OtherSections) {
    mem.put16(section(11), 0x8123);
    EXPECT_EQ(call(fn_8c0bd284, kSelector), 0xffff8123u);
    EXPECT_EQ(call(fn_8c0bd30e, kSelector, 0x100, 2), section(3) + 12);
    EXPECT_EQ(call(fn_8c0bd30e, kSelector, 1, 0x103), section(4) + 18);
    mem.clear_logs();
    EXPECT_EQ(call(fn_8c0bd30e, kSelector, 2, 1), 0u);
    // Section 12: count 3, records of five halfwords.
    mem.put16(section(12), 3);
    for (u32 i = 0; i < 15; ++i) mem.put16(section(12) + 2 + 2 * i, u16(0x1000 + i));
    EXPECT_EQ(call(fn_8c0bd718, kSelector), 3u);
    struct Case {
        u32 record;
        u32 r0;
    };
    for (const Case& c : {Case{2, 1}, Case{0, 1}, Case{3, 0}, Case{0x8000, 0}, Case{0x10001, 1}}) {
        SCOPED_TRACE(c.record);
        for (u32 i = 0; i < 5; ++i) mem.put16(0x8c320000 + 2 * i, 0);
        mem.clear_logs();
        EXPECT_EQ(call(fn_8c0bd668, kSelector, c.record, 0x8c320000), c.r0);
        std::vector<u32> written;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= 0x8c320000 && s.address < 0x8c320010) written.push_back(s.address);
        if (c.r0 == 0) {
            EXPECT_TRUE(written.empty());
            continue;
        }
        EXPECT_EQ(written, (std::vector<u32>{0x8c320000, 0x8c320002, 0x8c320004, 0x8c320006,
                                             0x8c320008}));
        const u32 r = c.record & 0xffff;
        for (u32 i = 0; i < 5; ++i) EXPECT_EQ(mem.get16(0x8c320000 + 2 * i), 0x1000 + 5 * r + i);
    }
    mem.put16(section(12), 0);
    EXPECT_EQ(call(fn_8c0bd668, kSelector, 0, 0x8c320000), 0u);
    mem.put16(kParamTable + 24, 0xffff);
    EXPECT_EQ(call(fn_8c0bd718, kSelector), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
