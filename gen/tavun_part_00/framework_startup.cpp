// Render framework start-up: the reset starts the graphics library and brings every framework
// word to its default; the initialisation checks the display mode word against the detected
// display, derives the screen size, programs the display and registers the frame-phase
// handlers.
#include "gen/tavun_part_00/framework_startup.h"

#include "gen/fpu.h"
#include "gen/records/render_context.h"
#include "gen/records/ta_header.h"
#include "gen/tavun_part_00/clip_edges.h"
#include "gen/tavun_part_00/display_refresh.h"
#include "gen/tavun_part_00/materials.h"
#include "gen/tavun_part_01/display_timing.h"
#include "gen/tavun_part_01/gfx_phase_hooks.h"
#include "gen/tavun_part_01/gfx_startup.h"
#include "gen/tavun_part_01/kernel_video.h"
#include "gen/tavun_part_01/pipeline_controls.h"
#include "gen/tavun_part_01/render_params.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace rc = render_context;
namespace th = ta_header;

namespace {
// Graphics library.
constexpr u32 kLibraryStart = 0x8c02700e, kLibraryWait = 0x8c02a200, kDisplaySetUp = 0x8c027160;
constexpr u32 kPhase0 = 0x8c026da0, kPhase5 = 0x8c026de0, kPhase2 = 0x8c026e60, kPhase11 = 0x8c026ea0;
constexpr u32 kHblank = 0x8c02678c, kBorderColour = 0x8c02b6e0, kSchedulerPair = 0x8c02b7a0;
constexpr u32 kSchedulerFloat = 0x8c02b840;

constexpr u32 kHollyRevision = 0xa05f689c;
// Program-image floats.
constexpr u32 kFocalLength = 0x8c011194, kFarDefault = 0x8c01119c, kUnreadDefault = 0x8c0111a8;
constexpr u32 kSchedulerDefault = 0x8c0111b8;
constexpr u32 kWidth640 = 0x8c010f20, kWidth320 = 0x8c010f24, kFullHeight = 0x8c010f28, kHalfHeight = 0x8c010f2c;

constexpr u32 kParameterWords = 48, kParameterBytes = 4 * kParameterWords;
constexpr u32 kAuto = 0x80000000, kCode2 = 0x40000000, kLineSteps = 0x000e0000;
constexpr u32 kWide = 0x10, kFullLines = 0x20, kExtended = 0x40, kDoubleWidth = 0x10000;

float image_float(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }
void store_float(Fn& f, u32 a, float v) { f.st32(a, fpu::bits(v)); }
}  // namespace

TAVUN_FUNCTION(fn_8c010cee) {
    Fn f(ctx, mem, resume_pc, 0x8c010cee);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c010cee: goto entry;
    case 0x8c010cfe: goto bordered;
    case 0x8c010d04: goto old_revision_done;
    case 0x8c010d0c: goto library_started;
    case 0x8c010d12: goto defaults_set;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if ((f.ld32(kHollyRevision) & 0xff) >= 10) goto start_library;
    r[4] = 0xffff6600;
    f.call(0x8c010b5c, fn_8c010b5c, 0x8c010cfe);
bordered:
    f.call_reg(f.ld32(th::kOldRevisionRoutine), 0x8c010d04);
old_revision_done:
start_library:
    r[4] = 0;
    f.call(kLibraryStart, fn_8c02700e, 0x8c010d0c);
library_started:
    f.call(0x8c0110a4, fn_8c0110a4, 0x8c010d12);
defaults_set:
    f.st32(th::kFrameworkReady, 0);
    f.st32(th::kFrameBusy, 0);
    ctx.pr = f.pop();
    return f.rts();
}

