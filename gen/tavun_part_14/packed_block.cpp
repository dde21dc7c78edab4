// Synchronous unpack. The decoder keeps its state in registers: r14 the block (its size word is
// the remaining count, lowered in place), r13 the input position, r12 the output position, r11
// the buffer start, r10 the buffer end, r9 the control byte, r8 the item counter (r8-r14 saved
// with pr). The interrupt poll runs at the item and group loop heads; a match copy is the
// guest's unrolled run of single-byte steps.
//
// The format's limits are kept for any stream: a write outside the buffer is dropped and a match
// source before the buffer start reads 0, while counts and positions advance as the game's.
#include "gen/tavun_part_14/packed_block.h"

#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
constexpr u32 kLengthTable = 0x8c113758;  // u8[16], program image
constexpr u32 kGroupItems = 8;
constexpr u32 kLongestMatch = 16;
constexpr u32 kBufferAlign = 0xffffffe0, kBufferSlack = 32;

void put_out(Fn& f, u32 byte) {
    u32* r = f.r;
    if (r[12] >= r[11] && r[12] < r[10]) f.st8(r[12], byte);
    r[12] += 1;
}
}  // namespace

TAVUN_FUNCTION(fn_8c0ebeec) {
    constexpr u32 kAllocated = 0x8c0ebf0e, kGroup = 0x8c0ebf1a, kItem = 0x8c0ebf22;
    Fn f(ctx, mem, resume_pc, 0x8c0ebeec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ebeec: goto entry;
    case kAllocated: goto allocated;
    case kGroup: goto group;
    case kItem: goto item;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) {
        r[0] = 0;
        return f.rts();
    }
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = (f.ld32(r[14]) & kBufferAlign) + kBufferSlack;
    f.call(0x8c02193a, fn_8c02193a, kAllocated);
allocated:
    if (r[0] == 0) goto done;
    r[11] = r[0];
    r[10] = r[11] + (f.ld32(r[14]) & kBufferAlign) + kBufferSlack;
    r[13] = r[14] + 4;
    r[12] = r[11];
group:
    r[9] = f.ld8(r[13]) & 0xff;
    r[13] += 1;
    r[8] = 0;
item:
    if (r[9] & 0x80) {
        r[1] = f.ld8(r[13]) & 0xff;  // the match byte
        r[13] += 1;
        r[2] = r[12] - (16 - (r[1] >> 4));  // the source
        r[3] = f.ld8(kLengthTable + (r[1] & 15)) & 0xff;
        f.st32(r[14], f.ld32(r[14]) - r[3]);
        // Lengths 1 to 16 copy; others copy nothing. The copy runs forwards byte by byte, so a
        // short distance repeats what it just wrote.
        for (u32 k = 0; k < kLongestMatch; ++k) {
            if (r[3] > kLongestMatch || k >= r[3]) break;
            put_out(f, r[2] >= r[11] ? f.ld8(r[2]) : 0);
            r[2] += 1;
        }
    } else {
        put_out(f, f.ld8(r[13]));
        r[13] += 1;
        f.st32(r[14], f.ld32(r[14]) - 1);
    }
    r[9] = (r[9] << 1) & 0xff;
    r[8] += 1;
    if (r[8] < kGroupItems) {
        f.loop_head(kItem);
        goto item;
    }
    if (s32(f.ld32(r[14])) > 0) {
        f.loop_head(kGroup);
        goto group;
    }
    r[0] = r[11];
done:
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0ebeec, fn_8c0ebeec, 0x8c0ec168),
};

}  // namespace orvex::gen
