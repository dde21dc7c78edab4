// Fatal exception forwarders: the installer and restorer of the eleven handler words (the
// untouched neighbours, the hook, the mask), the exception context fill, and each forwarder's
// hook call and continuation.
#include <gtest/gtest.h>

#include "gen/records/exception_forwarders.h"
#include "gen/tavun_part_02/exception_forwarders.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ef = exception_forwarders;

constexpr u32 kVbr = 0x8c00f000;
constexpr u32 kHook = 0x8c0ab000;

class Forwarders : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        ctx.vbr = kVbr;
        // Distinct handler words from 0x1c0 to 0x1fc, and backup words.
        for (u32 off = 0x1c0; off < 0x200; off += 4) mem.put32(kVbr + off, 0x8c050000 + off);
        for (u32 a = 0x8c13df68; a < 0x8c13df98; a += 4) mem.put32(a, 0xbac00000 + a - 0x8c13df68);
        mem.add_device(0x1f00000c, 0x1f000010);
    }
    void prepare(u32 r4 = 0) {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = r4;
        ctx.sr = 0x40000070;  // mask level 7
    }
    void install(u32 hook) {
        prepare(hook);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c030ed4));
        EXPECT_EQ(ctx.sr, 0x40000070u);
        EXPECT_EQ(ctx.r[0], ctx.architectural_sr());
        expect_kept(before, {0});
    }
    void restore() {
        prepare();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c031050));
        EXPECT_EQ(ctx.sr, 0x40000070u);
        EXPECT_EQ(ctx.r[0], ctx.architectural_sr());
        expect_kept(before, {0});
    }
};

TEST_F(Forwarders, InstallSavesTheWordsThenSetsHookAndForwarders) {
    install(kHook);
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores)
        if (s.address < kStackTop - 64) order.push_back(s.address);
    std::vector<u32> expected;
    for (const ef::Slot& s : ef::kSlots) expected.push_back(s.backup);
    expected.push_back(ef::kHook);
    for (const ef::Slot& s : ef::kSlots) expected.push_back(kVbr + s.word);
    EXPECT_EQ(order, expected);
    for (const ef::Slot& s : ef::kSlots) {
        EXPECT_EQ(mem.get32(s.backup), 0x8c050000 + s.word);
        EXPECT_EQ(mem.get32(kVbr + s.word), s.forwarder);
        EXPECT_EQ(mem.get32(kVbr + 0x1c0 + s.code / 8), s.forwarder);
    }
    EXPECT_EQ(mem.get32(ef::kHook), kHook);
    EXPECT_EQ(mem.get32(kVbr + 0x1e8), 0x8c0501e8u);
    EXPECT_EQ(mem.get32(kVbr + 0x1ec), 0x8c0501ecu);
    EXPECT_EQ(mem.get32(0x8c13df88), 0xbac00020u);
}

TEST_F(Forwarders, RestorePutsBackWhatTheBackupsHold) {
    // Without an installation: the backups as they stand.
    restore();
    for (const ef::Slot& s : ef::kSlots) EXPECT_EQ(mem.get32(kVbr + s.word), mem.get32(s.backup));
    EXPECT_EQ(mem.get32(kVbr + 0x1e8), 0x8c0501e8u);
    for (u32 off = 0x1c0; off < 0x200; off += 4) mem.put32(kVbr + off, 0x8c050000 + off);

    install(kHook);
    restore();
    for (const ef::Slot& s : ef::kSlots) EXPECT_EQ(mem.get32(kVbr + s.word), 0x8c050000 + s.word);
    EXPECT_EQ(mem.get32(ef::kHook), kHook);  // kept

    // Two installations: the second saved the forwarders, so they stay after a restore.
    install(kHook);
    install(kHook + 4);
    restore();
    for (const ef::Slot& s : ef::kSlots) EXPECT_EQ(mem.get32(kVbr + s.word), s.forwarder);
    EXPECT_EQ(mem.get32(ef::kHook), kHook + 4);
}

TEST_F(Forwarders, ContextFillStoresFpscrSsrSgrSpc) {
    prepare();
    ctx.fpscr = 0x00040001;
    ctx.ssr = 0x400000f1;
    ctx.sgr = 0x8c6ffff0;
    ctx.spc = 0x8c0abcd2;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c031d40));
    const u32 pc = 0x8c031d40;
    const std::vector<StoreRecord> stores = {{ef::kFpscr, 4, 0x00040001, pc},
                                             {ef::kSsr, 4, 0x400000f1, pc},
                                             {ef::kSgr, 4, 0x8c6ffff0, pc},
                                             {ef::kSpc, 4, 0x8c0abcd2, pc}};
    EXPECT_EQ(mem.stores, stores);
    EXPECT_EQ(ctx.r[0], ef::kContext);
    expect_kept(before, {0});
}

TEST_F(Forwarders, EachForwarderReportsItsCodeAndTeaThenContinues) {
    const std::vector<sh4::GuestFn> fns = {fn_8c030c5c, fn_8c030c80, fn_8c030cb8, fn_8c030cf4,
                                           fn_8c030d30, fn_8c030d6c, fn_8c030da8, fn_8c030de4,
                                           fn_8c030e20, fn_8c030e5c, fn_8c030e98};
    stubs.allow(0x8c031d40);
    stubs.allow(0x8c031d54);
    std::vector<u32> context_at_hook;
    StubResult hook;
    hook.action = [&context_at_hook](sh4::Ctx&, Memory& m) {
        context_at_hook = {m.read32(ef::kSpc), m.read32(ef::kSgr), m.read32(ef::kSsr), m.read32(ef::kFpscr)};
    };
    stubs.stub(kHook, hook);
    std::vector<u32> at_continuation;
    StubResult continuation;
    continuation.action = [&at_continuation](sh4::Ctx& c, Memory&) {
        at_continuation = {c.r[15], c.pr};
    };
    stubs.stub(ef::kFatalContinuation, continuation);
    mem.put32(ef::kHook, kHook);
    std::vector<u32> tea;
    for (u32 i = 0; i < fns.size(); ++i) tea.push_back(0x0c000123 + i);
    mem.queue_reads(ef::kTea, tea);
    for (std::size_t i = 0; i < fns.size(); ++i) {
        const ef::Slot& slot = ef::kSlots[i];
        SCOPED_TRACE(slot.code);
        prepare();
        ctx.spc = 0x8c0a0000 + u32(i);
        ctx.sgr = 0x8c6f0000;
        ctx.ssr = 0x40000001;
        ctx.fpscr = 0x00040000;
        // The epilogue behind the continuation, if control ever comes back, pops the word at the
        // forwarder's entry sp as its return address.
        mem.put32(ctx.r[15], kCallerPr);
        const u32 entry_sp = ctx.r[15];
        ASSERT_TRUE(run(fns[i]));
        const std::vector<StubCall> reports = stubs.calls_to(kHook);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].r[0], slot.code);
        EXPECT_EQ(reports[0].r[1], 0x0c000123 + u32(i));
        EXPECT_EQ(reports[0].pr, slot.forwarder + 0x14);
        EXPECT_EQ(context_at_hook,
                  (std::vector<u32>{0x8c0a0000 + u32(i), 0x8c6f0000, 0x40000001, 0x00040000}));
        EXPECT_EQ(at_continuation, (std::vector<u32>{entry_sp, slot.forwarder + 0x1c}));
        EXPECT_EQ(mem.get32(entry_sp - 4), kCallerPr);  // the pushed pr
        EXPECT_EQ(ctx.r[15], entry_sp + 4);
    }
}

}  // namespace
}  // namespace orvex::gen::test
