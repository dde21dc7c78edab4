// The polled unpack. Entry, group loop and back edge share one native body and one guest frame
// (slots in records/unpack.h); the back edge is a loop head, so the native stack stays flat. The
// progress words are current after every byte. The buffer's bounds follow from the cell and the
// block's size word, which this decoder never changes: writes outside it are dropped and match
// sources before it read 0.
#include "gen/tavun_part_14/polled_unpack.h"

#include "gen/records/guest_main.h"
#include "gen/records/unpack.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_14/shared_row.h"
#include "gen/tavun_part_14/unpack_group.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace pf = unpack::polled_frame;

constexpr u32 kEntry = 0x8c0ed4f4, kLoop = 0x8c0ed580, kBackEdge = 0x8c0ee740;
constexpr u32 kAllocated = 0x8c0ed540, kNowRead = 0x8c0ee700, kElapsedRead = 0x8c0ee710;

// r8 holds the cell's address across the allocation; everything else lives in the frame and the
// progress words. Stores carry the address of the row their block lies in.
void polled_unpack(Fn& f) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (f.at()) {
    case kEntry: goto entry;
    case kAllocated: goto allocated;
    case kLoop: goto group;
    case kNowRead: goto now_read;
    case kElapsedRead: goto elapsed_read;
    case kBackEdge: goto back_edge;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push_at(kEntry, r[8]);
    f.push_at(kEntry, ctx.pr);
    r[15] -= pf::kSize;
    f.st32_at(kEntry, r[15] + pf::kFrameStart, f.ld32(guest_main::kFrameTicks));
    f.st32_at(kEntry, r[15] + pf::kBudget, r[6]);
    f.st32_at(kEntry, r[15] + pf::kCell, r[5]);
    f.st32_at(kEntry, r[15] + pf::kBlock, r[4]);
    r[8] = r[5];
    if (f.ld32(r[8]) != 0) goto started;
    f.st32_at(kEntry, unpack::kPolledBlock, r[4]);
    f.st32_at(kEntry, unpack::kPolledRemaining, f.ld32(r[4]));
    r[4] = unpack::buffer_size(f.ld32(unpack::kPolledRemaining));
    f.st32_at(kEntry, r[15] + pf::kAllocation, r[4]);
    f.call(0x8c02193a, fn_8c02193a, kAllocated);
allocated:
    f.st32_at(kEntry, r[8], r[0]);
    f.st32_at(kEntry, unpack::kPolledInput, f.ld32(unpack::kPolledBlock) + 4);
    f.st32_at(kEntry, unpack::kPolledOutput, f.ld32(r[8]));
started:
    if (f.ld32(r[8]) == 0) {
        r[0] = 0;
        goto leave;
    }
back_edge:
    // pr as the handler's caller left it, so that a run resumed at the loop head (a fresh call
    // of the loop's row) ends with an ordinary return.
    ctx.pr = f.ld32(r[15] + pf::kSize);
    r[1] = kLoop;
    f.loop_head(kLoop);
group: {
    GroupPlaces places{};
    places.pc = kLoop;
    places.input = unpack::kPolledInput;
    places.output = unpack::kPolledOutput;
    places.source = r[15] + pf::kSource;
    places.control = r[15] + pf::kControl;
    places.match_byte = r[15] + pf::kMatchByte;
    places.length = r[15] + pf::kMatchLength;
    places.wide_length = true;
    places.last_step_keeps_source = true;
    places.remaining = unpack::kPolledRemaining;
    places.bounded = true;
    places.lo = f.ld32(f.ld32(r[15] + pf::kCell));
    places.hi = places.lo + unpack::buffer_size(f.ld32(f.ld32(unpack::kPolledBlock)));
    decode_group(f, places);
}
    if (s32(f.ld32(unpack::kPolledRemaining)) <= 0) {
        f.st32_at(kLoop, unpack::kPolledInput, 0);
        r[0] = f.ld32(f.ld32(r[15] + pf::kCell));
        goto leave;
    }
    f.call(0x8c021dfe, timer_get_ticks, kNowRead);
now_read:
    f.st32_at(kLoop, r[15] + pf::kNow, r[0]);
    r[5] = r[0];
    r[4] = f.ld32(r[15] + pf::kFrameStart);
    f.call(0x8c021e08, timer_elapsed_ticks, kElapsedRead);
elapsed_read:
    f.st32_at(kLoop, r[15] + pf::kElapsed, r[0]);
    if (r[0] < f.ld32(r[15] + pf::kBudget)) goto back_edge;
    r[0] = 0;
leave:
    r[15] += pf::kSize;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c0ed4f4) { shared_row<kEntry, polled_unpack>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0ed580) { shared_row<kLoop, polled_unpack>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0ee740) { shared_row<kBackEdge, polled_unpack>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0ed4f4, fn_8c0ed4f4, 0x8c0ed580),
    TAVUN_ROW(0x8c0ed580, fn_8c0ed580, 0x8c0ee740),
    TAVUN_ROW(0x8c0ee740, fn_8c0ee740, 0x8c0ee746),
};

}  // namespace orvex::gen
