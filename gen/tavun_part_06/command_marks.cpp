// The command marks: two bits per extended command, sixteen commands to a word. The word of
// index i is found by the arithmetic shift, so negative indices address words before the
// bitmap and indices from 256 on words after it, which the clear does not reach.
#include "gen/tavun_part_06/command_marks.h"

#include "gen/records/input.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

// r1 = the word's address, r2 = the bit position of index r4.
void locate(Fn& f) {
    f.r[1] = input::kCommandMarks + 4 * u32(s32(f.r[4]) >> 4);
    f.r[2] = 2 * (f.r[4] & 15);
}

}  // namespace

TAVUN_FUNCTION(fn_8c07cc08) {
    Fn f(ctx, mem, resume_pc, 0x8c07cc08);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07cc08: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    locate(f);
    r[3] = f.ld32(r[1]);
    r[0] = (r[3] >> r[2]) & 3;
    f.st32(r[1], r[3] | (1u << r[2]));
    return f.rts();
}

TAVUN_FUNCTION(fn_8c07cc50) {
    Fn f(ctx, mem, resume_pc, 0x8c07cc50);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07cc50: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    locate(f);
    r[3] = f.ld32(r[1]) | (2u << r[2]);
    f.st32(r[1], r[3]);
    r[0] = (r[3] >> r[2]) & 3;
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c07cc08, fn_8c07cc08, 0x8c07cc50),
    TAVUN_ROW(0x8c07cc50, fn_8c07cc50, 0x8c07cc98),
};

}  // namespace orvex::gen
