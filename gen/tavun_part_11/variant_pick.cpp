// Variant pick. Pushes r14 to r10 and pr and keeps the five candidate bytes at +0 of an 8-byte
// frame. r14 = the descriptor, r12 = the selector, r11 = the pressed buttons (0 outside mode 2),
// r10 = the rule list, then the chosen rule word; r13 = the mode, then the rule index, then the
// candidate count. The random index is clamped into the five candidate bytes, whatever the
// scale constant at 0x8c0bd664 makes of it.
#include "gen/tavun_part_11/variant_pick.h"

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/records/char_data.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/tavun_part_11/external_params.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace char_data;
namespace vr = variant_rule;

namespace {

constexpr u32 kInputChannel = 0x8c07a3e2;
constexpr u32 kInputWord = 0x8c07a47e;
constexpr u32 kPickScale = 0x8c0bd664;  // f32 after the function's code
constexpr u32 kComputerControl = 0x200;

u32 rule_word(Fn& f) { return f.ld16(f.r[10] + vr::kWords + 2 * f.r[13]) & 0xffff; }

}  // namespace

TAVUN_FUNCTION(fn_8c0bd39e) {
    Fn f(ctx, mem, resume_pc, 0x8c0bd39e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bd39e: goto entry;
    case 0x8c0bd3c2: goto channel;
    case 0x8c0bd3cc: goto buttons;
    case 0x8c0bd3ec: goto listed;
    case 0x8c0bd3f4: goto rule;
    case 0x8c0bd43a: goto team_group;
    case 0x8c0bd452: goto opponent;
    case 0x8c0bd560: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[13] = r[4] & 0xff;
    r[14] = r[5];
    r[12] = r[6] & 0xffff;
    r[4] = r[14];
    f.call(kInputChannel, fn_8c07a3e2, 0x8c0bd3c2);
channel:
    r[4] = r[0];
    r[5] = 1;
    f.call(kInputWord, fn_8c07a47e, 0x8c0bd3cc);
buttons:
    r[11] = r[0] & 0x0f00;
    if (r[13] > 3) {
        r[0] = 0;
        goto done;
    }
    if (r[13] != 2) r[11] = 0;
    r[4] = r[12];
    r[5] = kVariantRuleSection0 + r[13];
    f.call(0x8c0bcf20, fn_8c0bcf20, 0x8c0bd3ec);
listed:
    if (r[0] == 0) goto done;
    r[10] = r[0];
    r[13] = 0;
rule:
    if (r[13] >= (f.ld16(r[10] + vr::kCount) & 0xffff)) {
        r[0] = 0;
        goto done;
    }
    r[1] = rule_word(f);
    if ((r[1] & vr::kComputerOnly) != 0 && (r[14] & kComputerControl) == 0) goto next_rule;
    switch ((r[1] >> vr::kKindShift) & 3) {
    case 1:
        r[4] = r[14];
        f.call(0x8c0a3940, fn_8c0a3940, 0x8c0bd43a);
        goto team_group;
    case 2:
        r[4] = r[14];
        f.call(0x8c0a3836, fn_8c0a3836, 0x8c0bd452);
        goto opponent;
    default: goto applies;
    }
team_group:
    if ((r[0] & 0xff) == (rule_word(f) & vr::kValueMask)) goto applies;
    goto next_rule;
opponent:
    if ((f.ld16(r[0] + actor::kCharId) & 0xffff) == (rule_word(f) & vr::kValueMask)) goto applies;
next_rule:
    r[13] += 1;
    f.loop_head(0x8c0bd3f4);
    goto rule;
applies:
    r[10] = rule_word(f);
    if (r[11] != 0) {
        r[1] = u32(__builtin_ctz(r[11] >> 8));  // the lowest pressed button
        r[0] = (r[10] & (0x100u << r[1])) != 0 ? r[1] : 0;
        goto done;
    }
    {
        u8 candidates[5] = {0xff, 0xff, 0xff, 0xff, 0xff};
        r[13] = 0;
        for (u32 k = 0; k < 5; ++k)
            if ((r[10] & (0x100u << k)) != 0) candidates[r[13]++] = u8(k);
        for (u32 j = 0; j < 5; ++j) f.st8(r[15] + j, candidates[j]);
    }
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c0bd560);
drawn:
    ctx.fpul = r[13];
    fpu::float_(ctx, 1);
    ctx.fpul = r[0];
    fpu::float_(ctx, 0);
    fpu::fmul(ctx, 0, 1);
    f.fld(2, kPickScale);
    fpu::fmul(ctx, 2, 1);
    fpu::ftrc(ctx, 1);
    r[1] = u32(s32(s8(ctx.fpul)));
    if (s32(r[1]) < 0) r[1] = 0;
    if (s32(r[1]) > 4) r[1] = 4;
    r[0] = f.ld8(r[15] + r[1]);
done:
    r[15] += 8;
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0bd39e, fn_8c0bd39e, 0x8c0bd668),
};

}  // namespace orvex::gen
