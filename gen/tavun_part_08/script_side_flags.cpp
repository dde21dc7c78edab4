// Side-actor flags, script routine calls, the finish wait and actor flag opcodes. The side actor
// is not tested for absence (none: its flag words are read and written near 0, as the game
// does).
#include "gen/tavun_part_08/script_side_flags.h"

#include "gen/records/actor_script.h"
#include "gen/records/game_state.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_08/script_helpers.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_10/afterimage_controls.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

constexpr u32 kMarkSpecialObject = 0x8c0b6e26;  // r4 descriptor
constexpr u32 kBit19 = 0x80000;

// r4 = the saved actor's descriptor, for the side look-up.
void descriptor_argument(Fn& f) {
    load_actor(f);
    f.r[4] = f.ld32(f.r[2] + kDescriptor);
}

// The u16 at the side actor r0 + `field` |= w0.
void or_side_flags(Fn& f, u32 field) {
    u32* r = f.r;
    operand_at(f, 0);
    f.st16(r[0] + field, f.ld16(r[0] + field) | r[1]);
}

// The routine call of fn_8c097d4c: r4 = the saved actor, r5 = w0 zero-extended.
void routine_arguments(Fn& f) {
    u32* r = f.r;
    load_actor(f);
    operand_at(f, 0);
    r[4] = r[2];
    r[5] = r[1] & 0xffff;
}

}  // namespace

