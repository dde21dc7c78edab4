// The per-frame texture-set loader. Kind-0 records request their set from the resource loader
// while the frame time allows; kinds 1 and 2 load at once; other kinds only count as finished.
// Registers of both passes: r8 = the record bound, r9 = the record index, r10 = the record,
// r11 = its status (1 finished, 0 not finished, else the last request's answer), r12 = the
// kind-0 reference value, r13 = the buffer index, r14 = the kind, then the record's flags.
#include "gen/tavun_part_08/texture_loader.h"

#include "gen/fpu.h"
#include "gen/records/texture_load.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_00/texture_transfer.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_08/ticks.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_14/load_request.h"
#include "gen/tavun_part_14/texture_reload.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace texture_load;

namespace {

constexpr u32 kBlockTotal = 0x8c0130ac;
constexpr u32 kSelectSet = 0x8c01306a;
constexpr u32 kBindEntry = 0x8c01307c;
constexpr u32 kLoadFromData = 0x8c012730;
constexpr u32 kFrameTime = 0x8c095064;
constexpr u32 kRequestSet = 0x8c0f3448;
constexpr u32 kLoadResource = 0x8c0f3cac;
constexpr u32 kReleaseChar = 0x8c0be982;
constexpr u32 kHeapRelease = 0x8c021a08;

void push_saved(Fn& f) {
    for (int n = 14; n >= 8; --n) f.push(f.r[n]);
    f.push(f.c.pr);
}
void pop_saved(Fn& f) {
    f.c.pr = f.pop();
    for (int n = 8; n <= 14; ++n) f.r[n] = f.pop();
}

// One pass over `Base`'s records, bounded by the u16 at `Count`. The secondary pass first
// returns when the primary table holds records, and on finishing clears its own count and
// answers 0.
template <u32 Self, u32 Base, u32 Count, bool Secondary>
void load_pass(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kRecordLoop = Self + 0x10;
    constexpr u32 kReferenced = Self + 0x20;
    constexpr u32 kSelected0 = Self + 0x28;
    constexpr u32 kTimeLoop = Self + 0x2c;
    constexpr u32 kTimed = Self + 0x34;
    constexpr u32 kRequested = Self + 0x3c;
    constexpr u32 kRetried = Self + 0x44;
    constexpr u32 kSelected = Self + 0x54;
    constexpr u32 kBound = Self + 0x5c;
    constexpr u32 kResourceLoaded = Self + 0x64;
    constexpr u32 kDataLoaded = Self + 0x6c;
    constexpr u32 kBufferLoop = Self + 0x74;
    constexpr u32 kBufferReleased = Self + 0x7c;
    constexpr u32 kCharReleased = Self + 0x84;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kRecordLoop: goto record_loop;
    case kReferenced: goto referenced;
    case kSelected0: goto time_loop;
    case kTimeLoop: goto time_loop;
    case kTimed: goto timed;
    case kRequested: goto requested;
    case kRetried: goto retried;
    case kSelected: goto selected;
    case kBound: goto bound;
    case kResourceLoaded: goto finished;
    case kDataLoaded: goto finished;
    case kBufferLoop: goto buffer_loop;
    case kBufferReleased: goto buffer_released;
    case kCharReleased: goto next_record;
    default: return f.miss();
    }
entry:
    f.enter();
    push_saved(f);
    if constexpr (Secondary) {
        r[0] = f.ld16(kTableCount);
        if ((r[0] & 0xffff) != 0) goto out;
    }
    r[8] = f.ld16(Count) & 0xffff;
    r[9] = f.ld32(kCursor);
    if (r[9] == kIdle) {
        r[9] = 0;
        f.st32(kCursor, r[9]);
    }
record_loop:
    if (s32(r[9]) >= s32(r[8])) goto all_consumed;
    r[10] = Base + kRecordSize * r[9];
    r[11] = 1;
    r[14] = f.ld8(r[10] + kKindFlags) & kKindMask;
    if (r[14] == 1 || r[14] == 2) {
        r[4] = f.ld32(r[10] + kTexSet);
        f.call(kSelectSet, fn_8c01306a, kSelected);
        goto selected;
    }
    if (r[14] != 0) goto finished;
    // Kind 0: requests while the frame time is below the limit.
    r[11] = 0;
    r[4] = 0;
    f.call(kBlockTotal, fn_8c0130ac, kReferenced);
referenced:
    r[12] = r[0];
    r[4] = f.ld32(r[10] + kTexSet);
    f.call(kSelectSet, fn_8c01306a, kSelected0);
time_loop:
    f.call(kFrameTime, fn_8c095064, kTimed);
timed:
    fpu::ftrc(ctx, 0);
    r[0] = ctx.fpul & 0xffff;
    if (r[0] >= kFrameTimeLimit) goto kind0_done;
    r[4] = f.ld32(r[10] + kTexSet);
    f.call(kRequestSet, fn_8c0f3448, kRequested);
requested:
    r[11] = r[0];
    if (r[0] == 0xffffffff) {
        r[4] = f.ld32(r[10] + kTexSet);
        f.call(kRequestSet, fn_8c0f3448, kRetried);
    }
retried:
    r[11] = r[0];
    if (r[11] == 1) goto kind0_done;
    if (f.ld32(kLastRequestReference) == r[12]) goto kind0_done;
    f.loop_head(kTimeLoop);
    goto time_loop;
kind0_done:
    f.st32(kLastRequestReference, r[12]);
    goto finished;
selected:
    r[4] = 0;
    f.call(kBindEntry, fn_8c01307c, kBound);
bound:
    r[4] = f.ld16(r[10] + kEntryIndex) & 0xffff;
    r[5] = f.ld32(r[10] + kSource);
    r[6] = f.ld32(r[10] + kLoadArg3);
    r[7] = f.ld32(r[10] + kLoadArg4);
    if (r[14] == 1) f.call(kLoadResource, fn_8c0f3cac, kResourceLoaded);
    else f.call(kLoadFromData, fn_8c012730, kDataLoaded);
finished:
    if (r[11] == 0) {
        f.st32(kCursor, r[9]);
        r[0] = 0;
        goto out;
    }
    r[14] = f.ld8(r[10] + kKindFlags);
    if ((r[14] & kReleaseBuffers) == 0) goto buffers_done;
    r[13] = 0;
buffer_loop:
    if (r[13] >= (f.ld8(r[10] + kBufferCount) & 0xff)) goto buffers_done;
    r[1] = f.ld32(r[10] + kBufferList) + 4 * r[13];
    r[4] = f.ld32(r[1]);
    if (r[4] != 0) {
        f.call(kHeapRelease, fn_8c021a08, kBufferReleased);
        goto buffer_released;
    }
    goto next_buffer;
buffer_released:
    f.st32(f.ld32(r[10] + kBufferList) + 4 * r[13], 0);
next_buffer:
    r[13] += 1;
    f.loop_head(kBufferLoop);
    goto buffer_loop;
buffers_done:
    if (r[14] & kReleaseCharBlocks) {
        r[4] = f.ld16(r[10] + kCharSelector);
        f.call(kReleaseChar, fn_8c0be982, kCharReleased);
    }
next_record:
    r[9] += 1;
    f.loop_head(kRecordLoop);
    goto record_loop;
all_consumed:
    f.st32(kCursor, kIdle);
    if constexpr (Secondary) {
        f.st16(kSecondaryCount, 0);
        r[0] = 0;
    } else {
        f.st16(kTableCount, 0);
        r[0] = 1;
    }
out:
    pop_saved(f);
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0924b4) { load_pass<0x8c0924b4, kTable, kTableCount, false>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c092788) {
    load_pass<0x8c092788, kSecondaryList, kSecondaryCount, true>(ctx, mem, resume_pc);
}

