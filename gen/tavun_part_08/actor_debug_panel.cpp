// The actor debug panel. The cell is the actor's screen position scaled to text cells by the
// literals A, B and C of the routine's image; the values print five columns right of the labels.
#include "gen/tavun_part_08/actor_debug_panel.h"

#include "gen/fpu.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_10/fighter_status.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kDebugWord2 = 0x8c35ab3c;
constexpr u32 kPanelBit = 0x100;
constexpr u32 kShownClasses = 0x01e0bf00;
constexpr u32 kDescriptor = 0xdc;
constexpr u32 kCameraX = 0x8c27cab8, kViewRight = 0x8c27caba, kCameraY = 0x8c27cab4, kViewBottom = 0x8c27cab6;
constexpr u32 kScaleA = 0x8c091c3c, kScaleB = 0x8c091c40, kScaleC = 0x8c091c4c;
constexpr u32 kItems = 0x8c12aff4;  // actor_debug_items: five 28-byte ActorDebugItem
constexpr u32 kItemSize = 28, kItemKind = 0x14, kItemValue = 0x18;
constexpr u32 kLabels = 0x8c0b9538;
constexpr u32 kSetColour = 0x8c01386e;
constexpr u32 kPrint = 0x8c01401c;

// trunc(float(d) / float(extent) * num / B), single precision.
u32 scaled_cell(Fn& f, s32 d, s32 extent, u32 num) {
    const float q = float(d) / float(extent) * fpu::from_bits(f.ld32(num));
    return fpu::ftrc_value(double(q / fpu::from_bits(f.ld32(kScaleB))));
}

u32 value_format(u32 kind) {
    switch (kind) {
    case 2: return 0x8c111344;
    case 4: return 0x8c11134c;
    case 8: return 0x8c111354;
    default: return 0;
    }
}
}  // namespace

// Frame of 28 bytes: r14, r13, r12, r11 and pr pushed, then the two stack arguments of the print.
// r14 = the actor, r13 = the line, r12 = the column, r11 = the row.
TAVUN_FUNCTION(fn_8c091b36) {
    Fn f(ctx, mem, resume_pc, 0x8c091b36);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c091b36: goto entry;
    case 0x8c091bb0: goto labelled;
    case 0x8c091bc0: goto line;
    case 0x8c091bd0: goto coloured;
    case 0x8c091be0: goto printed;
    default: return f.miss();
    }
entry:
    f.enter();
    if ((f.ld32(kDebugWord2) & kPanelBit) == 0) return f.rts();
    if ((f.ld32(r[4] + kDescriptor) & kShownClasses) == 0) return f.rts();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    {
        const s32 cx = s32(f.ld16(kCameraX));
        const s32 cy = s32(f.ld16(kCameraY));
        r[12] = scaled_cell(f, s32(f.ld16(r[14])) - cx, s32(f.ld16(kViewRight)) - cx, kScaleA);
        r[11] = scaled_cell(f, s32(f.ld16(r[14] + 2)) - cy, s32(f.ld16(kViewBottom)) - cy, kScaleC) - 4;
    }
    f.st32(kItems + kItemValue, f.ld16(r[14] + 0xea) & 0xffff);
    f.st32(kItems + kItemSize + kItemValue, f.ld16(r[14] + 0x274) & 0xffff);
    f.st32(kItems + 2 * kItemSize + kItemValue, f.ld16(r[14] + 0xec) & 0xffff);
    f.st32(kItems + 3 * kItemSize + kItemValue, f.ld16(r[14] + 0xee) & 0xffff);
    f.st32(kItems + 4 * kItemSize + kItemValue, f.ld8(r[14] + 0x204) & 0xff);
    r[4] = r[12];
    r[5] = r[11];
    r[6] = kItems;
    r[7] = 5;
    f.call(kLabels, fn_8c0b9538, 0x8c091bb0);
labelled:
    r[13] = 0;
line:
    if (r[13] >= 5) goto out;
    r[4] = f.ld32(kItems + kItemSize * r[13]);
    f.call(kSetColour, fn_8c01386e, 0x8c091bd0);
coloured:
    r[1] = value_format(f.ld8(kItems + kItemSize * r[13] + kItemKind) & 0xff);
    if (r[1] == 0) goto printed;
    f.st32(r[15], r[1]);
    f.st32(r[15] + 4, f.ld32(kItems + kItemSize * r[13] + kItemValue));
    r[4] = ((r[12] + 5) << 16) | (r[11] + r[13]);
    f.call(kPrint, fn_8c01401c, 0x8c091be0);
printed:
    r[13] += 1;
    f.loop_head(0x8c091bc0);
    goto line;
out:
    r[15] += 8;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c091b36, fn_8c091b36, 0x8c091d76),
};

}  // namespace orvex::gen
