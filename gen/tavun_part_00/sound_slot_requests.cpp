// Slot requests and releases. The builders and the status read leave the interrupt mask alone
// (the submission masks for itself); the release and the walkers run masked.
#include "gen/tavun_part_00/sound_slot_requests.h"

#include "gen/records/sound_data_area.h"
#include "gen/tavun_part_00/sound_data_areas.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_driver_tables.h"
#include "gen/tavun_part_02/sound_requests.h"
#include "gen/tavun_part_02/sound_slots.h"
#include "gen/tavun_part_02/sound_streams.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;
namespace dt = sound::data;

namespace {
// Static requests of the builders.
constexpr u32 kStartRequest = 0x8c1329c0;  // 17
constexpr u32 kResetRequest = 0x8c1329d4;  // 30
constexpr u32 kStopRequest = 0x8c1329e8;   // 18
constexpr u32 kValueRequest = 0x8c1329fc;  // 27

// `SoundSlot` fields.
constexpr u32 kSlotNumber = 0;
constexpr u32 kStopMode = 104;
constexpr u32 kInUse = 108;
constexpr u32 kSlotSize = 112;
constexpr u32 kOneShotCount = 56;  // `SoundRequestSystem` byte

// The driver image in the program.
constexpr u32 kDriverImage = 0x8c118bd8;
constexpr u32 kDriverImageSize = 0x8c121c58;

// Writes the opcode and the slot number, the common head of every builder's request.
void request_head(Fn& f, u32 block, u32 opcode, u32 slot) {
    f.st32(block, opcode);
    f.st8(block + 4, f.ld8(slot + kSlotNumber));
}

// Builder frame: r14 = code, r13 = slot.
void builder_enter(Fn& f) {
    f.enter();
    f.push(f.r[14]);
    f.push(f.r[13]);
    f.push(f.c.pr);
    f.r[13] = f.r[4];
}
void builder_leave(Fn& f) {
    f.r[0] = f.r[14];
    f.c.pr = f.pop();
    f.r[13] = f.pop();
    f.r[14] = f.pop();
}
// The library-open and slot tests of the builders: 0 or the code.
u32 builder_code(Fn& f) {
    if (f.ld32(kSystemPointer) == 0) return kErrNotOpen;
    if (f.r[13] == 0) return kErrNullHandle;
    return 0;
}

struct Pool {
    u32 offset;
    u32 span;
    u32 release;
    GuestFn release_fn;
};

// Pool walker: r13 = offset in the pool, r14 = code; ends at the first failing release.
template <u32 Self>
void walk_pool(Fn& f, const Pool& k) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x40: goto released;
    case Self + 0x50: goto walk;
    case Self + 0x80: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(f.c.pr);
    mask_push(f);
    if (f.ld32(kSystemPointer) == 0) {
        r[14] = kErrNotOpen;
        goto done;
    }
    r[14] = 0;
    r[13] = 0;
walk:
    if (r[13] >= k.span) goto done;
    r[4] = f.ld32(f.ld32(kSystemPointer) + kDataSlots) + k.offset + r[13];
    if (f.ld32(r[4] + kInUse) != 1) goto next;
    f.call(k.release, k.release_fn, Self + 0x40);
released:
    r[14] = r[0];
    if (r[14] != 0) goto done;
next:
    r[13] += kSlotSize;
    f.loop_head(Self + 0x50);
    goto walk;
done:
    mask_pop(f);
    if (r[14] != 0) report(f, r[14], Self + 0x80);
reported:
    r[0] = r[14];
    f.c.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    f.rts();
}

// The status record's fields in the order they are read, with their readers.
struct StatusField {
    u32 offset;
    u32 reader;
    GuestFn reader_fn;
};
constexpr StatusField kStatusFields[] = {
    {20, 0x8c032f7c, fn_8c032f7c}, {24, 0x8c033028, fn_8c033028}, {2, 0x8c033328, fn_8c033328},
    {3, 0x8c03319c, fn_8c03319c},  {6, 0x8c033224, fn_8c033224},  {4, 0x8c033114, fn_8c033114},
    {5, 0x8c032ef4, fn_8c032ef4},  {16, 0x8c032ea0, fn_8c032ea0}, {12, 0x8c0332b0, fn_8c0332b0},
};
constexpr u32 kStatusSteps = 9;
constexpr u32 kStatusFirstReturn = 0x8c01d080;
constexpr u32 kStatusStride = 8;
}  // namespace

TAVUN_FUNCTION(fn_8c01cae0) {
    Fn f(ctx, mem, resume_pc, 0x8c01cae0);
    walk_pool<0x8c01cae0>(f, Pool{224, 0x380, 0x8c032af0, fn_8c032af0});
}

TAVUN_FUNCTION(fn_8c01cb98) {
    Fn f(ctx, mem, resume_pc, 0x8c01cb98);
    walk_pool<0x8c01cb98>(f, Pool{0x2060, 0x700, 0x8c032b94, fn_8c032b94});
}

