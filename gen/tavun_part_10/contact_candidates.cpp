// Contact candidates. The clear keeps its index as a u16 in a 4-byte frame (+2); the registration
// pushes pr under a 12-byte frame: +8 the actor, +4 its box block (only once the fighter test
// passed), +0 its fighter. The fighter address is not tested for 0.
#include "gen/tavun_part_10/contact_candidates.h"

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace collision;

// r1 the index, r2 the entry address, r3 = 0.
TAVUN_FUNCTION(fn_8c0b17b0) {
    Fn f(ctx, mem, resume_pc, 0x8c0b17b0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b17b0: goto entry;
    case 0x8c0b17ec: goto next;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 4;
    r[3] = 0;
    f.st16(r[15] + 2, 0);
next:
    r[1] = f.ld16(r[15] + 2) & 0xffff;
    if (r[1] < kCandidateCapacity) {
        r[3] = 0;
        r[2] = kCandidates + kCandidateSize * r[1];
        f.st32(r[2], r[3]);
        f.st32(r[2] + 4, r[3]);
        f.st16(r[15] + 2, r[1] + 1);
        f.loop_head(0x8c0b17ec);
        goto next;
    }
    f.st16(kCandidateCount, 0);
    r[15] += 4;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b1804) {
    Fn f(ctx, mem, resume_pc, 0x8c0b1804);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b1804: goto entry;
    case 0x8c0b1814: goto fighter_known;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(0x8c0a3806, fn_8c0a3806, 0x8c0b1814);
fighter_known:
    f.st32(r[15], r[0]);
    if (f.ld8(r[0] + actor::kStatus4f0) & 0x80) {
        r[0] = 0xffffffff;
        goto out;
    }
    r[1] = f.ld32(r[15] + 8) + actor::kCollisionBoxes;
    f.st32(r[15] + 4, r[1]);
    if (f.ld16(r[1] + kBlockFlags) & 0x80) {
        r[0] = 0xffffffff;
        goto out;
    }
    r[2] = f.ld16(kCandidateCount) & 0xffff;
    if (r[2] > kCandidateCapacity - 1) {
        r[0] = 0xffffffff;
        goto out;
    }
    r[1] = f.ld32(r[15] + 8);
    f.st32(kCandidates + kCandidateSize * r[2], r[1]);
    r[2] = f.ld16(kCandidateCount) & 0xffff;
    r[3] = f.ld32(r[1] + actor::kDescriptor);
    f.st32(kCandidateDescriptors + kCandidateSize * r[2], r[3]);
    r[2] = f.ld16(kCandidateCount) + 1;
    f.st16(kCandidateCount, r[2]);
    r[0] = 0;
out:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b17b0, fn_8c0b17b0, 0x8c0b1804),
    TAVUN_ROW(0x8c0b1804, fn_8c0b1804, 0x8c0b18a4),
};

}  // namespace orvex::gen
