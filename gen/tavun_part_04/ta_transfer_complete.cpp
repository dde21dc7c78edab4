// Transfer completion: the event is recorded on the descriptor that owns its channel; once all
// awaited events are in, a chunked transfer sends its next chunk, any other descriptor is
// finished, its callback runs and the scheduler starts what waits. r14 = the descriptor, r13 =
// the entry word, r12 = the pool across the calls. The callback is reached by address.
#include "gen/tavun_part_04/ta_transfer_complete.h"

#include "gen/records/gfx_descriptor_pool.h"
#include "gen/tavun_part_01/ta_descriptors.h"
#include "gen/tavun_part_04/graphics_byte_order.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace gfx_descriptor_pool;

namespace {

constexpr u32 kCapturePointers = 0x8c058a60;
constexpr u32 kSchedule = 0x8c026500;
constexpr u32 kTcnt0 = 0xffd8000c;
constexpr u32 kPvrDmaEnd = 17, kCh2DmaEnd = 18;
constexpr u32 kObjectListOverflow = 27, kParameterOverflow = 28;
constexpr u32 kChunked = 4;

// Entry -> event flag, in the order tested; the list ends capture the TA pointers.
struct Event {
    u32 entry, flag;
    bool list_end;
};
constexpr Event kEvents[] = {{17, 0x4000, false}, {18, 0x8000, false}, {19, 0x0100, false},
                             {25, 0x0001, true},  {24, 0x0002, true},  {23, 0x0004, true},
                             {22, 0x0008, true},  {21, 0x0010, true}};
// The entry's event, or none.
const Event* event_of(u32 entry) {
    for (const Event& e : kEvents)
        if (e.entry == entry) return &e;
    return nullptr;
}

// The next chunk of descriptor r14 on its channel.
void send_chunk(Fn& f) {
    u32* r = f.r;
    if ((f.ld32(r[14] + kEngine) & kEngineCh2) != 0) {
        f.ld32(0xffa0002c);
        f.st32(0xffa0002c, 0);
        f.st32(0xffa00020, f.ld32(r[14] + kSystemAddress));
        f.st32(0xffa00028, f.ld32(r[14] + kByteCount) >> 5);
        f.st32(0xffa0002c, 0x12c1);
        f.st32(0xffa00040, 0x8201);
        f.st32(0xa05f6800, f.ld32(r[14] + kDeviceAddress));
        f.st32(0xa05f6804, f.ld32(r[14] + kByteCount));
        f.st32(0xa05f6808, 1);
    } else {
        f.st32(0xa05f7c80, 0x6702007f);
        f.st32(0xa05f7c00, f.ld32(r[14] + kDeviceAddress));
        f.st32(0xa05f7c04, f.ld32(r[14] + kSystemAddress));
        f.st32(0xa05f7c08, f.ld32(r[14] + kByteCount));
        f.st32(0xa05f7c0c, f.ld32(r[14] + kParam3));
        f.st32(0xa05f7c10, 0);
        f.st32(0xa05f7c14, 1);
        f.st32(0xa05f7c18, 1);
    }
}

}  // namespace

TAVUN_FUNCTION(gfx_list_transfer_complete) {
    Fn f(ctx, mem, resume_pc, 0x8c052ce0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c052ce0: goto entry;
    case 0x8c052d80: goto captured;
    case 0x8c052e84: goto timed;
    case 0x8c052ea0: goto called_back;
    case 0x8c052eac: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[13] = r[4];
    r[12] = f.ld32(kPointer);
    r[14] = f.ld32(r[12] + (f.ld32(r[13]) == kPvrDmaEnd ? kPvrDmaOwner : kCh2Owner));
    if (r[14] == 0) goto done;
    if (const Event* e = event_of(f.ld32(r[13]))) {
        f.st16(r[14] + kSeenEvents, f.ld16(r[14] + kSeenEvents) | e->flag);
        if (e->list_end) {
            r[4] = f.ld32(r[14] + kParam0);
            f.call(kCapturePointers, gfx_ta_capture_pointers, 0x8c052d80);
        }
    }
captured:
    r[1] = f.ld16(r[14] + kExpectedEvents) & 0xffff;
    if ((r[1] & f.ld16(r[14] + kSeenEvents) & 0xffff) != r[1]) goto done;
    if (f.ld32(r[14] + kMode) == kChunked && f.ld32(r[14] + kParam0) != 0) {
        f.st32(r[14] + kParam0, f.ld32(r[14] + kParam0) - 1);
        f.st32(r[14] + kSystemAddress, f.ld32(r[14] + kSystemAddress) + f.ld32(r[14] + kParam1));
        f.st32(r[14] + kDeviceAddress, f.ld32(r[14] + kDeviceAddress) + f.ld32(r[14] + kParam2));
        f.st16(r[14] + kSeenEvents, 0);
        send_chunk(f);
        goto done;
    }
    r[2] = f.ld32(r[14] + kRing);
    if (r[2] <= 2) {
        r[3] = r[12] + kRingIndexes + kRingIndexStride * r[2];
        f.st16(r[3] + kCount, f.ld16(r[3] + kCount) - 1);
        f.st16(r[3] + kHead, (f.ld16(r[3] + kHead) + 1) & 31);
        f.st32(r[12] + kInFlight + 4 * r[2], 0);
    }
    f.st32(r[12] + ((f.ld32(r[14] + kEngine) & kEngineCh2) != 0 ? kCh2Owner : kPvrDmaOwner), 0);
    r[1] = (f.ld32(r[14] + kTime) - f.ld32(kTcnt0)) << 7;
    r[0] = 100;
    f.call(0x8c0fc2cc, libc_udiv, 0x8c052e84);
timed:
    f.st32(r[14] + kTime, r[0]);
    f.st32(r[14] + kState, 0);
    r[1] = f.ld32(r[14] + kCallback);
    if (r[1] != 0) {
        r[4] = r[14];
        f.call_reg(r[1], 0x8c052ea0);
    }
called_back:
    f.call(kSchedule, gfx_ta_xfer_schedule, 0x8c052eac);
done:
    r[0] = 1;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// TA overflow: the channel-2 descriptor (or 0) goes to the hook of the entry, when there is one.
TAVUN_FUNCTION(gfx_ta_overflow_handler) {
    Fn f(ctx, mem, resume_pc, 0x8c052f88);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c052f88: goto entry;
    case 0x8c052fbc: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[2] = f.ld32(kPointer);
    r[1] = f.ld32(r[4]);
    r[4] = f.ld32(r[2] + kCh2Owner);
    r[3] = r[1] == kObjectListOverflow ? f.ld32(r[2] + kOverflowHook0)
         : r[1] == kParameterOverflow  ? f.ld32(r[2] + kOverflowHook1)
                                       : 0;
    if (r[3] != 0) f.call_reg(r[3], 0x8c052fbc);
done:
    r[0] = 1;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c052ce0, gfx_list_transfer_complete, 0x8c052f88),
    TAVUN_ROW(0x8c052f88, gfx_ta_overflow_handler, 0x8c053000),
};

}  // namespace orvex::gen
