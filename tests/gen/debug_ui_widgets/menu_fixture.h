#pragma once

// Popup menus and menu items on synthetic class tables: the widget fixture with bump
// allocations, the colour sets, a 640 x 480 desktop, text scales 2 and 1 and descriptors built
// in guest memory.

#include <string>

#include "gen/tavun_part_00/debug_ui_menu_item.h"
#include "gen/tavun_part_00/debug_ui_popup.h"
#include "tests/gen/debug_ui_widgets/widget_fixture.h"

namespace orvex::gen::test {

class MenuTest : public WidgetTest {
protected:
    static constexpr u32 kDesktop = 0x8c6d0000;
    static constexpr u32 kDescs = 0x8c6d8000;
    static constexpr u32 kColourSetLookup = 0x8c01b52a;

    void SetUp() override {
        WidgetTest::SetUp();
        bump_allocations();
        image_texts();
        mem.put_string(ui::kWindowName, "Window");
        mem.put_string(ui::kPopupName, "PopupMenu");
        mem.put_string(ui::kMenuItemName, "MenuItem");
        StubResult sets;
        sets.action = [](sh4::Ctx& c, Memory&) { c.r[0] = 0x8c116600 + 0x40 * c.r[4]; };
        stubs.stub(kColourSetLookup, sets);
        // The rectangle shrink the layout uses: x, y += d; width, height -= 2d.
        StubResult shrink;
        shrink.action = [](sh4::Ctx& c, Memory& m) {
            const u32 d = c.r[5];
            for (u32 i = 0; i < 8; i += 4) m.write32(c.r[4] + i, m.read32(c.r[4] + i) + d);
            for (u32 i = 8; i < 16; i += 4) m.write32(c.r[4] + i, m.read32(c.r[4] + i) - 2 * d);
        };
        stubs.stub(0x8c01b50c, shrink);
        // The sender records its messages and delivers nothing.
        StubResult send;
        send.action = [this](sh4::Ctx& c, Memory& m) {
            sends.push_back({c.r[4], c.r[5], c.r[6], c.r[7] ? m.read32(c.r[7]) : 0});
        };
        stubs.stub(kSend, send);
        for (u32 n = 0; n < 10; ++n)
            for (u32 i = 0; i < 4; ++i) mem.put32(0x8c116600 + 0x40 * n + 4 * i, 0xc0000000 + 0x100 * n + i);
        // Class tables: destroy, the base geometry, the base handler, draw and clicks.
        auto table = [this](u32 at, u32 destroy, u32 draw, u32 press, u32 release, u32 pointer) {
            for (u32 n = 0; n < 19; ++n) mem.put_words(at + 8 * n, {0x8c0169b0, 0});
            mem.record(at).word(0, destroy).word(8, 0x8c016d52).word(16, 0x8c016c02).word(24, 0x8c016c5a)
                .word(48, 0x8c017058).word(72, draw).word(80, press).word(88, release).word(96, pointer);
        };
        table(ui::kWindowClass, 0x8c0174da, 0x8c017544, 0x8c017592, 0x8c0175a2, 0x8c0175d8);
        table(ui::kPopupClass, 0x8c019316, 0x8c019678, 0x8c017592, 0x8c0175a2, 0x8c0175d8);
        table(ui::kCheckBoxClass, 0x8c018e24, 0x8c018f0e, 0x8c018fd0, 0x8c019014, 0x8c01906e);
        table(ui::kMenuItemClass, 0x8c0197da, 0x8c0198de, 0x8c019b38, 0x8c019b48, 0x8c019ba8);
        mem.put_float(kRoot + ui::kTextScaleX, 2.0f);
        mem.put_float(kRoot + ui::kTextScaleY, 1.0f);
        mem.put_float(ui::kPopupItemHeight, 10.0f);
        mem.put_float(ui::kPopupWidthOffset, 4.0f);
        mem.put_float(ui::kPopupSizeItemHeight, 10.0f);
        mem.put_float(ui::kAppendItemHeight, 10.0f);
        mem.put32(kRoot + ui::kDesktop, kDesktop);
        mem.put32(kDesktop + ui::kKind, ui::kKindWindow);
        mem.put32(kDesktop + ui::kChildren, 0);
        set_rect(kDesktop, 0, 0, 640, 480);
    }
    // The title bar and image button set-ups of the tool windows' code as stubs: class word
    // (the title bar's), kind, parent, the parent's frame and the base words the layout reads;
    // the parts are not attached.
    void stub_part_setups(u32 title_bar_class) {
        for (auto [init, cls] : {std::pair<u32, u32>{0x8c02d4ee, title_bar_class}, {0x8c02d798, 0}}) {
            StubResult s;
            s.action = [cls = cls](sh4::Ctx& c, Memory& m) {
                const u32 o = c.r[4];
                if (cls) m.write32(o + ui::kClassTable, cls);
                m.write32(o + ui::kKind, cls ? 0x109 : 0x10a);
                for (u32 a = ui::kRect; a < ui::kWindowBytes; a += 4) m.write32(o + a, 0);
                m.write32(o + ui::kParent, c.r[5]);
                m.write32(o + ui::kFrame, m.read32(c.r[5] + ui::kFrame));
                m.write32(o + ui::kVisible, 1);
                m.write32(o + ui::kEnabled, 1);
                m.write32(o + ui::kBorder, 1);
                c.r[0] = o;
            };
            stubs.stub(init, s);
        }
    }
    // A descriptor at a fresh address; returns its address.
    u32 desc(const std::string& text, u32 command, u32 enabled = 1, s32 icon = -1, u32 subs = 0) {
        const u32 d = next_desc_;
        next_desc_ += 0x100;
        mem.put_string(d + 0x40, text);
        mem.put_words(d, {enabled, 1, u32(icon), 7, 9, d + 0x40, command, subs});
        return d;
    }
    // A null-terminated list of descriptor addresses.
    u32 list_of(std::vector<u32> descs) {
        const u32 l = next_desc_;
        next_desc_ += 0x100;
        descs.push_back(0);
        mem.put_words(l, descs);
        return l;
    }
    u32 popup(u32 parent, u32 descs) {
        const u32 block = next_block;
        next_block += 256;
        call(fn_8c0192b8, block, parent, descs);
        return block;
    }
    std::vector<u32> children(u32 object) const {
        const u32 list = mem.get32(object + ui::kChildren);
        std::vector<u32> out;
        for (u32 i = 0; i < mem.get32(list + ui::kCount); ++i)
            out.push_back(mem.get32(mem.get32(list + ui::kItems) + 4 * i));
        return out;
    }
    std::vector<u32> rect(u32 object) const {
        return {mem.get32(object + 24), mem.get32(object + 28), mem.get32(object + 32), mem.get32(object + 36)};
    }
    u32 next_desc_ = kDescs;
    struct Sent {
        u32 target, code, argument1, first_word;  // first_word: the word argument2 points at
        bool operator==(const Sent&) const = default;
    };
    std::vector<Sent> sends;
};

}  // namespace orvex::gen::test
