// Random spawn area. The creating opcodes draw rand() three times on the first pass only (the
// set, then the x and the y offset), in that order; frames that must repeat rely on it. They
// keep the set index and the narrowed x in 8 bytes above the handler's arguments across the
// draws. X is narrowed, Y is not, as the game does; the index is not guarded.
#include "gen/tavun_part_08/script_random_spawn.h"

#include "gen/fpu.h"
#include "gen/records/actor_script.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_08/creation.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

constexpr u32 kLocals = 8;
constexpr u32 kPick = kHandlerFrameSize;       // u32 set index
constexpr u32 kSpawnX = kHandlerFrameSize + 4;  // u32 narrowed x offset
constexpr u32 kEffectFactor = 0x8c09baf8;       // f32 of the program image
constexpr u32 kProjectileFactor = 0x8c09bc4c;

// Stores w0..w4 into the spawn globals, each right after it is read.
void store_area(Fn& f) {
    u32* r = f.r;
    read_operand(f, true);
    f.st16(kSpawnBaseX, r[1]);
    read_operand(f, true);
    f.st16(kSpawnBaseY, r[1]);
    read_operand(f, true);
    f.st16(kSpawnSpreadX, r[1]);
    read_operand(f, true);
    f.st16(kSpawnSpreadY, r[1]);
    read_operand(f, false);
    f.st8(kSpawnParam, r[1]);
}

// r1 = trunc(f32(rand() in r0) * K at `factor`).
void pick(Fn& f, u32 factor) {
    Ctx& c = f.c;
    c.fpul = f.r[0];
    fpu::float_(c, 2);
    f.fld(1, factor);
    fpu::fmul(c, 1, 2);
    fpu::ftrc(c, 2);
    f.r[1] = c.fpul;
}

// r1 = trunc((f32(rand() in r0) * f32(spread)) * K) - spread, spread the u16 at `spread_at`.
void offset(Fn& f, u32 spread_at, u32 factor) {
    Ctx& c = f.c;
    u32* r = f.r;
    r[3] = f.ld16(spread_at) & 0xffff;
    c.fpul = r[0];
    fpu::float_(c, 2);
    c.fpul = r[3];
    fpu::float_(c, 3);
    fpu::fmul(c, 3, 2);
    f.fld(1, factor);
    fpu::fmul(c, 1, 2);
    fpu::ftrc(c, 2);
    r[1] = c.fpul - r[3];
}

// First two draws done: r1 = Y; r4-r6 = the first three words of set `pick` of `set_size`
// words, r7 = the saved x.
void creation_arguments(Fn& f, u32 set_size) {
    u32* r = f.r;
    r[0] = f.ld32(r[15] + kPick) * set_size;
    r[3] = f.ld32(r[15] + kFrameCursor) + 2 * r[0];
    r[4] = f.ld16(r[3]);
    r[5] = f.ld16(r[3] + 2);
    r[6] = f.ld16(r[3] + 4);
    r[7] = f.ld32(r[15] + kSpawnX);
}

}  // namespace

TAVUN_FUNCTION(fn_8c09b8ec) {
    Fn f(ctx, mem, resume_pc, 0x8c09b8ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09b8ec: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    store_area(f);
    r[0] = 5;
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09b95c) {
    Fn f(ctx, mem, resume_pc, 0x8c09b95c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09b95c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    store_area(f);
    r[0] = 5;
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09b9cc) {
    Fn f(ctx, mem, resume_pc, 0x8c09b9cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09b9cc: goto entry;
    case 0x8c09b9f4: goto picked;
    case 0x8c09ba2c: goto x_drawn;
    case 0x8c09ba6c: goto y_drawn;
    case 0x8c09bad8: goto created;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kLocals;
    open_frame(f);
    if (!first_pass(f)) goto done;
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c09b9f4);
picked:
    pick(f, kEffectFactor);
    f.st32(r[15] + kPick, r[1]);
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c09ba2c);
x_drawn:
    offset(f, kSpawnSpreadX, kEffectFactor);
    f.st32(r[15] + kSpawnX, u32(s32(s16(r[1] + f.ld16(kSpawnBaseX)))));
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c09ba6c);
y_drawn:
    offset(f, kSpawnSpreadY, kEffectFactor);
    r[1] += f.ld16(kSpawnBaseY);
    creation_arguments(f, 3);
    load_actor(f);
    r[15] -= 8;
    f.st32(r[15], r[1]);
    f.st32(r[15] + 4, r[2]);
    f.call(0x8c0967f0, fn_8c0967f0, 0x8c09bad8);
created:
    r[15] += 8;
done:
    r[0] = 6;
    close_frame(f);
    r[15] += kLocals;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09bb18) {
    Fn f(ctx, mem, resume_pc, 0x8c09bb18);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09bb18: goto entry;
    case 0x8c09bb40: goto picked;
    case 0x8c09bb78: goto x_drawn;
    case 0x8c09bbb8: goto y_drawn;
    case 0x8c09bc2c: goto created;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kLocals;
    open_frame(f);
    if (!first_pass(f)) goto done;
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c09bb40);
picked:
    pick(f, kProjectileFactor);
    f.st32(r[15] + kPick, r[1]);
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c09bb78);
x_drawn:
    offset(f, kSpawnSpreadX, kProjectileFactor);
    f.st32(r[15] + kSpawnX, u32(s32(s16(r[1] + f.ld16(kSpawnBaseX)))));
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c09bbb8);
y_drawn:
    offset(f, kSpawnSpreadY, kProjectileFactor);
    r[1] += f.ld16(kSpawnBaseY);
    creation_arguments(f, 4);
    r[0] = f.ld16(r[3] + 6);
    load_actor(f);
    r[15] -= 12;
    f.st32(r[15], r[1]);
    f.st32(r[15] + 4, r[0]);
    f.st32(r[15] + 8, r[2]);
    f.call(0x8c096ab0, fn_8c096ab0, 0x8c09bc2c);
created:
    r[15] += 12;
done:
    r[0] = 8;
    close_frame(f);
    r[15] += kLocals;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c09b8ec, fn_8c09b8ec, 0x8c09b95c),
    TAVUN_ROW(0x8c09b95c, fn_8c09b95c, 0x8c09b9cc),
    TAVUN_ROW(0x8c09b9cc, fn_8c09b9cc, 0x8c09bb18),
    TAVUN_ROW(0x8c09bb18, fn_8c09bb18, 0x8c09bc90),
};

}  // namespace orvex::gen
