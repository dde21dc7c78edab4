#pragma once

// The debug menu's test fixture: a UI root with its scales and size, the program image's
// constants, templates and word-copy tables, and stubs for the framework routines the windows
// call.

#include <vector>

#include "gen/fpu.h"
#include "gen/records/debug_menu.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/records/libc.h"
#include "gen/tavun_part_05/debug_window_steps.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

namespace dm = debug_menu;
namespace dw = debug_window;
namespace fw = debug_ui_framework;

class MenuTest : public GuestTest {
protected:
    static constexpr u32 kRoot = 0x8c400000;
    static constexpr u32 kFrame = 0x8c400800;
    static constexpr u32 kWindow = 0x8c410000;
    static constexpr u32 kEntry = 0x8c420000;  // what the add-entry routine answers
    static constexpr u32 kRelease = 0x8c01647e;
    static constexpr u32 kShow = 0x8c016fa4, kHide = 0x8c016fae;
    static constexpr u32 kPlacement = 0x8c016f00;

    void SetUp() override {
        GuestTest::SetUp();
        // The word copy's entry tables come with the program image.
        for (u32 n = 0; n <= 64; n += 4) {
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
            mem.put32(libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
        }
        stubs.allow(dw::kMovmemWords);
        mem.put32(fw::kRootWord, kRoot);
        set_scales(1.0f, 1.0f);
        mem.put32(kRoot + fw::kScreenWidth, 640);
        mem.put32(kRoot + fw::kScreenHeight, 480);
        for (u32 t : {dm::kTemplateA, dm::kTemplateB, dm::kTemplateC})
            for (u32 k = 0; k < 8; ++k) mem.put32(t + 4 * k, (t & 0xffff) * 0x100 + k);
        constants(1.0f);
        for (u32 a : {dw::kWindowConstruct, dw::kSetText, dw::kSetFrameStyle, dw::kRemoveMenuEntry,
                      dw::kSetMark, dw::kWindowTeardown, dw::kActivate, dw::kBringToFront,
                      kRelease, kShow, kHide})
            stubs.stub(a);
        StubResult placement;
        placement.action = [this](sh4::Ctx& c, Memory&) {
            placed.push_back(rect_at(c.r[5]));
            place(c.r[4], c.r[5]);
        };
        stubs.stub(kPlacement, placement);
        StubResult entry;
        entry.r0 = kEntry;
        entry.action = [this](sh4::Ctx& c, Memory&) {
            entry_records.push_back(mem.get_bytes(c.r[4], dm::kEntryBytes));
        };
        stubs.stub(dw::kAddMenuEntry, entry);
    }
    void set_scales(float sx, float sy) {
        mem.put_float(kRoot + fw::kTextScaleX, sx);
        mem.put_float(kRoot + fw::kTextScaleY, sy);
    }
    // K1 to K13 at `base`, base + 1, ...
    void constants(float base) {
        const u32 ks[] = {dm::kK1, dm::kK2, dm::kK3, dm::kK4,  dm::kK5,  dm::kK6, dm::kK7,
                          dm::kK8, dm::kK9, dm::kK10, dm::kK11, dm::kK12, dm::kK13};
        for (u32 i = 0; i < 13; ++i) mem.put_float(ks[i], base + float(i));
    }
    // The framework's placement: the rectangle kept on screen against the root's size, in this
    // order, then the object moved and sized to it.
    void place(u32 object, u32 rect) {
        const s32 w = s32(mem.get32(kRoot + fw::kScreenWidth)) - 20;
        const s32 h = s32(mem.get32(kRoot + fw::kScreenHeight)) - 20;
        std::vector<s32> v = rect_at(rect);
        if (v[0] + v[2] > w) v[0] = 20;
        if (v[1] + v[3] > h) v[1] = 20;
        if (v[2] > w) v[2] = w;
        if (v[3] > h) v[3] = h;
        for (u32 k = 0; k < 4; ++k) {
            mem.put32(rect + 4 * k, u32(v[k]));
            mem.put32(object + fw::kRectX + 4 * k, u32(v[k]));
        }
    }
    std::vector<s32> rect_at(u32 a) const {
        return {s32(mem.get32(a)), s32(mem.get32(a + 4)), s32(mem.get32(a + 8)),
                s32(mem.get32(a + 12))};
    }
    // The targets of the stub calls so far, in order.
    std::vector<u32> call_targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    // Stores outside the guest stack, as (address, value).
    std::vector<std::pair<u32, u32>> heap_stores() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 0x10000 || s.address >= kStackTop) out.push_back({s.address, u32(s.value)});
        return out;
    }

    std::vector<std::vector<s32>> placed;
    std::vector<std::vector<u8>> entry_records;
};

}  // namespace orvex::gen::test