TAVUN_FUNCTION(fn_8c09b58c) {
    Fn f(ctx, mem, resume_pc, 0x8c09b58c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09b58c: goto entry;
    case 0x8c09b5a4: goto side;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    descriptor_argument(f);
    f.call(0x8c0a36ea, fn_8c0a36ea, 0x8c09b5a4);
side:
    or_side_flags(f, kSideFlags20);
    r[0] = 1;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09b5d0) {
    Fn f(ctx, mem, resume_pc, 0x8c09b5d0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09b5d0: goto entry;
    case 0x8c09b5e8: goto side;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    descriptor_argument(f);
    f.call(0x8c0a36ea, fn_8c0a36ea, 0x8c09b5e8);
side:
    or_side_flags(f, kSideFlags22);
    r[0] = 1;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09b614) {
    Fn f(ctx, mem, resume_pc, 0x8c09b614);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09b614: goto entry;
    case 0x8c09b62c: goto side;
    case 0x8c09b660: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    descriptor_argument(f);
    f.call(0x8c0a36ea, fn_8c0a36ea, 0x8c09b62c);
side:
    operand_at(f, 1);
    if ((f.ld16(r[0] + kSideFlags1e) & r[1] & 0xffff) == 0) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c09b660);
done:
    r[0] = 2;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09b678) {
    Fn f(ctx, mem, resume_pc, 0x8c09b678);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09b678: goto entry;
    case 0x8c09b6a8: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    if (!first_pass(f)) goto done;
    routine_arguments(f);
    f.call(0x8c097d4c, fn_8c097d4c, 0x8c09b6a8);
done:
    r[0] = 1;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09b6c0) {
    Fn f(ctx, mem, resume_pc, 0x8c09b6c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09b6c0: goto entry;
    case 0x8c09b6e4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    routine_arguments(f);
    f.call(0x8c097d4c, fn_8c097d4c, 0x8c09b6e4);
done:
    r[0] = 1;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

// With the finish requested the segment start moves behind this opcode (the saved cursor, as
// it has no operands) and the next frame is a first pass; else the first-pass bit is cleared.
// Each bit change is its own byte store.
TAVUN_FUNCTION(fn_8c09b6fc) {
    Fn f(ctx, mem, resume_pc, 0x8c09b6fc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09b6fc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    load_actor(f);
    r[1] = f.ld8(r[2] + kScriptFlags438);
    if (r[1] & kFlagFinish) {
        f.st32(r[2] + kCursor3f8, f.ld32(r[15] + kFrameCursor));
        f.st8(r[2] + kScriptFlags438, f.ld8(r[2] + kScriptFlags438) & ~kFlagFinish);
        f.st8(r[2] + kScriptFlags438, f.ld8(r[2] + kScriptFlags438) | kFlagFirstPass);
    } else {
        f.st8(r[2] + kScriptFlags438, r[1] & ~kFlagFirstPass);
    }
    r[0] = kResultStop;
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09b756) {
    Fn f(ctx, mem, resume_pc, 0x8c09b756);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09b756: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    load_actor(f);
    f.st16(r[2] + kMovedX430, 0);
    f.st16(r[2] + kMovedY432, 0);
    f.st16(r[2] + kLastX434, 0);
    f.st16(r[2] + kLastY436, 0);
    r[0] = 0;
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09b794) {
    Fn f(ctx, mem, resume_pc, 0x8c09b794);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09b794: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    load_actor(f);
    f.st32(r[2] + kStateFlags490, f.ld32(r[2] + kStateFlags490) & ~1u);
    r[0] = 0;
    close_frame(f);
    return f.rts();
}

// The health of the actor's side (descriptor bits 2-3) and team slot (bits 4-5), signed.
TAVUN_FUNCTION(fn_8c09b7ba) {
    Fn f(ctx, mem, resume_pc, 0x8c09b7ba);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09b7ba: goto entry;
    case 0x8c09b7f4: goto compared;
    case 0x8c09b840: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[3] = f.ld32(r[2] + kDescriptor);
    r[4] = game_state::player_record((r[3] >> 2) & 3) + game_state::kTeamSlots +
           ((r[3] >> 4) & 3) * game_state::kTeamSlotSize + game_state::kSlotHealth;
    r[4] = f.ld16(r[4]);
    operand_at(f, 1);
    r[5] = r[1];
    operand_at(f, 2);
    r[6] = r[1] & 0xffff;
    f.call(0x8c097d7c, fn_8c097d7c, 0x8c09b7f4);
compared:
    if (r[0] == 0) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c09b840);
done:
    r[0] = 3;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

// Cycles 14 in all.
TAVUN_FUNCTION(fn_8c09b860) {
    Fn f(ctx, mem, resume_pc, 0x8c09b860, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09b860: goto entry;
    default: return f.miss();
    }
entry:
    open_frame(f);
    load_actor(f);
    f.st32(r[2] + kStateFlags270, f.ld32(r[2] + kStateFlags270) | kBit19);
    r[0] = 0;
    close_frame(f);
    f.charge(14);
    return f.rts();
}

// Cycles 14 in all.
TAVUN_FUNCTION(fn_8c09b892) {
    Fn f(ctx, mem, resume_pc, 0x8c09b892, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09b892: goto entry;
    default: return f.miss();
    }
entry:
    open_frame(f);
    load_actor(f);
    f.st32(r[2] + kStateFlags270, f.ld32(r[2] + kStateFlags270) & ~kBit19);
    r[0] = 0;
    close_frame(f);
    f.charge(14);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09b8bc) {
    Fn f(ctx, mem, resume_pc, 0x8c09b8bc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09b8bc: goto entry;
    case 0x8c09b8d4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    descriptor_argument(f);
    f.call(kMarkSpecialObject, fn_8c0b6e26, 0x8c09b8d4);
done:
    r[0] = 0;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c09b58c, fn_8c09b58c, 0x8c09b5d0),
    TAVUN_ROW(0x8c09b5d0, fn_8c09b5d0, 0x8c09b614),
    TAVUN_ROW(0x8c09b614, fn_8c09b614, 0x8c09b678),
    TAVUN_ROW(0x8c09b678, fn_8c09b678, 0x8c09b6c0),
    TAVUN_ROW(0x8c09b6c0, fn_8c09b6c0, 0x8c09b6fc),
    TAVUN_ROW(0x8c09b6fc, fn_8c09b6fc, 0x8c09b756),
    TAVUN_ROW(0x8c09b756, fn_8c09b756, 0x8c09b794),
    TAVUN_ROW(0x8c09b794, fn_8c09b794, 0x8c09b7ba),
    TAVUN_ROW(0x8c09b7ba, fn_8c09b7ba, 0x8c09b860),
    TAVUN_ROW(0x8c09b860, fn_8c09b860, 0x8c09b892),
    TAVUN_ROW(0x8c09b892, fn_8c09b892, 0x8c09b8bc),
    TAVUN_ROW(0x8c09b8bc, fn_8c09b8bc, 0x8c09b8ec),
};

}  // namespace orvex::gen
