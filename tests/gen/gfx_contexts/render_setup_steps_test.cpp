// Frame-buffer steps of the render-pass set-up: the configuration check, the area layout, the
// reservation in pairs with display slots, the bookkeeping addresses, the frame-buffer
// descriptions and the pass window.
#include <gtest/gtest.h>

#include "gen/records/gfx_display_image.h"
#include "gen/records/gfx_pass_state.h"
#include "gen/tavun_part_03/render_setup_steps.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

namespace di = gfx_display_image;
constexpr u32 S = gfx_pass_state::kBase;
constexpr u32 kConfig = 0x8c300000, kFbArray = 0x8c301000, kBufferRecord = 0x8c302000;
constexpr u32 kFbSize = 0x8c0419c8, kReservePair = 0x8c052be0;
u32 fb(u32 i) { return 0x8c303000 + 0x40 * i; }
constexpr u32 kSlot0 = 0x8c148b58;

class RenderSetupSteps : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03" || unit.name == "tavun_part_04")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.put_words(kFbArray, {fb(0), fb(1), fb(2), fb(3)});
        mem.put_words(0x8c10bc14, {16, 16, 16, 16, 24, 32});
        mem.record(di::kBase).word(di::kModeFlags, 0x31).word(di::kWidth, 640).word(di::kHeight, 240);
        mem.record(S).word(24, 1).word(2040, 0x1000000);
        stubs.stub(kFbSize, returns(0x96000));
        stubs.stub(kReservePair, {.r0 = 0, .action = [this](sh4::Ctx& c, Memory& m) {
                                      m.write32(c.r[5], 0x200000 + 0x200000 * pairs);
                                      m.write32(c.r[6], 0x300000 + 0x200000 * pairs++);
                                  }});
    }
    u32 step(sh4::GuestFn fn, u32 flags, u32 count) {
        mem.record(kConfig).word(4, flags).word(8, kFbArray).word(12, count).word(36, kBufferRecord);
        stubs.calls.clear();
        pairs = 0;
        fill_registers();
        ctx.r[4] = kConfig;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        return ctx.r[0];
    }
    u32 pairs = 0;
};

TEST_F(RenderSetupSteps, ConfigurationCheck) {
    struct Case {
        u32 flags, count, mode, result;
    };
    for (const Case& c : {Case{0, 3, 0, 0}, Case{2, 3, 0, 0xeeee}, Case{0x22, 2, 0, 0xeeee}, Case{2, 2, 0, 0},
                          Case{0, 3, 1, 0xeeee}, Case{0, 2, 1, 0}}) {
        mem.put32(S + 40, c.mode);
        EXPECT_EQ(step(fn_8c0468cc, c.flags, c.count), c.result) << c.flags << " " << c.count;
    }
}

TEST_F(RenderSetupSteps, AreaLayout) {
    struct Case {
        u32 vram, request, count, start, size, above;
    };
    for (const Case& c : {Case{0x1000000, 0x200000, 3, 0x800000, 0x258000, 0x5a8000},
                          Case{0x800000, 0x700000, 4, 0x568000, 0x258000, 0x40000},
                          Case{0x800000, 0x100000, 1, 0x100000, 0x12c000, 0x5d4000}}) {
        mem.put32(S + 2040, c.vram);
        mem.record(kConfig).word(20, c.request);
        EXPECT_EQ(step(fn_8c0465e0, 0, c.count), 0u);
        EXPECT_EQ(mem.get32(S + 2044), c.start);
        EXPECT_EQ(mem.get32(S + 2052), c.size);
        EXPECT_EQ(mem.get32(S + 2048), c.above);
    }
}

TEST_F(RenderSetupSteps, ReservationInPairs) {
    struct Case {
        u32 flags, count, pairs;
        std::vector<u32> addresses;  // frame buffers 0-3, 0 when not filled
    };
    for (const Case& c : {Case{0, 1, 1, {0x200000, 0, 0, 0}}, Case{0, 3, 2, {0x200000, 0x300000, 0x400000, 0}},
                          Case{0, 4, 2, {0x200000, 0x300000, 0x400000, 0x500000}},
                          Case{2, 4, 1, {0x200000, 0x300000, 0, 0}}}) {
        SCOPED_TRACE(c.count);
        for (u32 i = 0; i < 4; ++i) mem.record(fb(i)).word(28, 0).word(20, 0);
        for (u32 i = 0; i < 4; ++i) mem.put32(kSlot0 + 52 * i + 40, 0);
        mem.record(S).word(2016, 0).word(2020, 0).word(2024, 0).word(2028, 0);
        EXPECT_EQ(step(fn_8c0466a0, c.flags, c.count), 0u);
        EXPECT_EQ(stubs.calls_to(kReservePair).size(), c.pairs);
        EXPECT_EQ(stubs.calls_to(kReservePair).at(0).r[0], 0x96000u);
        for (u32 i = 0; i < 4; ++i) {
            EXPECT_EQ(mem.get32(fb(i) + 28), c.addresses[i]) << i;
            EXPECT_EQ(mem.get32(fb(i) + 20), c.addresses[i] ? 0x96000u : 0u) << i;
        }
        for (u32 i = 0; i < 2 * c.pairs; ++i) EXPECT_EQ(mem.get32(S + 2016 + 4 * i), kSlot0 + 52 * i) << i;
    }
}

TEST_F(RenderSetupSteps, BookkeepingAddresses) {
    for (u32 w : {52u, 56u, 60u, 64u, 68u, 76u}) mem.put32(S + w, 9);
    EXPECT_EQ(step(fn_8c0467a0, 0, 2), 0u);
    for (u32 w : {52u, 56u, 60u, 64u, 68u, 76u}) EXPECT_EQ(mem.get32(S + w), 0u) << w;
    std::vector<u32> record;
    for (u32 i = 0; i < 7; ++i) record.push_back(mem.get32(kBufferRecord + 4 * i));
    EXPECT_EQ(record, (std::vector<u32>{S + 176, S + 104, S + 52, S + 336, S + 176, 0, kConfig + 56}));
}

TEST_F(RenderSetupSteps, DescriptionsAndPassWindow) {
    for (u32 i = 0; i < 4; ++i) mem.record(fb(i)).word(0, 0).word(12, 320);
    mem.put32(S + 44, 1);
    EXPECT_EQ(step(fn_8c0467ec, 2, 4), 0u);
    for (u32 i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const bool described = i < 2;
        EXPECT_EQ(mem.get32(fb(i)), described ? 1u : 0u);
        if (!described) continue;
        EXPECT_EQ(mem.get32(fb(i) + 8), 1u);
        EXPECT_EQ(mem.get32(fb(i) + 4), 16u);
        EXPECT_EQ(mem.get32(fb(i) + 24), 1u);
        EXPECT_EQ(mem.get32(fb(i) + 12), 640u) << "the display's width, not the record's";
        EXPECT_EQ(mem.get32(fb(i) + 16), 240u);
    }
    mem.put32(S + 20, 1);
    for (u32 w = 2056; w < 2072; w += 4) mem.put32(S + w, 7);
    EXPECT_EQ(step(fn_8c046570, 0, 0), 0u);
    std::vector<u32> window;
    for (u32 w = 2056; w < 2072; w += 4) window.push_back(mem.get32(S + w));
    EXPECT_EQ(window, (std::vector<u32>{0, 0, 640, 239}));
}

}  // namespace
}  // namespace orvex::gen::test
