// Object-script operations on script flow, variables and placement: the weighted random choice
// of the next script, the end, the reserved word, the four script variables of the object and of
// its parent, actor signals on comparisons and on the parent's layer flags, placement in stage or
// view coordinates, the direction flip, the pass point and its arming, the position test and the
// spawn set-up. Operands are read from the arguments kept in the frame (object_ops.h).
#include "gen/tavun_part_07/object_variables.h"

#include "gen/fpu.h"
#include "gen/records/layer_script_state.h"
#include "gen/records/object_script.h"
#include "gen/records/spawn_params.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_object.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_07/object_ops.h"
#include "gen/tavun_part_08/script_helpers.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace object_ops;
namespace so = stage_object;
namespace os = object_script;

inline constexpr u32 kViewTop = 0x8c27cab4, kViewBottom = 0x8c27cab6;  // s16
inline constexpr u32 kViewLeft = 0x8c27cab8, kViewRight = 0x8c27caba;  // s16
inline constexpr u32 kChoiceScale = 0x8c08bd7c;  // f32
inline constexpr u32 kFloorLine = 672;
inline constexpr u32 kFrameHeld = 12;  // the position test's first answer

float ldf(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }
u32 trunc16(float v) { return u32(s32(s16(fpu::ftrc_value(double(v))))); }
u32 var(u32 record, u32 index) { return record + so::kScriptVars + 2 * (index & 0xffff); }

enum class VarOp { set, add, sub };
void change_var(Fn& f, u32 record, VarOp op) {
    const u32 a = var(record, operand(f, 0));
    const u32 v = operand(f, 1);
    if (op == VarOp::set) f.st16(a, v);
    else if (op == VarOp::add) f.st16(a, f.ld16(a) + v);
    else f.st16(a, f.ld16(a) - v);
}

inline constexpr u32 kParentReturn = 0x20, kSignalReturn = 0x40;

// A variable operation on the object's own variables, or (`Parent`) on its parent's, found
// from the task first.
template <u32 Self, VarOp Op, bool Parent>
void var_op(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    case Self + kParentReturn: goto parent_found;  // the parent look-up's return
    default: return f.miss();
    }
entry:
    f.enter();
    if (!Parent) {
        open_frame(f, kFrame);
        change_var(f, object(f), Op);
        f.r[15] += kFrame;
        goto done;
    }
    f.push(ctx.pr);
    open_frame(f, kFrame);
    f.r[4] = task(f);
    f.call(0x8c079830, fn_8c079830, Self + kParentReturn);
parent_found:
    change_var(f, f.r[0], Op);
    f.r[15] += kFrame;
    ctx.pr = f.pop();
done:
    f.r[0] = 0x02;
    f.rts();
}

// The actor signal of the object's own record to operand 0.
void actor_signal_args(Fn& f) {
    f.r[4] = object(f);
    f.r[5] = operand(f, 0);
}

// The actor signal when the parent's layer_flags has `Bit`.
template <u32 Self, u32 Bit>
void parent_flag_signal(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    case Self + kParentReturn: goto parent_found;
    case Self + kSignalReturn: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f, kFrame);
    f.r[4] = task(f);
    f.call(0x8c079830, fn_8c079830, Self + kParentReturn);
parent_found:
    if ((f.ld16(f.r[0] + so::kLayer + layer_script_state::kLayerFlags) & Bit) == 0) goto done;
    actor_signal_args(f);
    f.call(0x8c097d08, fn_8c097d08, Self + kSignalReturn);
done:
    f.r[15] += kFrame;
    ctx.pr = f.pop();
    f.r[0] = 0x01;
    f.rts();
}

// compare(variable op1 of `record`, op2, op3), all zero-extended.
void compare_args(Fn& f, u32 record) {
    f.r[4] = f.ld16(var(record, operand(f, 1))) & 0xffff;
    f.r[5] = operand(f, 2) & 0xffff;
    f.r[6] = operand(f, 3) & 0xffff;
}

}  // namespace

