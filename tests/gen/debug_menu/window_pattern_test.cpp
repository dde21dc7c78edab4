// Windows B and C of the debug menu: construction, teardown and deletion, the empty methods and
// the four event methods, each table run over both windows.
#include <gtest/gtest.h>

#include "gen/tavun_part_05/debug_window_methods.h"
#include "tests/gen/debug_menu/menu_fixture.h"

namespace orvex::gen::test {
namespace {

struct Window {
    const char* name;
    u32 cls, tmpl, title, kx, ky;
    s32 x, y;
    sh4::GuestFn create, build, teardown, del, destroy, op_delete, base_init, default_init;
    sh4::GuestFn shown, hidden, on_entry, on_input;
    std::vector<sh4::GuestFn> noops;
};

const Window kWindows[] = {
    {"B", dm::kClassB, dm::kTemplateB, dm::kTitleB, dm::kK3, dm::kK4, 300, 200, fn_8c05d6ba,
     fn_8c05d5e4, fn_8c05d6ec, fn_8c05d718, fn_8c05d744, fn_8c05d44c, fn_8c05d594, fn_8c05d5b8,
     fn_8c05de92, fn_8c05decc, fn_8c05df04, fn_8c05df74,
     {fn_8c05d462, fn_8c05d47c, fn_8c05d490, fn_8c05d4a4, fn_8c05d4b8, fn_8c05d4cc, fn_8c05d4e0,
      fn_8c05d4f4, fn_8c05d508, fn_8c05d51c, fn_8c05d530, fn_8c05d544, fn_8c05d558, fn_8c05d56c,
      fn_8c05d580}},
    {"C", dm::kClassC, dm::kTemplateC, dm::kTitleC, dm::kK5, dm::kK6, 30, 20, fn_8c05e206,
     fn_8c05e134, fn_8c05e238, fn_8c05e264, fn_8c05e290, fn_8c05df9c, fn_8c05e0e4, fn_8c05e108,
     fn_8c05fd20, fn_8c05fd58, fn_8c05fd90, fn_8c05fe00,
     {fn_8c05dfb2, fn_8c05dfcc, fn_8c05dfe0, fn_8c05dff4, fn_8c05e008, fn_8c05e01c, fn_8c05e030,
      fn_8c05e044, fn_8c05e058, fn_8c05e06c, fn_8c05e080, fn_8c05e094, fn_8c05e0a8, fn_8c05e0bc,
      fn_8c05e0d0}},
};

class WindowPattern : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The windows' own methods that others of them call run translated.
        for (u32 a : {0x8c05d5e4u, 0x8c05d6ecu, 0x8c05d44cu, 0x8c05d594u, 0x8c05e134u, 0x8c05e238u,
                      0x8c05df9cu, 0x8c05e0e4u})
            stubs.allow(a);
    }
    void start(u32 r4, u32 r5) {
        mem.clear_logs();
        stubs.calls.clear();
        placed.clear();
        entry_records.clear();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
    }
};

TEST_F(WindowPattern, CreateBuildsThePlacedWindowWithItsEntry) {
    struct Case {
        const char* what;
        float sx, sy, k;
    };
    const Case cases[] = {{"scale 1", 1.0f, 1.0f, 123.75f}, {"scale 2 x 1.5", 2.0f, 1.5f, 99.9f},
                          {"truncates toward zero", 0.99f, 0.5f, 101.0f}};
    for (const Window& w : kWindows) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(w.name) + ": " + c.what);
            set_scales(c.sx, c.sy);
            mem.put_float(w.kx, c.k);
            mem.put_float(w.ky, c.k + 10.0f);
            start(kWindow, kFrame);
            const sh4::Ctx before = regs();
            ASSERT_TRUE(run(w.create));
            EXPECT_EQ(ctx.r[0], kWindow);
            sh4::Ctx kept = before;  // fr1 and fr2 hold the scale and the product
            kept.fr[1] = ctx.fr[1];
            kept.fr[2] = ctx.fr[2];
            expect_kept(kept, {0, 1, 2, 4, 5});
            EXPECT_EQ(ctx.r[15], kStackTop);
            // class_word is written before any framework routine sees the record.
            ASSERT_FALSE(mem.stores.empty());
            EXPECT_EQ(heap_stores().front(), std::make_pair(kWindow + dm::kClassWord, w.cls));
            EXPECT_EQ(call_targets(),
                      (std::vector<u32>{dw::kWindowConstruct, dw::kSetText, dw::kSetFrameStyle,
                                        kPlacement, dw::kAddMenuEntry}));
            const StubCall& construct = stubs.calls[0];
            EXPECT_EQ(construct.r[0], kWindow);
            EXPECT_EQ(construct.r[1], kFrame);
            EXPECT_EQ(stubs.calls[1].r[1], w.title);
            EXPECT_EQ(stubs.calls[2].r[1], dm::kFrameStyle);
            EXPECT_EQ(stubs.calls[3].r[0], kWindow);
            ASSERT_EQ(placed.size(), 1u);
            EXPECT_EQ(placed[0], (std::vector<s32>{w.x, w.y, s32(c.sx * c.k),
                                                   s32(c.sy * (c.k + 10.0f))}));
            // The entry record is the template with the window in word +12.
            ASSERT_EQ(entry_records.size(), 1u);
            for (u32 k = 0; k < 8; ++k) {
                u32 word;
                std::memcpy(&word, entry_records[0].data() + 4 * k, 4);
                EXPECT_EQ(word, k == 3 ? kWindow : mem.get32(w.tmpl + 4 * k)) << k;
            }
            EXPECT_EQ(mem.get32(kWindow + dm::kClassWord), w.cls);
            EXPECT_EQ(mem.get32(kWindow + dm::kMenuEntry), kEntry);
            EXPECT_EQ(heap_stores().back(), std::make_pair(kWindow + dm::kMenuEntry, kEntry));
        }
    }
}

