// TA list start and render start. The register sequences are step tables whose values are
// read again from the context (r14) and its render registers at each step; r13 = the frame
// buffer (gfx_render_start) or the target address and r12 the line width (gfx_render_start_at).
#include "gen/tavun_part_03/render_start.h"

#include "gen/records/gfx_context.h"
#include "gen/records/gfx_display_image.h"
#include "gen/tavun_part_03/gfx_core.h"
#include "gen/tavun_part_03/gfx_ctx_fields.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace cx = gfx_context;
namespace di = gfx_display_image;

constexpr u32 kRejected = 0xeeee;
constexpr u32 kSoftReset = 0x08, kTaListInit = 0x144, kStartRender = 0x14;
constexpr u32 kLastVscale = cx::kTable + cx::kTableLastVscale;
constexpr u32 kStripEnable = di::kBase + di::kStripMode, kStripSize = di::kBase + di::kStripSize;
constexpr u32 kFbAddress = 28, kFbLineStride = 44;

void save(Fn& f) {
    f.push(f.r[14]);
    f.push(f.r[13]);
    f.push(f.r[12]);
    f.push(f.c.pr);
}
void restore(Fn& f) {
    f.c.pr = f.pop();
    f.r[12] = f.pop();
    f.r[13] = f.pop();
    f.r[14] = f.pop();
}

// The TA start's writes after the reset pulse: register, context word.
struct TaWrite {
    u32 reg, field;
};
constexpr TaWrite kTaWrites[] = {{0x13c, cx::kTileClip}, {0x140, cx::kPasses},    {0x124, cx::kOlBase},
                                 {0x128, cx::kParamBase}, {0x12c, cx::kOlLimit},  {0x130, cx::kIspLimit},
                                 {0x164, cx::kNextOpbInit}};
constexpr u32 kTaWriteCount = 7, kTaFirstReturn = 0x8c044380;

// The render start's writes common to both targets: register, word of the context (from 0)
// or of its render registers (from 0x100), and the mask applied.
struct RenderWrite {
    u32 reg, word, mask;
};
constexpr u32 kRegsWord = 0x100;
constexpr RenderWrite kRenderWrites[] = {
    {0x2c, cx::kRegionArray, ~0u},
    {0x20, cx::kParamBase, ~0u},
    {0xf4, kRegsWord + cx::kRegsScaler, ~0u},
    {0x118, kRegsWord + cx::kRegsYCoeff, ~0u},
    {0x48, kRegsWord + cx::kRegsFbWCtrl, ~0u},
    {0x8c, kRegsWord + cx::kRegsBackground, ~0u},
    {0x88, kRegsWord + cx::kRegsBackgroundDepth, 0xfffffff0},
    {0x68, kRegsWord + cx::kRegsFbXClip, ~0u},
    {0x6c, kRegsWord + cx::kRegsFbYClip, ~0u},
};
constexpr u32 kRenderWriteCount = 9;

// r4, r5 for common write `step` of the context in r14.
void load_render_write(Fn& f, int step) {
    const RenderWrite& w = kRenderWrites[step];
    u32* r = f.r;
    r[4] = w.reg;
    r[5] = (w.word >= kRegsWord ? f.ld32(f.ld32(r[14] + cx::kRegs) + w.word - kRegsWord) : f.ld32(r[14] + w.word)) &
           w.mask;
}

// The scale check: a changed vertical scale factor needs a core reset first; true then.
bool scale_changed(Fn& f) {
    u32* r = f.r;
    r[1] = f.ld32(kLastVscale);
    f.st32(kLastVscale, f.ld32(f.ld32(r[14] + cx::kRegs) + cx::kRegsScaler) & 0xffff);
    return f.ld32(kLastVscale) != r[1];
}

}  // namespace

TAVUN_FUNCTION(fn_8c043d00) {
    Fn f(ctx, mem, resume_pc, 0x8c043d00);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c043d00: goto entry;
    case 0x8c043d0a: goto first;
    case 0x8c043d10: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = kSoftReset;
    r[5] = 1;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c043d0a);
