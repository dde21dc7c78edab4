// Order input task. r8 and pr are pushed, then a 68-byte frame: +0 the scan counter, +4 the
// computer's row, +8 `order_patterns` (u8[6][3]), +28 `order_key_slots` (u8[3][3]), +37 the slot
// being chosen, +38 team size - 1 (u16), +40 `order_key_masks` (u16[3]), +48 the leader mark,
// +56 the OrderChoice, +62 the button word read, +64 the TaskRecord. r8 holds the button word.
// A human with a team of one reads no input: the word is the halfword at +46, which nothing
// writes (whatever the stack held there).
#include "gen/tavun_part_06/order_inputs.h"

#include "gen/records/player.h"
#include "gen/records/select_scene.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/random_draw.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_09/event_dispatch.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

namespace oc = order_choice;
namespace sel = select_scene;

constexpr u32 kFrame = 68;
constexpr u32 kScan = 0, kCpuRow = 4, kPatterns = 8, kKeySlots = 28, kChosenSlot = 37,
              kLast = 38, kKeyMasks = 40, kUnwrittenWord = 46, kLeader = 48, kChoice = 56,
              kWord = 62, kTask = 64;
constexpr u32 kKeyMaskTable = 0x8c11087c;
constexpr u32 kKeySlotTable = 0x8c110882;
constexpr u32 kPatternTable = 0x8c11088b;
constexpr u32 kAutoScale = 0x8c06da0c;
constexpr u32 kCpuScale = 0x8c06ddb0;
constexpr u32 kPlaced = 0x138;
constexpr u32 kPatternRows = 6;

u32 sext8(u32 v) { return u32(s32(s8(u8(v)))); }
u32 choice(Fn& f) { return f.ld32(f.r[15] + kChoice); }
u32 player_record(Fn& f) { return player::record(sext8(f.ld8(choice(f) + oc::kPlayer))); }
s32 size_of(Fn& f) { return s32(sext8(f.ld8(player_record(f) + player::kSize))); }
s32 count_of(Fn& f) { return s32(sext8(f.ld8(choice(f) + oc::kCount))); }
u32 mask_of(Fn& f) { return f.ld16(f.r[15] + kKeyMasks + 2 * f.ld16(f.r[15] + kLast)) & 0xffff; }
// Column c may choose now: its button is allowed for the team size and not used yet.
bool column_free(Fn& f, u32 c) {
    return (f.ld8(choice(f) + oc::kTaken) & (1u << c)) == 0 && (mask_of(f) & (0x100u << c)) != 0;
}

}  // namespace

