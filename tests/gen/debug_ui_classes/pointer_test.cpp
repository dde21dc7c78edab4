// The debug UI pointer object.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/records/libc.h"
#include "gen/tavun_part_01/debug_ui_pointer.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ui = debug_ui_framework;
namespace tools = debug_ui_tools;

constexpr u32 kPointer = 0x8c300000, kBorrowed = 0x8c301000, kImageClass = 0x8c302000;
constexpr u32 kImageDestroy = 0x8c0aa000, kHeapAlloc = 0x8c0164f2, kPortRecord = 0x8c0b0000;

class DebugUiPointer : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_00" || unit.name == "tavun_part_01" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        for (u32 n = 0; n <= 64; n += 4)
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        stubs.stub(tools::kObjectInit);
        stubs.stub(0x8c021582, returns(kPortRecord));
        StubResult construct;
        construct.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[4] + ui::kClassTable, kImageClass);
            c.r[0] = c.r[4];
        };
        stubs.stub(tools::kTextureConstruct, construct);
        stubs.stub(tools::kTextureLoad, returns(1));
        stubs.stub(kImageDestroy, returns(0));
        mem.put32(kImageClass, kImageDestroy);
        mem.put32(kImageClass + 4, 0);
        mem.put32(kBorrowed + ui::kClassTable, kImageClass);
        StubResult alloc;
        alloc.action = [this](sh4::Ctx& c, Memory&) {
            c.r[0] = next_block;
            next_block += 0x100;
        };
        stubs.stub(kHeapAlloc, alloc);
        fill_registers();
    }
    void call(sh4::GuestFn fn, u32 r5 = 0) {
        ctx.r[4] = kPointer;
        ctx.r[5] = r5;
        ASSERT_TRUE(run(fn));
    }
    u32 word(u32 offset) const { return mem.get32(kPointer + offset); }
    std::vector<u32> destroyed() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kImageDestroy)) {
            EXPECT_EQ(c.r[1], 1u);
            out.push_back(c.r[0]);
        }
        return out;
    }
    u32 next_block = 0x8c400020;
};

TEST_F(DebugUiPointer, InitStandsAtTheStart) {
    mem.put_string(tools::kPointerTag, "Pointer");
    mem.put32(tools::kPointerSettingWord, 3);
    for (u32 i = 0; i < 268; i += 4) mem.put32(kPointer + i, 0xdddd);
    call(fn_8c02ccc2);
    EXPECT_EQ(ctx.r[0], kPointer);
    EXPECT_EQ(word(ui::kKind), 7u);
    EXPECT_EQ(mem.get_string(kPointer + 4), "Pointer");
    std::vector<u32> rect, block;
    for (u32 i = 0; i < 16; i += 4) {
        rect.push_back(word(ui::kRect + i));
        block.push_back(word(tools::kBaseBlock + i));
    }
    EXPECT_EQ(rect, (std::vector<u32>{0, 0, 640, 480}));
    EXPECT_EQ(block, rect);
    const std::pair<u32, u32> expected[] = {
        {tools::kPointerImage, 0},        {tools::kPointerImageOwned, 0},  {tools::kPointerDragging, 0},
        {ui::kPointerTarget, 0},          {ui::kPointerX, 100},            {ui::kPointerY, 100},
        {tools::kPointerLastX, 100},      {tools::kPointerLastY, 100},     {tools::kPointerRequestX, 0},
        {tools::kPointerRequestY, 0},     {tools::kPointerShape, 0},       {tools::kPointerShapeTable, 0x8c1188a0},
        {tools::kPointerPort, 3},         {tools::kPointerPortRecord, kPortRecord},
        {tools::kPointerBounds, 0xdddd},  {tools::kPointerDx, 0xdddd},
    };
    for (const auto& [offset, value] : expected) EXPECT_EQ(word(offset), value) << offset;
    EXPECT_EQ(stubs.calls_to(0x8c021582)[0].r[0], 3u);
}

