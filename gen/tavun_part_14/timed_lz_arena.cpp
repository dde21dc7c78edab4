// The time-sliced LZ decoder, arena instance. Its three rows share one native body: the set-up
// runs on into the group loop, and the loop back to the next group is a loop head polling at
// 0x8c0ee7e4, so the native stack stays as deep however many groups a call decodes; every exit
// returns through the pr saved in the frame.
//
// The frame (44 bytes below the caller's r15): +0 pr, +4 block, +8 buffer, +12 budget, +16
// arena, +20 this call's start tick, +24 the flag byte, +28 the match byte, +32 its length, +36
// the copy source; the done byte's address is the caller's stack word at +44. Within a group
// (which the guest runs straight through) r1 is the input, r2 the output, r3 the remaining
// count, r4 the flag byte, r5 and r6 the buffer's bounds and r7 the copy source; the state
// words are written after every item.
//
// The buffer's bounds hold for any stream: a write outside it ((size & ~31) + 32 bytes, the size
// re-read through the block word) is dropped and a read before its start gives 0, while the
// state words advance exactly as the guest's.
#include "gen/tavun_part_14/timed_lz_arena.h"

#include "gen/records/timed_lz.h"
#include "gen/tavun_part_01/arena.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_14/shared_row.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace timed_lz;

inline constexpr u32 kFramePr = 0, kFrameBlock = 4, kFrameBuffer = 8, kFrameBudget = 12;
inline constexpr u32 kFrameArena = 16, kFrameStart = 20, kFrameFlag = 24, kFrameMatch = 28;
inline constexpr u32 kFrameLength = 32, kFrameSource = 36, kFrameSize = 44;

inline constexpr u32 kAllocated = 0x8c0ee7a4;  // return of the allocation (row 0x8c0ee75c)
inline constexpr u32 kGroup = 0x8c0ee7e4;      // the group loop's head
inline constexpr u32 kTicked = 0x8c0ef990;     // returns of the timer reads (row 0x8c0ee7e4)
inline constexpr u32 kTimed = 0x8c0ef99c;
inline constexpr u32 kBack = 0x8c0ef9a8;

u32 frame(Fn& f, u32 field) { return f.r[15] + field; }

void put_out(Fn& f, u32 byte) {
    u32* r = f.r;
    if (r[2] >= r[5] && r[2] < r[6]) f.st8(r[2], byte);
    r[2] += 1;
}

void save_state(Fn& f) {
    f.st32(kArenaSrc, f.r[1]);
    f.st32(kArenaOut, f.r[2]);
    f.st32(kArenaRemaining, f.r[3]);
}

// One group of eight items from the state words; the state words hold its end.
void decode_group(Fn& f) {
    u32* r = f.r;
    r[5] = f.ld32(frame(f, kFrameBuffer));
    r[6] = r[5] + buffer_bytes(f.ld32(f.ld32(kArenaBlock)));
    r[1] = f.ld32(kArenaSrc);
    r[2] = f.ld32(kArenaOut);
    r[3] = f.ld32(kArenaRemaining);
    r[4] = f.ld8(r[1]) & 0xff;
    r[1] += 1;
    f.st32(kArenaSrc, r[1]);
    for (u32 item = 0; item < kGroupItems; ++item) {  // eight item copies, run straight through
        f.st32(frame(f, kFrameFlag), r[4]);
        if (r[4] & 0x80) {
            r[0] = f.ld8(r[1]) & 0xff;
            r[1] += 1;
            f.st32(frame(f, kFrameMatch), r[0]);
            r[7] = r[2] - (16 - (r[0] >> 4));
            f.st32(frame(f, kFrameSource), r[7]);
            r[0] = f.ld8(kLengthTable + (r[0] & 15)) & 0xff;
            f.st32(frame(f, kFrameLength), r[0]);
            r[3] -= r[0];
            // Lengths 1 to 16 enter the chain of single-byte steps; others copy nothing.
            if (r[0] - 1 <= kLongestMatch - 1) {
                for (u32 k = 0; k < kLongestMatch; ++k) {
                    if (k >= r[0]) break;
                    put_out(f, r[7] >= r[5] ? f.ld8(r[7]) : 0);
                    r[7] += 1;
                }
            }
        } else {
            put_out(f, f.ld8(r[1]));
            r[1] += 1;
            r[3] -= 1;
        }
        save_state(f);
        r[4] = (r[4] << 1) & 0xff;
    }
}

void arena_lz(Fn& f) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (f.at()) {
    case 0x8c0ee75c: goto entry;
    case kAllocated: goto allocated;
    case kGroup: goto group;
    case kTicked: goto ticked;
    case kTimed: goto timed;
    case kBack: goto group;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= kFrameSize;
    f.st32(frame(f, kFramePr), ctx.pr);
    f.st32(frame(f, kFrameBlock), r[4]);
    f.st32(frame(f, kFrameBuffer), r[5]);
    f.st32(frame(f, kFrameBudget), r[6]);
    f.st32(frame(f, kFrameArena), r[7]);
    f.st32(frame(f, kFrameStart), f.ld32(kFrameStartTick));
    if (r[5] != 0) goto check_buffer;
    f.st32(kArenaBlock, r[4]);
    f.st32(kArenaRemaining, f.ld32(r[4]));
    r[5] = buffer_bytes(f.ld32(r[4]));
    r[4] = r[7];
    f.call(0x8c02364e, fn_8c02364e, kAllocated);
allocated:
    f.st32(frame(f, kFrameBuffer), r[0]);
    f.st32(kArenaSrc, f.ld32(kArenaBlock) + 4);
    f.st32(kArenaOut, r[0]);
check_buffer:
    if (f.ld32(frame(f, kFrameBuffer)) == 0) {
        f.st8(f.ld32(frame(f, kFrameSize)), 1);
        r[0] = 0;
        goto leave;
    }
group:
    decode_group(f);
    if (s32(f.ld32(kArenaRemaining)) <= 0) {
        f.st32(kArenaSrc, 0);
        f.st8(f.ld32(frame(f, kFrameSize)), 1);
        goto give_buffer;
    }
    f.call(0x8c021dfe, timer_get_ticks, kTicked);
ticked:
    r[5] = r[0];
    r[4] = f.ld32(frame(f, kFrameStart));
    f.call(0x8c021e08, timer_elapsed_ticks, kTimed);
timed:
    if (r[0] < f.ld32(frame(f, kFrameBudget))) {
        f.loop_head(kGroup);
        goto group;
    }
    f.st8(f.ld32(frame(f, kFrameSize)), 0);
give_buffer:
    r[0] = f.ld32(frame(f, kFrameBuffer));
leave:
    ctx.pr = f.ld32(frame(f, kFramePr));
    r[15] += kFrameSize;
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0ee75c) { shared_row<0x8c0ee75c, arena_lz>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0ee7e4) { shared_row<0x8c0ee7e4, arena_lz>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0ef9a8) { shared_row<0x8c0ef9a8, arena_lz>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0ee75c, fn_8c0ee75c, 0x8c0ee7e4),
    TAVUN_ROW(0x8c0ee7e4, fn_8c0ee7e4, 0x8c0ef9a8),
    TAVUN_ROW(0x8c0ef9a8, fn_8c0ef9a8, 0x8c0ef9c4),
};

}  // namespace orvex::gen