TAVUN_FUNCTION(fn_8c01ccf4) {
    Fn f(ctx, mem, resume_pc, 0x8c01ccf4);
    walk_pool<0x8c01ccf4>(f, Pool{1120, 0x1c00, 0x8c01cc50, fn_8c01cc50});
}

// One-shot release: stop and reset (their results ignored), then the slot free, whose result
// is the code; the one-shot count goes down only when the free succeeds.
TAVUN_FUNCTION(fn_8c01cc50) {
    Fn f(ctx, mem, resume_pc, 0x8c01cc50);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01cc50: goto entry;
    case 0x8c01cc80: goto stopped;
    case 0x8c01cc8c: goto reset;
    case 0x8c01cc98: goto freed;
    case 0x8c01ccd0: goto reported;
    default: return f.miss();
    }
entry:
    builder_enter(f);
    mask_push(f);
    r[14] = builder_code(f);
    if (r[14] != 0) goto done;
    r[4] = r[13];
    f.call(0x8c01cfa8, fn_8c01cfa8, 0x8c01cc80);
stopped:
    r[4] = r[13];
    f.call(0x8c01cf44, fn_8c01cf44, 0x8c01cc8c);
reset:
    r[4] = r[13];
    f.call(0x8c03298c, fn_8c03298c, 0x8c01cc98);
freed:
    r[14] = r[0];
    if (r[14] == 0) {
        r[1] = f.ld32(kSystemPointer);
        f.st8(r[1] + kOneShotCount, f.ld8(r[1] + kOneShotCount) - 1);
    }
done:
    mask_pop(f);
    if (r[14] != 0) report(f, r[14], 0x8c01ccd0);
reported:
    builder_leave(f);
    return f.rts();
}

// One-shot start (request 17): r12 bank, r11 sound, r10 value; [r15] and [r15 + 4] receive the
// bank's area.
TAVUN_FUNCTION(fn_8c01ce54) {
    Fn f(ctx, mem, resume_pc, 0x8c01ce54);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01ce54: goto entry;
    case 0x8c01cec0: goto looked_up;
    case 0x8c01cef8: goto submitted;
    case 0x8c01cf18: goto reported;
    default: return f.miss();
    }
entry:
    builder_enter(f);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    r[15] -= 8;
    r[12] = r[5];
    r[11] = r[6];
    r[10] = r[7];
    r[14] = builder_code(f);
    if (r[14] != 0) goto done;
    if (s8(r[12]) < 0 || s8(r[11]) < 0 || s8(r[10]) < 0 || s8(r[10]) > 31) {
        r[14] = kErrBadValue;
        goto done;
    }
    r[4] = dt::kSosb;
    r[5] = r[12];
    r[6] = r[15];
    r[7] = r[15] + 4;
    f.call(0x8c01c968, fn_8c01c968, 0x8c01cec0);
looked_up:
    r[14] = r[0];
    if (r[14] != 0) goto done;
    if (f.ld32(r[15]) == 0 || f.ld32(r[15] + 4) == 0) {
        r[14] = dt::kErrAreaNotSet;
        goto done;
    }
    request_head(f, kStartRequest, 17, r[13]);
    f.st8(kStartRequest + 5, r[12]);
    f.st8(kStartRequest + 6, r[11]);
    f.st8(kStartRequest + 7, u32(s32(s8(r[10])) * 8));
    r[4] = kStartRequest;
    f.call(0x8c031eb0, fn_8c031eb0, 0x8c01cef8);
submitted:
    r[14] = r[0];
done:
    if (r[14] != 0) report(f, r[14], 0x8c01cf18);
reported:
    r[15] += 8;
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    builder_leave(f);
    return f.rts();
}

// Request 30 (reset): no library test of its own; on success the slot's parameter blocks go
// back to the defaults.
TAVUN_FUNCTION(fn_8c01cf44) {
    Fn f(ctx, mem, resume_pc, 0x8c01cf44);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01cf44: goto entry;
    case 0x8c01cf68: goto submitted;
    case 0x8c01cf78: goto defaults;
    case 0x8c01cf90: goto reported;
    default: return f.miss();
    }
entry:
    builder_enter(f);
    if (r[13] == 0) {
        r[14] = kErrNullHandle;
        goto done;
    }
    request_head(f, kResetRequest, 30, r[13]);
    r[4] = kResetRequest;
    f.call(0x8c031eb0, fn_8c031eb0, 0x8c01cf68);
submitted:
    r[14] = r[0];
    if (r[14] != 0) goto done;
    r[4] = r[13];
    f.call(0x8c032d3c, fn_8c032d3c, 0x8c01cf78);
defaults:
done:
    if (r[14] != 0) report(f, r[14], 0x8c01cf90);
reported:
    builder_leave(f);
    return f.rts();
}

