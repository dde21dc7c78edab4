// Transfer descriptor fields set by their owners. The pool is reached through the library's
// pointer word.
#include "gen/tavun_part_03/ta_descriptor_fields.h"

#include "gen/records/gfx_descriptor_pool.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace gfx_descriptor_pool;

namespace {
constexpr u32 kRejected = 0xeeee;
constexpr u32 kTaPolygonPath = 0x10000000;
constexpr u32 kCh2DoneEvent = 0x8000;
}

// Overflow hook: r4 = 0 hook A (object-list pointer overflow), 1 hook B (parameter overflow).
TAVUN_FUNCTION(fn_8c043e40) {
    Fn f(ctx, mem, resume_pc, 0x8c043e40);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c043e40: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] > 1) {
        r[0] = kRejected;
        return f.rts();
    }
    r[1] = f.ld32(kPointer);
    f.st32(r[1] + (r[4] == 0 ? kOverflowHook0 : kOverflowHook1), r[5]);
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(gfx_ta_desc_set_list) {
    Fn f(ctx, mem, resume_pc, 0x8c043ea0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c043ea0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32_at(0x8c043ea2, r[4] + kTag, r[5]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c043ea4) {
    Fn f(ctx, mem, resume_pc, 0x8c043ea4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c043ea4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(r[4] + kTag);
    return f.rts();
}

// A channel-2 TA list transfer: r5 = param_a (the context), r6 = source, r7 = length, stack
// words: the kind and the list events awaited besides the channel-2 end.
TAVUN_FUNCTION(gfx_ta_list_desc_init) {
    Fn f(ctx, mem, resume_pc, 0x8c044100);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c044100: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + kParam0, r[5]);
    f.st32(r[4] + kSystemAddress, r[6]);
    f.st32(r[4] + kDeviceAddress, kTaPolygonPath);
    f.st32(r[4] + kByteCount, r[7]);
    f.st32(r[4] + kMode, f.stack_word(0));
    f.st32(r[4] + kEngine, 9);
    f.st16(r[4] + kExpectedEvents, f.stack_word(4) | kCh2DoneEvent);
    f.st16(r[4] + kSeenEvents, 0);
    r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c043e40, fn_8c043e40, 0x8c043ea0),
    TAVUN_ROW(0x8c043ea0, gfx_ta_desc_set_list, 0x8c043ea4),
    TAVUN_ROW(0x8c043ea4, fn_8c043ea4, 0x8c043ec0),
    TAVUN_ROW(0x8c044100, gfx_ta_list_desc_init, 0x8c044160),
};

}  // namespace orvex::gen
