// The animation command queues: four entries each. An append to a full queue is refused
// (nothing stored, count unchanged), where the guest would write past the queue onto the next
// globals. The flushes read the count again before every entry, so entries appended meanwhile
// are dispatched by the same flush.
#include "gen/tavun_part_07/animation_queues.h"

#include "gen/records/animation.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/event_dispatch.h"
#include "gen/tavun_part_11/a029_dispatch.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kA029Dispatcher = 0x8c0c6338;
constexpr u32 kEventDispatcher = 0x8c0a2060;
}  // namespace

TAVUN_FUNCTION(fn_8c082408) {
    Fn f(ctx, mem, resume_pc, 0x8c082408);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c082408: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    r[1] = f.ld8(animation::kA029Count) & 0xff;
    if (r[1] >= animation::kQueueCapacity) return f.rts();
    r[2] = animation::kA029Queue + animation::kA029EntrySize * r[1];
    f.st32(r[2], r[4]);
    f.st32(r[2] + 4, r[5]);
    f.st16(r[2] + 8, r[6]);
    f.st16(r[2] + 10, r[7]);
    f.st8(animation::kA029Count, r[1] + 1);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c082528) {
    Fn f(ctx, mem, resume_pc, 0x8c082528);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c082528: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    r[1] = f.ld8(animation::kEventCount) & 0xff;
    if (r[1] >= animation::kQueueCapacity) return f.rts();
    r[2] = animation::kEventQueue + animation::kEventEntrySize * r[1];
    f.st32(r[2], r[4]);
    f.st32(r[2] + 4, r[5]);
    f.st8(animation::kEventCount, r[1] + 1);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c08249a) {
    Fn f(ctx, mem, resume_pc, 0x8c08249a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08249a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    f.st8(animation::kA029Count, r[0]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c082574) {
    Fn f(ctx, mem, resume_pc, 0x8c082574);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c082574: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    f.st8(animation::kEventCount, r[0]);
    return f.rts();
}

// Frame: push pr, 12 bytes: [+8] = r4, [+4] = the index, [+0] = the entry's address.
TAVUN_FUNCTION(fn_8c0824b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0824b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0824b8: goto entry;
    case 0x8c0824c6: goto next_entry;
    case 0x8c0824f0: goto dispatched;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, 0);
next_entry:
    r[1] = f.ld32(r[15] + 4);
    if (s32(r[1]) >= s32(f.ld8(animation::kA029Count))) goto emptied;
    r[2] = animation::kA029Queue + animation::kA029EntrySize * r[1];
    f.st32(r[15], r[2]);
    f.push(f.ld16(r[2] + 10));
    f.push(f.ld16(r[2] + 8));
    f.push(f.ld32(r[2]));
    r[4] = f.ld32(r[2] + 4);
    f.call(kA029Dispatcher, fn_8c0c6338, 0x8c0824f0);
dispatched:
    r[15] += 12;
    f.st32(r[15] + 4, f.ld32(r[15] + 4) + 1);
    f.loop_head(0x8c0824c6);
    goto next_entry;
emptied:
    f.st8(animation::kA029Count, 0);
    r[0] = 0;
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c08258c) {
    Fn f(ctx, mem, resume_pc, 0x8c08258c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08258c: goto entry;
    case 0x8c0825a0: goto next_entry;
    case 0x8c0825ba: goto dispatched;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, 0);
next_entry:
    r[1] = f.ld32(r[15] + 4);
    if (s32(r[1]) >= s32(f.ld8(animation::kEventCount))) goto emptied;
    r[2] = animation::kEventQueue + animation::kEventEntrySize * r[1];
    f.st32(r[15], r[2]);
    r[5] = f.ld32(f.ld32(r[2]) + task::kData);
    r[4] = f.ld32(r[2] + 4);
    f.call(kEventDispatcher, fn_8c0a2060, 0x8c0825ba);
dispatched:
    f.st32(r[15] + 4, f.ld32(r[15] + 4) + 1);
    f.loop_head(0x8c0825a0);
    goto next_entry;
emptied:
    f.st8(animation::kEventCount, 0);
    r[0] = 0;
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c082408, fn_8c082408, 0x8c08249a),
    TAVUN_ROW(0x8c08249a, fn_8c08249a, 0x8c0824b8),
    TAVUN_ROW(0x8c0824b8, fn_8c0824b8, 0x8c082528),
    TAVUN_ROW(0x8c082528, fn_8c082528, 0x8c082574),
    TAVUN_ROW(0x8c082574, fn_8c082574, 0x8c08258c),
    TAVUN_ROW(0x8c08258c, fn_8c08258c, 0x8c0825e4),
};

}  // namespace orvex::gen
