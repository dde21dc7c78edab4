// Window A of the debug menu. Its build is native: fn_8c05cca4 calls it directly, and its resume
// points lie in fn_8c05cca4's row, which hands them on. Framework routines not translated yet are
// called by address.
#include "gen/tavun_part_05/flag_switch_window.h"

#include <cmath>

#include "gen/tavun_part_00/debug_ui_check_box.h"
#include "gen/tavun_part_00/debug_ui_font.h"
#include "gen/tavun_part_00/debug_ui_frame_window.h"
#include "gen/tavun_part_00/debug_ui_geometry.h"
#include "gen/tavun_part_00/debug_ui_object.h"
#include "gen/tavun_part_00/debug_ui_services.h"
#include "gen/tavun_part_00/debug_ui_text.h"
#include "gen/tavun_part_05/debug_menu_helpers.h"
#include "gen/tavun_part_05/debug_window_steps.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace debug_window;

namespace {

constexpr u32 kBuildUi = 0x8c05ccb4;  // the build's entry pc inside fn_8c05cca4's row
constexpr u32 kColumnRows = 20;

// The box pointer slot of switch r13.
u32 slot(Fn& f) { return f.r[14] + kSwitchBoxes + 4 * f.r[13]; }
u32 row(Fn& f) { return kSwitchRows + kSwitchRowBytes * f.r[13]; }
s32 switch_count(Fn& f) { return s32(f.ld32(kSwitchCount)); }
float constant(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }

// The flag word of switch r13 ANDed with its mask.
u32 flag_state(Fn& f) {
    const u32 word = kFlagWords + 4 * f.ld32(row(f) + kRowFlagIndex);
    return f.ld32(word) & f.ld32(row(f) + kRowFlagMask);
}

// Column and line of switch r13 as f32: fr4 = float(c * 120), fr5 = float(r).
void column_and_line(Fn& f) {
    const s32 i = s32(f.r[13]);
    f.c.fr[4] = float((i / s32(kColumnRows)) * 120);
    f.c.fr[5] = float(i % s32(kColumnRows));
}

// ftrc(kx * sx + sx * fr4) and ftrc(ky * sy + k_line * (sy * fr5)), each sum one FMAC.
void switch_position(Fn& f, u32 kx, u32 ky, u32 k_line, u32& x, u32& y) {
    Ctx& c = f.c;
    column_and_line(f);
    c.fr[1] = root_scale(f, framework::kTextScaleX);
    c.fr[2] = c.fr[1] * c.fr[4];
    c.fr[0] = constant(f, kx);
    c.fr[2] = std::fmaf(c.fr[0], c.fr[1], c.fr[2]);
    x = fpu::ftrc_value(c.fr[2]);
    c.fr[1] = root_scale(f, framework::kTextScaleY);
    c.fr[2] = c.fr[1] * c.fr[5];
    c.fr[3] = constant(f, k_line);
    c.fr[2] = c.fr[3] * c.fr[2];
    c.fr[0] = constant(f, ky);
    c.fr[2] = std::fmaf(c.fr[0], c.fr[1], c.fr[2]);
    y = fpu::ftrc_value(c.fr[2]);
}

// The window's size into the rectangle at r15: ftrc(sx * float((n / 20) * 150 + 150)) and
// ftrc(K2 + (K1 * sy + 240 * sy)).
void window_size(Fn& f) {
    Ctx& c = f.c;
    c.fr[1] = root_scale(f, framework::kTextScaleX);
    c.fr[2] = float((switch_count(f) / s32(kColumnRows)) * 150 + 150);
    c.fr[2] = c.fr[1] * c.fr[2];
    f.st32(f.r[15] + 8, fpu::ftrc_value(c.fr[2]));
    c.fr[1] = root_scale(f, framework::kTextScaleY);
    c.fr[2] = 240.0f * c.fr[1];
    c.fr[0] = constant(f, kK1);
    c.fr[2] = std::fmaf(c.fr[0], c.fr[1], c.fr[2]);
    c.fr[3] = constant(f, kK2);
    c.fr[2] = c.fr[3] + c.fr[2];
    f.st32(f.r[15] + 12, fpu::ftrc_value(c.fr[2]));
}

// Switch r13's box rectangle into the words at r15.
void box_rectangle(Fn& f) {
    Ctx& c = f.c;
    u32 x, y;
    switch_position(f, kK7, kK9, kK8, x, y);
    f.st32(f.r[15], x);
    f.st32(f.r[15] + 4, y);
    c.fr[1] = root_scale(f, framework::kTextScaleX);
    c.fr[2] = c.fr[1] * constant(f, kK8);
    f.st32(f.r[15] + 8, fpu::ftrc_value(c.fr[2]));
    c.fr[1] = root_scale(f, framework::kTextScaleY);
    c.fr[2] = c.fr[1] * constant(f, kK8);
    f.st32(f.r[15] + 12, fpu::ftrc_value(c.fr[2]));
}

}  // namespace