TAVUN_FUNCTION(fn_8c08bdc0) { reserved<0x8c08bdc0, 0x02>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08bdd8) { reserved<0x8c08bdd8, os::kDelete>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08be5a) { var_op<0x8c08be5a, VarOp::set, false>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08be9a) { var_op<0x8c08be9a, VarOp::add, false>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08bede) { var_op<0x8c08bede, VarOp::sub, false>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08c064) { var_op<0x8c08c064, VarOp::set, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08c0b8) { var_op<0x8c08c0b8, VarOp::add, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08c110) { var_op<0x8c08c110, VarOp::sub, true>(ctx, mem, resume_pc); }
// The actor-signal value 0xFFFF is passed on as the guest does (its flag byte lies past the
// 712-byte record; the address map bounds it).
TAVUN_FUNCTION(fn_8c08bfbc) { parent_flag_signal<0x8c08bfbc, 0x0010>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08c010) { parent_flag_signal<0x8c08c010, 0x0020>(ctx, mem, resume_pc); }

// x = trunc(rand() x K) as s16; the first running sum of the byte weights not below x (unsigned)
// picks the script, past the fourth op0; pending_script written directly. One rand() call.
TAVUN_FUNCTION(fn_8c08bcbc) {
    Fn f(ctx, mem, resume_pc, 0x8c08bcbc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08bcbc: goto entry;
    case 0x8c08bcd0: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f, kFrame);
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c08bcd0);
drawn:
    {
        const u32 x = trunc16(float(s32(r[0])) * ldf(f, kChoiceScale));
        const u32 w45 = operand(f, 4), w67 = operand(f, 5);
        const u32 weights[4] = {(w45 >> 8) & 0xff, w45 & 0xff, (w67 >> 8) & 0xff, w67 & 0xff};
        u32 sum = 0, i = 0;
        while (i <= 3) {  // the weights are held in registers
            sum += weights[i];
            if (x <= u32(s32(s16(sum)))) break;
            i += 1;
        }
        f.st16(object(f) + so::kPendingScript, operand(f, i & 3));
    }
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[0] = 0x06;
    return f.rts();
}

// pos_y = (op0 ? 672 : view_bottom) + trunc(op1 (u16) x scale_y) as s16.
TAVUN_FUNCTION(fn_8c08bdee) {
    Fn f(ctx, mem, resume_pc, 0x8c08bdee);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08bdee: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    {
        const u32 obj = object(f);
        const u32 p = trunc16(float(operand(f, 1) & 0xffff) * ldf(f, obj + so::kScaleY));
        const u32 base = (operand(f, 0) & 0xffff) ? kFloorLine : f.ld16(kViewBottom);
        f.st16(obj + so::kPosY, base + p);
    }
    r[15] += kFrame;
    r[0] = 0x02;
    return f.rts();
}

// The actor signal op0 when the own variable op1 compares with op2 by code op3.
TAVUN_FUNCTION(fn_8c08bf22) {
    Fn f(ctx, mem, resume_pc, 0x8c08bf22);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08bf22: goto entry;
    case 0x8c08bf60: goto compared;
    case 0x8c08bf80: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f, kFrame);
    compare_args(f, object(f));
    f.call(0x8c097d7c, fn_8c097d7c, 0x8c08bf60);
compared:
    if (r[0] == 0) goto done;
    actor_signal_args(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c08bf80);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[0] = 0x04;
    return f.rts();
}

// As fn_8c08bf22 on the parent's variable; the actor signal is still the object's own.
TAVUN_FUNCTION(fn_8c08c168) {
    Fn f(ctx, mem, resume_pc, 0x8c08c168);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08c168: goto entry;
    case 0x8c08c188: goto parent_found;
    case 0x8c08c1b0: goto compared;
    case 0x8c08c1d0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f, kFrame);
    r[4] = task(f);
    f.call(0x8c079830, fn_8c079830, 0x8c08c188);
parent_found:
    compare_args(f, r[0]);
    f.call(0x8c097d7c, fn_8c097d7c, 0x8c08c1b0);
compared:
    if (r[0] == 0) goto done;
    actor_signal_args(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c08c1d0);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[0] = 0x04;
    return f.rts();
}

