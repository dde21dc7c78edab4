// The font load task: the start's task and work record, and the handler's steps over frames
// against a stubbed file load.
#include <gtest/gtest.h>

#include "gen/records/glyph.h"
#include "gen/records/loader.h"
#include "gen/records/task.h"
#include "gen/tavun_part_14/font_load.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace L = loader;
constexpr u32 kCreate = 0x8c079918, kDelete = 0x8c079a54;
constexpr u32 kResetSlots = 0x8c0a9cb8, kFileLoad = 0x8c0c9ab0;
constexpr u32 kTask = 0x8c400000;
constexpr u32 kWork = 0x8c400100;
constexpr u32 kName = 0x8c113774;
constexpr u32 kBlock = 0x8c500000;

class FontLoad : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kTask + task::kData, kWork);
        stubs.stub(kResetSlots);
        stubs.stub(kDelete);
    }
};

TEST_F(FontLoad, StartCreatesTheTaskAndFillsItsWork) {
    struct Case {
        const char* what;
        u32 created;
    };
    const Case cases[] = {{"task created", kTask}, {"no free task", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        mem.put8(glyph::kFontReady, 1);
        for (u32 i = 0; i < 8; ++i) mem.put8(kWork + i, 0xaa);
        stubs.stub(kCreate, returns(c.created));
        fill_registers();
        ctx.r[4] = kName;
        ctx.r[5] = 0x304;  // the list number is a byte
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0f20b8));
        EXPECT_EQ(mem.get8(glyph::kFontReady), 0);
        ASSERT_EQ(stubs.calls.size(), 1u);
        const StubCall& call = stubs.calls[0];
        EXPECT_EQ(call.r[0], 0x8c0f2110u);
        EXPECT_EQ(call.r[1], L::kFontTaskName);
        EXPECT_EQ(call.r[2], 4u);
        EXPECT_EQ(call.r[3], 8u);
        EXPECT_EQ(call.stack[0], 0u);
        EXPECT_EQ(call.pr, 0x8c0f20e0u);
        if (c.created) {
            EXPECT_EQ(mem.get_bytes(kWork, 4), (std::vector<u8>{0, 0, 0xaa, 0xaa}));
            EXPECT_EQ(mem.get32(kWork + 4), kName);
        } else {
            EXPECT_EQ(mem.get32(kWork), 0xaaaaaaaau);
        }
        expect_kept(before, {0, 1, 4, 5, 6, 7});
    }
}

TEST_F(FontLoad, HandlerPollsTheFileLoadUntilItIsLoaded) {
    struct Case {
        const char* what;
        u8 step;
        u32 load_result;
        bool resets, polls, done;
        u8 step_after;
    };
    const Case cases[] = {
        {"first run, pending", 0, 0, true, true, false, 1},
        {"first run, loaded at once", 0, 1, true, true, true, 1},
        {"later run, pending", 1, 0, false, true, false, 1},
        {"later run, loaded", 1, 1, false, true, true, 1},
        {"other step", 2, 1, false, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        mem.put8(kWork + L::kFontWorkStep, c.step);
        mem.put32(kWork + L::kFontWorkName, kName);
        mem.put8(L::kFontLoadStatus, 0x77);
        mem.put8(glyph::kFontReady, 0);
        mem.put32(glyph::kFontData, 0);
        StubResult load = returns(c.load_result);
        load.action = [](sh4::Ctx&, Memory& m) { m.write32(glyph::kDrawFileBlock, kBlock); };
        stubs.stub(kFileLoad, load);
        mem.put32(glyph::kDrawFileBlock, 0x1234);
        fill_registers();
        ctx.r[4] = kTask;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0f2110));
        EXPECT_EQ(stubs.calls_to(kResetSlots).size(), c.resets ? 1u : 0u);
        const auto polls = stubs.calls_to(kFileLoad);
        ASSERT_EQ(polls.size(), c.polls ? 1u : 0u);
        if (c.polls) {
            EXPECT_EQ(polls[0].r[0], kName);
            EXPECT_EQ(polls[0].r[1], 1u);
            EXPECT_EQ(mem.get8(L::kFontLoadStatus), c.load_result);
        } else {
            EXPECT_EQ(mem.get8(L::kFontLoadStatus), 0x77);
        }
        EXPECT_EQ(mem.get8(kWork + L::kFontWorkStep), c.step_after);
        EXPECT_EQ(mem.get8(glyph::kFontReady), c.done ? 1 : 0);
        EXPECT_EQ(mem.get32(glyph::kFontData), c.done ? kBlock : 0u);
        if (c.done) EXPECT_EQ(mem.get32(glyph::kDrawFileBlock), 0u);
        const auto deletes = stubs.calls_to(kDelete);
        ASSERT_EQ(deletes.size(), c.done ? 1u : 0u);
        if (c.done) EXPECT_EQ(deletes[0].r[0], kTask);
        expect_kept(before, {0, 1, 4, 5});
    }
}

TEST_F(FontLoad, ResetClearsTheFileWordBeforeTheFirstPoll) {
    mem.put8(kWork + L::kFontWorkStep, 0);
    mem.put32(kWork + L::kFontWorkName, kName);
    mem.put32(glyph::kDrawFileBlock, 0x1234);
    u32 seen = 0xffffffff;
    StubResult load = returns(0);
    load.action = [&seen](sh4::Ctx&, Memory& m) { seen = m.read32(glyph::kDrawFileBlock); };
    stubs.stub(kFileLoad, load);
    ctx.r[4] = kTask;
    ASSERT_TRUE(run(fn_8c0f2110));
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(mem.get8(L::kFontLoadStatus), 0);
}

}  // namespace
}  // namespace orvex::gen::test
