// Random waits and random script words. Every pass of 0xA079 to 0xA07E draws rand() once;
// 0xA077 draws only on the first pass. The scale factors K are f32 words of the program image
// beside each handler, read on every call. Indices are not guarded. A parent task without a
// work record (0) still draws but has no word written, so nothing is written near 0.
#include "gen/tavun_part_09/script_random_words.h"

#include "gen/fpu.h"
#include "gen/records/actor_script.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/script_helpers.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

constexpr u32 kParentSlot = kHandlerFrameSize;  // u32 parent ActorRecord, 4 bytes above the args

enum class Change { set, add, subtract };

// fr2 = K at `factor` * (f32(r1) * f32(rand() in r0)).
void scaled_draw(Fn& f, u32 factor) {
    Ctx& c = f.c;
    c.fpul = f.r[1];
    fpu::float_(c, 1);
    c.fpul = f.r[0];
    fpu::float_(c, 2);
    fpu::fmul(c, 1, 2);
    f.fld(1, factor);
    fpu::fmul(c, 1, 2);
}

// With rand() in r0 and the table's holder in r2: word w0 of the holder's script words changed
// by the drawn amount of range w1.
void change_word(Fn& f, u32 factor, Change change) {
    Ctx& c = f.c;
    u32* r = f.r;
    operand_at(f, 1);
    r[1] &= 0xffff;
    scaled_draw(f, factor);
    operand_at(f, 0);
    r[3] = r[2] + kScriptWords406 + 2 * (r[1] & 0xffff);
    if (change != Change::set) {
        c.fpul = f.ld16(r[3]) & 0xffff;
        fpu::float_(c, 3);
        if (change == Change::add) {
            fpu::fadd(c, 2, 3);
        } else {
            fpu::fsub(c, 2, 3);
        }
        c.fr[2] = c.fr[3];
    }
    fpu::ftrc(c, 2);
    f.st16(r[3], c.fpul);
}

// The own table: r2 = the saved actor.
void change_own_word(Fn& f, u32 factor, Change change) {
    load_actor(f);
    change_word(f, factor, change);
}

// The parent's table: r2 = the saved parent, none when it is 0.
void change_parent_word(Fn& f, u32 factor, Change change) {
    f.r[2] = f.ld32(f.r[15] + kParentSlot);
    if (f.r[2] == 0) return;
    change_word(f, factor, change);
}

// r4 = the saved TaskRecord, for the parent look-up.
void task_argument(Fn& f) { f.r[4] = f.ld32(f.r[15] + kFrameTask); }

}  // namespace

// The limit is w1 + trunc(K * (f32(w2 - w1) * f32(rand()))), kept as 16 bits; the wait ends once
// the frame counter reaches it, compared unsigned.
TAVUN_FUNCTION(fn_8c09c844) {
    constexpr u32 kFactor = 0x8c09c8d4;
    Fn f(ctx, mem, resume_pc, 0x8c09c844);
    Ctx& c = ctx;
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09c844: goto entry;
    case 0x8c09c86c: goto drawn;
    case 0x8c09c8b8: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    if (!first_pass(f)) goto compare;
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c09c86c);
drawn:
    operand_at(f, 1);
    r[5] = r[1] & 0xffff;
    operand_at(f, 2);
    r[1] = (r[1] & 0xffff) - r[5];
    scaled_draw(f, kFactor);
    fpu::ftrc(c, 2);
    load_actor(f);
    f.st16(r[2] + kWaitLimit402, c.fpul + r[5]);
compare:
    load_actor(f);
    r[1] = f.ld16(r[2] + kScriptFrames400) & 0xffff;
    r[3] = f.ld16(r[2] + kWaitLimit402) & 0xffff;
    if (r[1] < r[3]) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c09c8b8);
done:
    r[0] = 3;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

// Cycles 22 in all.
TAVUN_FUNCTION(fn_8c09c8f8) {
    Fn f(ctx, mem, resume_pc, 0x8c09c8f8, Cycles::exact);
    switch (f.at()) {
    case 0x8c09c8f8: goto entry;
    default: return f.miss();
    }
entry:
    raise_request(f, 8);
    f.charge(22);
    return f.rts();
}

namespace {

// The own-table members: one draw, then the word changed.
template <u32 Self>
void own_word(Fn& f, u32 factor, Change change) {
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x26: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(f.c.pr);
    open_frame(f);
    f.call(0x8c0fc8b8, fn_8c0fc8b8, Self + 0x26);
drawn:
    change_own_word(f, factor, change);
    f.r[0] = 2;
    close_frame(f);
    f.c.pr = f.pop();
    f.rts();
}

// The parent-table members keep the parent's record 4 bytes above their arguments across the
// draw.
template <u32 Self>
void parent_word(Fn& f, u32 factor, Change change) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x1a: goto parent;
    case Self + 0x2a: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(f.c.pr);
    r[15] -= 4;
    open_frame(f);
    task_argument(f);
    f.call(0x8c079830, fn_8c079830, Self + 0x1a);
parent:
    f.st32(r[15] + kParentSlot, r[0]);
    f.call(0x8c0fc8b8, fn_8c0fc8b8, Self + 0x2a);
drawn:
    change_parent_word(f, factor, change);
    r[0] = 2;
    close_frame(f);
    r[15] += 4;
    f.c.pr = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c09c936) {
    Fn f(ctx, mem, resume_pc, 0x8c09c936);
    own_word<0x8c09c936>(f, 0x8c09c99c, Change::set);
}

TAVUN_FUNCTION(fn_8c09c9aa) {
    Fn f(ctx, mem, resume_pc, 0x8c09c9aa);
    own_word<0x8c09c9aa>(f, 0x8c09ca1c, Change::add);
}

TAVUN_FUNCTION(fn_8c09ca2a) {
    Fn f(ctx, mem, resume_pc, 0x8c09ca2a);
    own_word<0x8c09ca2a>(f, 0x8c09ca9c, Change::subtract);
}

TAVUN_FUNCTION(fn_8c09caaa) {
    Fn f(ctx, mem, resume_pc, 0x8c09caaa);
    parent_word<0x8c09caaa>(f, 0x8c09cb1c, Change::set);
}

TAVUN_FUNCTION(fn_8c09cb2a) {
    Fn f(ctx, mem, resume_pc, 0x8c09cb2a);
    parent_word<0x8c09cb2a>(f, 0x8c09cba8, Change::add);
}

TAVUN_FUNCTION(fn_8c09cbb6) {
    Fn f(ctx, mem, resume_pc, 0x8c09cbb6);
    parent_word<0x8c09cbb6>(f, 0x8c09cc34, Change::subtract);
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c09c844, fn_8c09c844, 0x8c09c8f8),
    TAVUN_ROW(0x8c09c8f8, fn_8c09c8f8, 0x8c09c936),
    TAVUN_ROW(0x8c09c936, fn_8c09c936, 0x8c09c9aa),
    TAVUN_ROW(0x8c09c9aa, fn_8c09c9aa, 0x8c09ca2a),
    TAVUN_ROW(0x8c09ca2a, fn_8c09ca2a, 0x8c09caaa),
    TAVUN_ROW(0x8c09caaa, fn_8c09caaa, 0x8c09cb2a),
    TAVUN_ROW(0x8c09cb2a, fn_8c09cb2a, 0x8c09cbb6),
    TAVUN_ROW(0x8c09cbb6, fn_8c09cbb6, 0x8c09cc42),
};

}  // namespace orvex::gen
