// Side transfer and box contact tests. The targets are not tested for absence (none: their
// records are read near 0). Every intermediate of the box test is narrowed to 16 bits. 0xA050
// scales its pre-scaled offsets a second time when placing its box, as the game does.
//
// The box tests keep their pre-scaled operands s1..s4 in the outline area of their frame across
// the target look-up and the signal call (words 0-3), and the test box centre (words 4-5); the
// outline points overwrite them once read.
#include "gen/tavun_part_08/script_box_contact.h"

#include "gen/fpu.h"
#include "gen/ops.h"
#include "gen/records/actor_script.h"
#include "gen/records/collision.h"
#include "gen/records/guest_main.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_08/outcodes.h"
#include "gen/tavun_part_08/script_helpers.h"
#include "gen/tavun_part_08/world_draw.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_10/projectile_slots.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

constexpr u32 kDrawOutline = 0x8c093654;
constexpr u32 kMoveProjectileSide = 0x8c0b11fe;  // r4 descriptor, r5 slot index, r6 new side
constexpr u32 kSideBits = 0x0c;
constexpr u32 kTaskData = 0x10;

enum Slot : u32 { kS1 = 0, kS2 = 4, kS3 = 8, kS4 = 12, kCx = 16, kCy = 20 };
enum Mode : u32 { kOnContact = 0, kOnNoContact = 1 };

u32 slot(Fn& f, u32 s) { return f.ld32(f.r[15] + kFrameOutline + s); }
void set_slot(Fn& f, u32 s, u32 v) { f.st32(f.r[15] + kFrameOutline + s, v); }

// Operand k of the saved cursor times the f32 at the actor r2 + `scale`, narrowed, into slot.
void prescale(Fn& f, u32 k, u32 scale, u32 s) {
    operand_at(f, k);
    scale_operand(f, scale);
    set_slot(f, s, f.r[1]);
}

// r1 = narrowed trunc(byte * scale) of the target r0's body box.
void target_half(Fn& f, u32 field, u32 scale) {
    Ctx& c = f.c;
    c.fpul = f.ld8(f.r[0] + kBodyBox + field) & 0xff;
    fpu::float_(c, 2);
    f.fld(1, f.r[0] + scale);
    fpu::fmul(c, 1, 2);
    fpu::ftrc(c, 2);
    f.r[1] = ops::exts_w(c.fpul);
}

// r1 = narrowed trunc(|a - b|) of two sign-extended values.
void distance(Fn& f, u32 a, u32 b) {
    Ctx& c = f.c;
    c.fpul = a - b;
    fpu::float_(c, 2);
    fpu::fabs_(c, 2);
    fpu::ftrc(c, 2);
    f.r[1] = ops::exts_w(c.fpul);
}

// With the target in r0 and the test box centre in slots: r6 = true when the boxes touch,
// r5 = the signal value w0, r4 = the actor, r7 = whether to signal by the mode w5.
void contact(Fn& f, u32 tx, u32 ty) {
    u32* r = f.r;
    r[6] = tx;
    r[7] = ty;
    target_half(f, collision::box::kHalfW, kScaleX);
    r[3] = r[1];
    target_half(f, collision::box::kHalfH, kScaleY);
    r[4] = r[1];
    distance(f, r[6], slot(f, kCx));
    const bool touch_x = s32(r[1]) <= s32(r[3]) + s32(slot(f, kS3));
    distance(f, r[7], slot(f, kCy));
    const bool touch_y = s32(r[1]) <= s32(r[4]) + s32(slot(f, kS4));
    r[6] = touch_x && touch_y ? 1 : 0;
    operand_at(f, 5);
    r[7] = (r[1] == kOnContact && r[6] != 0) || (r[1] == kOnNoContact && r[6] == 0) ? 1 : 0;
    signal_arguments(f);
}

// fr[n] = the 32-bit integer `v` as f32.
void to_float_32(Fn& f, unsigned n, u32 v) {
    f.c.fpul = v;
    fpu::float_(f.c, n);
}

// The test box from the slots: (cx -+ s3, cy -+ s4) as the outline of the saved actor.
void test_box_outline(Fn& f) {
    u32* r = f.r;
    load_actor(f);
    r[3] = slot(f, kS3);
    r[4] = slot(f, kS4);
    r[5] = slot(f, kCx);
    r[6] = slot(f, kCy);
    to_float_32(f, 6, r[5] - r[3]);
    to_float_32(f, 7, r[6] - r[4]);
    to_float_32(f, 8, r[5] + r[3]);
    to_float_32(f, 9, r[6] + r[4]);
    outline_arguments(f);
}

}  // namespace