first:
    r[4] = kSoftReset;
    r[5] = 0;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c043d10);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(gfx_pvr_reset_core) {
    Fn f(ctx, mem, resume_pc, 0x8c043d14);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c043d14: goto entry;
    case 0x8c043d1e: goto first;
    case 0x8c043d24: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = kSoftReset;
    r[5] = 2;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c043d1e);
first:
    r[4] = kSoftReset;
    r[5] = 0;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c043d24);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c043d28) {
    Fn f(ctx, mem, resume_pc, 0x8c043d28);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c043d28: goto entry;
    case 0x8c043d32: goto first;
    case 0x8c043d38: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = kSoftReset;
    r[5] = 7;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c043d32);
first:
    r[4] = kSoftReset;
    r[5] = 0;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c043d38);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// The size codes of the opaque, opaque modifier, translucent, translucent modifier and
// punch-through lists.
TAVUN_FUNCTION(fn_8c043d60) {
    Fn f(ctx, mem, resume_pc, 0x8c043d60);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c043d60: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[5], r[4] & 3);
    f.st32(r[6], (r[4] >> 4) & 3);
    f.st32(r[7], (r[4] >> 8) & 3);
    f.st32(f.stack_word(0), (r[4] >> 12) & 3);
    f.st32(f.stack_word(4), (r[4] >> 16) & 3);
    r[0] = 0;
    return f.rts();
}

// Strip mode: only the images and words change; r1 = the strip height in 32-line units.
TAVUN_FUNCTION(fn_8c0440a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0440a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0440a0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = u32(s32(r[5]) / 32);
    r[2] = f.ld32(di::kBase + di::kFbRCtrl);
    f.st32(di::kBase + di::kFbRCtrl, (r[2] & 0xffa0ffff) | (r[1] & 0x1f) << 16 | (r[4] & 1) << 22);
    f.st32(kStripEnable, r[4]);
    f.st32(kStripSize, r[5]);
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(gfx_ta_ctx_list_init) {
    Fn f(ctx, mem, resume_pc, 0x8c044320);
    u32* r = f.r;
    int step = 0;
    switch (f.at()) {
    case 0x8c044320: goto entry;
    case 0x8c044334: goto checked;
    case 0x8c044348: goto reset_on;
    case 0x8c044350: goto writes;
    case 0x8c0443b0: goto list_opened;
    case 0x8c0443b8: goto done;
    default:
        if ((step = step_at(f.at(), kTaFirstReturn, kTaWriteCount)) < 0) return f.miss();
        step += 1;
        goto writes;
    }
entry:
    f.enter();
    save(f);
    r[14] = r[4];
    f.call(cx::kValid, gfx_ctx_valid, 0x8c044334);
checked:
    if (r[0] == 0) {
        r[0] = kRejected;
        goto out;
    }
    f.st32(r[14] + cx::kCurrentPass, 0);
    r[4] = kSoftReset;
    r[5] = 1;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c044348);
reset_on:
    r[4] = kSoftReset;
    r[5] = 0;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c044350);
writes:
    for (; step < int(kTaWriteCount); ++step) {
        r[4] = kTaWrites[step].reg;
        r[5] = f.ld32(r[14] + kTaWrites[step].field);
        f.call(0x8c040700, gfx_pvr_write_reg, kTaFirstReturn + 4 * step);
    }
    r[4] = kTaListInit;
    r[5] = 0x80000000;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c0443b0);
list_opened:
    r[4] = kTaListInit;
    f.call(0x8c04070a, gfx_pvr_read_reg, 0x8c0443b8);
done:
    r[0] = 0;
out:
    restore(f);
    return f.rts();
}