TEST_F(WindowPattern, PlacementKeepsTheWindowOnScreen) {
    struct Case {
        const char* what;
        float kx, ky;
        s32 x_b, y_b, width, height;  // where B lands; C lands at x 30 or 20, y 20
    };
    // The root is 640 by 480: limits 620 and 460.
    const Case cases[] = {
        {"fits", 200.0f, 100.0f, 300, 200, 200, 100},
        {"too wide for its x", 400.0f, 100.0f, 20, 200, 400, 100},
        {"wider than the screen", 700.0f, 100.0f, 20, 200, 620, 100},
        {"taller than the screen", 200.0f, 500.0f, 300, 20, 200, 460},
        {"too tall for its y", 200.0f, 300.0f, 300, 20, 200, 300},
    };
    for (const Window& w : kWindows) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(w.name) + ": " + c.what);
            mem.put_float(w.kx, c.kx);
            mem.put_float(w.ky, c.ky);
            start(kWindow, kFrame);
            ASSERT_TRUE(run(w.create));
            const bool b = w.cls == dm::kClassB;
            const s32 want_x = b ? c.x_b : (30 + s32(c.kx) > 620 ? 20 : 30);
            const s32 want_y = b ? c.y_b : 20;
            EXPECT_EQ(rect_at(kWindow + fw::kRectX),
                      (std::vector<s32>{want_x, want_y, c.width, c.height}));
        }
    }
}

TEST_F(WindowPattern, BuildKeepsAZeroEntryAndWritesNoClassWord) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        stubs.stub(dw::kAddMenuEntry, returns(0));
        mem.put32(kWindow + dm::kMenuEntry, 0x1234);
        start(kWindow, kFrame);
        ASSERT_TRUE(run(w.build));
        EXPECT_EQ(ctx.r[0], kWindow);
        EXPECT_EQ(heap_stores(), (std::vector<std::pair<u32, u32>>{{kWindow + dm::kMenuEntry, 0}}));
    }
}

TEST_F(WindowPattern, DeleteTearsDownAndFreesOnAnyNonZeroFlag) {
    struct Case {
        const char* what;
        bool use_delete;
        u32 flag;
        bool frees;
    };
    const Case cases[] = {{"delete, flag 0", true, 0, false},
                          {"delete, flag 1", true, 1, true},
                          {"delete, flag 0x100", true, 0x100, true},
                          {"destroy", false, 1, false}};
    for (const Window& w : kWindows) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(w.name) + ": " + c.what);
            mem.put32(kWindow + dm::kMenuEntry, kEntry);
            start(kWindow, c.flag);
            const sh4::Ctx before = regs();
            ASSERT_TRUE(run(c.use_delete ? w.del : w.destroy));
            EXPECT_EQ(ctx.r[0], kWindow);
            expect_kept(before, {0, 4, 5});
            EXPECT_EQ(ctx.r[15], kStackTop);
            std::vector<u32> want{dw::kRemoveMenuEntry, dw::kWindowTeardown};
            if (c.frees) want.push_back(kRelease);
            EXPECT_EQ(call_targets(), want);
            EXPECT_EQ(stubs.calls[0].r[0], kEntry);
            EXPECT_EQ(stubs.calls[1].r[0], kWindow);
            if (c.frees) {
                EXPECT_EQ(stubs.calls[2].r[0], kWindow);
            }
            EXPECT_TRUE(heap_stores().empty());
            EXPECT_EQ(mem.get32(kWindow + dm::kMenuEntry), kEntry);
        }
    }
}

