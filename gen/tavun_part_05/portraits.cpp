// Portrait task. Frame: 256 bytes with the saved pr; +0 the work record, +4 player, +8 the
// shown character, +12 its texture entry, +16 the palette bank, +20 the TaskRecord, +28 the
// QuadList whose entries start at +36 (room for two).
#include "gen/tavun_part_05/portraits.h"

#include "gen/records/select_scene.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/palettes.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_06/quad_entries.h"
#include "gen/tavun_part_08/sprite_setup.h"
#include "gen/tavun_part_12/palette_records.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

namespace sel = select_scene;
namespace pt = portrait;

constexpr u32 kFrame = 252;  // below the saved pr
constexpr u32 kWork = 0, kPlayer = 4, kChar = 8, kTexture = 12, kBank = 16, kTask = 20;
constexpr u32 kList = 28, kEntries = 36;
constexpr u32 kNone = 255;
constexpr u32 kPaletteUpload = 0x8c0cfe40;  // r4 first entry, r5 count, r6 source
constexpr u32 kTurnsPerCircle = 360;

QuadArgs backdrop(u32 player) {
    return {.texture = 0, .x = player == 0 ? u32(-75) : 348u, .y = u32(-15),
            .src_x = player == 0 ? 9u : 385u, .src_y = 1, .width = 366, .height = 366,
            .tex_width = 1024, .tex_height = 1024};
}
QuadArgs portrait_quad(u32 player, u32 texture) {
    return {.texture = texture, .x = player == 0 ? u32(-19) : 404u, .y = 40, .src_x = 0,
            .src_y = 0, .width = 256, .height = 256, .mirror = player == 0 ? 1u : 0u,
            .tex_width = 256, .tex_height = 256};
}

}  // namespace

TAVUN_FUNCTION(fn_8c068b40) {
    constexpr u32 kTurned = 0x8c068b74, kSetSelected = 0x8c068ba4, kUploaded = 0x8c068bd0,
                  kPaletteSet = 0x8c068be4, kBackdrop0 = 0x8c068c40, kPortrait0 = 0x8c068c98,
                  kBackdrop1 = 0x8c068d08, kPortrait1 = 0x8c068d60, kDrawn = 0x8c068dd8;
    Fn f(ctx, mem, resume_pc, 0x8c068b40);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c068b40: goto entry;
    case kTurned: goto turned;
    case kSetSelected: goto set_selected;
    case kUploaded: goto uploaded;
    case kPaletteSet: goto palette_set;
    case kBackdrop0: goto backdrop_0;
    case kPortrait0: goto portrait_0;
    case kBackdrop1: goto backdrop_1;
    case kPortrait1: goto portrait_1;
    case kDrawn: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kTask, r[4]);
    r[1] = f.ld32(r[4] + task::kData);
    f.st32(r[15] + kWork, r[1]);
    f.st32(r[15] + kList + quad_list::kCount, 0);
    f.st32(r[15] + kList + quad_list::kEntries, r[15] + kEntries);
    f.st32(r[15] + kPlayer, f.ld32(r[1] + pt::kPlayer));
    r[1] = f.ld32(r[1] + pt::kSpin) + 1;
    r[0] = kTurnsPerCircle;
    f.call(0x8c0fc374, libc_smod, kTurned);
turned:
    f.st32(f.ld32(r[15] + kWork) + pt::kSpin, r[0]);
    r[1] = f.ld8(sel::kShownChar + f.ld32(r[15] + kPlayer)) & 0xff;
    f.st32(r[15] + kChar, r[1]);
    if (r[1] == kNone) goto append;
    f.st32(r[15] + kTexture, (r[1] & 0x3f) + 7);
    r[4] = sel::kSelTextureSet;
    f.call(0x8c01306a, fn_8c01306a, kSetSelected);
set_selected:
    r[1] = (f.ld8(sel::kTurnFlags + (f.ld32(r[15] + kPlayer) & 1)) & 0x7f) + 1;
    f.st32(r[15] + kBank, r[1]);
    r[4] = r[1] * 256;
    r[5] = 256;
    r[6] = f.ld32(sel::kSelDataBlock) + f.ld32(r[15] + kChar) * 512;
    f.call(kPaletteUpload, fn_8c0cfe40, kUploaded);
uploaded:
    r[4] = f.ld32(r[15] + kTexture);
    r[5] = f.ld32(r[15] + kBank) * 16;
    f.call(0x8c0124c2, fn_8c0124c2, kPaletteSet);
palette_set:
append:
    r[1] = f.ld32(r[15] + kPlayer);
    if (r[1] == 0) {
        push_pivoted_quad(f, r[15] + kList, backdrop(0),
                          {.pivot_x = 183, .pivot_y = 183, .angle2 = f.ld32(f.ld32(r[15] + kWork) + pt::kSpin),
                           .filter = 0x2000});
        f.call(0x8c06df92, fn_8c06df92, kBackdrop0);
    backdrop_0:
        r[15] += 4 * quad_list::kPivotedArgs;
        if (f.ld32(r[15] + kChar) == kNone) goto draw;
        push_quad(f, r[15] + kList, portrait_quad(0, f.ld32(r[15] + kTexture)));
        f.call(0x8c06de4c, fn_8c06de4c, kPortrait0);
    portrait_0:
        r[15] += 4 * quad_list::kPlainArgs;
    } else if (r[1] == 1) {
        push_pivoted_quad(f, r[15] + kList, backdrop(1),
                          {.pivot_x = 183, .pivot_y = 183,
                           .angle2 = kTurnsPerCircle - f.ld32(f.ld32(r[15] + kWork) + pt::kSpin),
                           .filter = 0x2000});
        f.call(0x8c06df92, fn_8c06df92, kBackdrop1);
    backdrop_1:
        r[15] += 4 * quad_list::kPivotedArgs;
        if (f.ld32(r[15] + kChar) == kNone) goto draw;
        push_quad(f, r[15] + kList, portrait_quad(1, f.ld32(r[15] + kTexture)));
        f.call(0x8c06de4c, fn_8c06de4c, kPortrait1);
    portrait_1:
        r[15] += 4 * quad_list::kPlainArgs;
    }
draw:
    r[1] = f.ld32(r[15] + kWork);
    set_draw_args(f, r[15] + kEntries, f.ld32(r[15] + kList + quad_list::kCount),
                  f.ld16(r[1] + pt::kX), f.ld16(r[1] + pt::kY), f.ld32(r[1] + pt::kDepth));
    f.call(0x8c0941bc, fn_8c0941bc, kDrawn);
drawn:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c068b40, fn_8c068b40, 0x8c068e1c),
};

}  // namespace orvex::gen
