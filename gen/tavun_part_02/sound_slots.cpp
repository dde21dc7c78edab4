// Sound data slots. The allocation and the free leave the interrupt level to their callers
// (who hold it at 15); the music release raises it itself.
#include "gen/tavun_part_02/sound_slots.h"

#include "gen/records/sound_data_slot.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_03/sound_ram_access.h"
#include "gen/tavun_part_03/sound_slot_requests.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;
namespace ds = sound::data_slot;

namespace {
constexpr u32 kSlotValidate = 0x8c04bea8;
constexpr u32 kMusicStop = 0x8c04c2a4;   // request 2
constexpr u32 kMusicReset = 0x8c04c13c;  // request 14 and the music defaults
// The parameter words an allocation clears, in its order (+16, +48 and +80 keep their values).
constexpr u32 kClearedWords[] = {4,  8,  32, 28, 12, 20, 24, 36, 40, 64, 60,
                                 44, 52, 56, 68, 72, 96, 92, 76, 84, 88};
}  // namespace

TAVUN_FUNCTION(fn_8c03298c) {
    Fn f(ctx, mem, resume_pc, 0x8c03298c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03298c: goto entry;
    case 0x8c03299c: goto validated;
    case 0x8c0329b4: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[13] = r[4];
    f.call(kSlotValidate, fn_8c04bea8, 0x8c03299c);
validated:
    r[14] = r[0];
    if (r[14] == 0) {
        f.st32(r[13] + ds::kInUse, 0);
    } else {
        report(f, r[14], 0x8c0329b4);
    }
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Allocation: r2 walks the kind's slots, r3 counts those left; the first slot not in use is
// taken.
TAVUN_FUNCTION(fn_8c0329c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0329c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0329c8: goto entry;
    case 0x8c032a10: goto walk;
    case 0x8c032ad6: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[2] = f.ld32(f.ld32(kSystemPointer) + kDataSlots);
    if (r[5] == ds::kKindMidi) {
        r[2] += ds::kMidiSlots;
        r[3] = ds::kMidiCount;
    } else if (r[5] == ds::kKindShot) {
        r[2] += ds::kShotSlots;
        r[3] = ds::kShotCount;
    } else if (r[5] == ds::kKindStream) {
        r[2] += ds::kStreamSlots;
        r[3] = ds::kStreamCount;
    } else {
        r[14] = kErrBadKind;
        goto done;
    }
walk:
    if (f.ld32(r[2] + ds::kInUse) == 1) {
        r[2] += ds::kSlotSize;
        r[3] -= 1;
        if (r[3] != 0) {
            f.loop_head(0x8c032a10);
            goto walk;
        }
        f.st32(r[4], 0);
        r[14] = kErrNoFreeEntry;
        goto done;
    }
    f.st32(r[2] + ds::kInUse, 1);
    r[0] = 0;
    for (u32 offset : kClearedWords) f.st32(r[2] + offset, r[0]);
    f.st32(r[2] + ds::kMode, 1);
    f.st32(r[4], r[2]);
    r[14] = 0;
done:
    if (r[14] != 0) report(f, r[14], 0x8c032ad6);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Music release: request 2, then request 14 with the defaults, then the free; the first
// failure ends it.
TAVUN_FUNCTION(fn_8c032af0) {
    Fn f(ctx, mem, resume_pc, 0x8c032af0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c032af0: goto entry;
    case 0x8c032b2c: goto stopped;
    case 0x8c032b3c: goto reset;
    case 0x8c032b4c: goto freed;
    case 0x8c032b70: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    mask_push(f);
    r[13] = r[4];
    if (f.ld32(kSystemPointer) == 0) {
        r[14] = kErrNotOpen;
        goto done;
    }
    if (r[4] == 0) {
        r[14] = kErrNullHandle;
        goto done;
    }
    f.call(kMusicStop, fn_8c04c2a4, 0x8c032b2c);
stopped:
    r[14] = r[0];
    if (r[14] != 0) goto done;
    r[4] = r[13];
    f.call(kMusicReset, fn_8c04c13c, 0x8c032b3c);
reset:
    r[14] = r[0];
    if (r[14] != 0) goto done;
    r[4] = r[13];
    f.call(0x8c03298c, fn_8c03298c, 0x8c032b4c);
freed:
    r[14] = r[0];
done:
    mask_pop(f);
    if (r[14] != 0) report(f, r[14], 0x8c032b70);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Parameter reset: the image's default block into targets, values and steps, in this order.
TAVUN_FUNCTION(fn_8c032d3c) {
    Fn f(ctx, mem, resume_pc, 0x8c032d3c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c032d3c: goto entry;
    case 0x8c032d66: goto targets;
    case 0x8c032d72: goto values;
    case 0x8c032d7e: goto steps;
    case 0x8c032d96: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[13] = r[4];
    if (f.ld32(kSystemPointer) == 0) {
        r[14] = kErrNotOpen;
        goto done;
    }
    if (r[4] == 0) {
        r[14] = kErrNullHandle;
        goto done;
    }
    r[0] = 32;
    r[1] = r[13] + ds::kTarget;
    r[2] = ds::kDefaultParameters;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c032d66);
targets:
    r[0] = 32;
    r[1] = r[13] + ds::kValue;
    r[2] = ds::kDefaultParameters;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c032d72);
values:
    r[0] = 32;
    r[1] = r[13] + ds::kStep;
    r[2] = ds::kDefaultParameters;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c032d7e);
steps:
    r[14] = 0;
done:
    if (r[14] != 0) report(f, r[14], 0x8c032d96);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c03298c, fn_8c03298c, 0x8c0329c8),
    TAVUN_ROW(0x8c0329c8, fn_8c0329c8, 0x8c032af0),
    TAVUN_ROW(0x8c032af0, fn_8c032af0, 0x8c032b94),
    TAVUN_ROW(0x8c032d3c, fn_8c032d3c, 0x8c032db0),
};

}  // namespace orvex::gen
