// Character label and team icon tasks. Both rebuild their QuadList in their frame every run,
// select the selection scene's texture set and draw the list (also when it is empty). The
// cells of texture 0 are found with the runtime's signed division and remainder (quotient
// first); the label's source row is kept in r14 across the remainder (r14 and pr are pushed
// above the frame).
#include "gen/tavun_part_05/char_labels.h"

#include "gen/records/game_state.h"
#include "gen/records/select_scene.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_06/quad_entries.h"
#include "gen/tavun_part_08/sprite_setup.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

namespace sel = select_scene;
namespace ov = overlay;
constexpr u32 kNone = 255;
constexpr u32 kEmptySlot = 0x00ff;
constexpr u32 kAtlas = 1024;

// Label frame (140 bytes below pr).
constexpr u32 kLabelFrame = 140;
constexpr u32 kLabelMode = 0x03;     // u8 copy of shown_mode
constexpr u32 kLabelChar = 0x10;     // u32 copy of shown_char
constexpr u32 kLabelList = 0x14;     // QuadList
constexpr u32 kLabelEntry = 0x1c;    // one QuadEntry
constexpr u32 kLabelUnused = 0x7c;   // u32 0, not read
constexpr u32 kLabelPlayer = 0x80;
constexpr u32 kLabelWork = 0x84;
constexpr u32 kLabelTask = 0x88;
constexpr u32 kLabelsPerRow = 7;
constexpr u32 kAltLabelChar = 14;

// Icon frame (596 bytes below pr).
constexpr u32 kIconFrame = 596;
constexpr u32 kIconList = 0x000;
constexpr u32 kIconEntries = 0x008;
constexpr u32 kIconPlayer = 0x248;
constexpr u32 kIconWork = 0x24c;
constexpr u32 kIconTask = 0x250;
constexpr u32 kIconsPerRow = 18;
constexpr u32 kIconY[3] = {91, 148, 204};
constexpr u32 kIconZ[2][3] = {{0, 0x8c06951c, 0x8c0695d4}, {0, 0x8c06974c, 0x8c069840}};

void open(Fn& f, u32 frame) {
    f.push(f.r[14]);
    f.push(f.c.pr);
    f.r[15] -= frame;
}
void close(Fn& f, u32 frame) {
    f.r[15] += frame;
    f.c.pr = f.pop();
    f.r[14] = f.pop();
}

}  // namespace

