// DebugUiWindow's class routines. The initialisation writes border, bevel_inverted and the
// colours from colour sets 0, 1 and 2, not armed; the derived classes clear armed themselves.
#include "gen/tavun_part_00/debug_ui_window.h"

#include "gen/records/debug_ui_framework.h"
#include "gen/tavun_part_00/debug_heap.h"
#include "gen/tavun_part_00/debug_ui_base_handler.h"
#include "gen/tavun_part_00/debug_ui_class.h"
#include "gen/tavun_part_00/debug_ui_click.h"
#include "gen/tavun_part_00/debug_ui_drawing.h"
#include "gen/tavun_part_00/debug_ui_lifetime.h"
#include "gen/tavun_part_00/debug_ui_tree.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ui = debug_ui_framework;

constexpr u32 kSend = 0x8c01b3c2;
constexpr u32 kColourSet = 0x8c01b52a;

}  // namespace

TAVUN_FUNCTION(fn_8c017408) { debug_ui_lifetime::release_entry<0x8c017408>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c01740e) { debug_ui_class::zero_operation<0x8c01740e>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c017412) { debug_ui_class::zero_operation<0x8c017412>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c017416) { debug_ui_class::zero_operation<0x8c017416>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c01741a) { debug_ui_class::zero_operation<0x8c01741a>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c01741e) { debug_ui_class::zero_operation<0x8c01741e>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c017422) { debug_ui_class::zero_operation<0x8c017422>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c017426) { debug_ui_class::zero_operation<0x8c017426>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c01742a) {
    debug_ui_lifetime::header_only<0x8c01742a, 0x8c017434>(ctx, mem, resume_pc, 0x8c0169dc,
                                                          fn_8c0169dc);
}

TAVUN_FUNCTION(fn_8c01743e) {
    debug_ui_lifetime::constructor<0x8c01743e, 0x8c01744c, ui::kWindowClass>(
        ctx, mem, resume_pc, 0x8c01742a, fn_8c01742a);
}

// Initialisation: r14 the object; r13 and r12 colour sets 0 and 1, r1 the byte offset of the
// colour copy.
TAVUN_FUNCTION(fn_8c017454) {
    Fn f(ctx, mem, resume_pc, 0x8c017454);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c017454: goto entry;
    case 0x8c017464: goto based;
    case 0x8c017470: goto named;
    case 0x8c01747e: goto set0;
    case 0x8c017486: goto set1;
    case 0x8c01748e: goto set2;
    case 0x8c017494: goto copy;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c016a06, fn_8c016a06, 0x8c017464);
based:
    r[4] = r[14];
    r[5] = ui::kKindWindow;
    r[6] = ui::kWindowName;
    f.call(0x8c02baf4, fn_8c02baf4, 0x8c017470);
named:
    f.st32(r[14] + ui::kBorder, 1);
    f.st32(r[14] + ui::kBevelInverted, 0);
    r[4] = 0;
    f.call_reg(kColourSet, 0x8c01747e);
set0:
    r[13] = r[0];
    r[4] = 1;
    f.call_reg(kColourSet, 0x8c017486);
set1:
    r[12] = r[0];
    r[4] = 2;
    f.call_reg(kColourSet, 0x8c01748e);
set2:
    r[2] = r[0];
    r[1] = 0;
copy:
    f.st32(r[14] + ui::kFillColours + r[1], f.ld32(r[13] + r[1]));
    f.st32(r[14] + ui::kBevelColours + r[1], f.ld32(r[12] + r[1]));
    r[1] += 4;
    if (r[1] < 16) {
        f.loop_head(0x8c017494);
        goto copy;
    }
    f.st32(r[14] + ui::kForegroundColour, f.ld32(r[2]));
    r[0] = r[14];
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0174be) {
    debug_ui_lifetime::constructor<0x8c0174be, 0x8c0174cc, ui::kWindowClass>(
        ctx, mem, resume_pc, 0x8c017454, fn_8c017454);
}