TAVUN_FUNCTION(fn_8c06d89c) {
    constexpr u32 kMasksCopied = 0x8c06d8c4, kSlotsCopied = 0x8c06d8d8,
                  kPatternsCopied = 0x8c06d8ec, kPressedRead = 0x8c06d940,
                  kAutoDrawn = 0x8c06d970, kAutoRow = 0x8c06d984, kHumanPlaced = 0x8c06dab0,
                  kCpuDrawn = 0x8c06dc40, kCpuRowDrawn = 0x8c06dc54, kCpuPlaced = 0x8c06dd20;
    Fn f(ctx, mem, resume_pc, 0x8c06d89c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06d89c: goto entry;
    case kMasksCopied: goto masks_copied;
    case kSlotsCopied: goto slots_copied;
    case kPatternsCopied: goto patterns_copied;
    case kPressedRead: goto pressed_read;
    case kAutoDrawn: goto auto_drawn;
    case kAutoRow: goto auto_row;
    case kHumanPlaced: goto human_placed;
    case kCpuDrawn: goto cpu_drawn;
    case kCpuRowDrawn: goto cpu_row;
    case kCpuPlaced: goto cpu_placed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kTask, r[4]);
    f.st32(r[15] + kLeader, 0);
    r[0] = 6;
    r[1] = r[15] + kKeyMasks;
    r[2] = kKeyMaskTable;
    f.call(0x8c0fc658, libc_movmem_bytes, kMasksCopied);
masks_copied:
    r[0] = 9;
    r[1] = r[15] + kKeySlots;
    r[2] = kKeySlotTable;
    f.call(0x8c0fc658, libc_movmem_bytes, kSlotsCopied);
slots_copied:
    r[0] = 18;
    r[1] = r[15] + kPatterns;
    r[2] = kPatternTable;
    f.call(0x8c0fc658, libc_movmem_bytes, kPatternsCopied);
patterns_copied:
    f.st32(r[15] + kChoice, f.ld32(f.ld32(r[15] + kTask) + task::kData));
    if (f.ld8(player_record(f) + player::kHuman) != 1) goto computer;

    // Human.
    if (count_of(f) >= size_of(f)) goto settled;
    if (size_of(f) == 1) {
        r[8] = f.ld16(r[15] + kUnwrittenWord) & 0xffff;
        goto choose;
    }
    r[4] = sext8(f.ld8(choice(f) + oc::kPlayer));
    r[5] = 1;
    f.call(0x8c07a47e, fn_8c07a47e, kPressedRead);
pressed_read:
    f.st16(r[15] + kWord, r[0]);
    r[8] = f.ld16(r[15] + kWord) & 0xffff;
    if (r[8] & 0x1000) f.st32(r[15] + kLeader, 0x80);
    if ((r[8] & 0x2000) == 0 || (r[8] & 0x700) == 0 || f.ld8(choice(f) + oc::kTaken) != 0)
        goto time_check;
    f.call(0x8c0fc8b8, fn_8c0fc8b8, kAutoDrawn);
auto_drawn:
    scaled_random(f, kAutoScale);
    r[1] = ctx.fpul;
    r[0] = kPatternRows;
    f.call(0x8c0fc374, libc_smod, kAutoRow);
auto_row:
    f.st8(choice(f) + oc::kAutoOrder, r[0]);
    f.st8(choice(f) + oc::kAutoOrder, f.ld8(choice(f) + oc::kAutoOrder) | 0x80);
    r[8] = f.ld16(r[15] + kWord) & 0xffff;
time_check:
    if (f.ld16(sel::kTimeOver) != 0) r[8] = f.ld16(r[15] + kKeyMasks + 4) & 0xffff;
choose:
    f.st16(r[15] + kLast, size_of(f) - 1);
    if (f.ld8(choice(f) + oc::kAutoOrder) & 0x80) {
        for (u32 k = 0; k < 3; ++k) {
            f.st32(r[15] + kScan, k);
            r[1] = f.ld8(r[15] + kPatterns + 3 * (f.ld8(choice(f) + oc::kAutoOrder) & 0x7f) + k) & 0xff;
            if (r[1] <= 2 && column_free(f, r[1])) r[8] = 0x100u << r[1];
        }
    }
    r[3] = 3;  // the first column that may choose, 3 = none
    for (u32 c = 0; c < 3; ++c)
        if (r[3] == 3 && (r[8] & (0x100u << c)) != 0 && column_free(f, c)) r[3] = c;
    if (r[3] == 3) goto human_end;
    f.st8(r[15] + kChosenSlot, f.ld8(r[15] + kKeySlots + 3 * f.ld16(r[15] + kLast) + r[3]));
    r[1] = f.ld8(r[15] + kChosenSlot) & 0xff;
    r[2] = f.ld8(choice(f) + oc::kCount) & 0xff;
    f.st8(player_record(f) + player::kOrder + r[2], r[1]);
    f.st8(player_record(f) + player::kTeam + player::kSlotSize * r[1] + player::kSlotFlags,
          f.ld32(r[15] + kLeader) | r[2]);
    f.st8(choice(f) + oc::kTaken, f.ld8(choice(f) + oc::kTaken) | (1u << r[3]));
    r[4] = kPlaced;
    r[5] = 0;
    f.call(0x8c0a2060, fn_8c0a2060, kHumanPlaced);
human_placed:
    f.st8(choice(f) + oc::kCount, f.ld8(choice(f) + oc::kCount) + 1);
human_end:
    if (count_of(f) < size_of(f)) goto done;
settled:
    f.st8(choice(f) + oc::kDone, 1);
    goto done;

computer:
    f.st8(choice(f) + oc::kDone, 1);
    if (count_of(f) >= size_of(f)) goto cpu_count;
    if (size_of(f) == 1) {
        r[0] = 0;
        goto cpu_row;
    }
    f.call(0x8c0fc8b8, fn_8c0fc8b8, kCpuDrawn);
cpu_drawn:
    scaled_random(f, kCpuScale);
    r[1] = ctx.fpul;
    r[0] = kPatternRows;
    f.call(0x8c0fc374, libc_smod, kCpuRowDrawn);
cpu_row:
    f.st32(r[15] + kCpuRow, r[0]);
    for (u32 k = 0; k < 3; ++k) {
        r[1] = f.ld8(r[15] + kPatterns + 3 * f.ld32(r[15] + kCpuRow) + k) & 0xff;
        f.st8(player_record(f) + player::kOrder + k, r[1]);
        f.st8(player_record(f) + player::kTeam + player::kSlotSize * r[1] + player::kSlotFlags, k);
    }
    r[4] = kPlaced;
    r[5] = 0;
    f.call(0x8c0a2060, fn_8c0a2060, kCpuPlaced);
cpu_placed:
cpu_count:
    f.st8(choice(f) + oc::kCount, 3);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c06d89c, fn_8c06d89c, 0x8c06de4c),
};

}  // namespace orvex::gen
