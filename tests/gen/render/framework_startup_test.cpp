// Render framework start-up: the reset on old and new Holly revisions, the defaults with the
// image constants the test places, the initialisation's display checks, screen sizes and
// library calls, the clip reset, the phase handlers and slot setters, and the small routines.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/render_context.h"
#include "gen/records/ta_header.h"
#include "gen/tavun_part_00/framework_startup.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace rc = render_context;
namespace th = ta_header;

constexpr u32 kDisplayCode = 0x8c02264a, kRefresh = 0x8c011590, kLibraryWait = 0x8c02a200;
constexpr u32 kDisplaySetUp = 0x8c027160, kPhase0 = 0x8c026da0, kPhase5 = 0x8c026de0;
constexpr u32 kPhase2 = 0x8c026e60, kPhase11 = 0x8c026ea0, kHblank = 0x8c02678c;
constexpr u32 kLibraryStart = 0x8c02700e, kBorder = 0x8c02b6e0, kSchedulerFloat = 0x8c02b840;
constexpr u32 kOldRoutine = 0x8c210000, kHook = 0x8c220000;
constexpr float kW640 = 640.0f, kW320 = 320.0f, kFull = 480.0f, kHalf = 240.0f;

float as_float(u32 v) { return fpu::from_bits(v); }

// The Holly system block registers; only the revision register is read.
struct HollyRevision : DeviceModel {
    u32 value = 9;
    u64 read(u32, u32) override { return value; }
    void write(u32, u32, u64) override {}
};

class FrameworkStartUp : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.add_device_model(0xa05f6800, 0xa05f6900, holly);
        mem.put32(0x8c010f20, fpu::bits(kW640));
        mem.put32(0x8c010f24, fpu::bits(kW320));
        mem.put32(0x8c010f28, fpu::bits(kFull));
        mem.put32(0x8c010f2c, fpu::bits(kHalf));
        mem.put32(0x8c011194, fpu::bits(256.0f));
        mem.put32(0x8c01119c, fpu::bits(4096.0f));
        mem.put32(0x8c0111a8, fpu::bits(0.5f));
        mem.put32(0x8c0111b8, fpu::bits(0.25f));
        mem.put32(th::kOldRevisionRoutine, kOldRoutine);
        for (u32 i = 0; i < 48; ++i) {
            mem.put32(th::kParameterTableA + 4 * i, 0xa000 + i);
            mem.put32(th::kParameterTableB + 4 * i, 0xb000 + i);
        }
        for (u32 a : {0x8c0111d4u, 0x8c0110a4u, 0x8c010b5cu, 0x8c0104b0u, 0x8c0fc598u, 0x8c0fc4f4u}) stubs.allow(a);
        for (u32 a : {kRefresh, kLibraryWait, kDisplaySetUp, kPhase0, kPhase5, kPhase2, kPhase11, kHblank,
                      kLibraryStart, kBorder, kSchedulerFloat, kOldRoutine, kHook})
            stubs.stub(a, returns(0));
        stubs.stub(kDisplayCode, returns(0));
    }
    void call(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0) {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = r4, ctx.r[5] = r5, ctx.r[6] = r6;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
    float view(u32 off) const { return as_float(mem.get32(th::kViewBlock + off)); }
    HollyRevision holly;
};

