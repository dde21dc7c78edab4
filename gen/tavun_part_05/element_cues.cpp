// Element sequence and element cue tasks. Elements are of group 0; the start hands mode word 1
// to the element's task.
#include "gen/tavun_part_05/element_cues.h"

#include "gen/records/task.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

namespace ec = element_cue;
constexpr u32 kSide0First = 5;
constexpr u32 kSide1First = 34;
constexpr u32 kSeqElements = 5;
constexpr u32 kCueTable = 0x8c1107d0;  // u32[2][3] element numbers
constexpr u32 kCueTableSize = 24;

}  // namespace

// Sequence task: frame (8 bytes below pr and r14) +0 the work record, +4 the TaskRecord; r14 =
// the side's first element. The five stops are a step table: stop k returns to kStopped + 8k.
TAVUN_FUNCTION(fn_8c06b4a2) {
    constexpr u32 kStopped = 0x8c06b4f0;
    constexpr u32 kStarted = 0x8c06b530;
    Fn f(ctx, mem, resume_pc, 0x8c06b4a2);
    u32* r = f.r;
    u32 step = 0;
    switch (f.at()) {
    case 0x8c06b4a2: goto entry;
    case kStarted: goto started;
    default: {
        const int k = step_at(f.at(), kStopped, kSeqElements, 8);
        if (k < 0) return f.miss();
        step = u32(k) + 1;
        goto stops;
    }
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + 4, r[4]);
    r[1] = f.ld32(r[4] + task::kData);
    f.st32(r[15], r[1]);
    r[0] = f.ld8(r[1] + ec::kCue);
    if (r[0] != 0x00 && r[0] != 0x10 && r[0] != 0x20 && r[0] != 0x30 && r[0] != 0x40) goto done;
    r[14] = f.ld8(r[1] + ec::kSide) == 0 ? kSide0First : kSide1First;
stops:
    for (; step < kSeqElements; ++step) {
        r[4] = r[14] + step;
        r[5] = 0;
        f.call(0x8c061622, fn_8c061622, kStopped + 8 * step);
    }
    r[1] = f.ld32(r[15]);
    r[4] = r[14] + (u32(s32(f.ld8(r[1] + ec::kCue))) >> 4);
    r[5] = 1;
    r[6] = 0;
    f.call(0x8c06154c, fn_8c06154c, kStarted);
started:
    r[1] = f.ld32(r[15]);
    f.st8(r[1] + ec::kCue, f.ld8(r[1] + ec::kCue) + 1);
done:
    r[15] += 8;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Cue task: frame (36 bytes below pr) +0x00 the copied element table, +0x18 the row (side AND 1),
// +0x1c the work record, +0x20 the TaskRecord.
TAVUN_FUNCTION(fn_8c06b886) {
    constexpr u32 kCopied = 0x8c06b8a8;
    constexpr u32 kStarted = 0x8c06b91c;
    Fn f(ctx, mem, resume_pc, 0x8c06b886);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06b886: goto entry;
    case kCopied: goto copied;
    case kStarted: goto started;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 36;
    f.st32(r[15] + 0x20, r[4]);
    r[0] = kCueTableSize;
    r[1] = r[15];
    r[2] = kCueTable;
    f.call(0x8c0fc4f4, libc_movmem_words, kCopied);
copied:
    r[1] = f.ld32(f.ld32(r[15] + 0x20) + task::kData);
    f.st32(r[15] + 0x1c, r[1]);
    f.st32(r[15] + 0x18, f.ld8(r[1] + ec::kSide) & 1);
    r[0] = f.ld8(r[1] + ec::kCue);
    if (r[0] != 0x10 && r[0] != 0x20 && r[0] != 0x30) goto done;
    r[4] = f.ld32(r[15] + 12 * f.ld32(r[15] + 0x18) + 4 * ((r[0] >> 4) - 1));
    r[5] = 1;
    r[6] = 0;
    f.call(0x8c06154c, fn_8c06154c, kStarted);
started:
    r[1] = f.ld32(r[15] + 0x1c);
    f.st8(r[1] + ec::kCue, ec::kCueServed);
done:
    r[15] += 36;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c06b4a2, fn_8c06b4a2, 0x8c06b886),
    TAVUN_ROW(0x8c06b886, fn_8c06b886, 0x8c06b94c),
};

}  // namespace orvex::gen
