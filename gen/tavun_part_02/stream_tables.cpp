// Start-up and shutdown of the second sound layer's stream-object tables: the tables cleared,
// the call-trace ring filled with 0xff, no load in progress.
#include "gen/tavun_part_02/stream_tables.h"

#include "gen/records/stream_objects.h"
#include "gen/tavun_part_01/stream_reads.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace stream_objects;

namespace {

constexpr u32 kMemset = 0x8c0fc8a0;

void fill(Fn& f, u32 address, u32 value, u32 bytes, u32 ret) {
    f.r[4] = address;
    f.r[5] = value;
    f.r[6] = bytes;
    f.call(kMemset, libc_memset, ret);
}

}  // namespace

TAVUN_FUNCTION(fn_8c035ff0) {
    Fn f(ctx, mem, resume_pc, 0x8c035ff0);
    switch (f.at()) {
    case 0x8c035ff0: goto entry;
    case 0x8c035ffc: goto objects_cleared;
    case 0x8c036008: goto slots_cleared;
    case 0x8c036014: goto ring_filled;
    case 0x8c036020: goto counts_cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    fill(f, kObjectTable, 0, kObjectTableBytes, 0x8c035ffc);
objects_cleared:
    fill(f, kObjectSlots, 0, kObjectSlotsBytes, 0x8c036008);
slots_cleared:
    fill(f, kCallTraceRing, 0xff, kCallTraceRingBytes, 0x8c036014);
ring_filled:
    fill(f, kCallTraceCounts, 0, kCallTraceCountsBytes, 0x8c036020);
counts_cleared:
    f.st32(kCallTraceIndex, 0);
    f.st32(kCacheFlushFlag, 0);
    f.st32(kLoadCount, 0);
    f.st32(kLoadObject, 0);
    f.st32(kLoadIndex, 0xffffffffu);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03603a) {
    Fn f(ctx, mem, resume_pc, 0x8c03603a);
    switch (f.at()) {
    case 0x8c03603a: goto entry;
    case 0x8c036042: goto released;
    case 0x8c03606a: goto counts_cleared;
    case 0x8c036076: goto ring_filled;
    case 0x8c036082: goto slots_cleared;
    case 0x8c03608e: goto objects_cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c01f734, fn_8c01f734, 0x8c036042);
released:
    f.st32(kLoadIndex, 0xffffffffu);
    f.st32(kLoadObject, 0);
    f.st32(kLoadCount, 0);
    f.st32(kCacheFlushFlag, 0);
    f.st32(kCallTraceIndex, 0);
    fill(f, kCallTraceCounts, 0, kCallTraceCountsBytes, 0x8c03606a);
counts_cleared:
    fill(f, kCallTraceRing, 0xff, kCallTraceRingBytes, 0x8c036076);
ring_filled:
    fill(f, kObjectSlots, 0, kObjectSlotsBytes, 0x8c036082);
slots_cleared:
    fill(f, kObjectTable, 0, kObjectTableBytes, 0x8c03608e);
objects_cleared:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c035ff0, fn_8c035ff0, 0x8c03603a),
    TAVUN_ROW(0x8c03603a, fn_8c03603a, 0x8c0360c0),
};

}  // namespace orvex::gen