// Render into texture memory at r13 with r12 16-bit pixels per line.
TAVUN_FUNCTION(gfx_render_start_at) {
    Fn f(ctx, mem, resume_pc, 0x8c0443e0);
    u32* r = f.r;
    int step = 0;
    switch (f.at()) {
    case 0x8c0443e0: goto entry;
    case 0x8c0443fc: goto checked;
    case 0x8c044410: goto reset;
    case 0x8c044470: goto stride_written;
    case 0x8c044478: goto start_written;
    case 0x8c044480: goto done;
    default:
        if ((step = step_at(f.at(), 0x8c044420, kRenderWriteCount)) < 0) return f.miss();
        step += 1;
        goto writes;
    }
entry:
    f.enter();
    save(f);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    f.call(cx::kValid, gfx_ctx_valid, 0x8c0443fc);
checked:
    if (r[0] == 0 || f.ld32(kStripEnable) != 0) {
        r[0] = kRejected;
        goto out;
    }
    if (scale_changed(f)) f.call(0x8c043d14, gfx_pvr_reset_core, 0x8c044410);
reset:
writes:
    for (; step < int(kRenderWriteCount); ++step) {
        load_render_write(f, step);
        f.call(0x8c040700, gfx_pvr_write_reg, 0x8c044420 + 4 * step);
    }
    r[4] = 0x4c;
    r[5] = (r[12] >> 2) & 0x03ffffff;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c044470);
stride_written:
    r[4] = 0x60;
    r[5] = r[13] + 0x01000000;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c044478);
start_written:
    r[4] = kStartRender;
    r[5] = 1;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c044480);
done:
    r[0] = 0;
out:
    restore(f);
    return f.rts();
}

// Render into the frame buffer at r13; with strip buffering FB_W_SOF1 stays as it is.
TAVUN_FUNCTION(gfx_render_start) {
    Fn f(ctx, mem, resume_pc, 0x8c0444e0);
    u32* r = f.r;
    int step = 0;
    switch (f.at()) {
    case 0x8c0444e0: goto entry;
    case 0x8c0444f8: goto checked;
    case 0x8c044510: goto reset;
    case 0x8c044570: goto stride_written;
    case 0x8c044578: goto start_written;
    case 0x8c044580: goto done;
    default:
        if ((step = step_at(f.at(), 0x8c044520, kRenderWriteCount)) < 0) return f.miss();
        step += 1;
        goto writes;
    }
entry:
    f.enter();
    save(f);
    r[14] = r[4];
    r[13] = r[5];
    f.call(cx::kValid, gfx_ctx_valid, 0x8c0444f8);
checked:
    if (r[0] == 0 || r[13] == 0) {
        r[0] = kRejected;
        goto out;
    }
    if (scale_changed(f)) f.call(0x8c043d14, gfx_pvr_reset_core, 0x8c044510);
reset:
writes:
    for (; step < int(kRenderWriteCount); ++step) {
        load_render_write(f, step);
        f.call(0x8c040700, gfx_pvr_write_reg, 0x8c044520 + 4 * step);
    }
    r[4] = 0x4c;
    r[5] = f.ld32(r[13] + kFbLineStride);
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c044570);
stride_written:
    if (f.ld32(kStripEnable) == 0) {
        r[4] = 0x60;
        r[5] = f.ld32(r[13] + kFbAddress);
        f.call(0x8c040700, gfx_pvr_write_reg, 0x8c044578);
    }
start_written:
    r[4] = kStartRender;
    r[5] = 1;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c044580);
done:
    r[0] = 0;
out:
    restore(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c043d00, fn_8c043d00, 0x8c043d14),
    TAVUN_ROW(0x8c043d14, gfx_pvr_reset_core, 0x8c043d28),
    TAVUN_ROW(0x8c043d28, fn_8c043d28, 0x8c043d60),
    TAVUN_ROW(0x8c043d60, fn_8c043d60, 0x8c043da0),
    TAVUN_ROW(0x8c0440a0, fn_8c0440a0, 0x8c044100),
    TAVUN_ROW(0x8c044320, gfx_ta_ctx_list_init, 0x8c0443e0),
    TAVUN_ROW(0x8c0443e0, gfx_render_start_at, 0x8c0444e0),
    TAVUN_ROW(0x8c0444e0, gfx_render_start, 0x8c0445e0),
};

}  // namespace orvex::gen
