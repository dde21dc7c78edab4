// Whole-file loads: a heap buffer of whole 2048-byte sectors read in one call. The stream load
// polls its read once per vertical blank without a bound, as the guest does.
#include "gen/tavun_part_09/whole_file.h"

#include "gen/tavun_part_00/frame.h"
#include "gen/tavun_part_01/file_open.h"
#include "gen/tavun_part_01/file_transfer.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_01/stream_objects.h"
#include "gen/tavun_part_01/stream_reads.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
constexpr u32 kSector = 2048;
constexpr u32 kReadDone = 3;
constexpr u32 kSceneElement = 79;
constexpr u32 kSceneElementGroup = 2;
}  // namespace

// r4 = element 79, r5 = 1, r6 = group 2; r7 as the caller left it.
TAVUN_FUNCTION(fn_8c0a98f8) {
    Fn f(ctx, mem, resume_pc, 0x8c0a98f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a98f8: goto entry;
    case 0x8c0a990a: goto started;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = kSceneElement;
    r[5] = 1;
    r[6] = kSceneElementGroup;
    f.call(0x8c06154c, fn_8c06154c, 0x8c0a990a);
started:
    ctx.pr = f.pop();
    return f.rts();
}

// File API load: r14 = handle, r13 = buffer word, r12 = buffer, r11 = sectors; [r15] = size.
// The read's result is not looked at; the file is closed also when no buffer was had.
TAVUN_FUNCTION(fn_8c0a9910) {
    constexpr u32 kOpened = 0x8c0a9928;
    constexpr u32 kSized = 0x8c0a9938;
    constexpr u32 kAllocated = 0x8c0a9954;
    constexpr u32 kRead = 0x8c0a9966;
    constexpr u32 kClosed = 0x8c0a9970;
    Fn f(ctx, mem, resume_pc, 0x8c0a9910);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a9910: goto entry;
    case kOpened: goto opened;
    case kSized: goto sized;
    case kAllocated: goto allocated;
    case kRead: goto close;
    case kClosed: goto closed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[13] = r[5];
    r[5] = 0;
    f.call(0x8c020168, fn_8c020168, kOpened);
opened:
    if (r[0] == 0) goto done;
    r[14] = r[0];
    r[4] = r[14];
    r[5] = r[15];
    f.call(0x8c0204fe, fn_8c0204fe, kSized);
sized:
    r[11] = u32(s32(f.ld32(r[15]) + kSector - 1) / s32(kSector));
    r[4] = r[11] * kSector;
    f.call(0x8c02193a, fn_8c02193a, kAllocated);
allocated:
    r[12] = r[0];
    if (r[12] == 0) goto close;
    r[4] = r[14];
    r[5] = r[11];
    r[6] = r[12];
    f.call(0x8c02071a, fn_8c02071a, kRead);
close:
    r[4] = r[14];
    f.call(0x8c020450, fn_8c020450, kClosed);
closed:
    if (r[13] != 0) f.st32(r[13], r[12]);
    r[0] = r[12];
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Stream load: r14 = stream, r13 = buffer word, r12 = buffer, r11 = sectors. The state is polled
// before the first wait; the wait is a thread switch point.
TAVUN_FUNCTION(fn_8c0a99b4) {
    constexpr u32 kOpened = 0x8c0a99cc;
    constexpr u32 kSized = 0x8c0a99d8;
    constexpr u32 kAllocated = 0x8c0a99e4;
    constexpr u32 kRequested = 0x8c0a99f8;
    constexpr u32 kPoll = 0x8c0a99fc;
    constexpr u32 kPolled = 0x8c0a9a04;
    constexpr u32 kWaited = 0x8c0a9a10;
    constexpr u32 kReleased = 0x8c0a9a20;
    Fn f(ctx, mem, resume_pc, 0x8c0a99b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a99b4: goto entry;
    case kOpened: goto opened;
    case kSized: goto sized;
    case kAllocated: goto allocated;
    case kRequested: goto poll;
    case kPoll: goto poll;
    case kPolled: goto polled;
    case kWaited: goto waited;
    case kReleased: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[13] = r[5];
    r[5] = 0;
    f.call(0x8c01f542, fn_8c01f542, kOpened);
opened:
    if (r[0] == 0) goto done;
    r[14] = r[0];
    r[4] = r[14];
    f.call(0x8c01fb9c, fn_8c01fb9c, kSized);
sized:
    r[11] = r[0];
    r[4] = r[11] * kSector;
    f.call(0x8c02193a, fn_8c02193a, kAllocated);
allocated:
    r[12] = r[0];
    if (r[12] == 0) goto release;
    r[4] = r[14];
    r[5] = r[11];
    r[6] = r[12];
    f.call(0x8c01f892, fn_8c01f892, kRequested);
poll:
    r[4] = r[14];
    f.call(0x8c01fc20, fn_8c01fc20, kPolled);
polled:
    if (r[0] == kReadDone) goto release;
    f.call(0x8c0115b6, fn_8c0115b6, kWaited);
waited:
    f.loop_head(kPoll);
    goto poll;
release:
    r[4] = r[14];
    f.call(0x8c01f6cc, fn_8c01f6cc, kReleased);
released:
    if (r[13] != 0) f.st32(r[13], r[12]);
    r[0] = r[12];
done:
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a98f8, fn_8c0a98f8, 0x8c0a9910),
    TAVUN_ROW(0x8c0a9910, fn_8c0a9910, 0x8c0a99b4),
    TAVUN_ROW(0x8c0a99b4, fn_8c0a99b4, 0x8c0a9a64),
};

}  // namespace orvex::gen
