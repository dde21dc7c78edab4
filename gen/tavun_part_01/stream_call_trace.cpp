// The stream call trace: 256 records of 16 bytes in a ring, a call counter per code counted
// at entry records. Nothing reads it back; it shows the latest stream calls in a memory image.
#include "gen/tavun_part_01/stream_call_trace.h"

#include "gen/records/stream_object.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound::stream_object;

// r1 = the record number, r2 = the record, r3 = the counter's address.
TAVUN_FUNCTION(fn_8c01ead8) {
    Fn f(ctx, mem, resume_pc, 0x8c01ead8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01ead8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = u32(s32(f.ld32(kTraceIndex)) % s32(kTraceRecords));
    f.st32(kTraceIndex, r[1]);
    r[2] = kTrace + kTraceRecordSize * r[1];
    r[3] = kTraceCounts + 2 * r[4];
    if (r[5] == 0) f.st16(r[3], f.ld16(r[3]) + 1);
    f.st8(r[2], r[4]);
    f.st8(r[2] + 1, r[5]);
    f.st16(r[2] + 2, f.ld16(r[3]));
    f.st32(r[2] + 4, r[6]);
    f.st32(r[2] + 8, r[7]);
    f.st32(r[2] + 12, f.ld32(r[15]));
    f.st32(kTraceIndex, r[1] + 1);
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c01ead8, fn_8c01ead8, 0x8c01eb34),
};

}  // namespace orvex::gen