// Request 18 (stop): byte +5 is 0 for stop mode 1, else 1.
TAVUN_FUNCTION(fn_8c01cfa8) {
    Fn f(ctx, mem, resume_pc, 0x8c01cfa8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01cfa8: goto entry;
    case 0x8c01cfe8: goto submitted;
    case 0x8c01d000: goto reported;
    default: return f.miss();
    }
entry:
    builder_enter(f);
    r[14] = builder_code(f);
    if (r[14] != 0) goto done;
    request_head(f, kStopRequest, 18, r[13]);
    f.st8(kStopRequest + 5, f.ld32(r[13] + kStopMode) == 1 ? 0 : 1);
    r[4] = kStopRequest;
    f.call(0x8c031eb0, fn_8c031eb0, 0x8c01cfe8);
submitted:
    r[14] = r[0];
done:
    if (r[14] != 0) report(f, r[14], 0x8c01d000);
reported:
    builder_leave(f);
    return f.rts();
}

// Slot status: r13 = slot, r12 = record, r14 = code; nine readers, each from its own call site.
TAVUN_FUNCTION(fn_8c01d02c) {
    Fn f(ctx, mem, resume_pc, 0x8c01d02c);
    u32* r = f.r;
    u32 step = 0;  // the reader to call next, named by the resume pc
    switch (f.at()) {
    case 0x8c01d02c: goto entry;
    case 0x8c01d0e8: goto reported;
    default:
        if (int k = step_at(f.at(), kStatusFirstReturn, kStatusSteps, kStatusStride); k >= 0) {
            step = u32(k) + 1;
            goto read;
        }
        return f.miss();
    }
entry:
    builder_enter(f);
    f.push(r[12]);
    r[12] = r[5];
    r[14] = builder_code(f);
    if (r[14] == 0 && r[12] == 0) r[14] = kErrNullResult;
    if (r[14] != 0) {
        report(f, r[14], 0x8c01d0e8);
        goto reported;
    }
    f.st16(r[12], 0);
    f.st16(r[12] + 8, 0);
read:
    for (; step < kStatusSteps; ++step) {
        const StatusField& k = kStatusFields[step];
        r[4] = r[13];
        r[5] = r[12] + k.offset;
        f.call(k.reader, k.reader_fn, kStatusFirstReturn + kStatusStride * step);
    }
    r[14] = 0;
reported:
    r[12] = f.pop();
    builder_leave(f);
    return f.rts();
}

// Request 27: byte +5 = the value's low byte, signed, plus 128.
TAVUN_FUNCTION(fn_8c01d114) {
    Fn f(ctx, mem, resume_pc, 0x8c01d114);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01d114: goto entry;
    case 0x8c01d158: goto submitted;
    case 0x8c01d170: goto reported;
    default: return f.miss();
    }
entry:
    builder_enter(f);
    r[14] = builder_code(f);
    if (r[14] != 0) goto done;
    request_head(f, kValueRequest, 27, r[13]);
    f.st8(kValueRequest + 5, u32(s32(s8(r[5])) + 128));
    r[4] = kValueRequest;
    f.call(0x8c031eb0, fn_8c031eb0, 0x8c01d158);
submitted:
    r[14] = r[0];
done:
    if (r[14] != 0) report(f, r[14], 0x8c01d170);
reported:
    builder_leave(f);
    return f.rts();
}

// Driver image query: no report; nothing written while the library is closed.
TAVUN_FUNCTION(fn_8c01d2f0) {
    Fn f(ctx, mem, resume_pc, 0x8c01d2f0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01d2f0: goto entry;
    case 0x8c01d31c: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld32(kSystemPointer) == 0) {
        r[0] = kErrNotOpen;
        goto leave;
    }
    f.st32(r[4], kDriverImage);
    f.st32(r[5], f.ld32(kDriverImageSize));
    r[1] = r[6];  // the runtime's byte copy: r1 destination, r2 source, r0 count
    r[2] = kDriverImage + 16;
    r[0] = 4;
    f.call(0x8c0fc658, libc_movmem_bytes, 0x8c01d31c);
copied:
    r[0] = 0;
leave:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c01cae0, fn_8c01cae0, 0x8c01cb98),
    TAVUN_ROW(0x8c01cb98, fn_8c01cb98, 0x8c01cc50),
    TAVUN_ROW(0x8c01cc50, fn_8c01cc50, 0x8c01ccf4),
    TAVUN_ROW(0x8c01ccf4, fn_8c01ccf4, 0x8c01cdac),
    TAVUN_ROW(0x8c01ce54, fn_8c01ce54, 0x8c01cf44),
    TAVUN_ROW(0x8c01cf44, fn_8c01cf44, 0x8c01cfa8),
    TAVUN_ROW(0x8c01cfa8, fn_8c01cfa8, 0x8c01d02c),
    TAVUN_ROW(0x8c01d02c, fn_8c01d02c, 0x8c01d114),
    TAVUN_ROW(0x8c01d114, fn_8c01d114, 0x8c01d188),
    TAVUN_ROW(0x8c01d2f0, fn_8c01d2f0, 0x8c01d33c),
};

}  // namespace orvex::gen
