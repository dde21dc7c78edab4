// Sound data areas: lookup, release, clear, the load chunk setter and the checksum step.
#include <gtest/gtest.h>

#include "gen/records/sound_data_area.h"
#include "gen/tavun_part_00/sound_data_areas.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;
namespace dt = sound::data;

constexpr u32 kAreaSet = 0x8c032760, kFill = 0x8c0328fc;
constexpr u32 kOffsetOut = 0x8c300000, kSizeOut = 0x8c300004;
constexpr u32 kUntouched = 0x5555;

class SoundDataAreas : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        open_library();
        for (u32 n = 0; n < kSystemSize; n += 4) set_field(n, 0xffffffff);
        set_field(kErrorCallback, 0);
        stubs.allow(0x8c0fc7e0);  // libc_memmove
        stubs.allow(0x8c01c968);
        stubs.stub(kAreaSet, returns(0));
        stubs.stub(kFill, returns(0));
    }
    void start_case() {
        mem.put32(kLastErrorFunction, 0);
        mem.put32(kLastErrorCode, 0);
        mem.put32(kOffsetOut, kUntouched);
        mem.put32(kSizeOut, kUntouched);
        stubs.calls.clear();
        fill_registers();
    }
    u32 load(u32 field) const { return mem.get32(kSystem + dt::kLoadRecord + field); }
    void set_load(u32 field, u32 v) { mem.put32(kSystem + dt::kLoadRecord + field, v); }
};

TEST_F(SoundDataAreas, LookupReadsTheMirror) {
    struct Case {
        const char* name;
        u32 system;
        u32 kind, index, out_offset, out_size;
        u32 code;
        u32 offset, size;
    };
    const Case cases[] = {
        {"SOSB area 3", kSystem, dt::kSosb, 3, kOffsetOut, kSizeOut, 0, 0x10000, 0x2000},
        {"SMSB area 15", kSystem, dt::kSmsb, 15, kOffsetOut, kSizeOut, 0, 0x1000, 0x11},
        {"area never set", kSystem, dt::kSmpb, 2, kOffsetOut, kSizeOut, 0, 0xffffffff, 0xffffffff},
        {"SMDB index 5 reads past the mirror", kSystem, dt::kSmdb, 5, kOffsetOut, kSizeOut, 0, 872, 876},
        {"SFPW area 0", kSystem, dt::kSfpw, 0, kOffsetOut, kSizeOut, 0, 0x30000, 0x40},
        {"SFPB index 1", kSystem, dt::kSfpb, 1, kOffsetOut, kSizeOut, dt::kErrBadIndex, kUntouched, kUntouched},
        {"SPSR index 16", kSystem, dt::kSpsr, 16, kOffsetOut, kSizeOut, dt::kErrBadIndex, kUntouched, kUntouched},
        {"negative low byte", kSystem, dt::kSosb, 0x180, kOffsetOut, kSizeOut, dt::kErrBadIndex, kUntouched, kUntouched},
        {"SMLT has no areas", kSystem, dt::kSmlt, 3, kOffsetOut, kSizeOut, dt::kErrKindMismatch, 0, 0xffffffff},
        {"null offset word", kSystem, dt::kSosb, 3, 0, kSizeOut, kErrNullResult, kUntouched, kUntouched},
        {"null size word", kSystem, dt::kSosb, 3, kOffsetOut, 0, kErrBadValue, kUntouched, kUntouched},
        {"library closed", 0, dt::kSosb, 3, kOffsetOut, kSizeOut, kErrNotOpen, kUntouched, kUntouched},
    };
    set_field(dt::kMirrorSosb + 24, 0x10000);
    set_field(dt::kMirrorSosb + 28, 0x2000);
    set_field(dt::kMirrorSmsb + 120, 0x1000);
    set_field(dt::kMirrorSmsb + 124, 0x11);
    set_field(872, 872);
    set_field(876, 876);
    set_field(dt::kMirrorSfpw, 0x30000);
    set_field(dt::kMirrorSfpw + 4, 0x40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_case();
        mem.put32(kSystemPointer, c.system);
        ctx.r[4] = c.kind;
        ctx.r[5] = c.index;
        ctx.r[6] = c.out_offset;
        ctx.r[7] = c.out_size;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01c968));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(mem.get32(kOffsetOut), c.offset);
        EXPECT_EQ(mem.get32(kSizeOut), c.size);
        expect_reported(c.code ? 0x8c01c968 : 0, c.code);
    }
}

