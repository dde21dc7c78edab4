// The fog table's transfer descriptor: kind 7 on the PVR-DMA (direction 0), finished by the
// end-of-PVR-DMA event alone. Only bits 5-8 of the table offset are used.
#include "gen/tavun_part_04/fog_table_descriptor.h"

#include "gen/records/gfx_descriptor_pool.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace gfx_descriptor_pool;

TAVUN_FUNCTION(fn_8c0538c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0538c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0538c0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + kParam0, 0);
    f.st32(r[4] + kSystemAddress, r[6]);
    f.st32(r[4] + kDeviceAddress, 0x5f8200 + (r[5] & 0x1e0));
    f.st32(r[4] + kByteCount, r[7]);
    f.st32(r[4] + kMode, 7);
    f.st32(r[4] + kEngine, 1);
    f.st16(r[4] + kExpectedEvents, 0x4000);
    f.st16(r[4] + kSeenEvents, 0);
    r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c0538c0, fn_8c0538c0, 0x8c053920),
};

}  // namespace orvex::gen