TEST_F(FrameworkStartUp, InitialisationChecksAndSizes) {
    struct Case {
        const char* name;
        u32 mode, code, result, stored;
        u32 width, height;
        float fwidth, fheight;
        u32 line_step;  // 0xdead: not written
        u32 double_width;
    };
    const u32 ext = 0x40 | 0x20 | 0x10;
    const Case cases[] = {
        {"0x31 on display code 0", 0x31, 0, 1, 0x31, 640, 480, kW640, kFull, 0xdead, 0},
        {"0x31 without a probe result", 0x31, u32(-1), 1, 0x31, 640, 480, kW640, kFull, 0xdead, 0},
        {"0x31 on display code 1", 0x31, 1, u32(-1), 0, 0, 0, 0, 0, 0xdead, 0},
        {"0x31 on display code 2", 0x31, 2, u32(-1), 0, 0, 0, 0, 0, 0xdead, 0},
        {"bit 30 needs display code 2", 0x40000032, 2, 1, 0x40000032, 640, 480, kW640, kFull, 0xdead, 0},
        {"automatic on display code 0", 0x80000070, 0, 1, 0x31, 640, 480, kW640, kFull, 0xdead, 0},
        {"automatic on display code 2", 0x800a0070, 2, 1, 0xa0072, 640, 0x777, kW640, kFull, 5, 0},
        {"extended, full height, step 3", ext | (3 << 17), 1, 1, ext | (3 << 17), 640, 544, kW640, kFull, 3, 0},
        {"extended, half height, step 4", 0x50 | (4 << 17), 1, 1, 0x50 | (4 << 17), 640, 280, kW640, kHalf, 4, 0},
        {"extended, step 6 keeps the line count", ext | (6 << 17), 1, 1, ext | (6 << 17), 640, 0x777, kW640, kFull, 6, 0},
        {"double width at half height", 0x10000, 1, 1, 0x10000, 320, 240, 2 * kW320, 2 * kHalf, 0xdead, 1},
        {"double width at full height", 0x10020, 1, 1, 0x10020, 320, 480, 2 * kW320, kFull, 0xdead, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.stub(kDisplayCode, returns(c.code));
        mem.put32(th::kDisplayHeight, 0x777);
        mem.put32(th::kDisplayWidth, 0);
        mem.put32(th::kDisplayMode, 0);
        mem.put32(th::kLineStepCode, 0xdead);
        mem.put32(th::kFrameworkReady, 0);
        mem.put32(th::kCaptureBuffer, 0x8c390000);
        for (u32 k = 0; k < 5; ++k) mem.put32(th::kHookSlots + 4 * k, kHook);
        call(fn_8c010d26, c.mode, 0, 7);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(mem.get32(th::kFrameInterval), 7u);
        if (c.result != 1) {
            EXPECT_EQ(mem.get32(th::kDisplayMode), 0u);
            EXPECT_EQ(mem.get32(th::kFrameworkReady), 0u);
            EXPECT_EQ(stubs.calls.size(), 1u);  // the display code only
            continue;
        }
        EXPECT_EQ(mem.get32(th::kDisplayMode), c.stored);
        EXPECT_EQ(mem.get32(th::kDisplayWidth), c.width);
        EXPECT_EQ(mem.get32(th::kDisplayHeight), c.height);
        EXPECT_EQ(view(th::kViewWidth), c.fwidth);
        EXPECT_EQ(view(th::kViewHeight), c.fheight);
        EXPECT_EQ(mem.get32(th::kLineStepCode), c.line_step);
        EXPECT_EQ(mem.get32(th::kCaptureBuffer), 0u);
        for (u32 k = 0; k < 5; ++k) EXPECT_EQ(mem.get32(th::kHookSlots + 4 * k), 0u) << k;
        EXPECT_EQ(mem.get32(th::kFrameworkReady), 1u);
        const auto setup = stubs.calls_to(kDisplaySetUp);
        ASSERT_EQ(setup.size(), 1u);
        EXPECT_EQ(setup[0].r[0], c.stored & 0xfff);
        EXPECT_EQ(setup[0].r[1], 0u);
        EXPECT_EQ(setup[0].r[2], 1u);
        EXPECT_EQ(setup[0].r[3], c.double_width);
        const bool phase11 = c.line_step != 0xdead;
        std::vector<u32> want = {kDisplayCode, kDisplaySetUp};
        if (phase11) want.push_back(kPhase11);
        want.insert(want.end(), {kPhase0, kPhase5, kPhase2, kHblank});
        std::vector<u32> got;
        for (const StubCall& s : stubs.calls) got.push_back(s.target);
        EXPECT_EQ(got, want);
        if (phase11) {
            EXPECT_EQ(stubs.calls_to(kPhase11)[0].r[0], 0x8c010ce6u);
        }
        const u32 handlers[] = {0x8c010c74, 0x8c010c8a, 0x8c010ca0};
        const u32 phases[] = {kPhase0, kPhase5, kPhase2};
        for (u32 k = 0; k < 3; ++k) {
            EXPECT_EQ(stubs.calls_to(phases[k])[0].r[0], handlers[k]);
            EXPECT_EQ(stubs.calls_to(phases[k])[0].r[1], 0u);
        }
        EXPECT_EQ(stubs.calls_to(kHblank)[0].r[0], 0u);
    }
}

TEST_F(FrameworkStartUp, PixelModesAndSecondInitialisation) {
    struct Case {
        u32 pixel_mode, bits;
    };
    const Case cases[] = {{0, 16}, {1, 16}, {3, 16}, {4, 24}, {5, 32}, {2, 0x99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixel_mode);
        mem.put32(th::kBitsPerPixel, 0x99);
        mem.put32(th::kFrameworkReady, 0);
        call(fn_8c010d26, 0x31, c.pixel_mode, 1);
        EXPECT_EQ(mem.get32(th::kBitsPerPixel), c.bits);
        EXPECT_EQ(mem.get32(th::kPixelMode), c.pixel_mode);
        EXPECT_EQ(stubs.calls_to(kDisplaySetUp)[0].r[1], c.pixel_mode);
    }
    // Initialised already: the display refresh and the library wait come first.
    call(fn_8c010d26, 0x31, 0, 1);
    ASSERT_GE(stubs.calls.size(), 3u);
    EXPECT_EQ(stubs.calls[0].target, kRefresh);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c010d40u);
    EXPECT_EQ(stubs.calls[1].target, kLibraryWait);
    EXPECT_EQ(stubs.calls[2].target, kDisplayCode);
}

