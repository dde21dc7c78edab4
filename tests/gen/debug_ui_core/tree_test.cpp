// The base object's life: construction with its child list, attach with the frame look-up and
// sibling sort, the order key, destruction and the tree dump.
#include <gtest/gtest.h>

#include "gen/tavun_part_00/debug_ui_tree.h"
#include "tests/gen/debug_ui_core/core_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kObjects = 0x8c600000;
constexpr u32 kPrint = 0x8c01b49c;

class DebugUiTree : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        bump_allocations();
        image_texts();
        stubs.stub(kPrint);
    }
    // A new base object under `parent`, with `kind` written over the base kind afterwards.
    u32 make(u32 parent, u32 kind = ui::kKindObject) {
        const u32 object = kObjects + 0x100 * count_++;
        for (u32 i = 0; i < 0x100; i += 4) mem.put32(object + i, 0xdddddddd);
        call(fn_8c016a72, object, parent);
        EXPECT_EQ(ctx.r[0], object);
        mem.put32(object + ui::kKind, kind);
        return object;
    }
    std::vector<u32> children(u32 object) const {
        const u32 list = mem.get32(object + ui::kChildren);
        std::vector<u32> out;
        for (u32 i = 0; i < mem.get32(list + ui::kCount); ++i)
            out.push_back(mem.get32(mem.get32(list + ui::kItems) + 4 * i));
        return out;
    }
    u32 count_ = 0;
};

TEST_F(DebugUiTree, BaseInitialisationWritesHeaderListAndDefaults) {
    mem.clear_logs();
    const u32 o = make(0);
    EXPECT_EQ(mem.get32(o + ui::kClassTable), ui::kObjectClass);
    EXPECT_EQ(mem.get_string(o + ui::kName), "Base");
    const u32 list = mem.get32(o + ui::kChildren);
    EXPECT_EQ(list, kBlocks);
    EXPECT_EQ(mem.get32(list + ui::kKind), ui::kKindList);
    EXPECT_EQ(mem.get32(list + ui::kCapacity), 16u);
    // The child list's memory is asked for by the initialisation's call site.
    EXPECT_EQ(stubs.calls_to(dh::kAllocateEntry)[0].pr, 0x8c016a28u);
    EXPECT_EQ(stubs.calls_to(dh::kAllocateEntry)[0].r[0], ui::kListBytes);
    std::vector<std::pair<u32, u32>> fields;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= o + ui::kBorder && s.address < o + ui::kObjectBytes) fields.push_back({s.address - o, u32(s.value)});
    const std::vector<std::pair<u32, u32>> expected = {
        {ui::kChildren, list}, {ui::kContextMenu, 0}, {ui::kDock, 0}, {ui::kPointerShape, 0},
        {ui::kBorder, 0},      {ui::kWord92, 0},      {ui::kWord96, 0}, {ui::kWord100, 1},
        {ui::kEnabled, 1},     {ui::kVisible, 1},     {ui::kOrder, 0},  {ui::kParent, 0},
        {ui::kFrame, 0}};
    EXPECT_EQ(fields, expected);
    EXPECT_EQ(mem.get32(o + ui::kRectX), 0xddddddddu);  // rect is not written
}

TEST_F(DebugUiTree, FailedListAllocationLeavesNoChildren) {
    stubs.stub(dh::kAllocateEntry, returns(0));
    const u32 o = make(0);
    EXPECT_EQ(mem.get32(o + ui::kChildren), 0u);
    bump_allocations();
    // A child of it is not listed and gets frame 0.
    const u32 c = make(o);
    EXPECT_EQ(mem.get32(c + ui::kParent), o);
    EXPECT_EQ(mem.get32(c + ui::kFrame), 0u);
}

TEST_F(DebugUiTree, AttachFindsTheNearestFrame) {
    const u32 frame = make(0, ui::kKindFrame);
    const u32 plain = make(frame);
    const u32 inner = make(plain);
    const u32 lone = make(0);
    const u32 orphan = make(lone);
    struct Case {
        const char* what;
        u32 object, frame;
    };
    const Case cases[] = {
        {"frame kind without parent", frame, 0},
        {"under a frame", plain, frame},
        {"under a frame's child", inner, frame},
        {"no frame above", orphan, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mem.get32(c.object + ui::kFrame), c.frame);
    }
    // An object of frame kind attached anywhere is its own frame.
    const u32 own = kObjects + 0x2000;
    mem.put32(own + ui::kKind, ui::kKindFrame);
    call(fn_8c016b16, own, plain);
    EXPECT_EQ(mem.get32(own + ui::kFrame), own);
    EXPECT_EQ(children(plain), (std::vector<u32>{inner, own}));
}