// Projectiles move their slot to the opponent's side through the slot routine; any other actor
// takes the opponent's side bits 2-3 only.
TAVUN_FUNCTION(fn_8c09a9b8) {
    Fn f(ctx, mem, resume_pc, 0x8c09a9b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09a9b8: goto entry;
    case 0x8c09a9d0: goto opponent;
    case 0x8c09aa08: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[4] = f.ld32(r[2] + kDescriptor);
    f.call(0x8c0a37b8, fn_8c0a37b8, 0x8c09a9d0);
opponent:
    r[7] = f.ld32(r[0] + kTaskData);
    r[6] = f.ld32(r[7] + kDescriptor);
    load_actor(f);
    r[4] = f.ld32(r[2] + kDescriptor);
    if (r[4] & kProjectileClasses) {
        r[5] = f.ld8(r[2] + kProjectileSlot) & 0xff;
        f.call(kMoveProjectileSide, fn_8c0b11fe, 0x8c09aa08);
        goto done;
    }
    f.st32(r[2] + kDescriptor, (r[4] & ~kSideBits) | (r[6] & kSideBits));
done:
    r[0] = 0;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

// Against the owner's body box, both centres placed by scaled offsets.
TAVUN_FUNCTION(fn_8c09aa3c) {
    Fn f(ctx, mem, resume_pc, 0x8c09aa3c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09aa3c: goto entry;
    case 0x8c09ab10: goto owner;
    case 0x8c09ade0: goto signalled;
    case 0x8c09ae70: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_outline_frame(f);
    load_actor(f);
    prescale(f, 1, kScaleX, kS1);
    prescale(f, 2, kScaleX, kS2);
    prescale(f, 3, kScaleX, kS3);
    prescale(f, 4, kScaleY, kS4);
    r[4] = r[2];
    f.call(0x8c096792, fn_8c096792, 0x8c09ab10);
owner:
    load_actor(f);
    r[3] = f.ld8(r[2] + kFacing);
    scaled_position(f, f.ld16(r[2] + kX), slot(f, kS1), r[2] + kScaleX, (r[3] & 0x02) != 0);
    set_slot(f, kCx, r[1]);
    scaled_position(f, f.ld16(r[2] + kY), slot(f, kS2), r[2] + kScaleY, (r[3] & 0x01) != 0);
    set_slot(f, kCy, r[1]);
    r[3] = f.ld8(r[0] + kFacing);
    scaled_position(f, f.ld16(r[0] + kX), f.ld16(r[0] + kBodyBox + collision::box::kDx), r[0] + kScaleX,
                    (r[3] & 0x02) != 0);
    r[5] = r[1];
    scaled_position(f, f.ld16(r[0] + kY), f.ld16(r[0] + kBodyBox + collision::box::kDy), r[0] + kScaleY,
                    (r[3] & 0x01) != 0);
    contact(f, r[5], r[1]);
    if (r[7] == 0) goto signalled;
    f.call(0x8c097d08, fn_8c097d08, 0x8c09ade0);
signalled:
    if (!outlines_on(f)) goto drawn;
    test_box_outline(f);
    f.call(kDrawOutline, fn_8c093654, 0x8c09ae70);
drawn:
    r[0] = 6;
    close_outline_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

// Against a box of the opponent fighter's body box sizes at its position; the test box is
// placed by the pre-scaled offsets in 16-bit integers.
TAVUN_FUNCTION(fn_8c09ae84) {
    Fn f(ctx, mem, resume_pc, 0x8c09ae84);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09ae84: goto entry;
    case 0x8c09af50: goto opponent;
    case 0x8c09b0f0: goto signalled;
    case 0x8c09b190: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_outline_frame(f);
    load_actor(f);
    prescale(f, 1, kScaleX, kS1);
    prescale(f, 2, kScaleX, kS2);
    prescale(f, 3, kScaleX, kS3);
    prescale(f, 4, kScaleX, kS4);
    r[4] = f.ld32(r[2] + kDescriptor);
    f.call(0x8c0a37b8, fn_8c0a37b8, 0x8c09af50);
opponent:
    r[0] = f.ld32(r[0] + kTaskData);
    load_actor(f);
    r[3] = f.ld8(r[2] + kFacing);
    r[1] = f.ld16(r[2] + kX);
    r[1] = (r[3] & 0x02) ? r[1] + slot(f, kS1) : r[1] - slot(f, kS1);
    set_slot(f, kCx, ops::exts_w(r[1]));
    r[1] = f.ld16(r[2] + kY);
    r[1] = (r[3] & 0x01) ? r[1] + slot(f, kS2) : r[1] - slot(f, kS2);
    set_slot(f, kCy, ops::exts_w(r[1]));
    r[5] = f.ld16(r[0] + kX);
    r[1] = f.ld16(r[0] + kY);
    contact(f, r[5], r[1]);
    if (r[7] == 0) goto signalled;
    f.call(0x8c097d08, fn_8c097d08, 0x8c09b0f0);
signalled:
    if (!outlines_on(f)) goto drawn;
    test_box_outline(f);
    f.call(kDrawOutline, fn_8c093654, 0x8c09b190);
drawn:
    r[0] = 6;
    close_outline_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c09a9b8, fn_8c09a9b8, 0x8c09aa3c),
    TAVUN_ROW(0x8c09aa3c, fn_8c09aa3c, 0x8c09ae84),
    TAVUN_ROW(0x8c09ae84, fn_8c09ae84, 0x8c09b1ac),
};

}  // namespace orvex::gen
