// Object creation opcodes. The frame is opened before the first-pass gate; the creation's
// stack arguments go below it, the first at the lowest address. The creation result is not
// used: the operand words are consumed whether or not an object was made.
#include "gen/tavun_part_08/script_creation.h"

#include "gen/records/actor_script.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_08/creation.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

// r4 = w0, r5 = w1, r6 = w2, r7 = w3 scaled by scale_x; r1 = w4 scaled by scale_y. The saved
// cursor is left on w4 (`more` steps it on to w5).
void creation_arguments(Fn& f, bool more) {
    u32* r = f.r;
    read_operand(f, true);
    r[4] = r[1];
    read_operand(f, true);
    r[5] = r[1];
    read_operand(f, true);
    r[6] = r[1];
    read_operand(f, true);
    scale_operand(f, kScaleX);
    r[7] = r[1];
    read_operand(f, more);
    scale_operand(f, kScaleY);
}

}  // namespace

TAVUN_FUNCTION(fn_8c097ea0) {
    Fn f(ctx, mem, resume_pc, 0x8c097ea0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c097ea0: goto entry;
    case 0x8c097f34: goto created;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    if (!first_pass(f)) goto done;
    creation_arguments(f, false);
    r[15] -= 8;
    f.st32(r[15], r[1]);
    f.st32(r[15] + 4, r[2]);
    f.call(0x8c0967f0, fn_8c0967f0, 0x8c097f34);
created:
    r[15] += 8;
done:
    r[0] = 5;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c097f58) {
    Fn f(ctx, mem, resume_pc, 0x8c097f58);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c097f58: goto entry;
    case 0x8c097ffc: goto created;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    if (!first_pass(f)) goto done;
    creation_arguments(f, true);
    r[0] = r[1];
    read_operand(f, false);
    r[15] -= 12;
    f.st32(r[15], r[0]);
    f.st32(r[15] + 4, r[1]);
    f.st32(r[15] + 8, r[2]);
    f.call(0x8c096ab0, fn_8c096ab0, 0x8c097ffc);
created:
    r[15] += 12;
done:
    r[0] = 6;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c097ea0, fn_8c097ea0, 0x8c097f58),
    TAVUN_ROW(0x8c097f58, fn_8c097f58, 0x8c098024),
};

}  // namespace orvex::gen
