// A synthetic debug UI on a fixture region: the heap over the region, the root built, two
// windows attached and docked under the desktop, one main step, the draw pass with text at the
// cursor, the root destroyed, and the heap's termination reporting exactly the blocks left
// with the callers that asked for them.
#include <gtest/gtest.h>

#include <deque>

#include "gen/tavun_part_00/debug_heap.h"
#include "gen/tavun_part_00/debug_ui_frame_cycle.h"
#include "gen/tavun_part_00/debug_ui_geometry.h"
#include "gen/tavun_part_00/debug_ui_root.h"
#include "gen/tavun_part_00/debug_ui_services.h"
#include "gen/tavun_part_00/debug_ui_text.h"
#include "gen/tavun_part_00/debug_ui_tree.h"
#include "tests/gen/debug_ui_core/core_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kWindowClass = 0x8c580000;  // base destroy and geometry
constexpr u32 kOpaqueClass = 0x8c580100;  // pointer and texture: destroyed by a stub
constexpr u32 kOpaqueDestroy = 0x8c0fe600, kNoLayout = 0x8c0fe700;
constexpr u32 kSend = 0x8c01b3c2, kTake = 0x8c01b3fa;
constexpr u32 kText = 0x8c5f0000;

struct Message {
    u32 target, code, a1, a2;
    bool operator==(const Message&) const = default;
};

class SyntheticUi : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        image_texts();
        // The caller-recording entries: the caller word, then the heap's routine.
        StubResult allocate;
        allocate.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(dh::kCaller, c.pr);
            fn_8c0164f2(c, m);
        };
        stubs.stub(dh::kAllocateEntry, allocate);
        StubResult reallocate;
        reallocate.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(dh::kCaller, c.pr);
            fn_8c0165e8(c, m);
        };
        stubs.stub(dh::kReallocateEntry, reallocate);
        // The program image: names and the class tables of the components.
        for (auto [a, text] : {std::pair<u32, const char*>{ui::kRootName, "Root"}, {ui::kFontName, "Font"},
                               {0x8c10a154, "RingBuffer"}, {0x8c10a16c, "CommandTable"}})
            mem.put_string(a, text);
        mem.record(ui::kFontClass).word(0, 0x8c016718);
        mem.record(0x8c10e280).word(0, 0x8c02bde8);
        mem.record(0x8c10e288).word(0, 0x8c02c01e);
        mem.record(kWindowClass).word(0, 0x8c016abe).word(8, 0x8c016d52).word(16, 0x8c016c02)
            .word(24, 0x8c016c5a);
        mem.record(kOpaqueClass).word(0, kOpaqueDestroy).word(16, kNoLayout);
        mem.put_float(ui::kRenderView + 40, 640);
        mem.put_float(ui::kRenderView + 44, 480);
        mem.put32(ui::kDisplayMode, 1);
        mem.put_float(ui::kTextScaleXDivisor, 6.0f);
        mem.put_float(ui::kTextScaleYDivisor, 11.0f);
        mem.put_float(ui::kFirstDepth, 0.5f);
        // Components of the tool windows' code.
        StubResult opaque;
        opaque.action = [](sh4::Ctx& c, Memory& m) {
            c.r[0] = c.r[4];
            m.write32(c.r[4] + ui::kClassTable, kOpaqueClass);
            m.write32(c.r[4] + ui::kInvWidth, 0x3b800000);
            m.write32(c.r[4] + ui::kInvHeight, 0x3b800000);
            m.write32(c.r[4] + ui::kParent, 0);
        };
        for (u32 a : {0x8c02cd36u, 0x8c02c99au, 0x8c02f1c8u}) stubs.stub(a, opaque);
        for (u32 a : {0x8c02ce3cu, 0x8c02ce58u, 0x8c02d40cu, 0x8c02cb2au, 0x8c019fb0u, 0x8c02fe70u,
                      kOpaqueDestroy, kNoLayout, 0x8c01b50cu, 0x8c02ced0u, 0x8c02d314u, 0x8c02cbfcu,
                      0x8c025674u, 0x8c0257a8u, 0x8c025814u, 0x8c025698u, 0x8c02f88au})
            stubs.stub(a);
        stubs.stub(0x8c02fdc2, returns(0x8c13dbec));
        stubs.stub(0x8c02fe80, returns('k'));
        StubResult send;
        send.action = [this](sh4::Ctx& c, Memory&) {
            sent.push_back({c.r[4], c.r[5], c.r[6], c.r[7]});
            if (c.r[5] == ui::kMsgUpdate) ring.push_back({c.r[4], ui::kMsgEvent9, 3, 0});
        };
        stubs.stub(kSend, send);
        StubResult take;
        take.action = [this](sh4::Ctx& c, Memory& m) {
            c.r[0] = ring.empty() ? 0 : 1;
            if (ring.empty()) return;
            const Message msg = ring.front();
            ring.pop_front();
            m.write32(c.r[4], msg.target);
            m.write32(c.r[4] + 4, msg.code);
            m.write32(c.r[4] + 8, msg.a1);
            m.write32(c.r[4] + 12, msg.a2);
        };
        stubs.stub(kTake, take);
    }
    // A window: memory from the object entry, constructed under `parent`, the window class.
    u32 window(u32 parent, s32 height) {
        const u32 w = call(fn_8c0169a4, 120);
        call(fn_8c016a72, w, parent);
        mem.put32(w + ui::kClassTable, kWindowClass);
        mem.put32(w + ui::kRectHeight, u32(height));
        return w;
    }
    std::vector<Message> sent;
    std::deque<Message> ring;
};