TEST_F(DebugUiPointer, OwnedImagesAreDestroyedOnChangeBorrowedOnesKept) {
    // Borrowed: a release and the destructor body leave it alone.
    call(fn_8c02ce3c, kBorrowed);
    EXPECT_EQ(word(tools::kPointerImage), kBorrowed);
    EXPECT_EQ(word(tools::kPointerImageOwned), 0u);
    call(fn_8c02cdc4);
    EXPECT_EQ(word(tools::kPointerImage), kBorrowed);
    // Creating twice destroys the first created image before the second is allocated.
    call(fn_8c02ce04, 0x8c0c0000);
    EXPECT_EQ(ctx.r[0], 1u);
    const u32 first = word(tools::kPointerImage);
    EXPECT_EQ(first, 0x8c400020u);
    EXPECT_EQ(word(tools::kPointerImageOwned), 1u);
    EXPECT_EQ(stubs.calls_to(kHeapAlloc)[0].r[0], 108u);
    EXPECT_EQ(stubs.calls_to(tools::kTextureLoad)[0].r[1], 0x8c0c0000u);
    EXPECT_TRUE(destroyed().empty());
    stubs.stub(tools::kTextureLoad, returns(0));
    call(fn_8c02ce04, 0x8c0c0000);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(destroyed(), std::vector<u32>{first});
    EXPECT_EQ(word(tools::kPointerImage), 0x8c400120u);
    // A borrowed image replaces an owned one: the owned one is destroyed first.
    call(fn_8c02ce3c, kBorrowed);
    EXPECT_EQ(destroyed(), (std::vector<u32>{first, 0x8c400120}));
    EXPECT_EQ(word(tools::kPointerImageOwned), 0u);
    // The destructor body keeps the borrowed image and goes on in the base body.
    stubs.stub(tools::kObjectDestroyBody);
    call(fn_8c02cd4c);
    EXPECT_EQ(destroyed().size(), 2u);
    EXPECT_EQ(stubs.calls_to(tools::kObjectDestroyBody)[0].r[0], kPointer);
    EXPECT_EQ(stubs.calls_to(tools::kObjectDestroyBody)[0].pr, kCallerPr);
}

TEST_F(DebugUiPointer, CreatingWithoutMemoryLoadsNothing) {
    stubs.stub(kHeapAlloc, returns(0));
    call(fn_8c02ce3c, kBorrowed);
    call(fn_8c02ce04, 0x8c0c0000);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(word(tools::kPointerImage), 0u);
    EXPECT_EQ(word(tools::kPointerImageOwned), 0u);
    EXPECT_TRUE(stubs.calls_to(tools::kTextureConstruct).empty());
    EXPECT_TRUE(stubs.calls_to(tools::kTextureLoad).empty());
}

TEST_F(DebugUiPointer, BoundsAndShape) {
    mem.put_words(0x8c2f0000, {5, 6, 300, 200});
    call(fn_8c02ce58, 0x8c2f0000);
    std::vector<u32> bounds;
    for (u32 i = 0; i < 16; i += 4) bounds.push_back(word(tools::kPointerBounds + i));
    EXPECT_EQ(bounds, (std::vector<u32>{5, 6, 300, 200}));
    // The getter writes exactly the 16 bytes of the area named by the caller's stack top.
    const u32 area = 0x8c2f0100;
    for (u32 i = 0; i < 24; i += 4) mem.put32(area + i, 0xeeee);
    ctx.r[15] -= 4;
    mem.put32(ctx.r[15], area);
    const u32 sp = ctx.r[15];
    mem.clear_logs();
    call(fn_8c02ce6c);
    std::vector<u32> out;
    for (u32 i = 0; i < 24; i += 4) out.push_back(mem.get32(area + i));
    EXPECT_EQ(out, (std::vector<u32>{5, 6, 300, 200, 0xeeee, 0xeeee}));
    EXPECT_EQ(ctx.r[15], sp);
    for (const StoreRecord& s : mem.stores) EXPECT_TRUE(s.address < kPointer || s.address >= kPointer + 268);
    call(fn_8c02d40c, 6);
    EXPECT_EQ(word(tools::kPointerShape), 6u);
}

}  // namespace
}  // namespace orvex::gen::test