// Label task.
TAVUN_FUNCTION(fn_8c068e1c) {
    constexpr u32 kDivided = 0x8c068fa8, kRemainder = 0x8c068fc0, kAppended = 0x8c069230,
                  kSetSelected = 0x8c06930c, kDrawn = 0x8c069334;
    Fn f(ctx, mem, resume_pc, 0x8c068e1c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c068e1c: goto entry;
    case kDivided: goto divided;
    case kRemainder: goto remainder;
    case kAppended: goto appended;
    case kSetSelected: goto set_selected;
    case kDrawn: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    open(f, kLabelFrame);
    f.st32(r[15] + kLabelTask, r[4]);
    f.st32(r[15] + kLabelUnused, 0);
    f.st32(r[15] + kLabelList + quad_list::kCount, 0);
    f.st32(r[15] + kLabelList + quad_list::kEntries, r[15] + kLabelEntry);
    r[1] = f.ld32(r[4] + task::kData);
    f.st32(r[15] + kLabelWork, r[1]);
    r[2] = f.ld32(r[1] + ov::kPlayer);
    f.st32(r[15] + kLabelPlayer, r[2]);
    r[0] = f.ld8(sel::kShownChar + r[2]) & 0xff;
    f.st32(r[15] + kLabelChar, r[0]);
    if (r[0] == kNone) goto draw;
    f.st8(r[15] + kLabelMode, f.ld8(sel::kShownMode + r[2]));
    if (r[2] > 1) goto draw;
    r[3] = f.ld8(r[15] + kLabelMode) & 0xff;
    if (r[3] == 1) {
        r[14] = 512;
        r[2] = 816;
        goto append;
    }
    if (r[3] == 2) {
        r[14] = 512;
        r[2] = 680;
        goto append;
    }
    if (r[3] != 0) goto draw;
    if (r[0] == kAltLabelChar && f.ld8(game_state::kVariantByte) != 0) {
        r[14] = 784;
        r[2] = 0;
        goto append;
    }
    r[1] = r[0];
    r[0] = kLabelsPerRow;
    f.call(0x8c0fc218, libc_sdiv, kDivided);
divided:
    r[14] = 392 + 24 * r[0];
    r[1] = f.ld32(r[15] + kLabelChar);
    r[0] = kLabelsPerRow;
    f.call(0x8c0fc374, libc_smod, kRemainder);
remainder:
    r[2] = 136 * r[0];
append:
    push_quad(f, r[15] + kLabelList,
              {.texture = 0, .x = f.ld32(r[15] + kLabelPlayer) == 0 ? 54u : 484u, .y = 328,
               .src_x = r[2], .src_y = r[14], .width = 136, .height = 24,
               .tex_width = kAtlas, .tex_height = kAtlas});
    f.call(0x8c06de4c, fn_8c06de4c, kAppended);
appended:
    r[15] += 4 * quad_list::kPlainArgs;
draw:
    r[4] = sel::kSelTextureSet;
    f.call(0x8c01306a, fn_8c01306a, kSetSelected);
set_selected:
    r[1] = f.ld32(r[15] + kLabelWork);
    set_draw_args(f, f.ld32(r[15] + kLabelList + quad_list::kEntries),
                  f.ld32(r[15] + kLabelList + quad_list::kCount), f.ld16(r[1] + ov::kX),
                  f.ld16(r[1] + ov::kY), f.ld32(r[1] + ov::kDepth));
    f.call(0x8c0941bc, fn_8c0941bc, kDrawn);
drawn:
    close(f, kLabelFrame);
    return f.rts();
}

// Icon task: r13 = the slot (pushed too), r14 = the icon's source row.
TAVUN_FUNCTION(fn_8c069364) {
    constexpr u32 kSlotLoop = 0x8c0693b0, kDivided = 0x8c0693d8, kRemainder = 0x8c0693f0,
                  kAppended = 0x8c0697b0, kSetSelected = 0x8c069800, kDrawn = 0x8c06982c;
    Fn f(ctx, mem, resume_pc, 0x8c069364);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c069364: goto entry;
    case kSlotLoop: goto slot_loop;
    case kDivided: goto divided;
    case kRemainder: goto remainder;
    case kAppended: goto appended;
    case kSetSelected: goto set_selected;
    case kDrawn: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[13]);
    open(f, kIconFrame);
    f.st32(r[15] + kIconTask, r[4]);
    r[1] = f.ld32(r[4] + task::kData);
    f.st32(r[15] + kIconWork, r[1]);
    f.st32(r[15] + kIconPlayer, f.ld32(r[1] + ov::kPlayer));
    f.st32(r[15] + kIconList + quad_list::kCount, 0);
    f.st32(r[15] + kIconList + quad_list::kEntries, r[15] + kIconEntries);
    if (f.ld32(r[15] + kIconPlayer) > 1) goto draw;
    r[13] = 0;
slot_loop:
    r[1] = u32(s32(s16(u16(f.ld16(sel::kPicks + 6 * f.ld32(r[15] + kIconPlayer) + 2 * r[13])))));
    if (r[1] == kEmptySlot) goto next_slot;
    r[0] = kIconsPerRow;
    f.call(0x8c0fc218, libc_sdiv, kDivided);
divided:
    r[14] = 616 + 56 * r[0];
    r[1] = u32(s32(s16(u16(f.ld16(sel::kPicks + 6 * f.ld32(r[15] + kIconPlayer) + 2 * r[13])))));
    r[0] = kIconsPerRow;
    f.call(0x8c0fc374, libc_smod, kRemainder);
remainder:
    r[2] = f.ld32(r[15] + kIconPlayer);
    {
        const u32 z = kIconZ[r[2]][r[13]];
        push_quad(f, r[15] + kIconList,
                  {.texture = 0, .x = r[2] == 0 ? 260u : 325u, .y = kIconY[r[13]],
                   .z = z == 0 ? 0.0f : std::bit_cast<float>(f.ld32(z)), .src_x = 56 * r[0],
                   .src_y = r[14], .width = 56, .height = 56, .mirror = r[2] == 0 ? 1u : 0u,
                   .tex_width = kAtlas, .tex_height = kAtlas});
    }
    f.call(0x8c06de4c, fn_8c06de4c, kAppended);
appended:
    r[15] += 4 * quad_list::kPlainArgs;
next_slot:
    r[13] += 1;
    if (r[13] < 3) {
        f.loop_head(kSlotLoop);
        goto slot_loop;
    }
draw:
    r[4] = sel::kSelTextureSet;
    f.call(0x8c01306a, fn_8c01306a, kSetSelected);
set_selected:
    r[1] = f.ld32(r[15] + kIconWork);
    set_draw_args(f, f.ld32(r[15] + kIconList + quad_list::kEntries),
                  f.ld32(r[15] + kIconList + quad_list::kCount), f.ld16(r[1] + ov::kX),
                  f.ld16(r[1] + ov::kY), f.ld32(r[1] + ov::kDepth));
    f.call(0x8c0941bc, fn_8c0941bc, kDrawn);
drawn:
    close(f, kIconFrame);
    r[13] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c068e1c, fn_8c068e1c, 0x8c069364),
    TAVUN_ROW(0x8c069364, fn_8c069364, 0x8c069854),
};

}  // namespace orvex::gen
