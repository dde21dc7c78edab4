// The matchup value pick: a fixed value under the flag, else a value the player picks with an
// input bit on top of the key pair's default entry, else the table's value for the pair, else a
// random one.
#include "gen/tavun_part_12/matchup_pick.h"

#include "gen/fpu.h"
#include "gen/records/scene_tasks.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace st = scene_tasks;
constexpr u32 kNoValue = 0xffffffff;
constexpr u32 kEnd = 0xff;
}  // namespace

// r14 the channel, r13 key 1, r12 key 2, r11 the result, r10 the base, r9 the entry.
TAVUN_FUNCTION(fn_8c0d3524) {
    Fn f(ctx, mem, resume_pc, 0x8c0d3524);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d3524: goto entry;
    case 0x8c0d3560: goto search;
    case 0x8c0d3580: goto run;
    case 0x8c0d35a0: goto input_read;
    case 0x8c0d35c0: goto have_random;
    default: return f.miss();
    }
entry:
    f.enter();
    if ((r[7] & 0xff) != 0) {
        r[0] = st::kMatchupFixed;
        return f.rts();
    }
    f.push(ctx.pr);
    for (int n = 14; n >= 9; --n) f.push(r[n]);
    r[14] = r[4];
    r[13] = r[5] & 0xff;
    r[12] = r[6] & 0xff;
    r[11] = kNoValue;
    r[10] = 0;
    r[9] = f.ld32(st::kMatchupTableWord);
search:
    r[1] = f.ld8(r[9]) & 0xff;
    if (r[1] == kEnd) goto input;
    if (r[1] != r[13]) {
        r[9] += 4;
        f.loop_head(0x8c0d3560);
        goto search;
    }
run:
    if ((f.ld8(r[9]) & 0xff) != r[13]) goto input;
    r[1] = f.ld8(r[9] + 1) & 0xff;
    if (r[1] == r[12]) {
        r[11] = f.ld16(r[9] + 2);
        goto input;
    }
    if (r[1] == kEnd) r[10] = f.ld16(r[9] + 2);
    r[9] += 4;
    f.loop_head(0x8c0d3580);
    goto run;
input:
    r[4] = r[14];
    r[5] = 1;
    f.call(0x8c07a47e, fn_8c07a47e, 0x8c0d35a0);
input_read:
    if (r[0] & 0x0f00) {
        r[1] = r[0] & 0x0100 ? 0 : r[0] & 0x0200 ? 1 : r[0] & 0x0400 ? 2 : 3;
        if (r[0] & 0x1000) r[1] += 4;
        r[11] = u32(s32(s16(u16(r[10] + r[1]))));
    }
    if (r[11] != kNoValue) goto out;
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c0d35c0);
have_random:
    {
        const float scaled = fpu::from_bits(f.ld32(st::kMatchupScale)) * float(s32(r[0]));
        const float sum = float(s32(r[10])) + scaled;
        r[11] = u32(s32(s16(u16(fpu::ftrc_value(double(sum))))));
    }
out:
    r[0] = r[11];
    for (int n = 9; n <= 14; ++n) r[n] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d3524, fn_8c0d3524, 0x8c0d36b0),
};

}  // namespace orvex::gen