TAVUN_FUNCTION(fn_8c092a46) {
    Fn f(ctx, mem, resume_pc, 0x8c092a46);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c092a46: goto entry;
    case 0x8c092a4e: goto primary_done;
    case 0x8c092a56: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0924b4, fn_8c0924b4, 0x8c092a4e);
primary_done:
    if ((r[0] & 0xff) != 0) f.call(0x8c092788, fn_8c092788, 0x8c092a56);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Release walk: r9 = the index, r10 = the record, r12 = the phase (0: below load_count_copy,
// 1: below secondary_load_count_copy, both over the primary table), r13 = the buffer index,
// r14 = the flags. The bounds are read again before every comparison.
TAVUN_FUNCTION(fn_8c0921a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0921a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0921a0: goto entry;
    case 0x8c0921c0: goto record_loop;
    case 0x8c0921d0: goto buffer_loop;
    case 0x8c0921d8: goto buffer_released;
    case 0x8c0921e0: goto next_record;
    default: return f.miss();
    }
entry:
    f.enter();
    push_saved(f);
    r[12] = 0;
    r[9] = 0;
record_loop:
    r[0] = f.ld16(r[12] == 0 ? kTableCountCopy : kSecondaryCountCopy);
    if (s32(r[9]) >= s32(r[0])) {
        if (r[12] != 0) goto out;
        r[12] = 1;
        r[9] = 0;
        f.loop_head(0x8c0921c0);
        goto record_loop;
    }
    r[10] = load_record(r[9]);
    r[14] = f.ld8(r[10] + kKindFlags);
    if ((r[14] & kReleaseBuffers) == 0) goto buffers_done;
    r[13] = 0;
buffer_loop:
    if (r[13] >= (f.ld8(r[10] + kBufferCount) & 0xff)) goto buffers_done;
    r[1] = f.ld32(r[10] + kBufferList) + 4 * r[13];
    r[4] = f.ld32(r[1]);
    if (r[4] != 0) {
        f.call(kHeapRelease, fn_8c021a08, 0x8c0921d8);
        goto buffer_released;
    }
    goto next_buffer;
buffer_released:
    f.st32(f.ld32(r[10] + kBufferList) + 4 * r[13], 0);
next_buffer:
    r[13] += 1;
    f.loop_head(0x8c0921d0);
    goto buffer_loop;
buffers_done:
    if (r[14] & kReleaseCharBlocks) {
        r[4] = f.ld16(r[10] + kCharSelector);
        f.call(kReleaseChar, fn_8c0be982, 0x8c0921e0);
    }
next_record:
    r[9] += 1;
    f.loop_head(0x8c0921c0);
    goto record_loop;
out:
    pop_saved(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c0921a0, fn_8c0921a0, 0x8c09230c),
    TAVUN_ROW(0x8c0924b4, fn_8c0924b4, 0x8c092780),
    TAVUN_ROW(0x8c092788, fn_8c092788, 0x8c092a46),
    TAVUN_ROW(0x8c092a46, fn_8c092a46, 0x8c092a5c),
};

}  // namespace orvex::gen
