// The Maple keyboard report cache: for the four listed ports, the reply handler keeps the
// latest condition report and keyboard function word of a qualifying device (keyboard
// function, usable reply of kind 8), or zeros.
#include "gen/tavun_part_01/keyboard_cache.h"

#include "gen/records/keyboard_cache.h"
#include "gen/tavun_part_01/periph_records.h"
#include "gen/tavun_part_02/function_data.h"
#include "gen/tavun_part_02/periph_ports.h"
#include "gen/tavun_part_02/periph_settings.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace keyboard_cache;

// Start-up: both tables cleared, each report pointing at its slot, the handler installed. r14
// counts the ports.
TAVUN_FUNCTION(fn_8c020be4) {
    Fn f(ctx, mem, resume_pc, 0x8c020be4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c020be4: goto entry;
    case 0x8c020bf4: goto reports_cleared;
    case 0x8c020c04: goto slots_cleared;
    case 0x8c020c10: goto link;
    case 0x8c020c50: goto installed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[4] = kReports;
    r[5] = 0;
    r[6] = kPorts * kReportSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c020bf4);
reports_cleared:
    r[4] = kSlots;
    r[5] = 0;
    r[6] = kPorts * 4;
    f.call(0x8c0fc8a0, libc_memset, 0x8c020c04);
slots_cleared:
    r[14] = 0;
link:
    f.st32(kReports + kReportSize * r[14] + kFunctionWordPtr, kSlots + 4 * r[14]);
    r[14] += 1;
    if (r[14] < kPorts) {
        f.loop_head(0x8c020c10);
        goto link;
    }
    r[4] = f.ld32(kHandlerSlot);
    r[5] = 0x8c020de4;
    f.call(kSetReplyHandler, fn_8c03bf30, 0x8c020c50);
installed:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Store: the 8 condition bytes of the reply (bytes 0-1, then 2-7), and the function word
// when r7 names one. r1 = source, r2 = report, r3 = byte index.
TAVUN_FUNCTION(fn_8c020c60) {
    Fn f(ctx, mem, resume_pc, 0x8c020c60);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c020c60: goto entry;
    case 0x8c020c70: goto report;
    case 0x8c020cd0: goto word;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[5] + kUnitReply) + kReplyCondition;
    r[2] = kReports + kReportSize * r[4];
    r[3] = 0;
report:
    f.st8(r[2] + r[3], f.ld8(r[1] + r[3]));
    r[3] += 1;
    if (r[3] < kReportBytes) {
        f.loop_head(0x8c020c70);
        goto report;
    }
    if (r[7] == 0) return f.rts();
    r[2] = f.ld32(r[2] + kFunctionWordPtr);
    r[3] = 0;
word:
    f.st8(r[2] + r[3], f.ld8(r[7] + r[3]));
    r[3] += 1;
    if (r[3] < 4) {
        f.loop_head(0x8c020cd0);
        goto word;
    }
    return f.rts();
}

// Clear: the report's 8 bytes, then the port's function word slot.
TAVUN_FUNCTION(fn_8c020d0a) {
    Fn f(ctx, mem, resume_pc, 0x8c020d0a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c020d0a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = kReports + kReportSize * r[4];
    f.st32(r[1], 0);
    f.st32(r[1] + 4, 0);
    f.st32(f.ld32(r[1] + kFunctionWordPtr), 0);
    return f.rts();
}

// Query: the port's report when its device offers the keyboard function, else 0; r8 keeps
// the port.
TAVUN_FUNCTION(fn_8c020d9a) {
    Fn f(ctx, mem, resume_pc, 0x8c020d9a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c020d9a: goto entry;
    case 0x8c020da6: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[4];
    f.call(0x8c021582, fn_8c021582, 0x8c020da6);
found:
    r[1] = f.ld32(f.ld32(r[0] + kKernelMaskPtr));
    r[0] = (r[1] & kKeyboardFunction) != 0 ? kReports + kReportSize * r[8] : 0;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Reply handler: r14 = list index, r13 = port, r12 = peripheral record, r11 = device record,
// r10 = keyboard function word (asked before the tests).
TAVUN_FUNCTION(fn_8c020de4) {
    Fn f(ctx, mem, resume_pc, 0x8c020de4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c020de4: goto entry;
    case 0x8c020df2: goto port;
    case 0x8c020dfe: goto have_record;
    case 0x8c020e06: goto have_device;
    case 0x8c020e12: goto have_word;
    case 0x8c020e3a: goto refreshed;
    case 0x8c020e42: goto refreshed;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 10; n <= 14; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = 0;
port:
    r[13] = f.ld8(kPortList + r[14]);
    r[4] = r[13];
    f.call(kUnitRecord, fn_8c03b524, 0x8c020dfe);
have_record:
    r[12] = r[0];
    r[4] = r[13];
    f.call(kDeviceRecord, fn_8c03b544, 0x8c020e06);
have_device:
    r[11] = r[0];
    r[4] = r[11];
    r[5] = kKeyboardFunction;
    f.call(kFunctionWord, fn_8c03b9c0, 0x8c020e12);
have_word:
    r[10] = r[0];
    r[4] = r[13];
    if ((f.ld32(r[11]) & kKeyboardFunction) != 0 && f.ld8(r[12] + kUnitStatus) == 0 &&
        f.ld8(r[12] + kUnitReplyKind) == 8) {
        r[5] = r[12];
        r[6] = r[11];
        r[7] = r[10];
        f.call(0x8c020c60, fn_8c020c60, 0x8c020e3a);
    } else {
        f.call(0x8c020d0a, fn_8c020d0a, 0x8c020e42);
    }
refreshed:
    r[14] += 1;
    if (r[14] < kListedPorts) {
        f.loop_head(0x8c020df2);
        goto port;
    }
    ctx.pr = f.pop();
    for (int n = 14; n >= 10; --n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c020be4, fn_8c020be4, 0x8c020c60),
    TAVUN_ROW(0x8c020c60, fn_8c020c60, 0x8c020d0a),
    TAVUN_ROW(0x8c020d0a, fn_8c020d0a, 0x8c020d9a),
    TAVUN_ROW(0x8c020d9a, fn_8c020d9a, 0x8c020de4),
    TAVUN_ROW(0x8c020de4, fn_8c020de4, 0x8c020e78),
};

}  // namespace orvex::gen
