#pragma once

// The forwarding operations on an open file of the device layer: r4 = the handle slot, which
// is replaced by the device's own handle before the method of one table slot is called with
// the caller's r5 to r7. A null slot or a missing method is reported with the operation's text
// and answers its failure value. Operations that hand control to their method (or to the
// report) as their last act have no result of their own.

#include "gen/guest.h"
#include "gen/records/device_layer.h"
#include "gen/tavun_part_03/device_registry.h"

namespace orvex::gen::device_layer {

struct Forward {
    u32 slot;          // method slot in device_methods
    u32 null_text;     // reported for a null handle
    u32 missing_text;  // reported for a missing method
    u32 fail;          // the failure value
    bool tail;         // the method (or the report) is the operation's last act
    u32 method_ret;    // return address of the method call
    u32 report_ret;    // return address of the report call
};

enum class ForwardAt { entry, method_returned, reported };

inline void forward(Fn& f, const Forward& d, ForwardAt at) {
    u32* r = f.r;
    switch (at) {
    case ForwardAt::entry: break;
    case ForwardAt::method_returned: goto method_returned;
    case ForwardAt::reported: goto reported;
    }
    f.enter();
    if (r[4] == 0) {
        r[1] = d.null_text;
        goto fail;
    }
    r[2] = f.ld32(f.ld32(r[4] + kSlotMethods) + d.slot);
    if (r[2] == 0) {
        r[1] = d.missing_text;
        goto fail;
    }
    r[4] = f.ld32(r[4] + kSlotHandle);
    if (d.tail) return f.jump_reg(d.method_ret - 4, r[2]);
    f.push(f.c.pr);
    f.call_reg(r[2], d.method_ret);
method_returned:
    f.c.pr = f.pop();
    return f.rts();
fail:
    r[4] = r[1];
    if (d.tail) return f.jump(0x8c03cecc, fn_8c03cecc);
    f.push(f.c.pr);
    f.call(0x8c03cecc, fn_8c03cecc, d.report_ret);
reported:
    f.c.pr = f.pop();
    r[0] = d.fail;
    return f.rts();
}

}  // namespace orvex::gen::device_layer
