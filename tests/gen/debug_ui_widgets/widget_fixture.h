#pragma once

// Debug UI widgets under test: the core fixture with a root in debug_ui_root (depth 0), an
// object with a rect, and the strip and line primitives stubbed to capture what they were
// handed.

#include <vector>

#include "gen/fpu.h"
#include "tests/gen/debug_ui_core/core_fixture.h"

namespace orvex::gen::test {

// A strip or polyline as the primitive saw it: its words, count, list and the call's pc.
struct Capture {
    u32 target;
    std::vector<u32> words;
    u32 count, list, pr;
    float depth;  // fr4 of a polyline
};

class WidgetTest : public CoreTest {
protected:
    static constexpr u32 kRoot = 0x8c500000;
    static constexpr u32 kObject = 0x8c600000;
    static constexpr u32 kColourStrip = 0x8c013554, kUvStrip = 0x8c0136a0,
                         kUvOffsetStrip = 0x8c0135f0, kBindHeader = 0x8c024008,
                         kSelectTexture = 0x8c02cbfc, kLineBegin = 0x8c014888,
                         kPolyline = 0x8c01486c, kLineEnd = 0x8c0148ca, kSend = 0x8c01b3c2,
                         kClip = 0x8c01766c;

    void SetUp() override {
        CoreTest::SetUp();
        mem.put32(ui::kRootWord, kRoot);
        mem.put_float(kRoot + ui::kDrawDepth, 0.0f);
        set_rect(kObject, 100, 50, 40, 20);
        capture_strip(kColourStrip, 16);
        capture_strip(kUvStrip, 24);
        capture_strip(kUvOffsetStrip, 28);
        capture_strip(kPolyline, 8);
        stubs.stub(kBindHeader);
        stubs.stub(kSelectTexture);
        stubs.stub(kLineBegin);
        stubs.stub(kLineEnd);
    }
    void set_rect(u32 object, s32 x, s32 y, s32 w, s32 h) {
        mem.put_words(object + ui::kRect, {u32(x), u32(y), u32(w), u32(h)});
    }
    // Records the `stride`-byte records handed to the primitive at `target` (r4, count r5).
    void capture_strip(u32 target, u32 stride) {
        StubResult s;
        s.action = [this, target, stride](sh4::Ctx& c, Memory& m) {
            Capture cap{target, {}, c.r[5], c.r[6], c.pr, c.fr[4]};
            for (u32 a = c.r[4]; a < c.r[4] + stride * c.r[5]; a += 4) cap.words.push_back(m.read32(a));
            captures.push_back(cap);
        };
        stubs.stub(target, s);
    }
    float depth() const { return mem.get_float(kRoot + ui::kDrawDepth); }
    static u32 bits(float v) { return fpu::bits(v); }
    // A box at a scratch address.
    u32 box(s32 x, s32 y, s32 w, s32 h, u32 at = 0x8c610000) {
        mem.put_words(at, {u32(x), u32(y), u32(w), u32(h)});
        return at;
    }
    std::vector<Capture> captures;
};

}  // namespace orvex::gen::test
