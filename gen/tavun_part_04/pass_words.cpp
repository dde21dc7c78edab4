// TA_ALLOC_CTRL pass words. Bit 30 marks a continuation pass, bit 29 the caller's pass flag,
// bit 28 a pass that another follows; merges hand one list's blocks to a neighbouring list.
#include "gen/tavun_part_04/pass_words.h"

#include "gen/records/gfx_context.h"
#include "gen/tavun_part_03/gfx_ctx_fields.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace cx = gfx_context;
constexpr u32 kRejected = 0xeeee;

// Read-modify-write of the word at r4.
template <u32 Self>
void modify(Ctx& ctx, Memory& mem, u32 resume_pc, u32 clear, u32 set) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4], (f.ld32(r[4]) & ~clear) | set);
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0530c0) { modify<0x8c0530c0>(ctx, mem, resume_pc, 0x20000000, 0); }
TAVUN_FUNCTION(fn_8c053100) { modify<0x8c053100>(ctx, mem, resume_pc, 0, 0x40000000); }
TAVUN_FUNCTION(fn_8c053140) { modify<0x8c053140>(ctx, mem, resume_pc, 0, 0x20000000); }
TAVUN_FUNCTION(fn_8c053180) { modify<0x8c053180>(ctx, mem, resume_pc, 0x40000000, 0); }

TAVUN_FUNCTION(fn_8c0531c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0531c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0531c0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4], (r[5] & 3) | (r[6] & 3) << 4 | (r[7] & 3) << 8 | (f.stack_word(0) & 3) << 12 |
                     (f.stack_word(4) & 3) << 16 | 0x100000);
    r[0] = 0;
    return f.rts();
}

// r14 = the context, r13 = the pass index across the check.
TAVUN_FUNCTION(fn_8c053920) {
    Fn f(ctx, mem, resume_pc, 0x8c053920);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c053920: goto entry;
    case 0x8c053940: goto checked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    f.call(cx::kValid, gfx_ctx_valid, 0x8c053940);
checked:
    if (r[0] == 0 || r[13] >= f.ld32(r[14] + cx::kPassCount)) {
        r[0] = kRejected;
    } else {
        r[1] = f.ld32(r[14] + cx::kPassCount) == r[13] + 1 ? r[12] & 0xefffffff : r[12] | 0x10000000;
        f.st32(r[14] + cx::kPasses + cx::kPassSize * r[13], r[1]);
        r[0] = 0;
    }
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c053ae0) {
    Fn f(ctx, mem, resume_pc, 0x8c053ae0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c053ae0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4]);
    r[0] = kRejected;
    if (r[5] == 1 && (r[1] & 0x3000) != 0) {
        r[1] = (r[1] & ~0xb0u) | 0x40;
        r[0] = 0;
    } else if (r[5] == 3 && (r[1] & 0x30) != 0) {
        r[1] = (r[1] & ~0xb000u) | 0x4000;
        r[0] = 0;
    } else if (r[5] == 4 && (r[1] & 0x300) != 0) {
        r[1] = (r[1] & ~0x30000u) | 0x40000;
        r[0] = 0;
    }
    f.st32(r[4], r[1]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c0530c0, fn_8c0530c0, 0x8c053100), TAVUN_ROW(0x8c053100, fn_8c053100, 0x8c053140),
    TAVUN_ROW(0x8c053140, fn_8c053140, 0x8c053180), TAVUN_ROW(0x8c053180, fn_8c053180, 0x8c0531c0),
    TAVUN_ROW(0x8c0531c0, fn_8c0531c0, 0x8c053220), TAVUN_ROW(0x8c053920, fn_8c053920, 0x8c0539a0),
    TAVUN_ROW(0x8c053ae0, fn_8c053ae0, 0x8c053bc0),
};

}  // namespace orvex::gen