// r14 the material record, then the parameter word index; the 192-byte table copy at r15.
TAVUN_FUNCTION(fn_8c0110a4) {
    Fn f(ctx, mem, resume_pc, 0x8c0110a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0110a4: goto entry;
    case 0x8c01111a: goto material;
    case 0x8c011120: goto material_set;
    case 0x8c01112e: goto scheduler_set;
    case 0x8c01113c: goto table_a_copied;
    case 0x8c011140: goto block_a;
    case 0x8c01115a: goto table_b_copied;
    case 0x8c01115e: goto block_b;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kParameterBytes;
    {
        const u32 v = th::kViewBlock;
        store_float(f, v + th::kViewAspectX, 1.0f);
        store_float(f, v + th::kViewAspectY, 1.0f);
        store_float(f, v + th::kViewAspect, 1.0f);
        ctx.fr[1] = image_float(f, kFocalLength);
        store_float(f, v + th::kViewFocal, ctx.fr[1]);
        ctx.fr[2] = 1.0f * ctx.fr[1];
        ctx.fr[3] = -(1.0f * ctx.fr[1]);
        store_float(f, v + th::kViewScaleX, ctx.fr[2]);
        store_float(f, v + th::kViewScaleY, ctx.fr[3]);
        store_float(f, v + th::kViewInvScaleX, 1.0f / ctx.fr[2]);
        store_float(f, v + th::kViewInvScaleY, 1.0f / ctx.fr[3]);
    }
    f.st32(th::kFarDistance, f.ld32(kFarDefault));
    store_float(f, th::kNearDistance, 1.0f);
    f.st32(th::kRenderFlags, 0);
    f.st32(th::kLibraryHandlerGuard, 0);
    f.st32(th::kUnreadFloat, f.ld32(kUnreadDefault));
    r[14] = rc::kRecords;
material:
    r[4] = r[14];
    f.call(0x8c0104b0, fn_8c0104b0, 0x8c011120);
material_set:
    r[14] += rc::kSize;
    if (r[14] < rc::kCurrent) {
        f.loop_head(0x8c01111a);
        goto material;
    }
    ctx.fr[4] = image_float(f, kSchedulerDefault);
    f.call(kSchedulerFloat, fn_8c02b840, 0x8c01112e);
scheduler_set:
    r[1] = r[15];
    r[2] = th::kParameterTableA;
    r[0] = kParameterBytes;
    f.call(0x8c0fc598, fn_8c0fc598, 0x8c01113c);
table_a_copied:
    r[14] = 0;
block_a:
    f.st32(th::kParameterBlockA + 4 * r[14], f.ld32(r[15] + 4 * r[14]));
    r[14] += 1;
    if (r[14] < kParameterWords) {
        f.loop_head(0x8c011140);
        goto block_a;
    }
    f.st32(th::kParameterBlockA + 64, 3);
    r[1] = r[15];
    r[2] = th::kParameterTableB;
    r[0] = kParameterBytes;
    f.call(0x8c0fc598, fn_8c0fc598, 0x8c01115a);
table_b_copied:
    r[14] = 0;
block_b:
    f.st32(th::kParameterBlockB + 4 * r[14], f.ld32(r[15] + 4 * r[14]));
    r[14] += 1;
    if (r[14] < kParameterWords) {
        f.loop_head(0x8c01115e);
        goto block_b;
    }
    f.st32(th::kParameterBlockB + 64, 3);
    r[15] += kParameterBytes;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 the display mode word, r13 the pixel mode, r12 the frame interval, r11 the double-width
// flag for the display set-up.
TAVUN_FUNCTION(fn_8c010d26) {
    Fn f(ctx, mem, resume_pc, 0x8c010d26);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c010d26: goto entry;
    case 0x8c010d40: goto refreshed;
    case 0x8c010d46: goto library_idle;
    case 0x8c010d50: goto code_known;
    case 0x8c010e6a: goto display_set;
    case 0x8c010e80: goto phase11_set;
    case 0x8c010ea0: goto phase0_set;
    case 0x8c010eaa: goto phase5_set;
    case 0x8c010eb4: goto phase2_set;
    case 0x8c010ebc: goto hblank_set;
    case 0x8c010ec2: goto clip_reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    if (f.ld32(th::kFrameworkReady) == 0) goto set_interval;
    f.call(0x8c011590, fn_8c011590, 0x8c010d40);
refreshed:
    f.call(kLibraryWait, fn_8c02a200, 0x8c010d46);
library_idle:
set_interval:
    f.st32(th::kFrameInterval, r[12]);
    f.call(0x8c02264a, fn_8c02264a, 0x8c010d50);
code_known:
    if (r[14] & kAuto) {
        r[14] &= ~kAuto;
        if (r[0] == 1) r[14] &= ~(kLineSteps | kExtended);
        else if (r[0] == 0) r[14] = (r[14] & ~(kLineSteps | kExtended | 0xc)) | 1;
        else if (r[0] == 2) r[14] |= 2;
    } else {
        bool fits = true;
        if (r[14] & kCode2) fits = r[0] == 2;
        else if (r[0] <= 2) fits = (r[14] & 3) == (r[0] == 1 ? 0 : r[0] == 0 ? 1 : 2);
        if (!fits) {
            r[0] = u32(-1);
            goto done;
        }
    }
    f.st32(th::kPixelMode, r[13]);
    f.st32(th::kDisplayMode, r[14]);
    if (r[14] & kWide) {
        f.st32(th::kViewBlock + th::kViewWidth, f.ld32(kWidth640));
        f.st32(th::kDisplayWidth, 640);
    } else {
        f.st32(th::kViewBlock + th::kViewWidth, f.ld32(kWidth320));
        f.st32(th::kDisplayWidth, 320);
    }
    r[1] = (r[14] & kLineSteps) >> 17;
    if (r[14] & kExtended) {
        if (r[1] <= 4) f.st32(th::kDisplayHeight, (r[14] & kFullLines) ? 496 + 16 * r[1] : 248 + 8 * r[1]);
        f.st32(th::kViewBlock + th::kViewHeight, f.ld32((r[14] & kFullLines) ? kFullHeight : kHalfHeight));
    } else if (r[14] & kFullLines) {
        f.st32(th::kViewBlock + th::kViewHeight, f.ld32(kFullHeight));
        f.st32(th::kDisplayHeight, 480);
    } else {
        f.st32(th::kViewBlock + th::kViewHeight, f.ld32(kHalfHeight));
        f.st32(th::kDisplayHeight, 240);
    }
    r[11] = 0;
    if (r[14] & kDoubleWidth) {
        const u32 w = th::kViewBlock + th::kViewWidth, h = th::kViewBlock + th::kViewHeight;
        store_float(f, w, 2.0f * image_float(f, w));
        if (!(r[14] & kFullLines)) store_float(f, h, 2.0f * image_float(f, h));
        r[11] = 1;
    }
    if (r[13] == 0 || r[13] == 1 || r[13] == 3) f.st32(th::kBitsPerPixel, 16);
    else if (r[13] == 4) f.st32(th::kBitsPerPixel, 24);
    else if (r[13] == 5) f.st32(th::kBitsPerPixel, 32);
    f.st32(th::kCaptureBuffer, 0);
    r[4] = r[14] & 0xfff;
    r[5] = r[13];
    r[6] = 1;
    r[7] = r[11];
    f.call(kDisplaySetUp, fn_8c027160, 0x8c010e6a);
display_set:
    if (!(r[14] & kExtended)) goto clear_hooks;
    f.st32(th::kLineStepCode, (r[14] & kLineSteps) >> 17);
    r[4] = 0x8c010ce6;
    f.call(kPhase11, fn_8c026ea0, 0x8c010e80);
phase11_set:
clear_hooks:
    for (u32 k = 0; k < 5; ++k) f.st32(th::kHookSlots + 4 * k, 0);
    r[4] = 0x8c010c74;
    r[5] = 0;
    f.call(kPhase0, fn_8c026da0, 0x8c010ea0);
phase0_set:
    r[4] = 0x8c010c8a;
    r[5] = 0;
    f.call(kPhase5, fn_8c026de0, 0x8c010eaa);
phase5_set:
    r[4] = 0x8c010ca0;
    r[5] = 0;
    f.call(kPhase2, fn_8c026e60, 0x8c010eb4);
phase2_set:
    r[4] = 0;
    f.call(kHblank, fn_8c02678c, 0x8c010ebc);
hblank_set:
    f.call(0x8c0111d4, fn_8c0111d4, 0x8c010ec2);
clip_reset:
    f.st32(th::kFrameworkReady, 1);
    r[0] = 1;
done:
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The rectangle goes through a 16-byte copy at r15.
TAVUN_FUNCTION(fn_8c0111d4) {
    Fn f(ctx, mem, resume_pc, 0x8c0111d4);
    switch (f.at()) {
    case 0x8c0111d4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[15] -= 16;
    {
        const float w = image_float(f, th::kViewBlock + th::kViewWidth);
        const float h = image_float(f, th::kViewBlock + th::kViewHeight);
        store_float(f, th::kViewBlock + th::kViewCentreX, w / 2.0f);
        store_float(f, th::kViewBlock + th::kViewCentreY, h / 2.0f);
        const float rect[4] = {0.0f, 0.0f, w - 1.0f, h - 1.0f};
        for (u32 k = 0; k < 4; ++k) store_float(f, f.r[15] + 4 * k, rect[k]);
        for (u32 k = 0; k < 4; ++k) f.st32(th::kClipRect + 4 * k, f.ld32(f.r[15] + 4 * k));
    }
    store_clip_edges(f);
    f.r[15] += 16;
    return f.rts();
}

namespace {
// A frame-phase handler: the hook in `Slot`, when set, with r4-r7 as the library passed them.
template <u32 Self, u32 Slot>
void phase_handler(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x10: goto hooked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld32(Slot);
    if (r[1] != 0) f.call_reg(r[1], Self + 0x10);
hooked:
    ctx.pr = f.pop();
    return f.rts();
}

template <u32 Self, u32 Slot>
void set_slot(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(Slot, f.r[4]);
    return f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c010c74) { phase_handler<0x8c010c74, th::kPhase0Hook>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c010c8a) { phase_handler<0x8c010c8a, th::kPhase5Hook>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c010ca0) { phase_handler<0x8c010ca0, th::kPhase2Hook>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c010c62) { set_slot<0x8c010c62, th::kPhase5Hook>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c010c68) { set_slot<0x8c010c68, th::kFrameBeginHook>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c010c6e) { set_slot<0x8c010c6e, th::kFrameEndHook>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c010ce6) {
    Fn f(ctx, mem, resume_pc, 0x8c010ce6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c010ce6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + 4, f.ld32(th::kLineStepCode));
    return f.rts();
}

// The colour goes to the library as its first stacked argument.
TAVUN_FUNCTION(fn_8c010b5c) {
    Fn f(ctx, mem, resume_pc, 0x8c010b5c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c010b5c: goto entry;
    case 0x8c010b6a: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    f.call(kBorderColour, fn_8c02b6e0, 0x8c010b6a);
written:
    r[15] += 4;
    ctx.pr = f.pop();
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c010bd4) {
    Fn f(ctx, mem, resume_pc, 0x8c010bd4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c010bd4: goto entry;
    case 0x8c010be4: goto stored;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[5]);
    f.push(r[4]);
    f.call(kSchedulerPair, fn_8c02b7a0, 0x8c010be4);
stored:
    r[15] += 8;
    ctx.pr = f.pop();
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c010b76) {
    Fn f(ctx, mem, resume_pc, 0x8c010b76);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c010b76: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[15] - 4, r[4]);
    f.jump_reg(0x8c010b78, r[3]);
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c010b5c, fn_8c010b5c, 0x8c010b74),
    TAVUN_ROW(0x8c010b76, fn_8c010b76, 0x8c010b7c),
    TAVUN_ROW(0x8c010bd4, fn_8c010bd4, 0x8c010bf0),
    TAVUN_ROW(0x8c010c62, fn_8c010c62, 0x8c010c68),
    TAVUN_ROW(0x8c010c68, fn_8c010c68, 0x8c010c6e),
    TAVUN_ROW(0x8c010c6e, fn_8c010c6e, 0x8c010c74),
    TAVUN_ROW(0x8c010c74, fn_8c010c74, 0x8c010c8a),
    TAVUN_ROW(0x8c010c8a, fn_8c010c8a, 0x8c010ca0),
    TAVUN_ROW(0x8c010ca0, fn_8c010ca0, 0x8c010cb6),
    TAVUN_ROW(0x8c010ce6, fn_8c010ce6, 0x8c010cee),
    TAVUN_ROW(0x8c010cee, fn_8c010cee, 0x8c010d26),
    TAVUN_ROW(0x8c010d26, fn_8c010d26, 0x8c01105a),
    TAVUN_ROW(0x8c0110a4, fn_8c0110a4, 0x8c011188),
    TAVUN_ROW(0x8c0111d4, fn_8c0111d4, 0x8c01126c),
};

}  // namespace orvex::gen
