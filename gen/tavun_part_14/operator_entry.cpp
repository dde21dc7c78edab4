// The checks that hand the machine to the board program.
#include "gen/tavun_part_14/operator_entry.h"

#include "gen/records/board.h"
#include "gen/tavun_part_00/frame.h"
#include "gen/tavun_part_01/periph_records.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace ec = board_menus::entry_checks;
namespace io = board_io::io_state;
}  // namespace

// A request (r0 = -1) needs a test release while service is up, with service neither held nor
// released during the press; the request is reported for one frame and the next call only
// clears its latch. r1 = sys_held, r2 = sys_released.
TAVUN_FUNCTION(fn_8c0f62a8) {
    Fn f(ctx, mem, resume_pc, 0x8c0f62a8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f62a8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    if ((f.ld8(ec::kRequestLatch) & 0xff) == 1) {
        f.st8(ec::kRequestLatch, 0);
        return f.rts();
    }
    r[1] = f.ld32(io::kBase + io::kSysHeld);
    if (r[1] & io::kServiceBit) {
        f.st8(ec::kServiceSeen, 1);
        return f.rts();
    }
    r[2] = f.ld32(io::kBase + io::kSysReleased);
    if (r[2] & io::kServiceBit) {
        f.st8(ec::kServiceSeen, (r[1] & io::kTestBit) ? 1 : 0);
        return f.rts();
    }
    if (!(r[2] & io::kTestBit)) return f.rts();
    if ((f.ld8(ec::kServiceSeen) & 0xff) != 0 || (f.ld8(ec::kRequestInhibit) & 0xff) != 0) {
        f.st8(ec::kServiceSeen, 0);
        return f.rts();
    }
    f.st8(ec::kRequestLatch, 1);
    r[0] = u32(-1);
    return f.rts();
}

// Power-on check: refresh the peripheral records, one render frame step, then port B's main
// unit (peripheral 6): r0 = 0 when button 0x100 of its held word is down, else 1.
TAVUN_FUNCTION(fn_8c0f6380) {
    Fn f(ctx, mem, resume_pc, 0x8c0f6380);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f6380: goto entry;
    case 0x8c0f6388: goto refreshed;
    case 0x8c0f6390: goto stepped;
    case 0x8c0f639a: goto have_record;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c021434, fn_8c021434, 0x8c0f6388);
refreshed:
    f.call(0x8c0115b6, fn_8c0115b6, 0x8c0f6390);
stepped:
    r[4] = 6;
    f.call(0x8c021582, fn_8c021582, 0x8c0f639a);
have_record:
    r[0] = (f.ld32(r[0] + board_io::periph::kHeld) & ec::kPowerOnButton) ? 0 : 1;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f62a8, fn_8c0f62a8, 0x8c0f6380),
    TAVUN_ROW(0x8c0f6380, fn_8c0f6380, 0x8c0f63d0),
};

}  // namespace orvex::gen
