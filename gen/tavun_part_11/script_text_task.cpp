// The scripted text task: each frame it runs the text script as far as its state allows (glyphs
// placed one by one with delays, waits, pages, centring), draws every placed glyph, deletes
// itself once its drifting text has left the box, and moves the drift on. After a delete the
// two drift stores still go into the released work block, as in the guest (the heap keeps its
// headers outside the block, so nothing else is disturbed).

#include "gen/fpu.h"
#include "gen/records/draw_helpers.h"
#include "gen/records/script_text.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/materials.h"
#include "gen/tavun_part_00/matrix_stack.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_10/flag_rmw.h"
#include "gen/tavun_part_11/script_text_quads.h"
#include "gen/tavun_part_11/script_text_task.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace draw_helpers;
namespace st = script_text;

namespace {

constexpr u32 kPaused = 0x01;  // text step flags: the step waits for the countdown (or ended)
constexpr u32 kJitter = 0x02;  // text step flags: glyphs placed from now on jitter
constexpr u32 kUserWorkFlags = 0xb8;  // u32 in the user task's work block: bit 1, text ended
constexpr u32 kResetColour = 7;

enum State : u32 { kRunning = 0, kCounting = 1, kEnded = 2, kReported = 3 };

u32 s16_at(Fn& f, u32 a) { return f.ld16(a); }  // sign-extended, as MOV.W
void put16(Fn& f, u32 field, u32 v) { f.st16(f.r[13] + field, v); }
u32 field16(Fn& f, u32 field) { return s16_at(f, f.r[13] + field); }

void flags_and(Fn& f, u32 mask) { rmw::and8(f, kTextStepFlags, mask); }
void flags_or(Fn& f, u32 bits) { rmw::or8(f, kTextStepFlags, bits); }
void advance(Fn& f, u32 words) { put16(f, st::kPosition, field16(f, st::kPosition) + words); }

// Glyph placement into the slot at r2 for the glyph code in r0.
void place_glyph(Fn& f) {
    u32* r = f.r;
    f.st16(r[2] + st::kSlotX, field16(f, st::kPenX));
    f.st16(r[2] + st::kSlotY, field16(f, st::kPenY));
    f.st8(r[2] + st::kSlotColour, f.ld8(r[13] + st::kColour));
    f.st8(r[2] + st::kSlotStyle, f.ld8(kTextStepFlags));
    f.st32(r[2] + st::kSlotScale, f.ld32(r[13] + st::kScale));
    const s32 width = s32(s16_at(f, f.ld32(kGlyphTable) + 6 * (f.ld16(r[2] + st::kSlotCode) & 0xffff) + 4));
    const float scale = fpu::from_bits(f.ld32(r[13] + st::kScale));
    const float pen = float(s32(field16(f, st::kPenX))) + float(width) * scale;
    put16(f, st::kPenX, fpu::ftrc_value(double(pen)));
    advance(f, 1);
    f.st32(r[13] + st::kSlotCount, f.ld32(r[13] + st::kSlotCount) + 1);
    put16(f, st::kCountdown, f.ld16(r[13] + st::kGlyphDelay));
    if ((f.ld16(r[13] + st::kCountdown) & 0xffff) == 0) return;
    flags_or(f, kPaused);
    f.st8(r[13] + st::kState, kCounting);
}

// The reset operation (word in r0, slot at r2). Scale and home position follow bits 3 and 4 of
// the slot's style byte, as in the guest; that byte only holds text step flags, so they never
// apply in practice.
void reset_layout(Fn& f) {
    u32* r = f.r;
    if (r[0] & 1) f.st8(r[13] + st::kColour, kResetColour);
    if (r[0] & 2) put16(f, st::kGlyphDelay, f.ld16(r[13] + st::kDefaultDelay));
    if (r[0] & 4) flags_and(f, ~kJitter & 0xff);
    if (f.ld8(r[2] + st::kSlotStyle) & 0x08) f.st32(r[13] + st::kScale, fpu::bits(1.0f));
    if (f.ld8(r[2] + st::kSlotStyle) & 0x10) {
        put16(f, st::kPenX, field16(f, st::kHomeX));
        put16(f, st::kLineX, field16(f, st::kHomeX));
        put16(f, st::kPenY, field16(f, st::kHomeY));
        put16(f, st::kLineY, field16(f, st::kHomeY));
    }
}

}  // namespace

