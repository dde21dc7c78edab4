// The debug UI root: base initialisation, the construction of every component with the
// allocation callers, the screen scale and display mode, the font choice and destruction.
#include <gtest/gtest.h>

#include <array>

#include "gen/tavun_part_00/debug_ui_root.h"
#include "tests/gen/debug_ui_core/core_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kRoot = 0x8c500000;
constexpr u32 kTextureClass = 0x8c580000, kDesktopClass = 0x8c580100, kFakeClass = 0x8c580200;
constexpr u32 kDesktopLayout = 0x8c0fe200, kFakeDestroy = 0x8c0fe300;
constexpr u32 kPointerCtor = 0x8c02cd36, kTextureCtor = 0x8c02c99a, kDesktopCtor = 0x8c02f1c8;
constexpr u32 kPointerTexture = 0x8c02ce3c, kPointerBounds = 0x8c02ce58, kPointerShape = 0x8c02d40c;
constexpr u32 kTextureLoad = 0x8c02cb2a, kFrameStyle = 0x8c019fb0;
constexpr u32 kOpenConsole = 0x8c02fdc2, kCloseConsole = 0x8c02fe70;
constexpr u32 kConsoleRecord = 0x8c13dbec;
constexpr u32 kDisplayWord = 0x8c13d664;

class DebugUiRoot : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        bump_allocations();
        image_texts();
        mem.put_string(ui::kRootName, "Root");
        mem.put_string(ui::kFontName, "Font");
        mem.put_string(0x8c10a154, "RingBuffer");
        mem.put_float(ui::kTextScaleXDivisor, 6.0f);
        mem.put_float(ui::kTextScaleYDivisor, 11.0f);
        mem.record(kDesktopClass).word(16, kDesktopLayout);
        StubResult same;
        same.action = [](sh4::Ctx& c, Memory&) { c.r[0] = c.r[4]; };
        stubs.stub(kPointerCtor, same);
        StubResult texture;
        texture.action = [](sh4::Ctx& c, Memory& m) {
            c.r[0] = c.r[4];
            m.write32(c.r[4] + ui::kClassTable, kTextureClass);
            m.write32(c.r[4] + ui::kInvWidth, 0x3b800000);   // 1/256
            m.write32(c.r[4] + ui::kInvHeight, 0x3b800000);
        };
        stubs.stub(kTextureCtor, texture);
        StubResult desktop;
        desktop.action = [](sh4::Ctx& c, Memory& m) {
            c.r[0] = c.r[4];
            m.write32(c.r[4] + ui::kClassTable, kDesktopClass);
            m.write32(c.r[4] + ui::kParent, 0);
        };
        stubs.stub(kDesktopCtor, desktop);
        StubResult bounds;
        bounds.action = [this](sh4::Ctx& c, Memory& m) {
            for (u32 k = 0; k < 4; ++k) pointer_bounds[k] = m.read32(c.r[5] + 4 * k);
        };
        stubs.stub(kPointerBounds, bounds);
        for (u32 a : {kPointerTexture, kPointerShape, kTextureLoad, kFrameStyle, kDesktopLayout,
                      kCloseConsole, kFakeDestroy})
            stubs.stub(a);
        stubs.stub(kOpenConsole, returns(kConsoleRecord));
        screen(640, 480);
    }
    void screen(float w, float h) {
        mem.put_float(ui::kRenderView + 40, w);
        mem.put_float(ui::kRenderView + 44, h);
    }
    void construct(u32 display_mode = 1, u32 display_word = 0) {
        mem.put32(ui::kDisplayMode, display_mode);
        mem.put32(kDisplayWord, display_word);
        call(fn_8c018358, kRoot);
        EXPECT_EQ(ctx.r[0], kRoot);
        mem.put32(ui::kRootWord, kRoot);
        call(fn_8c018554, kRoot);
    }
    u32 field(u32 offset) const { return mem.get32(kRoot + offset); }
    std::array<u32, 4> pointer_bounds{};
};

TEST_F(DebugUiRoot, BaseInitialisationClearsTheFields) {
    for (u32 i = 0; i < ui::kRootBytes; i += 4) mem.put32(kRoot + i, 0xdddddddd);
    mem.clear_logs();
    call(fn_8c018358, kRoot);
    EXPECT_EQ(field(ui::kClassTable), ui::kRootClass);
    EXPECT_EQ(field(ui::kKind), ui::kKindRoot);
    EXPECT_EQ(mem.get_string(kRoot + ui::kName), "Root");
    std::vector<u32> cleared;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= kRoot + ui::kTextureSerial && s.address < kRoot + ui::kRootBytes) cleared.push_back(s.address - kRoot);
    const std::vector<u32> expected = {ui::kTextureSerial, 144, 148, 156, 160, 164, 112, 40, 48, 52,
                                       56, 44, 80, 76, 84, 68, 72};
    EXPECT_EQ(cleared, expected);
    EXPECT_EQ(field(ui::kTextureSerial), u32(-14));
    EXPECT_EQ(field(ui::kFontList), 0xddddddddu);  // made by the component construction
}

