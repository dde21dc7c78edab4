// The debug menu's root on a stubbed framework: start, the two re-scale events, stop and the
// allocation helpers.
#include <gtest/gtest.h>

#include "gen/tavun_part_05/debug_menu_root.h"
#include "tests/gen/debug_menu/menu_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kAlloc = 0x8c01b82c;
constexpr u32 kOpenFlagRead = 0x8c016fc8;
constexpr u32 kRegister = 0x8c018c6e, kUnregister = 0x8c018c94;
constexpr u32 kCreateA = 0x8c05cca4, kCreateB = 0x8c05d6ba, kCreateC = 0x8c05e206;
constexpr u32 kDeleteA = 0x8c05cd6c, kDeleteB = 0x8c05d718, kDeleteC = 0x8c05e264;
constexpr u32 kOnRescale = 0x8c05fe70;
constexpr u32 kBlockA = 0x8c440000, kBlockB = 0x8c441000, kBlockC = 0x8c442000;
constexpr u32 kHeapAlloc = 0x8c02193a;

using Calls = std::vector<std::pair<u32, u32>>;
Calls operator+(Calls x, const Calls& y) {
    x.insert(x.end(), y.begin(), y.end());
    return x;
}

class MenuRoot : public MenuTest {
protected:
    bool stub_creates = true;
    void SetUp() override {
        MenuTest::SetUp();
        stubs.allow(0x8c05fe28);
        stubs.stub(dw::kRootFrame, returns(kFrame));
        for (u32 a : {dw::kAttach, dw::kDetach, kRegister, kUnregister, kDeleteA, kDeleteB, kDeleteC})
            stubs.stub(a);
        // A window's creation answers the block; the open flag reads word +68 of a window.
        StubResult create;
        create.action = [](sh4::Ctx& c, Memory&) { c.r[0] = c.r[4]; };
        if (stub_creates)
            for (u32 a : {kCreateA, kCreateB, kCreateC}) stubs.stub(a, create);
        StubResult open;
        open.action = [this](sh4::Ctx& c, Memory&) {
            c.r[0] = c.r[4] ? mem.get32(c.r[4] + dm::kOpenFlag) : 0;
        };
        stubs.stub(kOpenFlagRead, open);
        allocations({kBlockA, kBlockB, kBlockC});
        // Class tables: entry 0 is the window's delete, A's with a this adjustment of 8.
        mem.put_words(dm::kClassA, {kDeleteA, 8});
        mem.put_words(dm::kClassB, {kDeleteB, 0});
        mem.put_words(dm::kClassC, {kDeleteC, 0});
    }
    void allocations(std::vector<u32> blocks) {
        std::vector<StubResult> results;
        for (u32 b : blocks) results.push_back(returns(b));
        stubs.script(kAlloc, results);
    }
    void windows(u32 a, u32 b, u32 c) {
        mem.put32(dm::kWindowA, a);
        mem.put32(dm::kWindowB, b);
        mem.put32(dm::kWindowC, c);
        for (u32 w : {a, b, c})
            if (w) mem.put32(w + dm::kClassWord, w == a ? dm::kClassA : w == b ? dm::kClassB : dm::kClassC);
    }
    // With `scratch_only`, only the registers a callee must keep are checked (the translated
    // windows use scratch registers of their own).
    bool run_with(sh4::GuestFn fn, u32 r4, bool scratch_only = false) {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = 0;
        const sh4::Ctx before = regs();
        const bool ok = run(fn);
        if (!scratch_only) expect_kept(before, {0, 1, 4, 5, 6});
        for (int k = 8; k <= 14; ++k) EXPECT_EQ(ctx.r[k], before.r[k]) << k;
        EXPECT_EQ(ctx.r[15], kStackTop);
        return ok;
    }
    // (target, r4) of every stub call.
    std::vector<std::pair<u32, u32>> calls() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StubCall& c : stubs.calls) out.push_back({c.target, c.r[0]});
        return out;
    }
    static Calls creation(u32 a, u32 b, u32 c) {
        Calls out;
        const u32 blocks[] = {a, b, c};
        const u32 creates[] = {kCreateA, kCreateB, kCreateC};
        const u32 sizes[] = {dm::kWindowABytes, dm::kWindowBcBytes, dm::kWindowBcBytes};
        for (int i = 0; i < 3; ++i) {
            out.push_back({kAlloc, sizes[i]});
            if (blocks[i] == 0) continue;
            out.push_back({dw::kRootFrame, sizes[i]});  // r4 still holds the size
            out.push_back({creates[i], blocks[i]});
        }
        for (u32 w : {a, b, c}) out.push_back({dw::kAttach, w});
        return out;
    }
    static Calls removal(u32 a, u32 b, u32 c) {
        Calls out{{dw::kDetach, c}, {dw::kDetach, b}, {dw::kDetach, a}};
        if (c) out.push_back({kDeleteC, c});
        if (b) out.push_back({kDeleteB, b});
        if (a) out.push_back({kDeleteA, a + 8});
        return out;
    }
};

