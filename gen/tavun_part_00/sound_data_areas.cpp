// Sound data areas. The lookup reads the mirror in the library state only; release and clear
// refuse a closed library without a report; the checksum step runs masked.
#include "gen/tavun_part_00/sound_data_areas.h"

#include "gen/records/sound_data_area.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_data_blocks.h"
#include "gen/tavun_part_02/sound_ram.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;
namespace dt = sound::data;

namespace {
// The mirror offset of a kind's area `index` (low byte of r5, signed), or the code.
struct Area {
    u32 mirror;
    u32 code;
};
Area find_area(u32 kind, s32 index) {
    u32 base = 0;
    bool indexed = true;
    switch (kind) {
    case dt::kSmsb: base = dt::kMirrorSmsb; break;
    case dt::kSmpb: base = dt::kMirrorSmpb; break;
    case dt::kSosb: base = dt::kMirrorSosb; break;
    case dt::kSpsr: base = dt::kMirrorSpsr; break;
    case dt::kSmdb: base = dt::kMirrorSmdb; break;
    case dt::kSfpb: base = dt::kMirrorSfpb; indexed = false; break;
    case dt::kSfob: base = dt::kMirrorSfob; indexed = false; break;
    case dt::kSfpw: base = dt::kMirrorSfpw; indexed = false; break;
    default: return {0, dt::kErrKindMismatch};
    }
    if (indexed ? index >= s32(dt::kIndexedAreas) : index != 0) return {0, dt::kErrBadIndex};
    return {base + dt::kAreaSize * u32(index), 0};
}
}  // namespace

// Checksum step: r13 = next byte, r12 = bytes left, r14 = code; [r15] receives the stored sum.
TAVUN_FUNCTION(fn_8c01c3f8) {
    Fn f(ctx, mem, resume_pc, 0x8c01c3f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01c3f8: goto entry;
    case 0x8c01c440: goto step;
    case 0x8c01c470: goto compare;
    case 0x8c01c4b4: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    mask_push(f);
    r[15] -= 4;
    r[13] = r[4];
    r[12] = r[5];
    r[14] = 0;
step:
    if (s32(r[12]) <= 0) goto done;
    r[1] = f.ld32(kSystemPointer) + dt::kLoadRecord;
    f.st32(r[1] + dt::kLoadSum, f.ld32(r[1] + dt::kLoadSum) + (f.ld8(r[13]) & 0xff));
    r[2] = f.ld32(r[1] + dt::kLoadSummed) + 1;
    f.st32(r[1] + dt::kLoadSummed, r[2]);
    r[13] += 1;
    r[12] -= 1;
    if (r[2] == f.ld32(r[1] + dt::kLoadBlockSize) - dt::kChecksumExcluded) {
        r[4] = r[15];
        r[5] = r[13];
        r[6] = 4;
        f.call(0x8c0fc7e0, libc_memmove, 0x8c01c470);
        goto compare;
    }
    f.loop_head(0x8c01c440);
    goto step;
compare:
    if (f.ld32(r[15]) != f.ld32(f.ld32(kSystemPointer) + dt::kLoadRecord + dt::kLoadSum))
        r[14] = dt::kErrChecksum;
done:
    r[15] += 4;
    mask_pop(f);
    if (r[14] != 0) report(f, r[14], 0x8c01c4b4);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Load chunk setter: a multiple of 32 from 0 to all of sound RAM.
TAVUN_FUNCTION(fn_8c01c4dc) {
    Fn f(ctx, mem, resume_pc, 0x8c01c4dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01c4dc: goto entry;
    case 0x8c01c51c: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    if (s32(r[4]) < 0 || (r[4] & 31) != 0 || s32(r[4]) > s32(dt::kLoadChunkLimit)) {
        r[14] = kErrBadValue;
        report(f, r[14], 0x8c01c51c);
        goto reported;
    }
    f.st32(f.ld32(kSystemPointer) + kLoadLimit, r[4]);
    r[14] = 0;
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Area clear: the area looked up into [r15] and [r15 + 4], then filled; r14 = code.
TAVUN_FUNCTION(fn_8c01c8ec) {
    Fn f(ctx, mem, resume_pc, 0x8c01c8ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01c8ec: goto entry;
    case 0x8c01c910: goto looked_up;
    case 0x8c01c91c: goto filled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 8;
    if (f.ld32(kSystemPointer) == 0) {
        r[14] = kErrNotOpen;
        goto done;
    }
    r[6] = r[15];
    r[7] = r[15] + 4;
    f.call(0x8c01c968, fn_8c01c968, 0x8c01c910);
looked_up:
    r[14] = r[0];
    if (r[14] != 0) goto done;
    r[4] = f.ld32(r[15]);
    r[5] = f.ld32(r[15] + 4);
    f.call(0x8c0328fc, fn_8c0328fc, 0x8c01c91c);
filled:
    r[14] = r[0];
done:
    r[0] = r[14];
    r[15] += 8;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Area release: offset 0, size 0; the setter's result is not looked at.
TAVUN_FUNCTION(fn_8c01c938) {
    Fn f(ctx, mem, resume_pc, 0x8c01c938);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01c938: goto entry;
    case 0x8c01c954: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld32(kSystemPointer) == 0) {
        r[0] = kErrNotOpen;
        goto leave;
    }
    r[6] = 0;
    r[7] = 0;
    f.call(0x8c032760, fn_8c032760, 0x8c01c954);
released:
    r[0] = 0;
leave:
    ctx.pr = f.pop();
    return f.rts();
}

// Area lookup: r14 = code; the out words are written only once the arguments pass.
TAVUN_FUNCTION(fn_8c01c968) {
    Fn f(ctx, mem, resume_pc, 0x8c01c968);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01c968: goto entry;
    case 0x8c01cab4: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[1] = f.ld32(kSystemPointer);
    if (r[1] == 0) {
        r[14] = kErrNotOpen;
    } else if (r[6] == 0) {
        r[14] = kErrNullResult;
    } else if (r[7] == 0) {
        r[14] = kErrBadValue;
    } else if (s8(r[5]) < 0) {
        r[14] = dt::kErrBadIndex;
    } else {
        const Area area = find_area(r[4], s8(r[5]));
        r[14] = area.code;
        if (area.code == dt::kErrKindMismatch) {
            f.st32(r[6], 0);
            f.st32(r[7], 0xffffffff);
        } else if (area.code == 0) {
            f.st32(r[6], f.ld32(r[1] + area.mirror));
            f.st32(r[7], f.ld32(r[1] + area.mirror + 4));
        }
    }
    if (r[14] != 0) report(f, r[14], 0x8c01cab4);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c01c3f8, fn_8c01c3f8, 0x8c01c4dc),
    TAVUN_ROW(0x8c01c4dc, fn_8c01c4dc, 0x8c01c52c),
    TAVUN_ROW(0x8c01c8ec, fn_8c01c8ec, 0x8c01c938),
    TAVUN_ROW(0x8c01c938, fn_8c01c938, 0x8c01c968),
    TAVUN_ROW(0x8c01c968, fn_8c01c968, 0x8c01cae0),
};

}  // namespace orvex::gen
