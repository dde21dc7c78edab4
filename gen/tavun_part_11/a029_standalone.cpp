// A stand-alone effect (no owner given to the allocation) stamped with the requester's side and
// slot bits; its effect word +0x266 is the first operand for index 65, else 600. Stores carry
// the function's own address.
#include "gen/tavun_part_11/a029_standalone.h"

#include "gen/tavun_part_10/effect_objects.h"
#include "gen/tavun_part_11/a029_spawner.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {

// Frame: pr, then 24 bytes.
constexpr u32 kFrame = 24;
constexpr u32 kEffect = 0, kRequester = 4, kNewTask = 8, kCursor = 12, kRequesterTask = 16;
constexpr u32 kIndex = 23;
constexpr u32 kLightStep = 0x8c0c613c;
constexpr u32 kProgram = 0x8c12cad9;
constexpr u32 kEffectWord266 = 0x266;
constexpr u32 kOperandIndex = 65;
constexpr u32 kDefaultWord = 600;

}  // namespace

TAVUN_FUNCTION(fn_8c0c42cc) {
    Fn f(ctx, mem, resume_pc, 0x8c0c42cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c42cc: goto entry;
    case 0x8c0c4310: goto allocated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st8(r[15] + kIndex, r[4]);
    f.st32(r[15] + kRequesterTask, r[5]);
    f.st32(r[15] + kCursor, r[6]);
    f.st32(r[15] + kRequester, f.ld32(f.ld32(r[15] + kRequesterTask) + actor_context::kTaskData));
    f.push(0);
    f.push(0);
    r[7] = 0;
    r[6] = kLightStep;
    r[5] = 0;
    r[4] = f.ld32(r[15] + 8 + kRequesterTask);
    f.call(kAllocate, fn_8c0b16d4, 0x8c0c4310);
allocated:
    r[15] += 8;
    f.st32(r[15] + kNewTask, r[0]);
    if (r[0] == 0) goto done;
    r[2] = f.ld32(r[0] + actor_context::kTaskData);
    f.st32(r[15] + kEffect, r[2]);
    r[3] = f.ld32(f.ld32(r[15] + kRequester) + actor::kDescriptor) & kOwnerBits;
    f.st32(r[2] + actor::kDescriptor, r[3]);
    f.st32(r[2] + actor::kDescriptor, f.ld32(r[2] + actor::kDescriptor) | kStandaloneFlag);
    f.st32(r[2] + kEffectProgram, kProgram);
    if ((f.ld8(r[15] + kIndex) & 0xff) == kOperandIndex) {
        read_operand(f, kCursor);
        f.st16(f.ld32(r[15] + kEffect) + kEffectWord266, r[1]);
    } else {
        f.st16(r[2] + kEffectWord266, kDefaultWord);
    }
    r[2] = f.ld32(r[15] + kEffect);
    f.st16(r[2] + actor::kSignalF2, kNoSignal);
    f.st16(r[2] + kEffectState, 0);
    r[0] = f.ld32(r[15] + kNewTask);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c42cc, fn_8c0c42cc, 0x8c0c43c0),
};

}  // namespace orvex::gen
