// Display record helpers. The query record lies in an 8-byte frame: +0 the flags, +4 the
// answer, which a hook that stores nothing leaves as the stack held it.
#include "gen/tavun_part_03/display_record.h"

#include "gen/records/gfx_display_image.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace di = gfx_display_image;
constexpr u32 kDefaultHook = 0x8c044680;
constexpr u32 kRejected = 0xeeee;
}  // namespace

TAVUN_FUNCTION(fn_8c043758) {
    Fn f(ctx, mem, resume_pc, 0x8c043758);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c043758: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) {
        f.st32(di::kBase + di::kTableSelector, kDefaultHook);
        r[0] = kRejected;
        return f.rts();
    }
    f.st32(di::kBase + di::kTableSelector, r[4]);
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0437c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0437c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0437c0: goto entry;
    case 0x8c0437d8: goto answered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15], r[4]);
    r[4] = r[15];
    f.call_reg(f.ld32(di::kBase + di::kTableSelector), 0x8c0437d8);
answered:
    r[0] = f.ld32(r[15] + 4);
    if (s32(r[0]) < 0 || s32(r[0]) > 4) r[0] = 1;
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c045158) {
    Fn f(ctx, mem, resume_pc, 0x8c045158);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c045158: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = (r[4] & 0x42) == 0x42;
    r[2] = (r[4] & di::kModeFullHeight) != 0 ? (r[1] ? 512 : 480) : (r[1] ? 256 : 240);
    f.st32(di::kBase + di::kHeight, r[2]);
    f.st32(di::kBase + di::kWidth, (r[4] & di::kModeWide) != 0 ? 640 : 320);
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c043758, fn_8c043758, 0x8c0437c0),
    TAVUN_ROW(0x8c0437c0, fn_8c0437c0, 0x8c043820),
    TAVUN_ROW(0x8c045158, fn_8c045158, 0x8c0451ec),
};

}  // namespace orvex::gen
