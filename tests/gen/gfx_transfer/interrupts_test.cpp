// The graphics interrupt table: attach (table reset, fourteen registrations with interrupts
// masked, pending bits cleared), detach of the registered sources only, and the dispatcher
// (context word, acknowledge, CHCR2 for the channel-2 end, handler arguments, the stop).
#include <gtest/gtest.h>

#include "gen/records/gfx_irq_table.h"
#include "gen/tavun_part_03/gfx_interrupts.h"
#include "tests/gen/gfx_transfer/transfer_fixture.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

namespace it = gfx_irq_table;

constexpr u32 kNode = 0x8c14912c, kRegister = 0x8c0390fc, kRemove = 0x8c0394b4;
constexpr u32 kAck = 0x8c121e84;
constexpr u32 kHandler = 0x8c029400;

u32 entry(u32 i) { return it::kBase + it::kEntries + it::kEntrySize * i; }

class Interrupts : public TransferFixture {
protected:
    void SetUp() override {
        TransferFixture::SetUp();
        mem.put32(kNode + 8, it::kBase);
        // The acknowledge table of the program image: SB_ISTNRM or SB_ISTERR and the bit.
        for (u32 i = 16; i < 32; ++i)
            mem.record(kAck + 8 * (i - 16)).word(0, i >= 26 && i <= 28 ? 0xa05f6908 : 0xa05f6900).word(4, 1u << i);
        for (u32 off = 0; off < 568; off += 4) mem.put32(it::kBase + off, 0xa5a5a5a5);
    }
    void attach(std::vector<u32> handles) {
        std::vector<StubResult> results;
        for (u32 h : handles) {
            StubResult res = returns(h);
            res.action = [this](sh4::Ctx& c, Memory&) { masked_at_registration.push_back((c.sr >> 4) & 15); };
            results.push_back(res);
        }
        stubs.script(kRegister, results);
        fill_registers();
        ctx.sr = (ctx.sr & ~0xf0u) | (3u << 4);
        ctx.r[4] = kNode;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c042ba0));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.r[0], 0u);
    }
    void dispatch(u32 index) {
        fill_registers();
        ctx.r[4] = index;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(gfx_irq_handler));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.r[0], 0u);
    }
    std::vector<u32> masked_at_registration;
};

TEST_F(Interrupts, AttachResetsTheTableAndRegistersTheSources) {
    std::vector<u32> handles;
    for (u32 i = 1; i <= 14; ++i) handles.push_back(i == 5 ? 0 : 100 + i);  // the fifth is refused
    attach(handles);
    EXPECT_EQ(mem.get32(kNode + 20), 0x8c042b18u);
    EXPECT_EQ(mem.get32(it::kBase), 32u);
    EXPECT_EQ(mem.get32(it::kBase + it::kCurrent), 0u);
    EXPECT_EQ(mem.get32(it::kBase + it::kSavedLevel), 3u);
    EXPECT_EQ(mem.get32(it::kBase + 36), 0x8c042b14u);
    EXPECT_EQ(mem.get32(it::kBase + 560), 0xeu);
    EXPECT_EQ(mem.get32(it::kBase + 564), 0u);
    EXPECT_EQ((ctx.sr >> 4) & 15, 3u);
    EXPECT_EQ(masked_at_registration, std::vector<u32>(14, 15));

    const std::vector<std::pair<u32, u32>> sources = {{0xc10, 26}, {0xc20, 28}, {0xc30, 27}, {0x950, 20},
                                                      {0x960, 19}, {0x970, 25}, {0x980, 24}, {0x990, 23},
                                                      {0x9a0, 22}, {0x9b0, 17}, {0x9c0, 18}, {0x9e0, 21},
                                                      {0x900, 29}, {0x920, 30}};
    const std::vector<StubCall> calls = stubs.calls_to(kRegister);
    ASSERT_EQ(calls.size(), 14u);
    for (u32 k = 0; k < 14; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ((std::vector<u32>(calls[k].r, calls[k].r + 4)),
                  (std::vector<u32>{sources[k].first, 0x8c042aa0, 16, sources[k].second}));
        EXPECT_EQ(mem.get32(entry(sources[k].second) + 12), handles[k]);
    }
    for (u32 i = 0; i < 32; ++i) {
        EXPECT_EQ(mem.get32(entry(i)), 0x8c042b14u) << i;
        EXPECT_EQ(mem.get32(entry(i) + 4), 0u) << i;
        EXPECT_EQ(mem.get32(entry(i) + 8), 0u) << i;
    }
    EXPECT_EQ(device_writes(), (std::vector<std::pair<u32, u32>>{{0xa05f6900, 0x280fec}, {0xa05f6908, 0xe}}));
}

