// Texture memory upload (the CPU and DMA paths, the bulk and tail split, the waits), the
// assignment of texture memory to a texture object, and the release of page slots with their
// pages.
#include <gtest/gtest.h>

#include "gen/records/gfx_pool.h"
#include "gen/tavun_part_03/gfx_texture.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace gfx_pool;

constexpr u32 kDmaEnabled = 0x8c053580, kInHandler = 0x8c042580, kDescAlloc = 0x8c025f00, kDescFill = 0x8c026a20,
              kDescCallback = 0x8c0269a0, kDescSubmit = 0x8c026640, kPending = 0x8c0260e0;
constexpr u32 kSrc = 0x8c200000, kDone = 0x8c0a6000, kDesc = 0x8c330000;

class Texture : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.add_device(0x04000000, 0x04800000);
        for (u32 i = 0; i < 256; ++i) mem.put8(kSrc + i, u8(i));
        stubs.stub(kDmaEnabled, returns(1));
        stubs.stub(kInHandler, returns(0));
        stubs.stub(kDescAlloc, returns(kDesc));
        stubs.stub(kDescFill);
        stubs.stub(kDescCallback);
        stubs.stub(kDescSubmit, returns(0x42));
        stubs.stub(kPending, returns(257));
        stubs.stub(kDone);
        ctx.sr = 0x40000000;
    }
    u32 upload(u32 offset, u32 src, u32 bytes, u32 done = kDone) {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = offset;
        ctx.r[5] = src;
        ctx.r[6] = bytes;
        ctx.r[7] = done;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c040ec0));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        return ctx.r[0];
    }
    // Bytes the CPU wrote to the texture area: (first offset, count).
    std::pair<u32, u32> cpu_bytes() const {
        u32 lo = ~0u, n = 0;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write) {
                lo = std::min(lo, a.address - 0xa4000000);
                n += a.size;
            }
        return {lo, n};
    }
};

TEST_F(Texture, UploadPaths) {
    EXPECT_EQ(upload(0x20, kSrc, 0), 0xeeeeu);
    EXPECT_TRUE(stubs.calls.empty());

    EXPECT_EQ(upload(0x20, kSrc + 4, 64), 0u);
    EXPECT_EQ(cpu_bytes(), (std::pair<u32, u32>{0x20, 64}));
    EXPECT_EQ(stubs.calls_to(kDone).at(0).r[0], 0u);
    EXPECT_TRUE(stubs.calls_to(kDescAlloc).empty());

    EXPECT_EQ(upload(0x1000, kSrc, 100), 0u);
    const StubCall fill = stubs.calls_to(kDescFill).at(0);
    EXPECT_EQ((std::array<u32, 4>{fill.r[0], fill.r[1], fill.r[2], fill.r[3]}), (std::array<u32, 4>{kDesc, 0x1000, kSrc, 96}));
    EXPECT_EQ(stubs.calls_to(kDescCallback).at(0).r[1], kDone);
    EXPECT_EQ(mem.get32(0x8c15b1b8), 0x42u);
    EXPECT_EQ(cpu_bytes(), (std::pair<u32, u32>{0x1000 + 96, 4}));
    EXPECT_TRUE(stubs.calls_to(kDone).empty()) << "handed to the descriptor";

    ctx.sr = 0x400000f0;
    EXPECT_EQ(upload(0x1000, kSrc, 64), 0u);
    EXPECT_TRUE(stubs.calls_to(kDescAlloc).empty()) << "masked: never DMA";
    ctx.sr = 0x40000000;
    stubs.stub(kDmaEnabled, returns(0));
    EXPECT_EQ(upload(0x1000, kSrc, 64), 0u);
    EXPECT_TRUE(stubs.calls_to(kDescAlloc).empty());
}

TEST_F(Texture, InsideAHandlerAnEmptyPoolFallsBackToTheCpu) {
    stubs.stub(kInHandler, returns(17));
    stubs.stub(kDescAlloc, returns(0));
    EXPECT_EQ(upload(0x1000, kSrc, 128), 0u);
    EXPECT_EQ(stubs.calls_to(kDescAlloc).size(), 1u);
    EXPECT_EQ(cpu_bytes(), (std::pair<u32, u32>{0x1000, 128}));
    EXPECT_EQ(stubs.calls_to(kDone).size(), 1u);
}

TEST_F(Texture, OutsideAHandlerTheUploadWaitsForADescriptorAndMayWaitForTheTransfer) {
    stubs.script(kDescAlloc, {returns(0), returns(0), returns(kDesc)});
    stubs.script(kDmaEnabled, {returns(1), returns(0)});
    stubs.script(kPending, {returns(1), returns(1), returns(257)});
    EXPECT_EQ(upload(0x1000, kSrc, 64, 0), 0u);
    EXPECT_EQ(stubs.calls_to(kDescAlloc).size(), 3u);
    EXPECT_EQ(stubs.calls_to(kPending).size(), 3u);
    EXPECT_EQ(stubs.calls_to(kPending)[0].r[0], 0x42u);
}

