// Cart I/O handle records: the lowest free record is taken, and a handle's byte position moves
// within its file.
#include "gen/tavun_part_03/cart_handles.h"

#include "gen/records/cart_io.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cart_io;

// Allocation: r0 walks the records, r1 = the table, r2 = the count handed out.
TAVUN_FUNCTION(fn_8c03f3a6) {
    Fn f(ctx, mem, resume_pc, 0x8c03f3a6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03f3a6: goto entry;
    case 0x8c03f3b4: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kHandleTable);
    r[2] = f.ld32(kHandleCount);
    r[0] = 0;
loop:
    if (r[0] >= r[2]) {
        r[0] = kNoHandle;
        return f.rts();
    }
    if (f.ld32(r[1] + kHandleSize * r[0] + kInUse) == 0) {
        f.st32(r[1] + kHandleSize * r[0] + kInUse, 1);
        return f.rts();
    }
    r[0] += 1;
    f.loop_head(0x8c03f3b4);
    goto loop;
}

// Seek: the target in wrapping arithmetic must not pass the file's size. A mode other than 0
// to 2 has no target and is refused like a target outside the file.
TAVUN_FUNCTION(cart_io_handle_seek) {
    Fn f(ctx, mem, resume_pc, 0x8c03edfc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03edfc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kHandleTable) + kHandleSize * (r[4] - 1);
    if (f.ld32(r[1] + kInUse) == 0 || f.ld32(r[1] + kIsOpen) == 0) {
        r[0] = kNotOpen;
        return f.rts();
    }
    r[3] = f.ld32(r[1] + kSize);
    switch (r[6]) {
    case 0: r[2] = r[5]; break;
    case 1: r[2] = f.ld32(r[1] + kPosition) + r[5]; break;
    case 2: r[2] = r[3] - r[5]; break;
    default: goto refused;
    }
    if (r[2] > r[3]) goto refused;
    f.st32(r[1] + kPosition, r[2]);
    r[0] = 0;
    return f.rts();
refused:
    r[0] = kOutsideFile;
    f.st32(r[1] + kStatus, r[0]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c03f3a6, fn_8c03f3a6, 0x8c03f406),
    TAVUN_ROW(0x8c03edfc, cart_io_handle_seek, 0x8c03ef54),
};

}  // namespace orvex::gen