// On a first pass, by mode: 0 set, 1 move, 2 set from the edges `direction` selects, 3 move
// along `direction`; stage frame when op0 is not 0, else view frame.
TAVUN_FUNCTION(fn_8c08c210) {
    Fn f(ctx, mem, resume_pc, 0x8c08c210);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08c210: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    {
        const u32 frame = operand(f, 0) & 0xffff, mode = operand(f, 1) & 0xffff;
        const u32 dx = operand(f, 2), dy = operand(f, 3);
        const u32 obj = object(f);
        if ((f.ld8(obj + so::kScriptFlags) & os::kFirstPass) == 0) goto done;
        const u32 px = obj + so::kPosX, py = obj + so::kPosY, dir = obj + so::kDirection;
        if (mode == 0) {
            f.st16(px, frame ? dx : f.ld16(kViewLeft) + dx);
            f.st16(py, frame ? dy : f.ld16(kViewTop) + dy);
        } else if (mode == 1) {
            f.st16(px, f.ld16(px) + dx);
            f.st16(py, f.ld16(py) + dy);
        } else if (mode == 2) {
            if (frame) {
                f.st16(px, (f.ld8(dir) & 2) ? dx : (f.ld16(stage::kWidth) & 0xffff) - dx);
                f.st16(py, (f.ld8(dir) & 1) ? dy : (f.ld16(stage::kHeight) & 0xffff) - dy);
            } else {
                f.st16(px, (f.ld8(dir) & 2) ? f.ld16(kViewLeft) + dx : f.ld16(kViewRight) - dx);
                f.st16(py, (f.ld8(dir) & 1) ? f.ld16(kViewTop) + dy : f.ld16(kViewBottom) - dy);
            }
        } else if (mode == 3) {
            f.st16(px, (f.ld8(dir) & 2) ? f.ld16(px) + dx : f.ld16(px) - dx);
            f.st16(py, (f.ld8(dir) & 1) ? f.ld16(py) + dy : f.ld16(py) - dy);
        }
    }
done:
    r[15] += kFrame;
    r[0] = 0x04;
    return f.rts();
}

