// Render-context list layout, the region array builder and the TA list continuation: the
// computed words, the refusals, the region entries of each tile and list set with their flags,
// and the register writes of a continuation.
#include <gtest/gtest.h>

#include <map>

#include "gen/records/gfx_context.h"
#include "gen/tavun_part_03/gfx_lists.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace gfx_context;

constexpr u32 kCtx = 0x8c15b1bc, kRegsRecord = 0x8c300000, kTiler = 0x8c0a5000;

class Lists : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.add_device(0x005f8000, 0x005fa000, 0x5a5a);
        mem.add_device(0x05000000, 0x05800000);
        mem.put_words(kBlockSizes, {0, 8, 16, 32});
        stubs.stub(kValid, {.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = c.r[4] == kCtx && valid; }});
        // Video-memory writes land in `vram`, by offset.
        stubs.stub(kVramWrite, {.r0 = 0, .action = [this](sh4::Ctx& c, Memory& m) {
                                    for (u32 i = 0; i < c.r[6]; i += 4) vram[c.r[4] + i] = m.read32(c.r[5] + i);
                                    writes.push_back(c.r[4]);
                                }});
        // Tile t is at (t % across, t / across); tiles in `empty` are marked empty, `stop` ends.
        stubs.stub(kTiler, {.action = [this](sh4::Ctx& c, Memory& m) {
                                      const u32 t = m.read32(c.r[4]);
                                      m.write32(c.r[4] + 4, t % m.read32(c.r[4] + 12));
                                      m.write32(c.r[4] + 8, t / m.read32(c.r[4] + 12));
                                      if (t == empty) m.write32(c.r[4] + 20, 1);
                                      if (t == stop) m.write32(c.r[4] + 24, 1);
                                  }});
        context(2, 1, 1);
    }
    void context(u32 across, u32 down, u32 passes) {
        mem.record(kCtx).word(kTilesAcross, across).word(kTilesDown, down).word(kPassCount, passes)
            .word(kCurrentPass, 0).word(kTileRoutine, kTiler).word(kAreaBase, 0x100000).word(kAreaSize, 0x100000)
            .word(kParamBase, 0x100000).word(kRegionArray, 0x1c0000).word(kBackgroundAddr, 0x100400).word(kRegs, kRegsRecord);
        for (u32 k = 0; k < 8; ++k) mem.record(kCtx + kPasses + 8 * k).word(0, 0x01).word(4, 0);
        mem.put32(kRegsRecord + kRegsBackground, 0xab000000);
    }
    void alloc(u32 k, u32 word) { mem.put32(kCtx + kPasses + 8 * k, word); }
    u32 ctx_word(u32 off) const { return mem.get32(kCtx + off); }
    u32 go(sh4::GuestFn fn, u32 r4 = kCtx, u32 r5 = 0) {
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        return ctx.r[0];
    }
    std::vector<u32> entry(u32 offset) const {
        std::vector<u32> out;
        for (u32 w = 0; w < 6; ++w) out.push_back(vram.count(offset + 4 * w) ? vram.at(offset + 4 * w) : 0xdeadbeef);
        return out;
    }
    bool valid = true;
    u32 empty = 99, stop = 99;
    std::map<u32, u32> vram;
    std::vector<u32> writes;
};

TEST_F(Lists, LayoutOfTwoListSets) {
    context(4, 2, 2);
    alloc(0, 0x11111);  // five lists of code 1: 5 x 8 words
    alloc(1, 0x00002);  // opaque only, code 2: 16 words
    EXPECT_EQ(go(fn_8c041460), 0u);
    const u32 t = 8, o0 = t * 4 * 40, o1 = t * 4 * 16, r = 2 * t * 24;
    EXPECT_EQ(ctx_word(kOlBase), ((0x1c0000 - o0 - o1) & ~127u) - 256);
    EXPECT_EQ(ctx_word(kNextOpbInit), ctx_word(kOlBase));
    EXPECT_EQ(ctx_word(kOlLimit), (0x100000 + 3 * ((0x100000 - o0 - o1 - r) >> 2)) & ~31u);
    EXPECT_EQ(ctx_word(kIspLimit), ctx_word(kOlLimit) - 256);
    EXPECT_EQ(ctx_word(kPasses + 4), ctx_word(kOlBase));
    EXPECT_EQ(ctx_word(kPasses + 12), ctx_word(kOlBase) + o0);
    EXPECT_EQ(mem.get32(kRegsRecord + kRegsBackground), 0xab000000u | (0x400 << 1));
    EXPECT_EQ(writes.size(), 8u) << "the region array was built";
}