TEST_F(Interrupts, DetachRemovesOnlyRegisteredSources) {
    std::vector<u32> handles(14, 0);
    handles[0] = 7;   // entry 26
    handles[9] = 9;   // entry 17
    handles[13] = 3;  // entry 30
    attach(handles);
    stubs.stub(kRemove, returns(1));
    fill_registers();
    ctx.r[4] = kNode;
    ASSERT_TRUE(run(fn_8c042b18));
    EXPECT_EQ(ctx.r[0], 0u);
    std::vector<u32> removed;
    for (const StubCall& c : stubs.calls_to(kRemove)) removed.push_back(c.r[0]);
    EXPECT_EQ(removed, (std::vector<u32>{9, 7, 3})) << "in entry order";
    EXPECT_EQ(mem.get32(entry(26) + 12), 7u) << "handles are kept";

    stubs.calls.clear();
    mem.put32(it::kBase, u32(-1));
    ASSERT_TRUE(run(fn_8c042b18));
    EXPECT_TRUE(stubs.calls_to(kRemove).empty()) << "a negative count removes nothing";
}

TEST_F(Interrupts, DispatchCallsTheEntryInItsContext) {
    attach(std::vector<u32>(14, 1));
    std::vector<u32> seen_current;
    stubs.stub(kHandler, {.r0 = 5, .action = [&](sh4::Ctx&, Memory& m) {
                              seen_current.push_back(m.read32(it::kBase + it::kCurrent));
                          }});
    mem.record(entry(25)).word(0, kHandler).word(8, 0x1234);
    mem.put32(it::kBase + it::kCurrent, 20);  // an outer dispatch
    mem.clear_logs();
    stubs.calls.clear();
    dispatch(25);
    EXPECT_EQ(seen_current, std::vector<u32>{25});
    EXPECT_EQ(mem.get32(it::kBase + it::kCurrent), 20u) << "the interrupted value comes back";
    const StubCall call = stubs.calls_to(kHandler).at(0);
    EXPECT_EQ(call.r[0], 0x8c149144u);
    EXPECT_EQ(call.r[1], 0x1234u);
    EXPECT_EQ(call.pr, 0x8c042afcu);
    EXPECT_EQ(mem.get32(0x8c149144), 25u);
    EXPECT_EQ(device_writes(), (std::vector<std::pair<u32, u32>>{{0xa05f6900, 1u << 25}}));
}

TEST_F(Interrupts, DispatchAcknowledgesAndClearsTheChannel2Dma) {
    attach(std::vector<u32>(14, 1));
    struct Case {
        u32 index;
        std::vector<std::pair<u32, u32>> writes;
        std::vector<u32> current;  // word +4 as stored
    };
    mem.queue_reads(0xffa0002c, {0x12c3});
    for (const Case& c : {
             Case{18, {{0xffa0002c, 0x12c0}, {0xa05f6900, 1u << 18}}, {15, 18, 0}},
             Case{27, {{0xa05f6908, 1u << 27}}, {15, 27, 0}},
             Case{15, {}, {15, 0}},
             Case{0, {}, {15, 0}},
         }) {
        SCOPED_TRACE(c.index);
        mem.clear_logs();
        dispatch(c.index);  // the default handler: r0 1 is dropped
        EXPECT_EQ(device_writes(), c.writes);
        std::vector<u32> current;
        for (const StoreRecord& s : mem.stores)
            if (s.address == it::kBase + it::kCurrent) current.push_back(u32(s.value));
        EXPECT_EQ(current, c.current);
    }
}

TEST_F(Interrupts, AnIndexOutOfTheTableStops) {
    attach(std::vector<u32>(14, 1));
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    hooks.poll_budget = 40;
    ctx.r[4] = 32;
    EXPECT_THROW(run_checked([&] { gfx_irq_handler(ctx, mem); }), PollBudgetExceeded);
    EXPECT_EQ(hooks.polls.back().pc, 0x8c042ac4u);
    EXPECT_TRUE(stubs.calls_to(kHandler).empty());
}

TEST_F(Interrupts, QueryAnswersTheCurrentEntry) {
    for (u32 v : {0u, 15u, 22u}) {
        mem.put32(it::kBase + it::kCurrent, v);
        ASSERT_TRUE(run(fn_8c042580));
        EXPECT_EQ(ctx.r[0], v);
    }
    ASSERT_TRUE(run(fn_8c042b14));
    EXPECT_EQ(ctx.r[0], 1u);
}

}  // namespace
}  // namespace orvex::gen::test