TEST_F(MenuRoot, StartBuildsClosedWindowsAndRegistersBothEvents) {
    ASSERT_TRUE(run_with(fn_8c0600b4, 0));
    const Calls want = (creation(kBlockA, kBlockB, kBlockC) +
                       Calls{{kHide, kBlockA}, {kHide, kBlockB}, {kHide, kBlockC},
                             {kRegister, kRoot}, {kRegister, kRoot}});
    EXPECT_EQ(calls(), (want));
    EXPECT_EQ(stubs.calls[2].r[1], kFrame);  // the owner
    const auto regs = stubs.calls_to(kRegister);
    ASSERT_EQ(regs.size(), 2u);
    EXPECT_EQ(regs[0].r[1], 0u);
    EXPECT_EQ(regs[1].r[1], 1u);
    for (const StubCall& c : regs) EXPECT_EQ(c.r[2], kOnRescale);
    EXPECT_EQ(heap_stores(), (std::vector<std::pair<u32, u32>>{
                                 {dm::kWindowA, kBlockA}, {dm::kWindowB, kBlockB}, {dm::kWindowC, kBlockC}}));
}

class MenuRootWithWindows : public MenuRoot {
protected:
    MenuRootWithWindows() { stub_creates = false; }
};

TEST_F(MenuRootWithWindows, StartGivesEachWindowItsClassAndEntry) {
    // The windows' own creation runs; only the framework is stubbed.
    for (u32 a : {kCreateA, 0x8c05ccb4u, kCreateB, 0x8c05d5e4u, kCreateC, 0x8c05e134u})
        stubs.allow(a);
    for (u32 a : {0x8c05c7f4u, dw::kCheckBoxConstruct, dw::kCheckBoxKind, dw::kCheckBoxGroup,
                  dw::kCheckBoxWord212, dw::kCheckBoxSetTick, 0x8c016e7cu})
        stubs.stub(a);
    mem.put32(dm::kSwitchCount, 2);
    ASSERT_TRUE(run_with(fn_8c0600b4, 0, true));
    const u32 blocks[] = {kBlockA, kBlockB, kBlockC};
    const u32 classes[] = {dm::kClassA, dm::kClassB, dm::kClassC};
    const u32 templates[] = {dm::kTemplateA, dm::kTemplateB, dm::kTemplateC};
    ASSERT_EQ(entry_records.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mem.get32(blocks[i] + dm::kClassWord), classes[i]);
        EXPECT_EQ(mem.get32(blocks[i] + dm::kMenuEntry), kEntry);
        u32 words[8];
        std::memcpy(words, entry_records[i].data(), sizeof words);
        EXPECT_EQ(words[0], mem.get32(templates[i]));
        EXPECT_EQ(words[3], blocks[i]);
    }
    const auto hides = stubs.calls_to(kHide);
    ASSERT_EQ(hides.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(hides[i].r[0], blocks[i]);
}

