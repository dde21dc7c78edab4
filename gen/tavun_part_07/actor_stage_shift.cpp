// The actor stage shift: x - stage_shift_x, then the other x fields follow. An actor of the
// third group whose own_task is 0 reads the task age through guest address 0, as the guest does.
#include "gen/tavun_part_07/actor_stage_shift.h"

#include "gen/records/task.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

inline constexpr u32 kShiftEnable = 0x8c12a91d;  // u8: bit 2 fighters, bit 3 the others
inline constexpr u32 kShiftX = 0x8c27cad2;       // s16
inline constexpr u32 kX = 0x00, kX0a = 0x0a, kX0e = 0x0e, kX12 = 0x12, kX3c = 0x3c;  // i16
inline constexpr u32 kDescriptor = 0xdc;  // u32
inline constexpr u32 kFlags438 = 0x438;   // u8
inline constexpr u32 kOwnTask = 0x5dc;    // u32
inline constexpr u32 kFighterClasses = 0x8300;
inline constexpr u32 kClass40000 = 0x40000;

}  // namespace

TAVUN_FUNCTION(fn_8c087caa) {
    Fn f(ctx, mem, resume_pc, 0x8c087caa);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c087caa: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + kDescriptor);
    if (r[1] & kFighterClasses) {
        if (f.ld8(kShiftEnable) & 0x04) goto shift;
        return f.rts();
    }
    if (r[1] & kClass40000) {
        if (f.ld8(kShiftEnable) & 0x08) goto shift;
        return f.rts();
    }
    if ((f.ld8(kShiftEnable) & 0x08) == 0) return f.rts();
    if (f.ld8(r[4] + kFlags438) & 0x80) return f.rts();
    if ((f.ld16(f.ld32(r[4] + kOwnTask) + task::kAge) & 0xffff) == 0) return f.rts();
shift:
    f.st16(r[4] + kX, f.ld16(r[4] + kX) - f.ld16(kShiftX));
    r[0] = f.ld16(r[4] + kX);
    f.st16(r[4] + kX12, r[0]);
    f.st16(r[4] + kX3c, r[0]);
    f.st16(r[4] + kX0a, r[0]);
    f.st16(r[4] + kX0e, r[0]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c087caa, fn_8c087caa, 0x8c087dd4),
};

}  // namespace orvex::gen
