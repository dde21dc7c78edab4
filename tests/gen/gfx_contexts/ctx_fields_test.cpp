// The render-context check, the parameter-area layout, the setters of context and render
// register words, and the two context queries: what each accepts, which words it changes in
// which order, and that a rejected context changes nothing.
#include <gtest/gtest.h>

#include <bit>

#include "gen/records/gfx_context.h"
#include "gen/records/gfx_display_image.h"
#include "gen/tavun_part_03/gfx_ctx_fields.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace gfx_context;
namespace image = gfx_display_image;

constexpr u32 kRegsArea = 0x8c300000;  // the render register records, 44 bytes each
constexpr u32 kOut = 0x8c310000;
constexpr u32 kRejected = 0xeeee;

u32 entry(u32 i) { return kTable + kTableEntries + kSize * i; }
u32 regs_of(u32 i) { return kRegsArea + 44 * i; }

// The guest address of a translated entry: stores carry it as their pc.
u32 address_of(sh4::GuestFn fn) {
    for (const UnitTable& unit : units())
        for (const Row& row : unit.rows)
            if (row.entry.entry == fn) return row.entry.address;
    return 0;
}

class ContextFields : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(kValid);
        mem.put32(kTable + kTableCount, 4);
        for (u32 i = 0; i < 4; ++i) mem.put32(entry(i) + kRegs, regs_of(i));
        fill_registers();
    }
    // Stores outside the run's stack.
    std::vector<StoreRecord> stores() const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 64 || s.address >= kStackTop) out.push_back(s);
        return out;
    }
    std::vector<u32> store_addresses() const {
        std::vector<u32> out;
        for (const StoreRecord& s : stores()) out.push_back(s.address);
        return out;
    }
    void start(u32 context, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = context;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
    }
};