// direction ^= 2.
TAVUN_FUNCTION(fn_8c08c3e0) {
    Fn f(ctx, mem, resume_pc, 0x8c08c3e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08c3e0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st8(object(f) + so::kDirection, f.ld8(object(f) + so::kDirection) ^ 2);
    r[15] += kFrame;
    r[0] = 0x00;
    return f.rts();
}

// The wait point's hand-shake without ending the run.
TAVUN_FUNCTION(fn_8c08c402) {
    Fn f(ctx, mem, resume_pc, 0x8c08c402);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08c402: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    pass_handshake(f);
    r[15] += kFrame;
    r[0] = 0x80;
    return f.rts();
}

// switch_words_26a entries 1-4 := 0.
TAVUN_FUNCTION(fn_8c08c45e) {
    Fn f(ctx, mem, resume_pc, 0x8c08c45e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08c45e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    for (u32 k = 1; k <= 4; ++k) f.st16(object(f) + os::kSwitchWords26a + 2 * k, 0);  // four words
    r[15] += kFrame;
    r[0] = 0x00;
    return f.rts();
}

// X and Y (stage frame: the position; view frame: the view's left and top edges minus it)
// compared by their codes; both holding posts op0. The first answer waits in the frame.
TAVUN_FUNCTION(fn_8c08c49c) {
    Fn f(ctx, mem, resume_pc, 0x8c08c49c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08c49c: goto entry;
    case 0x8c08c4f0: goto x_compared;
    case 0x8c08c540: goto y_compared;
    case 0x8c08c570: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f, kFrameExtra);
    {
        const u32 obj = object(f);
        const u32 stage_frame = operand(f, 1) & 0xffff;
        r[4] = stage_frame ? f.ld16(obj + so::kPosX) : u32(s32(s16(f.ld16(kViewLeft) - f.ld16(obj + so::kPosX))));
        r[5] = operand(f, 3);
        r[6] = operand(f, 2) & 0xffff;
    }
    f.call(0x8c097d7c, fn_8c097d7c, 0x8c08c4f0);
x_compared:
    f.st32(r[15] + kFrameHeld, r[0]);
    {
        const u32 obj = object(f);
        const u32 stage_frame = operand(f, 1) & 0xffff;
        r[4] = stage_frame ? f.ld16(obj + so::kPosY) : u32(s32(s16(f.ld16(kViewTop) - f.ld16(obj + so::kPosY))));
        r[5] = operand(f, 5);
        r[6] = operand(f, 4) & 0xffff;
    }
    f.call(0x8c097d7c, fn_8c097d7c, 0x8c08c540);
y_compared:
    if (f.ld32(r[15] + kFrameHeld) == 0 || r[0] == 0) goto done;
    r[4] = object(f);
    r[5] = operand(f, 0);
    f.call(0x8c08b14a, fn_8c08b14a, 0x8c08c570);
done:
    r[15] += kFrameExtra;
    ctx.pr = f.pop();
    r[0] = 0x06;
    return f.rts();
}

// script_flags |= 4.
TAVUN_FUNCTION(fn_8c08c590) {
    Fn f(ctx, mem, resume_pc, 0x8c08c590);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08c590: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st8(object(f) + so::kScriptFlags, f.ld8(object(f) + so::kScriptFlags) | os::kWaitReleased);
    r[15] += kFrame;
    r[0] = 0x00;
    return f.rts();
}

// The spawn offsets scaled by the object's scale, the spreads and the parameter byte.
TAVUN_FUNCTION(fn_8c08c5b4) {
    Fn f(ctx, mem, resume_pc, 0x8c08c5b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08c5b4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    {
        const u32 obj = object(f);
        f.st16(spawn_params::kOffsetX, trunc16(float(s32(operand(f, 0))) * ldf(f, obj + so::kScaleX)));
        f.st16(spawn_params::kOffsetY, trunc16(float(s32(operand(f, 1))) * ldf(f, obj + so::kScaleY)));
        f.st16(spawn_params::kSpreadX, operand(f, 2));
        f.st16(spawn_params::kSpreadY, operand(f, 3));
        f.st8(spawn_params::kParamByte, f.ld8(f.ld32(r[15] + kFrameArgs) + 8));
    }
    r[15] += kFrame;
    r[0] = 0x05;
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c08bcbc, fn_8c08bcbc, 0x8c08bdc0),
    TAVUN_ROW(0x8c08bdc0, fn_8c08bdc0, 0x8c08bdd8),
    TAVUN_ROW(0x8c08bdd8, fn_8c08bdd8, 0x8c08bdee),
    TAVUN_ROW(0x8c08bdee, fn_8c08bdee, 0x8c08be5a),
    TAVUN_ROW(0x8c08be5a, fn_8c08be5a, 0x8c08be9a),
    TAVUN_ROW(0x8c08be9a, fn_8c08be9a, 0x8c08bede),
    TAVUN_ROW(0x8c08bede, fn_8c08bede, 0x8c08bf22),
    TAVUN_ROW(0x8c08bf22, fn_8c08bf22, 0x8c08bfbc),
    TAVUN_ROW(0x8c08bfbc, fn_8c08bfbc, 0x8c08c010),
    TAVUN_ROW(0x8c08c010, fn_8c08c010, 0x8c08c064),
    TAVUN_ROW(0x8c08c064, fn_8c08c064, 0x8c08c0b8),
    TAVUN_ROW(0x8c08c0b8, fn_8c08c0b8, 0x8c08c110),
    TAVUN_ROW(0x8c08c110, fn_8c08c110, 0x8c08c168),
    TAVUN_ROW(0x8c08c168, fn_8c08c168, 0x8c08c210),
    TAVUN_ROW(0x8c08c210, fn_8c08c210, 0x8c08c3e0),
    TAVUN_ROW(0x8c08c3e0, fn_8c08c3e0, 0x8c08c402),
    TAVUN_ROW(0x8c08c402, fn_8c08c402, 0x8c08c45e),
    TAVUN_ROW(0x8c08c45e, fn_8c08c45e, 0x8c08c49c),
    TAVUN_ROW(0x8c08c49c, fn_8c08c49c, 0x8c08c590),
    TAVUN_ROW(0x8c08c590, fn_8c08c590, 0x8c08c5b4),
    TAVUN_ROW(0x8c08c5b4, fn_8c08c5b4, 0x8c08c646),
};

}  // namespace orvex::gen
