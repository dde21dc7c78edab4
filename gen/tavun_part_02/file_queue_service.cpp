// The file queue service walk: every open record stepped inside the stream critical section.
#include "gen/tavun_part_02/file_queue_service.h"

#include "gen/records/file_queue.h"
#include "gen/tavun_part_02/stream_messages.h"
#include "gen/tavun_part_04/file_queue_steps.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace file_queue;

// r14 walks the table; the section's saved word at r15.
TAVUN_FUNCTION(fn_8c036428) {
    Fn f(ctx, mem, resume_pc, 0x8c036428);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c036428: goto entry;
    case 0x8c036436: goto entered;
    case 0x8c03643a: goto record;
    case 0x8c036448: goto next;
    case 0x8c036464: goto left;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 4;
    section_enter(f, 0x8c036436);
entered:
    r[14] = kTable;
record:
    if ((f.ld8(r[14] + kInUse) & 0xff) == 1) {
        r[4] = r[14];
        f.call(0x8c04e93a, fn_8c04e93a, 0x8c036448);
    }
next:
    r[14] += kRecordSize;
    if (r[14] < kTable + kRecordCount * kRecordSize) {
        f.loop_head(0x8c03643a);
        goto record;
    }
    section_leave(f, 0x8c036464);
left:
    r[15] += 4;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The callback is not told which record emptied.
TAVUN_FUNCTION(fn_8c0366d2) {
    Fn f(ctx, mem, resume_pc, 0x8c0366d2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0366d2: goto entry;
    case 0x8c0366e6: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kQueueEmptyCallback);
    if (r[1] == 0) return f.rts();
    f.push(ctx.pr);
    r[4] = f.ld32(kQueueEmptyArg0);
    r[5] = f.ld32(kQueueEmptyArg1);
    f.call_reg(r[1], 0x8c0366e6);
called:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c036428, fn_8c036428, 0x8c036474),
    TAVUN_ROW(0x8c0366d2, fn_8c0366d2, 0x8c0366ee),
};

}  // namespace orvex::gen