TEST_F(ContextFields, CheckAcceptsOnlyEntryStarts) {
    struct Case {
        u32 address, count, valid;
        u32 misses;  // entries compared before the match or the end
    };
    const Case cases[] = {
        {0x8c15b1d4, 4, 1, 0}, {0x8c15b260, 4, 1, 1}, {0x8c15b2ec, 4, 1, 2},
        {0x8c15b378, 4, 1, 3}, {0x8c15b1d8, 4, 0, 4}, {0x8c15b404, 4, 0, 4},
        {0x8c15b1d4, 0, 0, 0}, {0x8c15b378, 3, 0, 3}, {0x8c15b404, 5, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        start(c.address);
        mem.put32(kTable + kTableCount, c.count);
        const sh4::Ctx before = regs();
        const u64 start_cycles = ctx.cycles;
        ASSERT_TRUE(run(gfx_ctx_valid));
        EXPECT_EQ(ctx.r[0], c.valid);
        EXPECT_TRUE(mem.stores.empty());
        expect_kept(before, {0, 1, 2, 3});
        // A count read per comparison, a loop head per miss, the entry and the return.
        EXPECT_EQ(ctx.cycles - start_cycles, 2 * c.misses + 4);
    }
}

TEST_F(ContextFields, EveryCheckedRoutineRefusesOtherAddresses) {
    const sh4::GuestFn routines[] = {
        fn_8c043f40,        fn_8c053278,       gfx_ctx_set_callback, gfx_ctx_set_mode,
        gfx_ctx_set_low16,  gfx_ctx_set_pair_a, gfx_ctx_set_pair_b,  gfx_ctx_set_low3,
        gfx_ctx_set_bit3,   fn_8c0537e0,       fn_8c053a20,          fn_8c053220,
        fn_8c042600,        fn_8c042680,       fn_8c043940,
    };
    for (u32 address : {0x8c15b1d8u, 0x8c15b404u, 0u}) {
        for (sh4::GuestFn fn : routines) {
            start(address, kOut, kOut + 64, 2);
            const sh4::Ctx before = regs();
            ASSERT_TRUE(run(fn));
            EXPECT_EQ(ctx.r[0], kRejected);
            EXPECT_TRUE(stores().empty());
            EXPECT_EQ(ctx.r[4], address);
            EXPECT_EQ(ctx.pr, before.pr);
        }
    }
}

TEST_F(ContextFields, LayoutPlacesTheRegionArrayAtTheAreaEnd) {
    struct Case {
        u32 columns, rows, passes, flags;
        u32 region;
    };
    const u32 base = 0x100000, size = 0x80000;
    const Case cases[] = {
        {20, 15, 1, 0, base + size - 24 * 300},
        {20, 15, 3, 0x7f, base + size - 24 * 900},
        {20, 15, 3, 0x80, base + size - 24 * 900 - 24},
        {40, 30, 2, 0xff, base + size - 24 * 2400 - 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        mem.record(entry(2)).word(kAreaBase, base).word(kAreaSize, size);
        mem.record(image::kBase).word(image::kFbXClip, 0x11).word(image::kFbYClip, 0x22)
            .word(image::kFbWLinestride, 0x33).word(image::kFbWCtrl, 0x44);
        mem.put32(kRegionFlags, c.flags);
        start(entry(2), c.columns, c.rows, c.passes);
        ASSERT_TRUE(run(fn_8c043f40));
        EXPECT_EQ(ctx.r[0], 0u);
        const u32 e = entry(2), rr = regs_of(2);
        EXPECT_EQ(store_addresses(),
                  (std::vector<u32>{e + kPassCount, e + kTilesAcross, e + kTilesDown, e + kTileClip,
                                    e + kParamBase, e + kRegionArray, e + kBackgroundAddr,
                                    rr + kRegsFbXClip, rr + kRegsFbYClip, rr + kRegsLinestride,
                                    rr + kRegsFbWCtrl}));
        EXPECT_EQ(mem.get32(e + kTileClip), ((c.rows - 1) << 16) | (c.columns - 1));
        EXPECT_EQ(mem.get32(e + kParamBase), base);
        EXPECT_EQ(mem.get32(e + kRegionArray), c.region);
        EXPECT_EQ(mem.get32(e + kBackgroundAddr), c.region - 256);
        EXPECT_EQ(mem.get32(rr + kRegsFbXClip), 0x11u);
        EXPECT_EQ(mem.get32(rr + kRegsFbYClip), 0x22u);
        EXPECT_EQ(mem.get32(rr + kRegsLinestride), 0x33u);
        EXPECT_EQ(mem.get32(rr + kRegsFbWCtrl), 0x44u);
        for (const StoreRecord& s : stores()) EXPECT_EQ(s.pc, 0x8c043f40u);
    }
}

TEST_F(ContextFields, SettersChangeTheirBitsOnly) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 r5, r6;
        u32 offset;  // in the render registers
        u32 before, after;
    };
    const Case cases[] = {
        {"mode, no field", gfx_ctx_set_mode, 0, 0, kRegsScaler, 0x00070400, 0x00030400},
        {"mode, field", gfx_ctx_set_mode, 9, 0, kRegsScaler, 0x00010400, 0x00070400},
        {"clip x", gfx_ctx_set_pair_a, 0x801, 0xfff, kRegsFbXClip, 0xffffffff, 0x07ff0001},
        {"clip y", gfx_ctx_set_pair_b, 16, 463, kRegsFbYClip, 0, 0x01cf0010},
        {"format 3", gfx_ctx_set_low3, 3, 0, kRegsFbWCtrl, 0x00ff800f, 0x00ff800b},
        {"format 0", gfx_ctx_set_low3, 0, 0, kRegsFbWCtrl, 0x00000008, 0x00000009},
        {"format 1", gfx_ctx_set_low3, 1, 0, kRegsFbWCtrl, 0x00000007, 0x00000000},
        {"format 2", gfx_ctx_set_low3, 2, 0, kRegsFbWCtrl, 0, 2},
        {"format 4", gfx_ctx_set_low3, 4, 0, kRegsFbWCtrl, 0, 4},
        {"format 5", gfx_ctx_set_low3, 5, 0, kRegsFbWCtrl, 0x10, 0x16},
        {"format 6", gfx_ctx_set_low3, 6, 0, kRegsFbWCtrl, 0x10, 0x11},
        {"dither on", gfx_ctx_set_bit3, 2, 0, kRegsFbWCtrl, 0x00f00001, 0x00f00009},
        {"dither off", gfx_ctx_set_bit3, 0, 0, kRegsFbWCtrl, 0xffffffff, 0xfffffff7},
        {"skip, no texture", fn_8c053220, 0x01400000, 0, kRegsBackground, 0xff123456, 0x01123456},
        {"skip, texture", fn_8c053220, 0x02000000, 0, kRegsBackground, 0x00123456, 0x03123456},
        {"skip, 16-bit uv", fn_8c053220, 0x02400000, 0, kRegsBackground, 0, 0x02000000},
        {"skip, offset colour", fn_8c053220, 0x03000000, 0, kRegsBackground, 0, 0x04000000},
        {"skip, all", fn_8c053220, 0xffffffff, 0, kRegsBackground, 0xffffffff, 0x03ffffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(regs_of(1) + c.offset, c.before);
        start(entry(1), c.r5, c.r6);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(regs_of(1) + c.offset), c.after);
        ASSERT_EQ(stores().size(), 1u);
        EXPECT_EQ(stores()[0].pc, address_of(c.fn));
        expect_kept(before, {0, 1, 2, 3});
    }
}