TEST_F(SoundDataAreas, ReleaseAndClear) {
    struct Case {
        const char* name;
        GuestFn fn;
        u32 system;
        u32 setter_code;
        u32 kind;
        std::vector<u32> calls;
        u32 code;
    };
    const Case cases[] = {
        {"release", fn_8c01c938, kSystem, 0, dt::kSosb, {kAreaSet}, 0},
        {"release ignores the setter", fn_8c01c938, kSystem, 0x09000004, dt::kSosb, {kAreaSet}, 0},
        {"release, library closed", fn_8c01c938, 0, 0, dt::kSosb, {}, kErrNotOpen},
        {"clear fills the area", fn_8c01c8ec, kSystem, 0, dt::kSosb, {kFill}, 0},
        {"clear, lookup fails", fn_8c01c8ec, kSystem, 0, dt::kSmlt, {}, dt::kErrKindMismatch},
        {"clear, library closed", fn_8c01c8ec, 0, 0, dt::kSosb, {}, kErrNotOpen},
    };
    set_field(dt::kMirrorSosb + 8, 0x10000);
    set_field(dt::kMirrorSosb + 12, 0x2000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.stub(kAreaSet, returns(c.setter_code));
        start_case();
        mem.put32(kSystemPointer, c.system);
        ctx.r[4] = c.kind;
        ctx.r[5] = 1;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(call_targets(), c.calls);
        if (c.calls == std::vector<u32>{kAreaSet}) {
            const StubCall set = stubs.calls[0];
            EXPECT_EQ(std::vector<u32>(set.r, set.r + 4), (std::vector<u32>{c.kind, 1, 0, 0}));
        }
        if (c.calls == std::vector<u32>{kFill}) {
            EXPECT_EQ(stubs.calls[0].r[0], 0x10000u);
            EXPECT_EQ(stubs.calls[0].r[1], 0x2000u);
        }
        // Only the lookup reports, under its own address.
        expect_reported(c.code && c.system ? 0x8c01c968 : 0, c.system ? c.code : 0);
    }
}

TEST_F(SoundDataAreas, LoadChunkSetter) {
    struct Case {
        const char* name;
        u32 value;
        u32 code;
    };
    const Case cases[] = {
        {"zero", 0, 0},
        {"one line", 32, 0},
        {"all of sound RAM", 0x200000, 0},
        {"negative", u32(-32), kErrBadValue},
        {"not a multiple of 32", 48, kErrBadValue},
        {"beyond sound RAM", 0x200020, kErrBadValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_case();
        set_field(kLoadLimit, 0x800);
        ctx.r[4] = c.value;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01c4dc));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(field(kLoadLimit), c.code ? 0x800u : c.value);
        expect_reported(c.code ? 0x8c01c4dc : 0, c.code);
    }
}

TEST_F(SoundDataAreas, ChecksumStepComparesAtTheStoredSum) {
    constexpr u32 kBlock = 0x8c280000;
    // A 32-byte block: bytes 4 to 23 summed, the sum stored (unaligned in the piece) at 24.
    u32 sum = 0;
    for (u32 n = 0; n < 32; ++n) mem.put8(kBlock + n, u8(0xf0 + n));
    for (u32 n = 4; n < 24; ++n) sum += (0xf0 + n) & 0xff;
    struct Piece {
        u32 start, count;
    };
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        u32 stored;
        u32 code;        // of the last piece
        u32 summed;
    };
    const Case cases[] = {
        {"whole block, matching", {{4, 28}}, sum, 0, 20},
        {"in two pieces", {{4, 7}, {11, 21}}, sum, 0, 20},
        {"mismatch", {{4, 28}}, sum + 1, dt::kErrChecksum, 20},
        {"ends before the sum", {{4, 10}}, 0, 0, 10},
        {"nothing to add", {{4, 0}}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 n = 0; n < 4; ++n) mem.put8(kBlock + 24 + n, u8(c.stored >> (8 * n)));
        set_load(dt::kLoadBlockSize, 32);
        set_load(dt::kLoadSum, 0);
        set_load(dt::kLoadSummed, 0);
        for (const Piece& p : c.pieces) {
            start_case();
            ctx.r[4] = kBlock + p.start;
            ctx.r[5] = p.count;
            const sh4::Ctx before = regs();
            ASSERT_TRUE(run(fn_8c01c3f8));
            expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
            EXPECT_EQ(kernel::imask(ctx), kCallerMask);
        }
        EXPECT_EQ(ctx.r[0], c.code);
        expect_reported(c.code ? 0x8c01c3f8 : 0, c.code);
        EXPECT_EQ(load(dt::kLoadSummed), c.summed);
        u32 partial = 0;
        for (u32 n = 4; n < 4 + c.summed; ++n) partial += (0xf0 + n) & 0xff;
        EXPECT_EQ(load(dt::kLoadSum), partial);
    }
}

}  // namespace
}  // namespace orvex::gen::test
