// The translated-versus-interpreted check on hand-written "translated" functions and the guest
// code they stand for.

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/crosscheck.h"
#include "runtime/guest_calls.h"
#include "runtime/mmio.h"

namespace orvex::test {
namespace {

using devinterp::Replay;

constexpr u32 kReturn = 0x8C00FF00;
constexpr u32 kData = 0x8C100000;

// Guest code at kAdd: r0 = r4 + r5; [r6] = r0; [r6 + 4] = r4 (in the rts's slot).
constexpr u32 kAdd = 0x8C070000;
constexpr u16 kAddCode[] = {0x6043 /* mov r4,r0 */, 0x305C /* add r5,r0 */,
                            0x2602 /* mov.l r0,@r6 */, 0x000B /* rts */,
                            0x1641 /* mov.l r4,@(4,r6) */};
// Guest code at kBroken: a word the interpreter refuses.
constexpr u32 kBroken = 0x8C070100;

// What the translated functions do; each test picks one.
enum class Variant { Agrees, WrongR0, SwappedStores, ExtraStore, TakesInterrupt, TouchesDevice };
Variant g_variant = Variant::Agrees;
u64 g_interrupts = 0;

void translated_add(sh4::Ctx& c, Memory& m) {
    sh4::ReplayScope scope(kAdd, 0);
    c.cycles += 5;
    c.r[0] = c.r[4] + c.r[5] + (g_variant == Variant::WrongR0 ? 1 : 0);
    if (g_variant == Variant::SwappedStores) {
        m.write32_at(kAdd + 8, c.r[6] + 4, c.r[4]);
        m.write32_at(kAdd + 4, c.r[6], c.r[0]);
    } else {
        m.write32_at(kAdd + 4, c.r[6], c.r[0]);
        m.write32_at(kAdd + 8, c.r[6] + 4, c.r[4]);
    }
    if (g_variant == Variant::ExtraStore) m.write32_at(kAdd + 8, c.r[6] + 8, 7);
    if (g_variant == Variant::TakesInterrupt) ++g_interrupts;
    if (g_variant == Variant::TouchesDevice) m.read32(0xFFD80004);
}

void translated_broken(sh4::Ctx& c, Memory& m) {
    sh4::ReplayScope scope(kBroken, 0);
    c.r[0] = 0x1234;
    m.write32_at(kBroken, kData + 0x40, 0x5678);
}

// An outer function whose recorded call makes nested calls of kAdd.
constexpr u32 kOuter = 0x8C070200;
int g_nested_calls = 0;
void translated_outer(sh4::Ctx& c, Memory& m) {
    sh4::ReplayScope scope(kOuter, 0);
    for (int i = 0; i < g_nested_calls; ++i) {
        const u32 pr = c.pr;
        c.pr = kOuter + 2;
        translated_add(c, m);
        c.pr = pr;
    }
}

const sh4::FunctionEntry kRows[] = {
    {kAdd, translated_add, nullptr, 0, kAdd + 10, nullptr},
    {kBroken, translated_broken, nullptr, 0, kBroken + 2, nullptr},
    {kOuter, translated_outer, nullptr, 0, kOuter + 2, nullptr},
};
struct RegisterRows {
    RegisterRows() { sh4::register_functions(kRows, 3); }
} g_register_rows;

class CrossCheck : public ::testing::Test {
protected:
    mem::DcMemory memory;
    sh4::Ctx ctx{};
    mem::RegisterFile timer_regs{0xFFD80000, 12};
    Replay check;