TEST_F(ContextFields, ContextWordSetters) {
    // The tile order routine; 0 is refused.
    start(entry(3), 0x8c0ff000);
    ASSERT_TRUE(run(gfx_ctx_set_callback));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(entry(3) + kTileRoutine), 0x8c0ff000u);
    start(entry(3), 0);
    ASSERT_TRUE(run(gfx_ctx_set_callback));
    EXPECT_EQ(ctx.r[0], kRejected);
    EXPECT_TRUE(stores().empty());

    // The background address out, the background depth in.
    mem.put32(entry(3) + kBackgroundAddr, 0x1234);
    start(entry(3), kOut);
    ASSERT_TRUE(run(fn_8c053278));
    EXPECT_EQ(mem.get32(kOut), 0x1234u);
    start(entry(3));
    ctx.fr[4] = -0.25f;
    ASSERT_TRUE(run(fn_8c0537e0));
    EXPECT_EQ(mem.get32(regs_of(3) + kRegsBackgroundDepth), std::bit_cast<u32>(-0.25f));

    // Y_COEFF: the image first, then the context's word from the image.
    start(entry(3), 0x1ff, 0x180);
    ASSERT_TRUE(run(fn_8c053a20));
    EXPECT_EQ(store_addresses(),
              (std::vector<u32>{image::kBase + image::kYCoeff, regs_of(3) + kRegsYCoeff}));
    EXPECT_EQ(mem.get32(image::kBase + image::kYCoeff), 0x80ffu);
    EXPECT_EQ(mem.get32(regs_of(3) + kRegsYCoeff), 0x80ffu);
}

TEST_F(ContextFields, ScaleFactorsFollowTheBranchTable) {
    struct Case {
        u32 index;
        s16 offset;  // the table entry at the index
        u32 factor;
    };
    const Case cases[] = {
        {0, 76, 1024},   {1, 80, 1025},   {2, 86, 2048},   {3, 90, 1138},   {4, 96, 2275},
        {5, 102, 990},   {6, 158, 959},   {7, 164, 930},   {8, 170, 903},   {9, 176, 877},
        {10, 182, 1981}, {11, 188, 1920}, {12, 254, 1861}, {13, 260, 1807}, {14, 266, 1755},
        {34, 272, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        mem.put16(0x8c0441c8 + 2 * c.index, u16(c.offset));
        mem.put32(regs_of(0) + kRegsScaler, 0x00061234);
        start(entry(0), c.index);
        ASSERT_TRUE(run(gfx_ctx_set_low16));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(regs_of(0) + kRegsScaler), 0x00060000u | c.factor);
    }
    // Out of range: 1024 without reading the table (whose neighbours would say otherwise).
    for (u32 index : {35u, 0xffffffffu}) {
        mem.put16(0x8c0441c8 + 2 * 35, 80);
        mem.put16(0x8c0441c6, 80);
        mem.put32(regs_of(0) + kRegsScaler, 0x00061234);
        start(entry(0), index);
        ASSERT_TRUE(run(gfx_ctx_set_low16));
        EXPECT_EQ(mem.get32(regs_of(0) + kRegsScaler), 0x00060400u);
    }
}

TEST_F(ContextFields, ScaleOffsetNamingNoFactorBranchesThroughTheRuntime) {
    mem.put16(0x8c0441c8 + 2 * 20, 0x100);
    // The code there stands for the rest of the routine: it pops pr and returns.
    stubs.stub(0x8c0442c2, {.r0 = 0x5a, .action = [](sh4::Ctx& c, Memory& m) {
                                c.pr = m.read32(c.r[15]);
                                c.r[15] += 4;
                            }});
    mem.put32(regs_of(0) + kRegsScaler, 0x00061234);
    start(entry(0), 20);
    ASSERT_TRUE(run(gfx_ctx_set_low16));
    const std::vector<StubCall> calls = stubs.calls_to(0x8c0442c2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].pc, 0x8c0441beu);
    EXPECT_EQ(mem.get32(regs_of(0) + kRegsScaler), 0x00061234u);
    EXPECT_EQ(ctx.r[0], 0x5au);
}

