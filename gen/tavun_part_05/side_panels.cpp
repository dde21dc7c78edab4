// Side panel task. Frame (976 bytes below pr): +0 the QuadList, +8 room for ten QuadEntries,
// +968 the SidePanel, +972 the TaskRecord. The pieces of a mode are appended from one call
// site each (piece k returns to kAppended + 8k); side and mode are read again after each.
#include "gen/tavun_part_05/side_panels.h"

#include "gen/records/select_scene.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_06/quad_entries.h"
#include "gen/tavun_part_08/sprite_setup.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

namespace sp = side_panel;
constexpr u32 kFrame = 976;
constexpr u32 kList = 0, kEntries = 8, kWork = 968, kTask = 972;

struct Row {
    u32 y, width, x1;  // x1: the x of side 1 (side 0 at 0)
};
constexpr Row kRowA = {47, 168, 472}, kRowB = {120, 120, 520}, kRowC = {353, 176, 464};
struct Piece {
    Row row;
    u32 src_x[2];
    u32 src_y;
};
struct Mode {
    u32 count;
    Piece pieces[3];
};
constexpr Mode kModes[6] = {
    {1, {{kRowA, {528, 704}, 96}}},
    {1, {{kRowB, {528, 656}, 128}}},
    {1, {{kRowC, {528, 712}, 160}}},
    {3, {{kRowA, {576, 752}, 0}, {kRowB, {544, 672}, 32}, {kRowC, {528, 712}, 64}}},
    {2, {{kRowA, {576, 752}, 0}, {kRowC, {528, 712}, 64}}},
    {1, {{kRowB, {544, 672}, 32}}},
};

}  // namespace

TAVUN_FUNCTION(fn_8c06c2a4) {
    constexpr u32 kAppended = 0x8c06c400, kSetSelected = 0x8c06c8c0, kDrawn = 0x8c06c8ec;
    Fn f(ctx, mem, resume_pc, 0x8c06c2a4);
    u32* r = f.r;
    u32 step = 0;
    switch (f.at()) {
    case 0x8c06c2a4: goto entry;
    case kSetSelected: goto set_selected;
    case kDrawn: goto drawn;
    default: {
        const int k = step_at(f.at(), kAppended, 3, 8);
        if (k < 0) return f.miss();
        r[15] += 4 * quad_list::kPlainArgs;
        step = u32(k) + 1;
        goto pieces;
    }
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kTask, r[4]);
    f.st32(r[15] + kList + quad_list::kCount, 0);
    f.st32(r[15] + kList + quad_list::kEntries, r[15] + kEntries);
    f.st32(r[15] + kWork, f.ld32(r[4] + task::kData));
pieces:
    r[1] = f.ld32(r[15] + kWork);
    r[2] = f.ld8(r[1] + sp::kSide) & 0xff;
    if (r[2] > 1) goto draw;
    r[3] = f.ld8(r[1] + sp::kMode);
    if (r[3] > 5) goto draw;
    for (; step < kModes[r[3]].count; ++step) {
        const Piece& p = kModes[r[3]].pieces[step];
        push_quad(f, r[15] + kList,
                  {.texture = 0, .x = r[2] == 0 ? 0 : p.row.x1, .y = p.row.y, .src_x = p.src_x[r[2]],
                   .src_y = p.src_y, .width = p.row.width, .height = 24, .tex_width = 1024,
                   .tex_height = 1024});
        f.call(0x8c06de4c, fn_8c06de4c, kAppended + 8 * step);
        r[15] += 4 * quad_list::kPlainArgs;
        r[1] = f.ld32(r[15] + kWork);
        r[2] = f.ld8(r[1] + sp::kSide) & 0xff;
        r[3] = f.ld8(r[1] + sp::kMode);
    }
draw:
    r[4] = select_scene::kPickTextureSet;
    f.call(0x8c01306a, fn_8c01306a, kSetSelected);
set_selected:
    r[1] = f.ld32(r[15] + kWork);
    set_draw_args(f, r[15] + kEntries, f.ld32(r[15] + kList + quad_list::kCount),
                  f.ld16(r[1] + sp::kOriginX), f.ld16(r[1] + sp::kOriginY), f.ld32(r[1] + sp::kDepth));
    f.call(0x8c0941bc, fn_8c0941bc, kDrawn);
drawn:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c06c2a4, fn_8c06c2a4, 0x8c06c91c),
};

}  // namespace orvex::gen
