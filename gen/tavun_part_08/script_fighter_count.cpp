// Fighter-count conditions, camera offset and the player flag word. The side is bits 2-3 of the
// acting actor's descriptor; comparands and operator codes are zero-extended.
#include "gen/tavun_part_08/script_fighter_count.h"

#include "gen/records/actor_script.h"
#include "gen/records/game_state.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_08/script_helpers.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/team_switch.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

// r4 = the side of the saved actor (r2), r3 its descriptor.
void own_side(Fn& f) {
    u32* r = f.r;
    load_actor(f);
    r[3] = f.ld32(r[2] + kDescriptor);
    r[4] = (r[3] >> 2) & 3;
}

// The comparison of the count in r0 with w1 by w2.
void compare_count(Fn& f) {
    u32* r = f.r;
    r[4] = r[0];
    operand_at(f, 1);
    r[5] = r[1] & 0xffff;
    operand_at(f, 2);
    r[6] = r[1] & 0xffff;
}

// r3 = the address of flags_12 of the side in r4.
void side_flags(Fn& f) {
    f.r[3] = game_state::player_record(f.r[4]) + game_state::kFlags12;
}

}  // namespace

TAVUN_FUNCTION(fn_8c09bc90) {
    Fn f(ctx, mem, resume_pc, 0x8c09bc90);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09bc90: goto entry;
    case 0x8c09bcac: goto counted;
    case 0x8c09bcec: goto compared;
    case 0x8c09bd0c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    own_side(f);
    f.call(0x8c0a3bbe, fn_8c0a3bbe, 0x8c09bcac);
counted:
    compare_count(f);
    f.call(0x8c097d7c, fn_8c097d7c, 0x8c09bcec);
compared:
    if (r[0] == 0) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c09bd0c);
done:
    r[0] = 3;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09bd28) {
    Fn f(ctx, mem, resume_pc, 0x8c09bd28);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09bd28: goto entry;
    case 0x8c09bd40: goto sided;
    case 0x8c09bd50: goto counted;
    case 0x8c09bd8c: goto compared;
    case 0x8c09bdac: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[4] = f.ld32(r[2] + kDescriptor);
    f.call(0x8c0a3644, fn_8c0a3644, 0x8c09bd40);
sided:
    r[4] = r[0];
    f.call(0x8c0a3bbe, fn_8c0a3bbe, 0x8c09bd50);
counted:
    compare_count(f);
    f.call(0x8c097d7c, fn_8c097d7c, 0x8c09bd8c);
compared:
    if (r[0] == 0) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c09bdac);
done:
    r[0] = 3;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09bdc2) {
    Fn f(ctx, mem, resume_pc, 0x8c09bdc2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09bdc2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    operand_at(f, 0);
    f.st16(kCameraOffsetCab0, r[1] << 1);
    operand_at(f, 1);
    f.st16(kCameraOffsetCab2, r[1] << 1);
    r[0] = 2;
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09be06) {
    Fn f(ctx, mem, resume_pc, 0x8c09be06);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09be06: goto entry;
    case 0x8c09be48: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    own_side(f);
    side_flags(f);
    if ((f.ld16(r[3]) & 1) == 0) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c09be48);
done:
    r[0] = 1;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09be64) {
    Fn f(ctx, mem, resume_pc, 0x8c09be64);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09be64: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    own_side(f);
    side_flags(f);
    f.st16(r[3], f.ld16(r[3]) | 0x0002);
    r[0] = 0;
    close_frame(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c09bc90, fn_8c09bc90, 0x8c09bd28),
    TAVUN_ROW(0x8c09bd28, fn_8c09bd28, 0x8c09bdc2),
    TAVUN_ROW(0x8c09bdc2, fn_8c09bdc2, 0x8c09be06),
    TAVUN_ROW(0x8c09be06, fn_8c09be06, 0x8c09be64),
    TAVUN_ROW(0x8c09be64, fn_8c09be64, 0x8c09bea0),
};

}  // namespace orvex::gen