TEST_F(FrameworkStartUp, ClipReset) {
    mem.put32(th::kViewBlock + th::kViewWidth, fpu::bits(640.0f));
    mem.put32(th::kViewBlock + th::kViewHeight, fpu::bits(480.0f));
    call(fn_8c0111d4);
    EXPECT_EQ(view(th::kViewCentreX), 320.0f);
    EXPECT_EQ(view(th::kViewCentreY), 240.0f);
    const float rect[] = {0, 0, 639, 479}, edges[] = {319, -320, 239, -240};
    for (u32 k = 0; k < 4; ++k) {
        EXPECT_EQ(as_float(mem.get32(th::kClipRect + 4 * k)), rect[k]) << k;
        EXPECT_EQ(as_float(mem.get32(th::kClipEdges + 4 * k)), edges[k]) << k;
    }
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(FrameworkStartUp, ResetAndDefaults) {
    for (u32 revision : {9u, 10u}) {
        SCOPED_TRACE(revision);
        holly.value = 0x300 | revision;
        mem.put32(th::kFrameworkReady, 1);
        mem.put32(th::kFrameBusy, 1);
        call(fn_8c010cee);
        std::vector<u32> got;
        for (const StubCall& s : stubs.calls) got.push_back(s.target);
        std::vector<u32> want;
        if (revision < 10) want = {kBorder, kOldRoutine};
        want.insert(want.end(), {kLibraryStart, kSchedulerFloat});
        EXPECT_EQ(got, want);
        if (revision < 10) {
            EXPECT_EQ(stubs.calls[0].stack[0], 0xffff6600u);
        }
        EXPECT_EQ(stubs.calls_to(kLibraryStart)[0].r[0], 0u);
        EXPECT_EQ(mem.get32(th::kFrameworkReady), 0u);
        EXPECT_EQ(mem.get32(th::kFrameBusy), 0u);
    }
    // What the defaults left.
    EXPECT_EQ(view(th::kViewAspectX), 1.0f);
    EXPECT_EQ(view(th::kViewAspectY), 1.0f);
    EXPECT_EQ(view(th::kViewAspect), 1.0f);
    EXPECT_EQ(view(th::kViewFocal), 256.0f);
    EXPECT_EQ(view(th::kViewScaleX), 256.0f);
    EXPECT_EQ(view(th::kViewScaleY), -256.0f);
    EXPECT_EQ(view(th::kViewInvScaleX), 1.0f / 256.0f);
    EXPECT_EQ(view(th::kViewInvScaleY), -1.0f / 256.0f);
    EXPECT_EQ(as_float(mem.get32(th::kFarDistance)), 4096.0f);
    EXPECT_EQ(as_float(mem.get32(th::kNearDistance)), 1.0f);
    EXPECT_EQ(as_float(mem.get32(th::kUnreadFloat)), 0.5f);
    EXPECT_EQ(mem.get32(th::kRenderFlags), 0u);
    EXPECT_EQ(mem.get32(th::kLibraryHandlerGuard), 0u);
    EXPECT_EQ(stubs.calls_to(kSchedulerFloat)[0].fr[0], 0.25f);
    for (u32 n = 0; n < rc::kCount; ++n) EXPECT_EQ(mem.get32(rc::record(n) + rc::kTextureCache), u32(-1)) << n;
    for (u32 i = 0; i < 48; ++i) {
        EXPECT_EQ(mem.get32(th::kParameterBlockA + 4 * i), i == 16 ? 3u : 0xa000 + i) << i;
        EXPECT_EQ(mem.get32(th::kParameterBlockB + 4 * i), i == 16 ? 3u : 0xb000 + i) << i;
    }
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(FrameworkStartUp, PhaseHandlersAndSlots) {
    struct Case {
        sh4::GuestFn handler, setter;
        u32 slot;
    };
    const Case cases[] = {
        {fn_8c010c74, nullptr, th::kPhase0Hook},
        {fn_8c010c8a, fn_8c010c62, th::kPhase5Hook},
        {fn_8c010ca0, nullptr, th::kPhase2Hook},
        {nullptr, fn_8c010c68, th::kFrameBeginHook},
        {nullptr, fn_8c010c6e, th::kFrameEndHook},
    };
    stubs.stub(kHook, returns(0x5150));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        if (c.setter) {
            call(c.setter, kHook);
            EXPECT_EQ(mem.get32(c.slot), kHook);
        }
        if (!c.handler) continue;
        mem.put32(c.slot, 0);
        call(c.handler, 1, 2, 3);
        EXPECT_TRUE(stubs.calls.empty());
        mem.put32(c.slot, kHook);
        call(c.handler, 1, 2, 3);
        const auto hooked = stubs.calls_to(kHook);
        ASSERT_EQ(hooked.size(), 1u);
        EXPECT_EQ(hooked[0].r[0], 1u);
        EXPECT_EQ(hooked[0].r[1], 2u);
        EXPECT_EQ(hooked[0].r[2], 3u);
        EXPECT_EQ(ctx.r[0], 0x5150u);
    }
    mem.put32(th::kLineStepCode, 4);
    call(fn_8c010ce6, 0x8c230000);
    EXPECT_EQ(mem.get32(0x8c230004), 4u);
}

TEST_F(FrameworkStartUp, SmallRoutines) {
    call(fn_8c010b5c, 0x00123456);
    EXPECT_EQ(stubs.calls_to(kBorder)[0].stack[0], 0x00123456u);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.r[15], kStackTop);
    stubs.stub(0x8c02b7a0, returns(0));
    call(fn_8c010bd4, 0x11, 0x22);
    const auto pair = stubs.calls_to(0x8c02b7a0);
    EXPECT_EQ(pair[0].stack[0], 0x11u);
    EXPECT_EQ(pair[0].stack[1], 0x22u);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.r[15], kStackTop);
    // The jump stub: r4 just below the stack, then on to r3 with r15 as it was.
    fill_registers();
    ctx.r[3] = kHook;
    ctx.r[4] = 0x4444;
    ASSERT_TRUE(run(fn_8c010b76));
    EXPECT_EQ(mem.get32(kStackTop - 4), 0x4444u);
    const auto jumped = stubs.calls_to(kHook);
    ASSERT_FALSE(jumped.empty());
    EXPECT_EQ(jumped.back().pr, kCallerPr);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

}  // namespace
}  // namespace orvex::gen::test