TEST_F(DebugUiRoot, ComponentsComeFromFixedCallSites) {
    construct();
    std::vector<std::pair<u32, u32>> own;  // size, recorded caller
    for (const StubCall& c : stubs.calls_to(dh::kAllocateEntry))
        if (c.pr >= 0x8c018554 && c.pr < 0x8c018850) own.push_back({c.r[0], c.pr});
    const std::vector<std::pair<u32, u32>> expected = {
        {268, 0x8c018560},  {108, 0x8c018570}, {1612, 0x8c018580}, {1612, 0x8c018590},
        {1612, 0x8c0185a0}, {36, 0x8c0185b0},  {48, 0x8c0185c0},   {36, 0x8c0185d0},
        {96, 0x8c0185e0},   {36, 0x8c0185f0},  {36, 0x8c018600},   {552, 0x8c0186f0}};
    EXPECT_EQ(own, expected);
    // The fonts over the shared texture, listed small, medium, large; medium chosen.
    const u32 list = field(ui::kFontList);
    const u32 items = mem.get32(list + ui::kItems);
    EXPECT_EQ(mem.get32(list + ui::kCount), 3u);
    EXPECT_EQ(mem.get32(items), field(ui::kFontSmall));
    EXPECT_EQ(mem.get32(items + 8), field(ui::kFontLarge));
    EXPECT_EQ(field(ui::kFontIndex), 1u);
    const u32 medium = field(ui::kFontMedium);
    EXPECT_EQ(mem.get32(medium + ui::kFontTexture), field(ui::kTexture));
    EXPECT_EQ(mem.get32(medium + ui::kSheetY), 112u);
    EXPECT_EQ(mem.get32(medium + ui::kPitchX), 8u);
    EXPECT_EQ(mem.get32(medium + ui::kGlyphWidth), 6u);
    EXPECT_EQ(mem.get32(medium + ui::kLineHeight), 11u);
    EXPECT_EQ(mem.get_float(field(ui::kFontSmall) + ui::kGlyphU0 + 4 * 17), 5.0f / 256);
    EXPECT_EQ(mem.get_float(kRoot + ui::kTextScaleX), 1.0f);
    EXPECT_EQ(mem.get_float(kRoot + ui::kTextScaleY), 1.0f);
    // Ring, pointer, texture, desktop, console.
    EXPECT_EQ(mem.get32(field(ui::kMessageRing) + 28), 16u);
    EXPECT_EQ(mem.get32(field(ui::kMessageRing) + 24), 256u);
    EXPECT_EQ(field(ui::kIconSheet), field(ui::kTexture));
    EXPECT_EQ(stubs.calls_to(kPointerTexture)[0].r[1], field(ui::kTexture));
    EXPECT_EQ(pointer_bounds, (std::array<u32, 4>{0, 0, 640, 480}));
    EXPECT_EQ(stubs.calls_to(kTextureLoad)[0].r[1], ui::kTextureList);
    const u32 desktop = field(ui::kDesktop);
    EXPECT_EQ(mem.get32(desktop + ui::kRectWidth), 640u);
    EXPECT_EQ(mem.get32(desktop + ui::kDock), 0u);
    EXPECT_EQ(stubs.calls_to(kDesktopLayout).size(), 2u);  // after the move and the dock
    EXPECT_EQ(stubs.calls_to(kFrameStyle)[0].r[0], desktop);
    EXPECT_EQ(stubs.calls_to(kFrameStyle)[0].r[1], 0u);
    EXPECT_EQ(mem.get32(ui::kConsole), kConsoleRecord);
    EXPECT_EQ(stubs.calls_to(kOpenConsole)[0].r[0], 0u);
}

TEST_F(DebugUiRoot, AMissingComponentSkipsItsSteps) {
    const u32 fields[] = {ui::kPointer,  ui::kTexture,     ui::kFontSmall,   ui::kFontMedium,
                          ui::kFontLarge, ui::kFontList,   ui::kMessageRing, ui::kUpdateList,
                          ui::kCommandLine, ui::kHookIds,  ui::kHookFunctions, ui::kDesktop};
    for (u32 failing = 0; failing < 12; ++failing) {
        SCOPED_TRACE(failing);
        u32 seen = 0;
        StubResult allocate;
        allocate.action = [this, &seen, failing](sh4::Ctx& c, Memory&) {
            const bool own = c.pr >= 0x8c018554 && c.pr < 0x8c018850;
            if (own && seen++ == failing) {
                c.r[0] = 0;
                return;
            }
            c.r[0] = next_block;
            next_block += (c.r[4] + 31) & ~31u;
        };
        stubs.stub(dh::kAllocateEntry, allocate);
        stubs.calls.clear();
        mem.unmapped.clear();
        mem.put_float(kRoot + ui::kTextScaleX, 9.0f);
        construct();
        EXPECT_TRUE(mem.unmapped.empty());
        for (u32 k = 0; k < 12; ++k) EXPECT_EQ(field(fields[k]) == 0, k == failing) << k;
        EXPECT_EQ(stubs.calls_to(kPointerBounds).size(), failing == 0 ? 0u : 1u);
        EXPECT_EQ(stubs.calls_to(kTextureLoad).size(), failing == 1 ? 0u : 1u);
        EXPECT_EQ(stubs.calls_to(kFrameStyle).size(), failing == 11 ? 0u : 1u);
        EXPECT_EQ(mem.get32(ui::kConsole), kConsoleRecord);
        // The medium font missing: listed as 0, the choice leaves the text scale alone.
        EXPECT_EQ(mem.get_float(kRoot + ui::kTextScaleX), failing == 3 || failing == 5 ? 9.0f : 1.0f);
    }
}

