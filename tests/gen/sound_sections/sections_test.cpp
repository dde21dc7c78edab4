// Sound library critical sections and message hooks: the mask saved and put back, hooks set and
// cleared, messages formatted from the caller's stacked words and handed to the hook.
#include <gtest/gtest.h>

#include "gen/records/sound_message_hooks.h"
#include "gen/tavun_part_04/sound_sections.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace sound_messages;

constexpr u32 kSaved = 0x8c200000;
constexpr u32 kFormat = 0x8c210000;
constexpr u32 kText = 0x8c210100;
constexpr u32 kHook = 0x8c300000;

class SoundSections : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        ctx.sr = 0x40000000;
    }
    void set_imask(u32 level) { ctx.sr = (ctx.sr & ~0xf0u) | (level << 4); }
    u32 imask() const { return (ctx.sr >> 4) & 15; }
};

TEST_F(SoundSections, SectionsSaveTheLevelAndPutItBack) {
    struct Pair {
        GuestFn enter, leave;
    };
    const Pair pairs[] = {{fn_8c04e6d0, fn_8c04e6e8}, {fn_8c04e9c0, fn_8c04e9d8}, {fn_8c04e6d0, fn_8c04e9d8}};
    for (const Pair& p : pairs) {
        for (u32 level : {0u, 3u, 15u}) {
            SCOPED_TRACE(level);
            fill_registers();
            set_imask(level);
            ctx.t = 1;
            ctx.r[4] = kSaved;
            const sh4::Ctx before = regs();
            ASSERT_TRUE(run(p.enter));
            EXPECT_EQ(mem.get32(kSaved), level);
            EXPECT_EQ(imask(), 15u);
            // A nested section saves 15 and keeps the mask at 15.
            ctx.r[4] = kSaved + 4;
            ASSERT_TRUE(run(p.enter));
            EXPECT_EQ(mem.get32(kSaved + 4), 15u);
            ASSERT_TRUE(run(p.leave));
            EXPECT_EQ(imask(), 15u);
            ctx.r[4] = kSaved;
            ASSERT_TRUE(run(p.leave));
            EXPECT_EQ(imask(), level);
            EXPECT_EQ(ctx.architectural_sr(), before.architectural_sr()) << "only IMASK changes";
            expect_kept(before, {});
        }
    }
    // Only the low four bits of the saved word count.
    mem.put32(kSaved, 0x2b);
    ctx.r[4] = kSaved;
    ASSERT_TRUE(run(fn_8c04e6e8));
    EXPECT_EQ(imask(), 11u);
}

TEST_F(SoundSections, HookSettersStoreOrClearBothWords) {
    struct Case {
        GuestFn fn;
        u32 hook, arg;
        u32 r4, r5;
        bool clears_buffer;
    };
    const Case cases[] = {
        {fn_8c04e700, kStreamHook, kStreamArg, kHook, 0x1234, false},
        {fn_8c04e700, kStreamHook, kStreamArg, 0, 0x1234, false},
        {fn_8c04e9f0, kVoiceHook, kVoiceArg, kHook, 0x1234, true},
        {fn_8c04e9f0, kVoiceHook, kVoiceArg, 0, 0x1234, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r4);
        mem.put32(c.hook, 0xdead);
        mem.put32(c.arg, 0xdead);
        for (u32 i = 0; i < kVoiceBufferSize + 4; ++i) mem.put8(kVoiceBuffer + i, 'x');
        ctx.r[4] = c.r4;
        ctx.r[5] = c.r5;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(mem.get32(c.hook), c.r4);
        EXPECT_EQ(mem.get32(c.arg), c.r4 ? c.r5 : 0u);
        for (u32 i = 0; i < kVoiceBufferSize; ++i)
            ASSERT_EQ(mem.get8(kVoiceBuffer + i), c.clears_buffer ? 0 : 'x') << i;
        EXPECT_EQ(mem.get8(kVoiceBuffer + kVoiceBufferSize), 'x');
    }
}

TEST_F(SoundSections, MessagesFormatTheStackedWordsAndCallTheHook) {
    struct Case {
        GuestFn fn;
        u32 buffer, hook, arg;
        bool hooked;
    };
    const Case cases[] = {{fn_8c04e718, kStreamBuffer, kStreamHook, kStreamArg, true},
                          {fn_8c04e718, kStreamBuffer, kStreamHook, kStreamArg, false},
                          {fn_8c04ea0e, kVoiceBuffer, kVoiceHook, kVoiceArg, true},
                          {fn_8c04ea0e, kVoiceBuffer, kVoiceHook, kVoiceArg, false}};
    mem.put_string(kFormat, "voice %d: %s");
    mem.put_string(kText, "open");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buffer);
        std::string seen;
        stubs.stub(kHook, {.action = [&](sh4::Ctx& x, Memory& m) {
                               for (u32 a = x.r[5]; m.read8(a) != 0; ++a) seen += char(m.read8(a));
                           }});
        stubs.calls.clear();
        mem.put32(c.hook, c.hooked ? kHook : 0);
        mem.put32(c.arg, 0x77);
        // The caller's pushes: arguments last first, then the format.
        ctx.r[15] = kStackTop - 12;
        mem.put_words(ctx.r[15], {kFormat, 7, kText});
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(mem.get_string(c.buffer), "voice 7: open");
        EXPECT_EQ(ctx.r[15], kStackTop - 12);
        EXPECT_EQ(mem.get32(kStackTop - 16), kCallerPr) << "pr pushed below the format word";
        if (c.hooked) {
            ASSERT_EQ(stubs.calls_to(kHook).size(), 1u);
            EXPECT_EQ(stubs.calls_to(kHook)[0].r[0], 0x77u);
            EXPECT_EQ(stubs.calls_to(kHook)[0].r[1], c.buffer);
            EXPECT_EQ(seen, "voice 7: open");
        } else {
            EXPECT_TRUE(stubs.calls_to(kHook).empty());
        }
    }
}

TEST_F(SoundSections, SmallRoutines) {
    mem.put32(kImageConstantWord, 0x1357);
    fill_registers();
    sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c04ea64));
    EXPECT_EQ(ctx.r[0], 0x1357u);
    ASSERT_TRUE(run(fn_8c04ea6e));
    EXPECT_EQ(ctx.r[0], 0xac000000u);
    ASSERT_TRUE(run(fn_8c04e9b8));
    ASSERT_TRUE(run(fn_8c04e9bc));
    expect_kept(before, {0});
    EXPECT_TRUE(mem.stores.empty());
}

// The idle loop never ends by itself; it polls at its loop head, where interrupts are taken.
TEST_F(SoundSections, IdleLoopPollsUntilStopped) {
    hooks.poll_every_check = true;
    hooks.poll_budget = 20;
    ctx.deadline = 0;
    EXPECT_THROW(run_checked([&] { fn_8c04ea6a(ctx, mem); }), PollBudgetExceeded);
    ASSERT_GE(hooks.polls.size(), 10u);
    for (std::size_t i = 1; i < hooks.polls.size(); ++i) EXPECT_EQ(hooks.polls[i].pc, 0x8c04ea6cu);
}

}  // namespace
}  // namespace orvex::gen::test