    CrossCheck() {
        std::memcpy(memory.ram.get() + (kAdd & 0xFFFFFF), kAddCode, sizeof kAddCode);
        const u16 undefined = 0xFFFF;
        std::memcpy(memory.ram.get() + (kBroken & 0xFFFFFF), &undefined, 2);
        memory.map_p4(0xFFD80000, 0xFFD80030, &timer_regs);
        memory.enable_fast_writes();  // nothing observes stores yet: the direct path is on
        ctx.deadline = sh4::kNoDeadline;
        ctx.r[15] = 0x8C800000;
        check.ctx = &ctx;
        check.memory = &memory;
        check.interrupts = &g_interrupts;
        devinterp::set_replay(&check);
        g_variant = Variant::Agrees;
    }
    ~CrossCheck() override { devinterp::set_replay(nullptr); }

    u32 word(u32 addr) {
        u32 v;
        std::memcpy(&v, memory.ram.get() + (addr & 0xFFFFFF), 4);
        return v;
    }
    void call_add(u32 a, u32 b) {
        ctx.r[4] = a;
        ctx.r[5] = b;
        ctx.r[6] = kData;
        ctx.pc = kAdd;
        ctx.pr = kReturn;
        translated_add(ctx, memory);
    }
};

TEST_F(CrossCheck, AgreeingFunctionIsComparedAndKeepsItsOutcome) {
    EXPECT_EQ(memory.write_base, nullptr);  // the installed check keeps stores off the direct path
    call_add(1, 2);
    EXPECT_EQ(check.compared, 1u);
    EXPECT_TRUE(check.divergences.empty());
    EXPECT_EQ(ctx.r[0], 3u);
    EXPECT_EQ(ctx.cycles, 5u);  // the translated outcome, not the interpreter's
    EXPECT_EQ(word(kData), 3u);
    EXPECT_EQ(word(kData + 4), 1u);
    EXPECT_TRUE(memory.journal.empty());
    EXPECT_FALSE(memory.journal_on);
    devinterp::set_replay(nullptr);
    EXPECT_EQ(memory.write_base, memory.ram.get());  // direct path back once uninstalled
}

TEST_F(CrossCheck, DifferingFunctionsAreReportedAsDivergences) {
    g_variant = Variant::WrongR0;
    check.verbose = true;
    ctx.fpscr = 0x00080000;
    testing::internal::CaptureStderr();
    call_add(1, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "replay: fn_8c070000 disagrees with the interpreter (entry fpscr 00080000, pr=1 sz=0)\n"
              "  r0: translated 0000000000000003, interpreted 0000000000000002\n"
              "  store 0: translated 4 bytes of 0000000000000003 to 8c100000, "
              "interpreted 4 bytes of 0000000000000002 to 8c100000\n");
    check.verbose = false;
    ASSERT_EQ(check.divergences.size(), 2u);  // r0, and the store of r0
    EXPECT_EQ(check.divergences[0].function, kAdd);
    EXPECT_EQ(check.divergences[0].text, "r0: translated 0000000000000003, interpreted 0000000000000002");
    EXPECT_EQ(check.divergences[1].text,
              "store 0: translated 4 bytes of 0000000000000003 to 8c100000, "
              "interpreted 4 bytes of 0000000000000002 to 8c100000");
    EXPECT_EQ(ctx.r[0], 3u);  // the game goes on with the translated result
    EXPECT_EQ(word(kData), 3u);

    check.divergences.clear();
    g_variant = Variant::SwappedStores;
    call_add(5, 6);
    ASSERT_EQ(check.divergences.size(), 1u);
    EXPECT_EQ(check.divergences[0].text,
              "store 0: translated 4 bytes of 0000000000000005 to 8c100004, "
              "interpreted 4 bytes of 000000000000000b to 8c100000");

    check.divergences.clear();
    g_variant = Variant::ExtraStore;
    call_add(5, 6);
    ASSERT_EQ(check.divergences.size(), 1u);
    EXPECT_EQ(check.divergences[0].text, "store count: translated 3, interpreted 2");
    EXPECT_EQ(word(kData + 8), 7u);
    EXPECT_EQ(check.compared, 3u);
}

TEST_F(CrossCheck, CallsThatCannotBeComparedAreCountedAndLeftAlone) {
    g_variant = Variant::TakesInterrupt;
    call_add(2, 3);
    EXPECT_EQ(check.skipped_interrupt, 1u);
    g_variant = Variant::TouchesDevice;
    call_add(2, 3);
    EXPECT_EQ(check.skipped_device, 1u);
    EXPECT_EQ(check.compared, 0u);
    EXPECT_EQ(ctx.r[0], 5u);
    EXPECT_EQ(word(kData), 5u);
}

TEST_F(CrossCheck, AFailingCheckRunRestoresTheTranslatedOutcome) {
    ctx.pc = kBroken;
    ctx.pr = kReturn;
    ctx.r[0] = 0;
    translated_broken(ctx, memory);  // the interpreter refuses the guest word: no exception here
    EXPECT_EQ(check.skipped_nonlocal, 1u);
    EXPECT_EQ(check.compared, 0u);
    EXPECT_EQ(ctx.r[0], 0x1234u);
    EXPECT_EQ(ctx.pc, kBroken);
    EXPECT_EQ(word(kData + 0x40), 0x5678u);
    EXPECT_FALSE(check.busy);
    EXPECT_TRUE(memory.journal.empty());
}

TEST_F(CrossCheck, SelfCheckRunsTheTranslationAgain) {
    check.self_check = true;
    g_variant = Variant::WrongR0;  // wrong, but the same both times
    call_add(1, 1);
    EXPECT_EQ(check.compared, 1u);
    EXPECT_TRUE(check.divergences.empty());
}

TEST_F(CrossCheck, OnlyWantedFunctionsAreRecorded) {
    check.wanted = {kBroken};
    call_add(1, 2);
    EXPECT_EQ(check.compared, 0u);
    EXPECT_EQ(check.recording, 0u);
    check.wanted = {kAdd};
    call_add(1, 2);
    EXPECT_EQ(check.compared, 1u);
}

TEST_F(CrossCheck, NestedCallsBelongToTheOuterRecordingUntilItGrowsTooLong) {
    // The outer guest code is not there to interpret, so its check run fails; what matters is
    // that the nested calls were part of it and not compared on their own.
    ctx.r[4] = 1;
    ctx.r[5] = 2;
    ctx.r[6] = kData;
    ctx.pr = kReturn;
    g_nested_calls = 3;
    translated_outer(ctx, memory);
    EXPECT_EQ(check.compared, 0u);
    EXPECT_EQ(check.skipped_nonlocal, 1u);

    // Past 20,000 journal records the next nested entry abandons the outer function for good.
    check.wanted = {};
    g_nested_calls = 10002;  // two stores each
    translated_outer(ctx, memory);
    EXPECT_EQ(check.skipped_too_long, 1u);
    EXPECT_EQ(check.abandoned.count(kOuter), 1u);
    EXPECT_EQ(check.compared, 1u);  // the nested call that followed was recorded and compared
    g_nested_calls = 1;
    translated_outer(ctx, memory);
    EXPECT_EQ(check.compared, 2u);  // only the nested call again
    EXPECT_EQ(check.skipped_nonlocal, 1u);
    g_nested_calls = 0;
}

TEST_F(CrossCheck, ModeMismatchIsCountedAndPrintedOnce) {
    ctx.fpscr = 0;
    testing::internal::CaptureStderr();
    check.enter(0x8C0A0000, 0x3);  // translated for PR = 1
    check.exit(0x8C0A0000);
    check.enter(0x8C0A0000, 0x3);
    check.exit(0x8C0A0000);
    check.enter(0x8C0A0000, 0x1);  // PR = 0 fixed: agrees
    check.exit(0x8C0A0000);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(check.mode_mismatches, 2u);
    EXPECT_EQ(err, "replay: fn_8c0a0000 compiled for pr=1 sz=0, entered with pr=0 sz=0\n");
    EXPECT_EQ(check.mode_reported, std::vector<u32>{0x8C0A0000});
}

}  // namespace
}  // namespace orvex::test
