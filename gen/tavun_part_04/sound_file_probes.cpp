// Probes of the sound-file formats: memcmp of four bytes of the file with identifiers of the
// program image; they write nothing. Register r14 keeps the file across the comparisons.
#include "gen/tavun_part_04/sound_file_probes.h"

#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kMemcmp = 0x8c1065bc;

// A match needs both identifiers: the first at file + 0, then the second at file + 8.
template <u32 Self, u32 FirstId, u32 SecondId>
void both_match(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x10: goto first_compared;
    case Self + 0x1e: goto second_compared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[5] = FirstId;
    r[6] = 4;
    f.call(kMemcmp, fn_8c1065bc, Self + 0x10);
first_compared:
    if (r[0] != 0) {
        r[0] = 0;
        goto epilogue;
    }
    r[4] = r[14] + 8;
    r[5] = SecondId;
    r[6] = 4;
    f.call(kMemcmp, fn_8c1065bc, Self + 0x1e);
second_compared:
    r[0] = r[0] == 0 ? 1 : 0;
epilogue:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c0569fe) { both_match<0x8c0569fe, 0x8c10d1bc, 0x8c10d1c4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c057e08) { both_match<0x8c057e08, 0x8c10d1e0, 0x8c10d1f0>(ctx, mem, resume_pc); }

// Sun audio: the first magic, failing that the second.
TAVUN_FUNCTION(fn_8c05702c) {
    Fn f(ctx, mem, resume_pc, 0x8c05702c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05702c: goto entry;
    case 0x8c05703c: goto first_compared;
    case 0x8c05704a: goto second_compared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[5] = 0x8c10d1cc;
    r[6] = 4;
    f.call(kMemcmp, fn_8c1065bc, 0x8c05703c);
first_compared:
    if (r[0] == 0) {
        r[0] = 1;
        goto epilogue;
    }
    r[4] = r[14];
    r[5] = 0x8c10d1d4;
    r[6] = 4;
    f.call(kMemcmp, fn_8c1065bc, 0x8c05704a);
second_compared:
    r[0] = r[0] == 0 ? 1 : 0;
epilogue:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Unit-header files: one identifier at file + 0.
TAVUN_FUNCTION(fn_8c057812) {
    Fn f(ctx, mem, resume_pc, 0x8c057812);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c057812: goto entry;
    case 0x8c05781e: goto compared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = 0x8c10d1d8;
    r[6] = 4;
    f.call(kMemcmp, fn_8c1065bc, 0x8c05781e);
compared:
    r[0] = r[0] == 0 ? 1 : 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c0569fe, fn_8c0569fe, 0x8c056a32),
    TAVUN_ROW(0x8c05702c, fn_8c05702c, 0x8c05705e),
    TAVUN_ROW(0x8c057812, fn_8c057812, 0x8c057834),
    TAVUN_ROW(0x8c057e08, fn_8c057e08, 0x8c057e3c),
};

}  // namespace orvex::gen
