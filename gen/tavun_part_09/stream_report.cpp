// Stream load with a report: the file is read whole into a 64-byte aligned heap block and the
// routine answers a text naming where it went and how many bytes it holds. The loaded data stays
// allocated; the text lives in the routine's own buffer until the next call.
#include "gen/tavun_part_00/frame.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_01/stream_objects.h"
#include "gen/tavun_part_01/stream_reads.h"
#include "gen/tavun_part_09/sound_sets.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
constexpr u32 kSector = 2048;
constexpr u32 kAlignment = 64;
constexpr u32 kReadDone = 3;
constexpr u32 kReportFormat = 0x8c1113a0;
// The routine's 256-byte text buffer. The program image's address for it is not known: this is a
// placeholder in static data no other routine uses, to be corrected against the real image.
constexpr u32 kReportText = 0x8c118c00;
}  // namespace

// r14 = the stream, r13 = the heap block, r12 = the data address, r11 = the byte count.
TAVUN_FUNCTION(fn_8c09fa1e) {
    constexpr u32 kOpened = 0x8c09fa36, kSized = 0x8c09fa42, kAllocated = 0x8c09fa4e,
                  kRequested = 0x8c09fa66, kPoll = 0x8c09fa6a, kPolled = 0x8c09fa72,
                  kWaited = 0x8c09fa7e, kReleased = 0x8c09fa8e, kFailReleased = 0x8c09fa9a,
                  kPrinted = 0x8c09fab6;
    Fn f(ctx, mem, resume_pc, 0x8c09fa1e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09fa1e: goto entry;
    case kOpened: goto opened;
    case kSized: goto sized;
    case kAllocated: goto allocated;
    case kRequested: goto poll;
    case kPoll: goto poll;
    case kPolled: goto polled;
    case kWaited: goto waited;
    case kReleased: goto released;
    case kFailReleased: goto failed;
    case kPrinted: goto printed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[5] = 0;
    f.call(0x8c01f542, fn_8c01f542, kOpened);
opened:
    if (r[0] == 0) goto done;
    r[14] = r[0];
    r[4] = r[14];
    f.call(0x8c01fb9c, fn_8c01fb9c, kSized);
sized:
    r[11] = r[0] * kSector;
    r[4] = r[11] + kAlignment;
    f.call(0x8c02193a, fn_8c02193a, kAllocated);
allocated:
    r[13] = r[0];
    if (r[13] == 0) {
        r[4] = r[14];
        f.call(0x8c01f6cc, fn_8c01f6cc, kFailReleased);
        goto failed;
    }
    r[12] = (r[13] + kAlignment - 1) & ~(kAlignment - 1);
    r[4] = r[14];
    r[5] = r[11] / kSector;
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
    f.push(r[11]);
    f.push(r[12]);
    f.push(kReportFormat);
    r[4] = kReportText;
    f.call(0x8c0fc934, fn_8c0fc934, kPrinted);
printed:
    r[15] += 12;
    r[0] = kReportText;
    goto done;
failed:
    r[0] = 0;
done:
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c09fa1e, fn_8c09fa1e, 0x8c09fb52),
};

}  // namespace orvex::gen