TEST_F(Texture, ObjectMemory) {
    constexpr u32 kObj = 0x8c340000, kSetup = 0x8c011af0, kClass = 0x8c04742e, kSlot = 0x8c040aa0, kBlock = 0x8c040960,
                  kPhase = 0x8c043ca0;
    stubs.stub(kClass, returns(4));
    stubs.stub(kSlot, returns(0));
    stubs.stub(kBlock, returns(0));
    stubs.stub(kPhase, returns(0));
    struct Case {
        const char* what;
        u32 setup, kind, flags, alloc_result;
        u32 result, target, r4, r5;
        bool phase;
    };
    const Case cases[] = {
        {"set-up fails", 7, 3, 0, 0, 7, 0, 0, 0, false},
        {"set-up gives 3", 3, 3, 0, 0, 3, 0, 0, 0, false},
        {"small texture, 2k flag", 0, 3, 0x100, 0, 0, kSlot, 1, 4, false},
        {"own block", 0, 2, 0, 0, 0, kBlock, 0, 0x4000, false},
        {"own block, no space", 0, 2, 0, 3, 3, kBlock, 0, 0x4000, true},
        {"other failure", 0, 2, 0, 9, 9, kBlock, 0, 0x4000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        stubs.stub(kSetup, returns(c.setup));
        stubs.stub(kBlock, returns(c.alloc_result));
        mem.put32(0x8c13d7f4, c.flags);
        mem.record(kObj).half(0, u16(c.kind)).word(20, 0x4000);
        fill_registers();
        ctx.r[4] = kObj;
        ctx.r[5] = 16;
        ctx.r[6] = 32;
        ctx.r[7] = 0x1234;
        ASSERT_TRUE(run(fn_8c03fc10));
        EXPECT_EQ(ctx.r[0], c.result);
        const StubCall setup = stubs.calls_to(kSetup).at(0);
        EXPECT_EQ((std::array<u32, 4>{setup.r[0], setup.r[1], setup.r[2], setup.r[3]}), (std::array<u32, 4>{kObj, 16, 32, 0x1234}));
        if (c.target) {
            const StubCall a = stubs.calls_to(c.target).at(0);
            EXPECT_EQ((std::array<u32, 3>{a.r[0], a.r[1], a.r[2]}), (std::array<u32, 3>{c.r4, c.r5, kObj + 28}));
        } else {
            EXPECT_EQ(stubs.calls.size(), 1u);
        }
        EXPECT_EQ(stubs.calls_to(kPhase).size(), c.phase ? 1u : 0u);
        if (c.phase) EXPECT_EQ(stubs.calls_to(kPhase)[0].r[0], 3u);
    }
}

class PageSlots : public Texture {
protected:
    static constexpr u32 kPage1 = 0x8c350000, kPage2 = 0x8c350100, kOwners = 0x8c360000;
    void SetUp() override {
        Texture::SetUp();
        stubs.stub(kFillClass, {.action = [](sh4::Ctx& c, Memory& m) {
                                    if (c.r[5] < 1 || c.r[5] > 8) {
                                        c.r[0] = 0;
                                        return;
                                    }
                                    const u32 stride = c.r[5] == 5 ? 256 : 2048;
                                    m.write32(c.r[4], 0x1000 * c.r[5]);
                                    m.write32(c.r[4] + 4, stride);
                                    m.write32(c.r[4] + 16, 2048 / stride);
                                    c.r[0] = 1;
                                }});
        stubs.stub(0x8c041a60, returns(0));
        stubs.stub(kPageGiveBack);
        // Two class-5 pages: page 1 at 0x10000 with slots 0 and 3 used, page 2 at 0x20000 with slot 1.
        mem.record(kPage1).half(0, 0x5003).word(kPageNext, kPage2).word(kPageBase, 0x10000).word(kSlots, kOwners)
            .word(kSlots + 12, kOwners + 4);
        mem.record(kPage2).half(0, 0x5003).word(kPageNext, 0).word(kPageBase, 0x20000).word(kSlots + 4, kOwners + 8);
        mem.put32(kBase + kPages, kPage1);
    }
    u32 release(u32 cls, u32 offset) {
        stubs.calls.clear();
        ctx.r[4] = cls;
        ctx.r[5] = offset;
        EXPECT_TRUE(run(fn_8c041c40));
        EXPECT_EQ(ctx.r[15], kStackTop);
        return ctx.r[0];
    }
};

TEST_F(PageSlots, Release) {
    EXPECT_EQ(release(5, 0x10000 + 3 * 256), 0u);
    EXPECT_EQ(mem.get32(kPage1 + kSlots + 12), 0u);
    EXPECT_TRUE(stubs.calls_to(0x8c041a60).empty()) << "slot 0 still used";
    EXPECT_EQ(release(5, 0x10000 + 3 * 256), 7u) << "released twice";
    EXPECT_EQ(release(5, 0x10000 + 16), 7u) << "inside a slot";
    EXPECT_EQ(release(6, 0x10000), 7u) << "another class";
    EXPECT_EQ(release(9, 0x10000), 7u) << "no such class";
    EXPECT_EQ(release(5, 0x20000 + 256), 0u) << "the second page's last slot";
    EXPECT_EQ(stubs.calls_to(0x8c041a60).at(0).r[0], 0x20000u);
    EXPECT_EQ(stubs.calls_to(kPageGiveBack).at(0).r[0], kPage2);
    EXPECT_EQ(mem.get32(kPage1 + kPageNext), 0u);
    EXPECT_EQ(release(5, 0x10000), 0u);
    EXPECT_EQ(mem.get32(kBase + kPages), 0u) << "the head moves on";
}

TEST_F(PageSlots, AFailedBlockReleaseKeepsThePage) {
    stubs.stub(0x8c041a60, returns(7));
    EXPECT_EQ(release(5, 0x20000 + 256), 7u);
    EXPECT_EQ(mem.get32(kPage1 + kPageNext), kPage2);
    EXPECT_EQ(mem.get32(kPage2 + kSlots + 4), 0u);
}

TEST_F(PageSlots, PageByBase) {
    ctx.r[4] = 0x20000;
    ASSERT_TRUE(run(fn_8c041ff4));
    EXPECT_EQ(ctx.r[0], kPage2);
    ctx.r[4] = 0x30000;
    ASSERT_TRUE(run(fn_8c041ff4));
    EXPECT_EQ(ctx.r[0], 0u);
}

}  // namespace
}  // namespace orvex::gen::test