TEST_F(SyntheticUi, OneFrameAndTheLeaksLeft) {
    call(fn_8c016188, kRegion, 0x20000, kHook);
    const u32 root = call(fn_8c0182f4, ui::kRootBytes);
    call(fn_8c018358, root);
    mem.put32(ui::kRootWord, root);
    call(fn_8c018554, root);
    const u32 desktop = mem.get32(root + ui::kDesktop);
    // The desktop as a frame that hosts windows.
    call(fn_8c016a06, desktop, 0);
    mem.put32(desktop + ui::kKind, ui::kKindFrame);
    mem.put32(desktop + ui::kClassTable, kWindowClass);
    call(fn_8c016e7c, desktop, [&] {
        mem.put_words(0x8c5e0000, {0, 0, 640, 480});
        return 0x8c5e0000u;
    }());
    const u32 a = window(desktop, 20);
    const u32 b = window(desktop, 1);
    EXPECT_EQ(mem.get32(a + ui::kFrame), desktop);
    call(fn_8c016f58, b, ui::kDockFill);
    call(fn_8c016f58, a, ui::kDockTop);
    call(fn_8c016d40, a, u32(-1));  // A first: it takes the top strip before B fills the rest
    call(fn_8c016c02, desktop);
    EXPECT_EQ(mem.get32(a + ui::kRectHeight), 20u);
    EXPECT_EQ(mem.get32(b + ui::kRectY), 20u);
    EXPECT_EQ(mem.get32(b + ui::kRectHeight), 460u);
    call(fn_8c018ae8, root, a);
    mem.put32(root + ui::kFocus, desktop);
    stubs.stub(0x8c01a278, returns(b));

    // One main step: A's update, the key to the focused frame's key target, the drain with the
    // message A's update posted.
    sent.clear();
    call(fn_8c0188a4, root);
    const std::vector<Message> step = {{a, 0, 0, 0}, {b, 7, 'k', 0}, {a, 9, 3, 0}};
    EXPECT_EQ(sent, step);

    // The draw pass, then text at each window's cursor as their draw handlers would.
    sent.clear();
    stubs.calls.clear();
    call(fn_8c0189b8, root);
    EXPECT_EQ(sent, (std::vector<Message>{{desktop, 3, 0, 0}}));
    EXPECT_EQ(stubs.calls.back().target, 0x8c02d314u);
    mem.put_string(kText, "Hi");
    std::vector<float> depths;
    for (u32 w : {a, b}) {
        call(fn_8c0181aa, w, 2, 2);
        call(fn_8c017fc8, w, kText);
        depths.push_back(mem.get_float(root + ui::kDrawDepth));
        EXPECT_EQ(mem.get32(w + ui::kTextCursorX), 2u + 2 * 6);  // two cells of the medium font
    }
    EXPECT_EQ(depths, (std::vector<float>{0.5f + 0.01f, 0.5f + 0.01f + 0.01f}));

    // The root destroyed in order, then the heap terminated.
    const u32 pointer_block = mem.get32(root + ui::kPointer);
    const u32 texture_block = mem.get32(root + ui::kTexture);
    call(fn_8c018512, root, 1);
    reports.clear();
    call(fn_8c016270);
    std::vector<std::pair<u32, u32>> left;  // payload, recorded caller
    for (const Report& r : reports)
        if (r.op == dh::kOpTerminate && r.code == dh::kStillAllocated)
            left.push_back({r.pointer + 32, mem.get32(r.pointer + dh::kBlockCaller)});
    // Left: the two components the tool windows' code destroys without releasing, and the two
    // windows with their child lists and item arrays (the desktop does not destroy children).
    constexpr u32 kListInit = 0x8c02bb54;  // the list initialisation's allocation call site
    const auto list_of = [&](u32 w) { return mem.get32(w + ui::kChildren); };
    const auto items_of = [&](u32 w) { return mem.get32(list_of(w) + ui::kItems); };
    const std::vector<std::pair<u32, u32>> expected = {
        {pointer_block, 0x8c018560}, {texture_block, 0x8c018570},
        {a, kCallerPr}, {list_of(a), 0x8c016a28}, {items_of(a), kListInit},
        {b, kCallerPr}, {list_of(b), 0x8c016a28}, {items_of(b), kListInit}};
    EXPECT_EQ(left, expected);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports[0], (Report{1, 8, 0, ""}));
}

}  // namespace
}  // namespace orvex::gen::test