TAVUN_FUNCTION(fn_8c0174d4) {
    Fn f(ctx, mem, resume_pc, 0x8c0174d4);
    switch (f.at()) {
    case 0x8c0174d4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.pc = 0x8c0174d6;
    f.jump(0x8c016a88, fn_8c016a88);
}

TAVUN_FUNCTION(fn_8c0174da) {
    debug_ui_lifetime::deleting_destructor<0x8c0174da, 0x8c0174d4, 0x8c017408>(
        ctx, mem, resume_pc, fn_8c0174d4, fn_8c017408);
}

TAVUN_FUNCTION(fn_8c0174fc) {
    debug_ui_lifetime::destructor<0x8c0174fc, 0x8c0174d4>(ctx, mem, resume_pc, fn_8c0174d4);
}

TAVUN_FUNCTION(fn_8c01750e) {
    Fn f(ctx, mem, resume_pc, 0x8c01750e);
    switch (f.at()) {
    case 0x8c01750e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.pc = 0x8c017510;
    f.jump(0x8c017058, fn_8c017058);
}

// Draw: the gradient fill, then the bevel (inverted when bevel_inverted is nonzero), both in
// the box {0, 0, width, height} at sp; r14 the object.
TAVUN_FUNCTION(fn_8c017544) {
    Fn f(ctx, mem, resume_pc, 0x8c017544);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c017544: goto entry;
    case 0x8c017556: goto copied;
    case 0x8c017566: goto filled;
    case 0x8c017578: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 16;
    r[14] = r[4];
    r[0] = 16;
    r[1] = r[15];
    r[2] = r[14] + ui::kRect;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c017556);
copied:
    f.st32(r[15], 0);
    f.st32(r[15] + 4, 0);
    r[4] = r[14];
    r[5] = r[15];
    r[6] = r[14] + ui::kFillColours;
    f.call(0x8c017b0c, fn_8c017b0c, 0x8c017566);
filled:
    r[4] = r[14];
    r[5] = r[15];
    r[6] = r[14] + ui::kBevelColours;
    if (f.ld32(r[14] + ui::kBevelInverted) == 0)
        f.call(0x8c017cf8, fn_8c017cf8, 0x8c017578);
    else
        f.call(0x8c017df2, fn_8c017df2, 0x8c017578);
done:
    r[0] = 0;
    r[15] += 16;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c017592) { debug_ui_click::press<0x8c017592>(ctx, mem, resume_pc); }

// Release: a click when armed is exactly 1; the notice is a 32-byte area at sp.
TAVUN_FUNCTION(fn_8c0175a2) {
    Fn f(ctx, mem, resume_pc, 0x8c0175a2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0175a2: goto entry;
    case 0x8c0175ca: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= ui::kNoticeBytes;
    if ((f.ld32(r[5] + ui::kMsgArgument1) & ui::kClickButton) == 0) goto done;
    if (f.ld32(r[4] + ui::kArmed) != 1) goto done;
    f.st32(r[4] + ui::kArmed, 0);
    f.st32(r[15], r[4]);
    r[4] = f.ld32(r[4] + ui::kFrame);
    r[5] = ui::kMsgNotify;
    r[6] = ui::kNotifyClick;
    r[7] = r[15];
    f.call_reg(kSend, 0x8c0175ca);
done:
    r[0] = 0;
    r[15] += ui::kNoticeBytes;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0175d8) {
    debug_ui_click::pointer_report<0x8c0175d8, 0x8c017600>(ctx, mem, resume_pc);
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c017408, fn_8c017408, 0x8c01740e),
    TAVUN_ROW(0x8c01740e, fn_8c01740e, 0x8c017412),
    TAVUN_ROW(0x8c017412, fn_8c017412, 0x8c017416),
    TAVUN_ROW(0x8c017416, fn_8c017416, 0x8c01741a),
    TAVUN_ROW(0x8c01741a, fn_8c01741a, 0x8c01741e),
    TAVUN_ROW(0x8c01741e, fn_8c01741e, 0x8c017422),
    TAVUN_ROW(0x8c017422, fn_8c017422, 0x8c017426),
    TAVUN_ROW(0x8c017426, fn_8c017426, 0x8c01742a),
    TAVUN_ROW(0x8c01742a, fn_8c01742a, 0x8c01743e),
    TAVUN_ROW(0x8c01743e, fn_8c01743e, 0x8c017454),
    TAVUN_ROW(0x8c017454, fn_8c017454, 0x8c0174be),
    TAVUN_ROW(0x8c0174be, fn_8c0174be, 0x8c0174d4),
    TAVUN_ROW(0x8c0174d4, fn_8c0174d4, 0x8c0174da),
    TAVUN_ROW(0x8c0174da, fn_8c0174da, 0x8c0174fc),
    TAVUN_ROW(0x8c0174fc, fn_8c0174fc, 0x8c01750e),
    TAVUN_ROW(0x8c01750e, fn_8c01750e, 0x8c017544),
    TAVUN_ROW(0x8c017544, fn_8c017544, 0x8c017592),
    TAVUN_ROW(0x8c017592, fn_8c017592, 0x8c0175a2),
    TAVUN_ROW(0x8c0175a2, fn_8c0175a2, 0x8c0175d8),
    TAVUN_ROW(0x8c0175d8, fn_8c0175d8, 0x8c01766c),
};

}  // namespace orvex::gen
