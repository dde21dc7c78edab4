// Debug UI object heads, the plain object and the pointer list.
#include <gtest/gtest.h>

#include "gen/tavun_part_01/debug_ui_objects.h"
#include "tests/gen/debug_ui_objects/debug_ui_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kObject = 0x8c300000;

class DebugUiObjects : public DebugUiFixture {
protected:
    std::vector<u32> elements() const {
        std::vector<u32> out;
        for (u32 i = 0; i < mem.get32(kObject + ui::kCount); ++i)
            out.push_back(mem.get32(mem.get32(kObject + ui::kElements) + 4 * i));
        return out;
    }
    void call(sh4::GuestFn fn, u32 r5 = 0, u32 r6 = 0) {
        ctx.r[4] = kObject;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ASSERT_TRUE(run(fn));
    }
    void list_of(std::vector<u32> values) {
        call(fn_8c02bb60);
        for (u32 v : values) call(fn_8c02bc42, v);
    }
};

TEST_F(DebugUiObjects, HeadsCarryTheirTypeTag) {
    call(fn_8c02baa4);
    EXPECT_EQ(ctx.r[0], kObject);
    EXPECT_EQ(mem.get32(kObject + ui::kClassTable), ui::kClassPlain);
    call(fn_8c02bb0c);
    EXPECT_EQ(ctx.r[0], 1u);
    call(fn_8c02bb10);
    EXPECT_EQ(ctx.r[0], kObject + 4);
    EXPECT_EQ(name_of(kObject), name_text(ui::kNamePlain));  // 16 bytes, past the text's end
    struct Case {
        sh4::GuestFn fn;
        u32 flag;
        bool released;
    };
    for (const Case& c : {Case{fn_8c02bac0, 1, true}, Case{fn_8c02bac0, 0, false}, Case{fn_8c02bae2, 1, false}}) {
        stubs.calls.clear();
        call(fn_8c02ba8e);
        call(c.fn, c.flag);
        EXPECT_EQ(ctx.r[0], kObject);
        EXPECT_EQ(mem.get32(kObject), 0u);
        EXPECT_EQ(name_of(kObject), name_text(ui::kNameDestroyed));
        EXPECT_EQ(released(), c.released ? std::vector<u32>{kObject} : std::vector<u32>{});
        if (c.released) EXPECT_EQ(stubs.calls_to(ui::kHeapRelease)[0].pr, 0x8c02bac0u + 0x10);  // the forwarder jumps
    }
}

TEST_F(DebugUiObjects, ListGrowsByHalf) {
    call(fn_8c02bb60);
    EXPECT_EQ(ctx.r[0], kObject);
    EXPECT_EQ(mem.get32(kObject), 2u);
    EXPECT_EQ(name_of(kObject), name_text(ui::kNameList));
    EXPECT_EQ(mem.get32(kObject + ui::kCapacity), 16u);
    EXPECT_EQ(mem.get32(kObject + ui::kCount), 0u);
    EXPECT_EQ(stubs.calls_to(ui::kHeapAllocate)[0].r[0], 64u);
    std::vector<u32> expected;
    for (u32 i = 0; i < 25; ++i) {
        call(fn_8c02bc42, 0x100 + i);
        expected.push_back(0x100 + i);
        EXPECT_EQ(mem.get32(kObject + ui::kCapacity), i < 16 ? 16u : i < 24 ? 24u : 36u) << i;
    }
    EXPECT_EQ(elements(), expected);
    const auto grown = stubs.calls_to(ui::kHeapReallocate);
    ASSERT_EQ(grown.size(), 2u);
    EXPECT_EQ(grown[0].r[1], 96u);
    EXPECT_EQ(grown[1].r[1], 144u);
}

TEST_F(DebugUiObjects, ListEditsByIndexAndValue) {
    const u32 a = 0xa, b = 0xb, c = 0xc, v = 0xf;
    struct Case {
        const char* name;
        std::vector<u32> before;
        sh4::GuestFn fn;
        u32 r5, r6;
        std::vector<u32> after;
    };
    const Case cases[] = {
        {"remove the first of two equal values", {a, b, a}, fn_8c02bcc8, a, 0, {b, a}},
        {"remove a value not there", {a, b}, fn_8c02bcc8, c, 0, {a, b}},
        {"remove the last", {a, b, c}, fn_8c02bc78, 2, 0, {a, b}},
        {"remove the first", {a, b, c}, fn_8c02bc78, 0, 0, {b, c}},
        {"remove past the end", {a, b}, fn_8c02bc78, 2, 0, {a, b}},
        {"remove at -1", {a, b}, fn_8c02bc78, 0xffffffff, 0, {a, b}},
        {"insert at 0", {a, b}, fn_8c02bcd8, 0, v, {v, a, b}},
        {"insert in the middle", {a, b, c}, fn_8c02bcd8, 2, v, {a, b, v, c}},
        {"insert at the count is no append", {a, b}, fn_8c02bcd8, 2, v, {a, b}},
        {"swap", {a, b, c}, fn_8c02bd3c, 0, 2, {c, b, a}},
        {"swap with itself", {a, b, c}, fn_8c02bd3c, 1, 1, {a, b, c}},
        {"swap with -1", {a, b}, fn_8c02bd3c, 0xffffffff, 0, {a, b}},
        {"swap with the count", {a, b}, fn_8c02bd3c, 0, 2, {a, b}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        list_of(k.before);
        call(k.fn, k.r5, k.r6);
        EXPECT_EQ(elements(), k.after);
    }
    list_of({a, b, a});
    call(fn_8c02bc1e, a);
    EXPECT_EQ(ctx.r[0], 0u);
    call(fn_8c02bc1e, c);
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
}

TEST_F(DebugUiObjects, InsertIntoAFullListGrowsFirst) {
    std::vector<u32> values;
    for (u32 i = 0; i < 16; ++i) values.push_back(i);
    list_of(values);
    call(fn_8c02bcd8, 3, 0x99);
    values.insert(values.begin() + 3, 0x99);
    EXPECT_EQ(elements(), values);
    EXPECT_EQ(mem.get32(kObject + ui::kCapacity), 24u);
}

TEST_F(DebugUiObjects, ListDestructionReleasesTheSlots) {
    list_of({1, 2});
    const u32 slots = mem.get32(kObject + ui::kElements);
    stubs.calls.clear();
    call(fn_8c02bb8a, 1);
    EXPECT_EQ(ctx.r[0], kObject);
    EXPECT_EQ(released(), (std::vector<u32>{slots, kObject}));
    EXPECT_EQ(mem.get32(kObject), 0u);
    EXPECT_EQ(mem.get32(kObject + ui::kCount), 2u);  // kept
    stubs.calls.clear();
    list_of({1});
    call(fn_8c02bbac);
    EXPECT_EQ(released().size(), 1u);
}

TEST_F(DebugUiObjects, NoStoreThroughAMissingSlotArray) {
    fail_allocations = true;
    call(fn_8c02bb60);
    EXPECT_EQ(mem.get32(kObject + ui::kElements), 0u);
    mem.clear_logs();
    call(fn_8c02bc42, 5);
    call(fn_8c02bcd8, 0, 6);
    EXPECT_EQ(mem.get32(kObject + ui::kCount), 0u);
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, 0x8c000000u);
}

}  // namespace
}  // namespace orvex::gen::test