TEST_F(DebugUiRoot, ScreenScaleAndDisplayMode) {
    struct Case {
        const char* what;
        float w, h;
        u32 mode, display_word;
        float scale_x;
        u32 mode_after;
    };
    const Case cases[] = {
        {"wide", 1280, 480, 1, 0, 2.0f, 1},
        {"plain", 640, 480, 1, 0, 1.0f, 1},
        {"auto, bit 0, narrow", 320, 480, u32(-1), 1, 1.0f, 0},
        {"auto, bit 0, short", 640, 240, u32(-1), 1, 1.0f, 0},
        {"auto, bit 0, large", 640, 480, u32(-1), 1, 1.0f, 1},
        {"auto, no bit 0, small", 320, 240, u32(-1), 0, 1.0f, 1},
        {"auto, no bit 0, large", 640, 480, u32(-1), 0, 1.0f, 2},
        {"given mode kept", 320, 240, 2, 1, 1.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen(c.w, c.h);
        construct(c.mode, c.display_word);
        EXPECT_EQ(mem.get_float(kRoot + ui::kScaleX), c.scale_x);
        EXPECT_EQ(mem.get_float(kRoot + ui::kScaleY), 1.0f);
        EXPECT_EQ(mem.get32(ui::kDisplayMode), c.mode_after);
        EXPECT_EQ(field(ui::kFontIndex), c.mode_after);
        EXPECT_EQ(field(ui::kScreenWidth), u32(c.w));
    }
}

TEST_F(DebugUiRoot, FontChoice) {
    construct();
    struct Case {
        u32 mode;
        u32 index;
        float scale_y;
    };
    for (const Case& c : {Case{0, 0, 8.0f / 11}, Case{2, 2, 16.0f / 11}, Case{3, 1, 1.0f},
                          Case{99, 1, 1.0f}}) {
        SCOPED_TRACE(c.mode);
        call(fn_8c018c34, kRoot, c.mode);
        EXPECT_EQ(field(ui::kFontIndex), c.index);
        EXPECT_EQ(mem.get_float(kRoot + ui::kTextScaleY), c.scale_y);
    }
}

TEST_F(DebugUiRoot, DestructionOrder) {
    const u32 owned[] = {ui::kCommandLine, ui::kPointer,    ui::kFontSmall,  ui::kFontMedium,
                         ui::kFontLarge,   ui::kTexture,    ui::kFontList,   ui::kDesktop,
                         ui::kUpdateList,  ui::kMessageRing, ui::kHookIds,   ui::kHookFunctions};
    struct Case {
        sh4::GuestFn fn;
        u32 flags;
        bool freed;
    };
    for (const Case& c : {Case{fn_8c018512, 1, true}, Case{fn_8c018512, 0, false},
                          Case{fn_8c018534, 1, false}}) {
        stubs.calls.clear();
        std::vector<u32> expected;
        for (u32 k = 0; k < 12; ++k) {
            const u32 object = k == 3 ? 0 : 0x8c590000 + 0x100 * k;  // medium missing: skipped
            mem.put32(kRoot + owned[k], object);
            if (object == 0) continue;
            mem.put32(object + ui::kClassTable, kFakeClass);
            expected.push_back(object + 8);
        }
        mem.record(kFakeClass).word(0, kFakeDestroy).word(4, 8);
        mem.record(kRoot).word(ui::kFocus, 0x8c5a0000).word(ui::kOpenPopup, 0x8c5b0000);
        mem.put32(ui::kConsole, kConsoleRecord);
        call(c.fn, kRoot, c.flags);
        EXPECT_EQ(ctx.r[0], kRoot);
        EXPECT_EQ(stubs.calls.front().target, kCloseConsole);
        EXPECT_EQ(stubs.calls.front().r[0], kConsoleRecord);
        std::vector<u32> destroyed;
        for (const StubCall& s : stubs.calls_to(kFakeDestroy)) {
            destroyed.push_back(s.r[0]);
            EXPECT_EQ(s.r[1], 1u);
        }
        EXPECT_EQ(destroyed, expected);
        for (u32 f : owned) EXPECT_EQ(field(f), 0u);
        EXPECT_EQ(field(ui::kFocus), 0x8c5a0000u);
        EXPECT_EQ(field(ui::kOpenPopup), 0x8c5b0000u);
        EXPECT_EQ(field(ui::kKind), 0u);
        EXPECT_EQ(stubs.calls_to(dh::kRelease).size(), c.freed ? 1u : 0u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
