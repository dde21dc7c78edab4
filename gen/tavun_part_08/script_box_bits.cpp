// Box refresh bits and the creation byte threshold signal; none of them is gated by the first
// pass.
#include "gen/tavun_part_08/script_box_bits.h"

#include "gen/records/actor_script.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_08/script_helpers.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

TAVUN_FUNCTION(fn_8c09a8f8) {
    Fn f(ctx, mem, resume_pc, 0x8c09a8f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09a8f8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    load_actor(f);
    operand_at(f, 0);
    f.st8(r[2] + kBoxRefresh39f, f.ld8(r[2] + kBoxRefresh39f) | (r[1] & 0xff));
    r[0] = 1;
    close_frame(f);
    return f.rts();
}

// Cycles 23 in all.
TAVUN_FUNCTION(fn_8c09a92c) {
    Fn f(ctx, mem, resume_pc, 0x8c09a92c, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09a92c: goto entry;
    default: return f.miss();
    }
entry:
    open_frame(f);
    load_actor(f);
    operand_at(f, 0);
    f.st8(r[2] + kBoxRefresh39f, f.ld8(r[2] + kBoxRefresh39f) & ~(r[1] & 0xff));
    r[0] = 1;
    close_frame(f);
    f.charge(23);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09a962) {
    Fn f(ctx, mem, resume_pc, 0x8c09a962);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09a962: goto entry;
    case 0x8c09a99a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    operand_at(f, 1);
    r[3] = f.ld8(r[2] + kCreationParam5f0) & 0xff;
    if (r[3] > (r[1] & 0xffff)) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c09a99a);
done:
    r[0] = 2;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c09a8f8, fn_8c09a8f8, 0x8c09a92c),
    TAVUN_ROW(0x8c09a92c, fn_8c09a92c, 0x8c09a962),
    TAVUN_ROW(0x8c09a962, fn_8c09a962, 0x8c09a9b8),
};

}  // namespace orvex::gen