// Scripted text task. Frame: r14, r13, r12 and pr pushed in that order; r14 = the task, r13 = its
// ScriptTextRecord, r12 = the slot drawn. In the script step r3 is the script, r2 the scratch
// slot and r0 the word; a line centring scan counts in r6 from word index r5, pitch in r7.
TAVUN_FUNCTION(fn_8c0c77ec) {
    Fn f(ctx, mem, resume_pc, 0x8c0c77ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c77ec: goto entry;
    case 0x8c0c7830: goto step_word;
    case 0x8c0c7a40: goto centre_scan;
    case 0x8c0c7d00: goto set_selected;
    case 0x8c0c7d08: goto bound;
    case 0x8c0c7d10: goto filtered;
    case 0x8c0c7d18: goto draw_loop;
    case 0x8c0c7d30: goto glyph_drawn;
    case 0x8c0c7d38: goto draw_loop;
    case 0x8c0c7d48: goto popped;
    case 0x8c0c7e00: goto deleted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = f.ld32(r[14] + task::kData);
    if (f.ld32(st::kSceneFlags) & st::kNoDelays) {
        put16(f, st::kCountdown, 0);
        put16(f, st::kGlyphDelay, 0);
    }
    switch (f.ld8(r[13] + st::kState) & 0xff) {
    case kRunning: goto step_word;
    case kCounting:
        r[1] = f.ld16(r[13] + st::kCountdown) - 1;
        put16(f, st::kCountdown, r[1]);
        if (s32(s16(r[1])) > 0) goto draw;
        f.st8(r[13] + st::kState, kRunning);
        flags_and(f, ~kPaused & 0xff);
        goto draw;
    case kEnded:
        r[1] = f.ld32(r[14] + task::kUser);
        if (r[1] != 0) {
            rmw::or32(f, f.ld32(r[1] + task::kData) + kUserWorkFlags, 2);
            f.st8(r[13] + st::kState, kReported);
        }
        rmw::or32(f, st::kSceneFlags, st::kTextFinished);
        goto draw;
    default: goto draw;
    }

step_word:
    r[3] = f.ld32(kTextScriptTable);
    r[3] += f.ld32(r[3] + 4 * s32(field16(f, st::kScriptNumber))) & ~1u;
    r[2] = r[13] + st::kSlots + st::kSlotSize * f.ld32(r[13] + st::kSlotCount);
    r[0] = f.ld16(r[3] + 2 * s32(field16(f, st::kPosition))) & 0xffff;
    f.st16(r[2] + st::kSlotCode, r[0]);
    switch (r[0] >> 12) {
    case 0x0: place_glyph(f); break;
    case 0x1:
        flags_or(f, kPaused);
        f.st8(r[13] + st::kState, kEnded);
        break;
    case 0x2:
        put16(f, st::kPenX, field16(f, st::kLineX));
        put16(f, st::kPenY, field16(f, st::kPenY) + field16(f, st::kCellSize));
        advance(f, 1);
        if ((f.ld16(r[13] + st::kLayoutFlags) & 3) == 0) break;
        r[7] = field16(f, st::kCellSize);
        if (f.ld16(r[13] + st::kLayoutFlags) & 2) r[7] = u32(s32(r[7]) >> 1);
        r[5] = field16(f, st::kPosition);
        goto centre;
    case 0x3:
        put16(f, st::kPenX, field16(f, st::kLineX));
        put16(f, st::kPenY, field16(f, st::kLineY));
        f.st32(r[13] + st::kSlotCount, 0);
        advance(f, 1);
        break;
    case 0x4:
        f.st8(r[13] + st::kColour, r[0]);
        advance(f, 1);
        break;
    case 0x5:
        put16(f, st::kGlyphDelay, r[0] & 0xfff);
        advance(f, 1);
        break;
    case 0x6:
        put16(f, st::kCountdown, r[0] & 0xfff);
        flags_or(f, kPaused);
        f.st8(r[13] + st::kState, kCounting);
        advance(f, 1);
        break;
    case 0x7:
        flags_and(f, ~kJitter & 0xff);
        if (r[0] & 1) flags_or(f, kJitter);
        advance(f, 1);
        break;
    case 0x8:
        put16(f, st::kPenX, r[0] & 0xfff);
        put16(f, st::kLineX, r[0] & 0xfff);
        r[1] = f.ld16(r[3] + 2 * (s32(field16(f, st::kPosition)) + 1));
        put16(f, st::kPenY, r[1]);
        put16(f, st::kLineY, r[1]);
        advance(f, 2);
        break;
    case 0x9:
        f.st32(r[13] + st::kScale, fpu::bits(float(s32(r[0] & 0xf))));
        advance(f, 1);
        break;
    case 0xa:
        reset_layout(f);
        advance(f, 1);
        break;
    case 0xc:
        put16(f, st::kDefaultDelay, r[0] & 0xfff);
        put16(f, st::kGlyphDelay, f.ld16(r[13] + st::kDefaultDelay));
        advance(f, 1);
        break;
    case 0xd:
        r[7] = field16(f, st::kCellSize);
        if (r[0] & 1) r[7] = u32(s32(r[7]) >> 1);
        put16(f, st::kLayoutFlags, f.ld16(r[13] + st::kLayoutFlags) | (r[0] & 1 ? 2 : 1));
        r[5] = field16(f, st::kPosition) + 1;
        advance(f, 1);
        goto centre;
    case 0xe:
        rmw::or32(f, st::kSceneFlags, st::kSpawnerEnd);
        advance(f, 1);
        break;
    case 0xb: advance(f, 1); break;
    default: break;  // 0xf: nothing, the word stays
    }
    goto step_done;
centre:
    r[6] = 0;
centre_scan:
    r[1] = f.ld16(r[3] + 2 * s32(r[5])) & 0xf000;
    if (r[1] == 0) r[6] += 1;
    else if (r[1] <= 0x3000) goto centred;
    r[5] += 1;
    f.loop_head(0x8c0c7a40);
    goto centre_scan;
centred:
    r[1] = u32(s32(s16(r[6])) * s32(s16(r[7])));
    put16(f, st::kPenX, field16(f, st::kBoxLeft) + u32(s32(field16(f, st::kBoxWidth)) >> 1) -
                            u32(s32(r[1]) >> 1));
step_done:
    if (f.ld8(kTextStepFlags) & kPaused) goto draw;
    f.loop_head(0x8c0c7830);
    goto step_word;

draw:
    r[4] = kFileSet;
    f.call(0x8c01306a, fn_8c01306a, 0x8c0c7d00);
set_selected:
    r[4] = 0;
    f.call(0x8c01307c, fn_8c01307c, 0x8c0c7d08);
bound:
    r[4] = 0;
    f.call(0x8c010516, fn_8c010516, 0x8c0c7d10);
filtered:
    r[12] = 0;
    f.call(0x8c0131b8, fn_8c0131b8, 0x8c0c7d18);
draw_loop:
    if (r[12] == f.ld32(r[13] + st::kSlotCount)) goto drawn;
    r[4] = r[14];
    r[5] = r[12];
    f.call(0x8c0c7fd4, fn_8c0c7fd4, 0x8c0c7d30);
glyph_drawn:
    r[12] += 1;
    f.loop_head(0x8c0c7d38);
    goto draw_loop;
drawn:
    f.call(0x8c013188, fn_8c013188, 0x8c0c7d48);
popped:
    {
        const s32 ox = s32(f.ld32(r[13] + st::kScrollX)), oy = s32(f.ld32(r[13] + st::kScrollY));
        const s32 cell = s32(field16(f, st::kCellSize));
        const s32 pen_x = s32(field16(f, st::kPenX)) + (ox >> 16);
        const s32 pen_y = s32(field16(f, st::kPenY)) + (oy >> 16);
        const s32 left = s32(field16(f, st::kBoxLeft)), top = s32(field16(f, st::kBoxTop));
        bool out = false;
        if (ox > 0) out = pen_x > left + s32(field16(f, st::kBoxWidth)) + cell;
        else if (ox < 0) out = pen_x < left - cell;
        if (oy > 0) out = out || pen_y > top + s32(field16(f, st::kBoxHeight));
        else if (oy < 0) out = out || pen_y < top - cell;
        if (!out) goto drifted;
    }
    r[4] = r[14];
    f.call(0x8c079a54, fn_8c079a54, 0x8c0c7e00);
deleted:
drifted:
    f.st32(r[13] + st::kScrollX, f.ld32(r[13] + st::kScrollX) + f.ld32(r[13] + st::kScrollDx));
    f.st32(r[13] + st::kScrollY, f.ld32(r[13] + st::kScrollY) + f.ld32(r[13] + st::kScrollDy));
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c77ec, fn_8c0c77ec, 0x8c0c7fd4),
};

}  // namespace orvex::gen