// window_create: class_word, then the build; r0 = this.
TAVUN_FUNCTION(fn_8c05cca4) {
    Fn f(ctx, mem, resume_pc, 0x8c05cca4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05cca4: goto entry;
    case 0x8c05ccb0: goto built;
    // The build's own resume points.
    case 0x8c05ccb4: goto build;
    case 0x8c05ccb6: goto build;
    case 0x8c05ccb8: goto build;
    case 0x8c05ccba: goto build;
    case 0x8c05ccbc: goto build;
    case 0x8c05ccbe: goto build;
    case 0x8c05ccc0: goto build;
    case 0x8c05ccc2: goto build;
    case 0x8c05ccc4: goto build;
    case 0x8c05ccc6: goto build;
    case 0x8c05ccc8: goto build;
    case 0x8c05ccca: goto build;
    case 0x8c05cccc: goto build;
    case 0x8c05ccce: goto build;
    case 0x8c05ccd0: goto build;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(r[4] + kClassWord, kClassA);
    f.call(kBuildUi, dbgmenu_build_ui, 0x8c05ccb0);
built:
    ctx.pr = f.pop();
    return f.rts();
build:
    return dbgmenu_build_ui__resume(ctx, mem, resume_pc);
}

// window_build: construction, title, frame style, placement, one check box per switch row, then
// the menu-bar entry; r0 = this. A box whose allocation fails leaves its slot 0 and gets no
// set-up. Frame: r14 (this), r13 (switch), pr, the rectangle at r15, the entry record at + 16.
TAVUN_FUNCTION(dbgmenu_build_ui) {
    Fn f(ctx, mem, resume_pc, kBuildUi);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05ccb4: goto entry;
    case 0x8c05ccb6: goto constructed;
    case 0x8c05ccb8: goto copied;
    case 0x8c05ccba: goto titled;
    case 0x8c05ccbc: goto styled;
    case 0x8c05ccbe: goto placed;
    case 0x8c05ccc0: goto box;
    case 0x8c05ccc2: goto allocated;
    case 0x8c05ccc4: goto made;
    case 0x8c05ccc6: goto kind_set;
    case 0x8c05ccc8: goto group_set;
    case 0x8c05ccca: goto word_set;
    case 0x8c05cccc: goto moved;
    case 0x8c05ccce: goto next;
    case 0x8c05ccd0: goto entered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= kBuildFrame;
    r[14] = r[4];
    f.call(kWindowConstruct, fn_8c019db2, 0x8c05ccb6);
constructed:
    r[0] = kEntryBytes;
    r[1] = r[15] + kEntryOffset;
    r[2] = kTemplateA;
    f.call(kMovmemWords, libc_movmem_words, 0x8c05ccb8);
copied:
    r[4] = r[14];
    r[5] = kTitleA;
    f.call(kSetText, fn_8c019f66, 0x8c05ccba);
titled:
    r[4] = r[14];
    r[5] = kFrameStyle;
    f.call(kSetFrameStyle, fn_8c019fb0, 0x8c05ccbc);
styled:
    f.st32(r[15], 300);
    f.st32(r[15] + 4, 200);
    window_size(f);
    r[4] = r[14];
    r[5] = r[15];
    f.call(0x8c016f00, fn_8c016f00, 0x8c05ccbe);
placed:
    r[13] = 0;
    goto test;
box:
    r[4] = kCheckBoxBytes;
    f.call(0x8c05c7f4, fn_8c05c7f4, 0x8c05ccc2);
allocated:
    if (r[0] == 0) {
        f.st32(slot(f), 0);
        goto next;
    }
    r[4] = r[0];
    r[5] = r[14];
    f.call(kCheckBoxConstruct, fn_8c018e08, 0x8c05ccc4);
made:
    f.st32(slot(f), r[0]);
    r[4] = r[0];
    r[5] = 0;
    f.call(kCheckBoxKind, fn_8c018e58, 0x8c05ccc6);
kind_set:
    r[4] = f.ld32(slot(f));
    r[5] = 0xffffffff;
    f.call(kCheckBoxGroup, fn_8c018ef6, 0x8c05ccc8);
group_set:
    r[4] = f.ld32(slot(f));
    ctx.fr[1] = root_scale(f, framework::kTextScaleX);
    ctx.fr[2] = ctx.fr[1] * constant(f, kK10);
    r[5] = fpu::ftrc_value(ctx.fr[2]);
    f.call(kCheckBoxWord212, fn_8c018f02, 0x8c05ccca);
word_set:
    box_rectangle(f);
    r[4] = f.ld32(slot(f));
    r[5] = r[15];
    f.call(0x8c016e7c, fn_8c016e7c, 0x8c05cccc);
moved:
    f.st32(f.ld32(slot(f)) + kBoxControl, 256 + r[13]);
    r[4] = f.ld32(slot(f));
    r[5] = flag_state(f);
    f.call(kCheckBoxSetTick, fn_8c018ede, 0x8c05ccce);
next:
    r[13] += 1;
test:
    if (s32(r[13]) < switch_count(f)) {
        f.loop_head(0x8c05ccc0);
        goto box;
    }
    f.st32(r[14] + kWord764, 0);
    f.st32(r[15] + kEntryOffset + kEntryWindow, r[14]);
    r[4] = r[15] + kEntryOffset;
    f.call_reg(kAddMenuEntry, 0x8c05ccd0);
entered:
    f.st32(r[14] + kMenuEntry, r[0]);
    r[0] = r[14];
    r[15] += kBuildFrame;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// window_teardown: the menu entry leaves the menu bar, every box is deleted and its slot
// cleared, then the framework's teardown.
TAVUN_FUNCTION(fn_8c05ccd4) {
    Fn f(ctx, mem, resume_pc, 0x8c05ccd4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05ccd4: goto entry;
    case 0x8c05ccdc: goto removed;
    case 0x8c05cce0: goto box;
    case 0x8c05cce4: goto deleted;
    case 0x8c05cce8: goto torn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + kMenuEntry);
    f.call_reg(kRemoveMenuEntry, 0x8c05ccdc);
removed:
    r[13] = 0;
    goto test;
box:
    if (f.ld32(slot(f)) == 0) goto next;
    delete_args(f, f.ld32(slot(f)));
    f.call_reg(r[1], 0x8c05cce4);
deleted:
    f.st32(slot(f), 0);
next:
    r[13] += 1;
test:
    if (s32(r[13]) < switch_count(f)) {
        f.loop_head(0x8c05cce0);
        goto box;
    }
    r[4] = r[14];
    f.call(kWindowTeardown, fn_8c019e26, 0x8c05cce8);
torn:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// window_on_entry: a message from the window's own entry opens (activates, raises) or closes
// it; then, whatever the target, each box that is the target writes its tick state into its
// row's flag bits. r0 = 0.
TAVUN_FUNCTION(fn_8c05ce30) {
    Fn f(ctx, mem, resume_pc, 0x8c05ce30);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05ce30: goto entry;
    case 0x8c05ce48: goto opened;
    case 0x8c05ce50: goto activated;
    case 0x8c05ce58: goto switches;
    case 0x8c05ce60: goto box;
    case 0x8c05ce68: goto ticked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[12] = r[5];
    if (f.ld32(r[12] + framework::kMsgTarget) != f.ld32(r[14] + kMenuEntry)) goto switches;
    r[4] = r[14];
    if (f.ld32(r[14] + kOpenFlag) != 0) {
        f.call(0x8c016fae, fn_8c016fae, 0x8c05ce58);
        goto switches;
    }
    f.call(0x8c016fa4, fn_8c016fa4, 0x8c05ce48);
opened:
    r[4] = r[14];
    f.call_reg(kActivate, 0x8c05ce50);
activated:
    r[4] = r[14];
    f.call_reg(kBringToFront, 0x8c05ce58);
switches:
    r[13] = 0;
    goto test;
box:
    // An empty slot never matches, whatever the target.
    if (f.ld32(slot(f)) == 0 || f.ld32(slot(f)) != f.ld32(r[12] + framework::kMsgTarget))
        goto next;
    r[4] = f.ld32(slot(f));
    f.call(kCheckBoxTick, fn_8c018ef0, 0x8c05ce68);
ticked:
    r[1] = kFlagWords + 4 * f.ld32(row(f) + kRowFlagIndex);
    r[2] = f.ld32(row(f) + kRowFlagMask);
    if (r[0] != 0)
        f.st32(r[1], f.ld32(r[1]) | r[2]);
    else
        f.st32(r[1], f.ld32(r[1]) & ~r[2]);
next:
    r[13] += 1;
test:
    if (s32(r[13]) < switch_count(f)) {
        f.loop_head(0x8c05ce60);
        goto box;
    }
    r[0] = 0;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// draw_switch_state: the on text for a non-zero r5, else the off text, at the window's pen.
TAVUN_FUNCTION(fn_8c05cf3c) {
    Fn f(ctx, mem, resume_pc, 0x8c05cf3c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05cf3c: goto entry;
    case 0x8c05cf4c: goto laid_out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = r[5] != 0 ? kStateOn : kStateOff;
    f.call(0x8c017fc8, fn_8c017fc8, 0x8c05cf4c);
laid_out:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// window_draw: for every switch its label at its scaled place, then its state text.
TAVUN_FUNCTION(fn_8c05cf80) {
    Fn f(ctx, mem, resume_pc, 0x8c05cf80);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05cf80: goto entry;
    case 0x8c05cf90: goto context;
    case 0x8c05cf98: goto coloured;
    case 0x8c05cfa0: goto line;
    case 0x8c05cfa8: goto pen_set;
    case 0x8c05cfb0: goto printed;
    case 0x8c05cfb8: goto next;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld32(r[5] + framework::kMsgTarget) != r[14]) goto done;
    r[4] = f.ld32(framework::kRootWord);
    f.call(0x8c0189fa, fn_8c0189fa, 0x8c05cf90);
context:
    r[4] = r[0];
    r[5] = r[14] + kTextAttr;
    f.call(0x8c016844, fn_8c016844, 0x8c05cf98);
coloured:
    r[13] = 0;
    goto test;
line:
    r[4] = r[14];
    switch_position(f, kK13, kK12, kK11, r[5], r[6]);
    f.call(0x8c0181aa, fn_8c0181aa, 0x8c05cfa8);
pen_set:
    f.push(f.ld32(row(f) + kRowLabel));
    f.push(kLabelFormat);
    r[4] = r[14];
    f.call(0x8c018168, fn_8c018168, 0x8c05cfb0);
printed:
    r[15] += 8;
    r[4] = r[14];
    r[5] = flag_state(f);
    f.call(0x8c05cf3c, fn_8c05cf3c, 0x8c05cfb8);
next:
    r[13] += 1;
test:
    if (s32(r[13]) < switch_count(f)) {
        f.loop_head(0x8c05cfa0);
        goto line;
    }
done:
    r[0] = 0;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

void dbgmenu_init_labels(sh4::Ctx&, Memory& mem) {
    // Host stores (store pc 0): the routine has no guest address of its own.
    for (u32 i = 0; i < kSwitchRowCapacity; ++i)
        mem.write32_at(0, kSwitchRows + kSwitchRowBytes * i + kRowLabel, kSwitchLabels + 16 * i);
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c05cca4, fn_8c05cca4, 0x8c05ccd4),
    TAVUN_ROW(0x8c05ccd4, fn_8c05ccd4, 0x8c05cd6c),
    TAVUN_ROW(0x8c05ce30, fn_8c05ce30, 0x8c05cf3c),
    TAVUN_ROW(0x8c05cf3c, fn_8c05cf3c, 0x8c05cf80),
    TAVUN_ROW(0x8c05cf80, fn_8c05cf80, 0x8c05d44c),
};

}  // namespace orvex::gen