TEST_F(Lists, LayoutRefusals) {
    struct Case {
        const char* what;
        u32 passes, size;
        bool valid;
        u32 result;
    };
    // One 2x1 list set of one code-1 list: O = 2 x 4 x 8 = 64, R = 48.
    const Case cases[] = {
        {"invalid context", 1, 0x1000, false, 0xeeee}, {"no list sets", 0, 0x1000, true, 0xeeee},
        {"nine list sets", 9, 0x1000, true, 0xeeee},   {"window one byte short", 1, 111, true, 0xeeee},
        {"window exactly right", 1, 112, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        context(2, 1, c.passes);
        mem.put32(kCtx + kAreaSize, c.size);
        mem.put32(kCtx + kOlBase, 0x77);
        valid = c.valid;
        EXPECT_EQ(go(fn_8c041460), c.result);
        EXPECT_EQ(ctx_word(kOlBase) == 0x77, c.result != 0);
    }
}

TEST_F(Lists, RegionArrayOfTwoTiles) {
    alloc(0, 0x05000001);  // opaque code 1, control bits 24-30 = 5
    mem.put32(kCtx + kPasses + 4, 0x1000);
    go(fn_8c04108a);
    // The empty lists start after the opaque list's two 32-byte blocks.
    EXPECT_EQ(entry(0x1c0000), (std::vector<u32>{0x05000000, 0x1000, 0x80001040, 0x80001040, 0x80001040, 0x80001040}));
    EXPECT_EQ(entry(0x1c0018), (std::vector<u32>{0x85000000 | (1 << 2), 0x1020, 0x80001040, 0x80001040, 0x80001040,
                                                 0x80001040}));
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(Lists, EmptyTilesEarlyEndsAndTheOpeningEntry) {
    context(5, 2, 1);
    alloc(0, 0x1);
    mem.put32(kCtx + kPasses + 4, 0x2000);
    empty = 0;
    stop = 3;
    mem.put32(kRegionFlags, 0x80);
    go(fn_8c04108a);
    EXPECT_EQ(mem.device_log.size(), 6u) << "the opening entry";
    EXPECT_EQ(mem.device_log[0].address, 0xa51c0000u);
    EXPECT_EQ(mem.device_log[0].value, 0x10000000u);
    EXPECT_EQ(writes, (std::vector<u32>{0x1c0018, 0x1c0030, 0x1c0048, 0x1c0060}));
    EXPECT_EQ(entry(0x1c0018)[1], 0x80002000u) << "tile 0 empty, address kept";
    EXPECT_EQ(entry(0x1c0060)[0], 0x80000000u | (3 << 2)) << "tile 3 ends the array";
}

TEST_F(Lists, ListSetFlags) {
    context(1, 1, 2);
    alloc(0, 0x01111);
    mem.put32(kCtx + kPasses + 4, 0x1000);
    alloc(1, 0x01111 | 0x8000 | 0x40 | 0x40000);
    mem.put32(kCtx + kPasses + 12, 0x3000);
    go(fn_8c04108a);
    const std::vector<u32> e0 = entry(0x1c0000), e1 = entry(0x1c0018);
    EXPECT_EQ(e0[1], 0x1000u);
    EXPECT_EQ(e0[4], 0x1060u);
    EXPECT_EQ(e1[2], 0x3060u) << "0x40: the opaque modifier takes set 1's translucent modifier pointer";
    EXPECT_EQ(e1[4], e0[4]) << "0x8000, tested after: set 1 takes set 0's translucent modifier";
    EXPECT_EQ(e1[5], e1[3]) << "0x40000: punch-through takes the translucent pointer";
    EXPECT_EQ(e1[0], 0x80000000u);
}

TEST_F(Lists, ContinuationAndFlag) {
    context(2, 1, 3);
    mem.record(kCtx + kPasses + 8).word(0, 0x00111).word(4, 0x4000);
    EXPECT_EQ(go(gfx_ta_ctx_list_cont), 0x5a5au);
    EXPECT_EQ(ctx_word(kCurrentPass), 1u);
    std::vector<std::pair<u32, u64>> regs;
    for (const DeviceAccess& a : mem.device_log) regs.push_back({a.address, a.write ? a.value : 0xffffffffu});
    EXPECT_EQ(regs, (std::vector<std::pair<u32, u64>>{
                        {0xa05f8140, 0x111}, {0xa05f8124, 0x4000}, {0xa05f8160, 0x80000000}, {0xa05f8144, 0xffffffff}}));
    valid = false;
    EXPECT_EQ(go(gfx_ta_ctx_list_cont), 0xeeeeu);
    EXPECT_EQ(go(fn_8c041680, kCtx, 1), 0xeeeeu);
    valid = true;
    mem.put32(kRegsRecord + kRegsScaler, 0x400);
    EXPECT_EQ(go(fn_8c041680, kCtx, 7), 0u);
    EXPECT_EQ(mem.get32(kRegsRecord + kRegsScaler), 0x10400u);
    EXPECT_EQ(go(fn_8c041680, kCtx, 0), 0u);
    EXPECT_EQ(mem.get32(kRegsRecord + kRegsScaler), 0x400u);
}

}  // namespace
}  // namespace orvex::gen::test