TEST_F(WindowPattern, EmptyMethodsWriteOnlyTheirFrame) {
    for (const Window& w : kWindows) {
        for (sh4::GuestFn fn : w.noops) {
            SCOPED_TRACE(w.name);
            start(0xdeadbeef, 0x12345678);
            const sh4::Ctx before = regs();
            ASSERT_TRUE(run(fn));
            EXPECT_EQ(ctx.r[0], 0u);
            expect_kept(before, {0});
            ASSERT_EQ(mem.stores.size(), 2u);
            EXPECT_EQ(mem.stores[0].address, kStackTop - 4);
            EXPECT_EQ(mem.stores[0].value, 0xdeadbeefu);
            EXPECT_EQ(mem.stores[1].address, kStackTop - 8);
            EXPECT_EQ(mem.stores[1].value, 0x12345678u);
            EXPECT_TRUE(stubs.calls.empty());
        }
    }
}

TEST_F(WindowPattern, InitialisersAndOperatorDelete) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        stubs.stub(dw::kUiBaseInit, returns(0x55));
        start(kWindow, 7);
        ASSERT_TRUE(run(w.default_init));
        EXPECT_EQ(ctx.r[0], kWindow);
        EXPECT_EQ(heap_stores(), (std::vector<std::pair<u32, u32>>{{kWindow + dm::kClassWord, w.cls}}));
        EXPECT_EQ(call_targets(), std::vector<u32>{dw::kUiBaseInit});
        start(kWindow, 7);
        ASSERT_TRUE(run(w.base_init));
        EXPECT_EQ(ctx.r[0], kWindow);
        EXPECT_TRUE(heap_stores().empty());
        stubs.stub(kRelease, returns(0x77));
        start(kWindow, 7);
        ASSERT_TRUE(run(w.op_delete));
        EXPECT_EQ(ctx.r[0], 0x77u);
        EXPECT_EQ(call_targets(), std::vector<u32>{kRelease});
        EXPECT_EQ(stubs.calls[0].r[0], kWindow);
        stubs.stub(kRelease);
    }
}

TEST_F(WindowPattern, EventMethodsActOnlyOnTheirOwnMessages) {
    constexpr u32 kRecord = 0x8c430000;
    struct Case {
        const char* what;
        int method;  // 0 shown, 1 hidden, 2 entry, 3 input
        u32 target;  // 0: the window, 1: its entry, else that address
        u32 word4;
        u32 open;
        std::vector<u32> calls;
        std::vector<u32> r4;
        u32 mark;
    };
    const Case cases[] = {
        {"shown", 0, 0, 0, 0, {dw::kSetMark}, {kEntry}, dm::kMarkOpen},
        {"shown, other target", 0, 0x8c500000, 0, 0, {}, {}, 0},
        {"hidden", 1, 0, 0, 1, {dw::kSetMark}, {kEntry}, dm::kMarkClosed},
        {"hidden, other target", 1, 0x8c500000, 0, 1, {}, {}, 0},
        {"entry opens a closed window", 2, 1, 0, 0,
         {kShow, dw::kActivate, dw::kBringToFront}, {kWindow, kWindow, kWindow}, 0},
        {"entry closes an open window", 2, 1, 0, 1, {kHide}, {kWindow}, 0},
        {"entry, message for the window", 2, 0, 0, 0, {}, {}, 0},
        {"input 0x400", 3, 0, 0x400, 1, {kHide}, {kWindow}, 0},
        {"input 0x3ff", 3, 0, 0x3ff, 1, {}, {}, 0},
        {"input 0xfffffc00", 3, 0, 0xfffffc00, 1, {kHide}, {kWindow}, 0},
    };
    for (const Window& w : kWindows) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(w.name) + ": " + c.what);
            mem.put32(kWindow + dm::kMenuEntry, kEntry);
            mem.put32(kWindow + dm::kOpenFlag, c.open);
            mem.put32(kRecord, c.target == 0 ? kWindow : c.target == 1 ? kEntry : c.target);
            mem.put32(kRecord + 4, c.word4);
            start(kWindow, kRecord);
            const sh4::Ctx before = regs();
            const sh4::GuestFn fns[] = {w.shown, w.hidden, w.on_entry, w.on_input};
            ASSERT_TRUE(run(fns[c.method]));
            EXPECT_EQ(call_targets(), c.calls);
            for (std::size_t i = 0; i < c.r4.size() && i < stubs.calls.size(); ++i)
                EXPECT_EQ(stubs.calls[i].r[0], c.r4[i]);
            if (c.mark) {
                EXPECT_EQ(stubs.calls[0].r[1], c.mark);
            }
            EXPECT_TRUE(heap_stores().empty());
            EXPECT_EQ(ctx.r[15], kStackTop);
            if (c.method == 3) {
                if (c.calls.empty()) expect_kept(before, {});
            } else {
                EXPECT_EQ(ctx.r[0], 0u);
            }
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