TEST_F(MenuRoot, RescaleRebuildsAndReopensAsSaved) {
    struct Case {
        const char* what;
        u32 open_b, open_c;
    };
    const Case cases[] = {{"B open, C closed", 1, 0}, {"B closed, C open", 0, 1}, {"both open", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        constexpr u32 kOldA = 0x8c450000, kOldB = 0x8c451000, kOldC = 0x8c452000;
        windows(kOldA, kOldB, kOldC);
        mem.put32(kOldB + dm::kOpenFlag, c.open_b);
        mem.put32(kOldC + dm::kOpenFlag, c.open_c);
        ASSERT_TRUE(run_with(fn_8c05fe70, 0));
        EXPECT_EQ(calls(), (Calls{{kOpenFlagRead, kOldC}, {kOpenFlagRead, kOldB}} +
                               removal(kOldA, kOldB, kOldC)));
        for (const StubCall& d : stubs.calls)
            if (d.target == kDeleteA || d.target == kDeleteB || d.target == kDeleteC) {
                EXPECT_EQ(d.r[1], 1u);
            }
        EXPECT_EQ(mem.get32(dm::kSavedOpenB), c.open_b);
        EXPECT_EQ(mem.get32(dm::kSavedOpenC), c.open_c);
        for (u32 w : {dm::kWindowA, dm::kWindowB, dm::kWindowC}) EXPECT_EQ(mem.get32(w), 0u);

        allocations({kBlockA, kBlockB, kBlockC});
        ASSERT_TRUE(run_with(fn_8c05fe70, 1));
        EXPECT_EQ(calls(), (creation(kBlockA, kBlockB, kBlockC) +
                               Calls{{kShow, kBlockA},
                                     {c.open_b ? kShow : kHide, kBlockB},
                                     {c.open_c ? kShow : kHide, kBlockC}}));
        EXPECT_EQ(mem.get32(dm::kWindowB), kBlockB);
    }
}

TEST_F(MenuRoot, EventOneWithoutEventZeroOpensOnlyA) {
    ASSERT_TRUE(run_with(fn_8c05fe70, 1));
    EXPECT_EQ(calls(), (creation(kBlockA, kBlockB, kBlockC) +
                           Calls{{kShow, kBlockA}, {kHide, kBlockB}, {kHide, kBlockC}}));
}

TEST_F(MenuRoot, FailedAllocationLeavesTheWordZero) {
    windows(0, 0x8c453000, 0);
    mem.put32(dm::kSavedOpenB, 1);
    allocations({kBlockA, 0, kBlockC});
    ASSERT_TRUE(run_with(fn_8c05fe70, 1));
    EXPECT_EQ(calls(), (creation(kBlockA, 0, kBlockC) +
                           Calls{{kShow, kBlockA}, {kShow, 0}, {kHide, kBlockC}}));
    EXPECT_EQ(mem.get32(dm::kWindowB), 0u);
    EXPECT_EQ(mem.get32(dm::kWindowC), kBlockC);
}

TEST_F(MenuRoot, StopUnregistersAndDeletesOnlyExistingWindows) {
    windows(kBlockA, 0, kBlockC);
    ASSERT_TRUE(run_with(fn_8c0601d0, 0));
    EXPECT_EQ(calls(), (Calls{{kUnregister, kRoot}, {kUnregister, kRoot}} + removal(kBlockA, 0, kBlockC)));
    EXPECT_EQ(stubs.calls[0].r[1], 0u);
    EXPECT_EQ(stubs.calls[1].r[1], 1u);
    EXPECT_EQ(stubs.calls[1].r[2], kOnRescale);
    EXPECT_EQ(heap_stores(), (std::vector<std::pair<u32, u32>>{{dm::kWindowC, 0}, {dm::kWindowA, 0}}));
}

TEST_F(MenuRoot, OtherEventsChangeNothing) {
    for (u32 event : {2u, 0xffffffffu}) {
        windows(kBlockA, kBlockB, kBlockC);
        ASSERT_TRUE(run_with(fn_8c05fe70, event));
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_TRUE(heap_stores().empty());
    }
}

TEST_F(MenuRoot, AllocationHelpersForwardTheirResult) {
    stubs.stub(kAlloc, returns(0x8c460000));
    ASSERT_TRUE(run_with(fn_8c05fe28, 504));
    EXPECT_EQ(ctx.r[0], 0x8c460000u);
    EXPECT_EQ(calls(), (Calls{{kAlloc, 504}}));
    stubs.stub(kHeapAlloc, returns(0));
    ASSERT_TRUE(run_with(fn_8c05fe46, 64));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(calls(), (Calls{{kHeapAlloc, 64}}));
}

}  // namespace
}  // namespace orvex::gen::test