TEST_F(ContextFields, LayoutQueryCopiesSixWords) {
    mem.record(entry(1)).word(kAreaBase, 0x100000).word(kAreaSize, 0x80000).word(kIspLimit, 0x170000)
        .word(kOlLimit, 0x160000).word(kIspCurrent, 0x120000).word(kNextOpb, 0x150000);
    start(entry(1), kOut);
    ASSERT_TRUE(run(fn_8c042600));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(store_addresses(),
              (std::vector<u32>{kOut, kOut + 4, kOut + 8, kOut + 12, kOut + 16, kOut + 20}));
    const u32 expected[] = {0x100000, 0x80000, 0x170000, 0x160000, 0x120000, 0x150000};
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(mem.get32(kOut + 4 * i), expected[i]);
    // A null output is refused.
    start(entry(1), 0);
    ASSERT_TRUE(run(fn_8c042600));
    EXPECT_EQ(ctx.r[0], kRejected);
    EXPECT_TRUE(stores().empty());
}

TEST_F(ContextFields, PassQueryClearsTheFollowFlagInTheCopy) {
    struct Case {
        u32 index, count;
        u32 result, value;
    };
    const Case cases[] = {
        {0, 3, 0, 0x00100000},
        {2, 3, 0, 0xe0312345},   // bit 28 cleared, the other flag bits kept
        {3, 3, kRejected, 0},    // the count itself
        {0xffffffff, 3, kRejected, 0},
        {0, 0, kRejected, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        mem.record(entry(0)).word(kPassCount, c.count).word(kPasses, 0x00100000)
            .word(kPasses + 8, 0x10200000).word(kPasses + 16, 0xf0312345);
        mem.put32(kOut, 0xcccccccc);
        start(entry(0), c.index, kOut);
        ASSERT_TRUE(run(fn_8c042680));
        EXPECT_EQ(ctx.r[0], c.result);
        if (c.result == 0) {
            EXPECT_EQ(mem.get32(kOut), c.value);
            EXPECT_EQ(store_addresses(), (std::vector<u32>{kOut, kOut}));
        } else {
            EXPECT_TRUE(stores().empty());
        }
        EXPECT_EQ(mem.get32(entry(0) + kPasses + 16), 0xf0312345u);
    }
}

TEST_F(ContextFields, ListBoundaryStep) {
    struct Case {
        const char* name;
        u32 up, count, limit, base, current;
        u32 result, new_limit;
    };
    const Case cases[] = {
        {"up by 96", 1, 100, 0x10000, 0x20000, 0x8000, 0, 0x10060},
        {"up by 0", 1, 31, 0x10000, 0x20000, 0x8000, 0, 0x10000},
        {"up against the base", 1, 0x10100, 0x10000, 0x20000, 0x8000, kRejected, 0x10000},
        {"up just below the base", 1, 0x100ff, 0x10000, 0x20000, 0x8000, 0, 0x200e0},
        {"down by 96", 0, 100, 0x10000, 0x20000, 0x8000, 0, 0xffa0},
        {"down, probe at the position", 0, 0x100, 0x10000, 0x20000, 0x10000, kRejected, 0x10000},
        // The downward test adds the count too: a large count passes it.
        {"down with a large count", 0, 0x8000, 0x10000, 0x20000, 0x17000, 0, 0x8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.record(entry(2)).word(kOlBase, c.base).word(kIspLimit, 0x1234).word(kOlLimit, c.limit)
            .word(kIspCurrent, c.current);
        start(entry(2), c.up, c.count);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c043940));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(store_addresses(), (std::vector<u32>{entry(2) + kOlLimit, entry(2) + kIspLimit}));
        EXPECT_EQ(mem.get32(entry(2) + kOlLimit), c.new_limit);
        EXPECT_EQ(mem.get32(entry(2) + kIspLimit), c.new_limit - 256);
        for (int n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
    }
}

}  // namespace
}  // namespace orvex::gen::test