TEST_F(DebugUiTree, OrderKeysSortSiblings) {
    const u32 frame = make(0, ui::kKindFrame);
    const u32 plain = make(0);
    for (u32 parent : {frame, plain}) {
        SCOPED_TRACE(parent == frame ? "frame parent" : "plain parent");
        const u32 a = make(parent), b = make(parent), c = make(parent), d = make(parent);
        EXPECT_EQ(children(parent), (std::vector<u32>{a, b, c, d}));
        const std::pair<u32, s32> keys[] = {{a, 5}, {b, -3}, {c, 5}, {d, 0}};
        for (auto [o, key] : keys) call(fn_8c016d40, o, u32(key));
        EXPECT_EQ(children(parent), (std::vector<u32>{b, d, c, a}));
        // Attaching under a frame sorts again; elsewhere it only appends.
        const u32 e = kObjects + 0x3000 + 0x100 * (parent == frame);
        mem.put32(e + ui::kKind, ui::kKindObject);
        mem.put32(e + ui::kOrder, u32(-9));
        call(fn_8c016b16, e, parent);
        EXPECT_EQ(children(parent).front(), parent == frame ? e : b);
    }
    // Without a parent the key is stored and no list changes.
    const u32 lone = make(0);
    mem.clear_logs();
    call(fn_8c016d40, lone, 4);
    ASSERT_EQ(mem.stores.size(), 1u);
    EXPECT_EQ(mem.get32(lone + ui::kOrder), 4u);
}

TEST_F(DebugUiTree, DestructionKeepsTheTreeLinks) {
    const u32 grand = make(0, ui::kKindFrame);
    const u32 parent = make(grand);
    const u32 child = make(parent);
    const u32 list = mem.get32(parent + ui::kChildren);
    struct Case {
        sh4::GuestFn fn;
        u32 flags;
        bool freed;
    };
    for (const Case& c : {Case{fn_8c016abe, 2, true}, Case{fn_8c016abe, 0, false},
                          Case{fn_8c016b04, 1, false}}) {
        stubs.calls.clear();
        mem.put32(parent + ui::kChildren, list);
        mem.put32(parent + ui::kKind, ui::kKindObject);
        mem.put32(list + ui::kKind, ui::kKindList);
        call(c.fn, parent, c.flags);
        EXPECT_EQ(ctx.r[0], parent);
        EXPECT_EQ(mem.get32(parent + ui::kKind), 0u);
        EXPECT_EQ(mem.get_string(parent + ui::kName), "Destroyed");
        EXPECT_EQ(mem.get32(parent + ui::kChildren), 0u);
        EXPECT_EQ(mem.get32(list + ui::kKind), 0u);  // the list destroyed through its class
        EXPECT_EQ(mem.get32(child + ui::kParent), parent);
        EXPECT_EQ(children(grand), std::vector<u32>{parent});
        std::vector<u32> released;
        for (const StubCall& s : stubs.calls_to(dh::kRelease)) released.push_back(s.r[0]);
        // The list's item array and the list itself, then the object when freed.
        std::vector<u32> expected = {mem.get32(list + ui::kItems), list};
        if (c.freed) expected.push_back(parent);
        EXPECT_EQ(released, expected);
    }
}

TEST_F(DebugUiTree, DumpIndentsEachLevel) {
    const u32 top = make(0, ui::kKindFrame);
    const u32 a = make(top);
    const u32 a1 = make(a);
    const u32 b = make(top);
    stubs.calls.clear();
    call(fn_8c016fd4, top, 0);
    std::vector<std::vector<u32>> printed;
    for (const StubCall& s : stubs.calls_to(kPrint))
        printed.push_back(s.stack[0] == ui::kDumpIndent ? std::vector<u32>{s.stack[0]}
                                                         : std::vector<u32>{s.stack[0], s.stack[1], s.stack[2]});
    const u32 in = ui::kDumpIndent, line = ui::kDumpLine;
    const std::vector<std::vector<u32>> expected = {
        {line, top + 4, top},
        {in}, {line, a + 4, a},
        {in}, {in}, {line, a1 + 4, a1},
        {in}, {line, b + 4, b}};
    EXPECT_EQ(printed, expected);
}

}  // namespace
}  // namespace orvex::gen::test
