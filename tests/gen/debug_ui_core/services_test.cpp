// The root's services: plain words, the current font, the pointer's position and target, the
// popup chain, the update list and texture numbers.
#include <gtest/gtest.h>

#include "gen/tavun_part_00/debug_ui_services.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "tests/gen/debug_ui_core/core_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kRoot = 0x8c500000;
constexpr u32 kPointer = 0x8c510000;
constexpr u32 kFonts = 0x8c520000;  // the list's item array
constexpr u32 kUpdates = 0x8c530000;
constexpr u32 kPoint = 0x8c540000;
constexpr u32 kClosePopup = 0x8c019594;

class DebugUiServices : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        bump_allocations();
        image_texts();
        mem.record(kRoot).word(ui::kDesktop, 0x8c5a0000).word(ui::kIconSheet, 0x8c5b0000)
            .word(ui::kFocus, 0x8c5c0000).word(ui::kPointer, kPointer)
            .word(ui::kFontList, kFonts).word(ui::kUpdateList, kUpdates)
            .word(ui::kTextureSerial, u32(ui::kFirstTextureSerial));
        mem.record(kFonts).word(ui::kItems, kFonts + 0x40).word(ui::kCount, 3);
        mem.put_words(kFonts + 0x40, {0x8c5d0000, 0x8c5d1000, 0x8c5d2000});
        mem.record(kPointer).word(ui::kPointerTarget, 0x8c5e0000).word(ui::kPointerX, 17)
            .word(ui::kPointerY, u32(-4));
        call(fn_8c02bb60, kUpdates);
        stubs.stub(kClosePopup);
    }
    std::vector<u32> updates() const {
        std::vector<u32> out;
        for (u32 i = 0; i < mem.get32(kUpdates + ui::kCount); ++i)
            out.push_back(mem.get32(mem.get32(kUpdates + ui::kItems) + 4 * i));
        return out;
    }
};

TEST_F(DebugUiServices, Readers) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 font_index;
        u32 r0;
    };
    const Case cases[] = {
        {"desktop", fn_8c0189f4, 0, 0x8c5a0000},   {"icon sheet", fn_8c018a06, 0, 0x8c5b0000},
        {"focus", fn_8c018ab4, 0, 0x8c5c0000},     {"under the pointer", fn_8c018a4e, 0, 0x8c5e0000},
        {"small font", fn_8c0189fa, 0, 0x8c5d0000}, {"large font", fn_8c0189fa, 2, 0x8c5d2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kRoot + ui::kFontIndex, c.font_index);
        mem.clear_logs();
        EXPECT_EQ(call(c.fn, kRoot), c.r0);
        EXPECT_TRUE(mem.stores.empty());
    }
}

TEST_F(DebugUiServices, PointerPosition) {
    call(fn_8c018a0a, kRoot, kPoint);
    EXPECT_EQ(mem.get32(kPoint), 17u);
    EXPECT_EQ(mem.get32(kPoint + 4), u32(-4));
    mem.put_words(kPoint, {300, 200});
    mem.clear_logs();
    call(fn_8c018a1c, kRoot, kPoint);
    ASSERT_EQ(mem.stores.size(), 2u);
    EXPECT_EQ(mem.stores[0].address, kPointer + ui::kPointerX);
    EXPECT_EQ(mem.stores[1].address, kPointer + ui::kPointerY);
    EXPECT_EQ(mem.get32(kPointer + ui::kPointerY), 200u);
}

TEST_F(DebugUiServices, ClosingThePopupChain) {
    mem.clear_logs();
    call(fn_8c018a2e, kRoot);
    EXPECT_TRUE(mem.stores.empty());
    EXPECT_TRUE(stubs.calls_to(kClosePopup).empty());
    mem.put32(kRoot + ui::kOpenPopup, 0x8c5f0000);
    call(fn_8c018a2e, kRoot);
    ASSERT_EQ(stubs.calls_to(kClosePopup).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kClosePopup)[0].r[0], 0x8c5f0000u);
    EXPECT_EQ(mem.get32(kRoot + ui::kOpenPopup), 0u);
}

TEST_F(DebugUiServices, UpdateListAndTextureNumbers) {
    call(fn_8c018ae8, kRoot, 0x8c600000);
    call(fn_8c018ae8, kRoot, 0x8c600100);
    call(fn_8c018ae8, kRoot, 0x8c600200);
    call(fn_8c018af4, kRoot, 0x8c600100);
    EXPECT_EQ(updates(), (std::vector<u32>{0x8c600000, 0x8c600200}));
    call(fn_8c018af4, kRoot, 0x8c609999);
    EXPECT_EQ(updates(), (std::vector<u32>{0x8c600000, 0x8c600200}));
    EXPECT_EQ(call(fn_8c018850, kRoot), u32(-13));
    EXPECT_EQ(call(fn_8c018850, kRoot), u32(-12));
}

}  // namespace
}  // namespace orvex::gen::test
