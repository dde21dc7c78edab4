// Member pick task. Frame (44 bytes below pr): +0 the copied `alternatives` table (3 rows of two
// words: the slots a random jump from a row's slot may land on), +24 the work record, +28 the
// TaskRecord, +32 the PlayerRecord, +36 the word w (input +0x06), +40 the pressed word.
//
// The table has six words: a jump from an index outside 0-2, or a scaled draw outside 0-1,
// has no word, and then leaves the index as it was (the jump's event is still sent).
#include "gen/tavun_part_05/member_picks.h"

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

namespace mp = member_pick;
namespace sel = select_scene;

constexpr u32 kFrame = 44;
constexpr u32 kTable = 0, kWork = 24, kTask = 28, kRecord = 32, kWord = 36, kPressed = 40;
constexpr u32 kAlternatives = 0x8c1107b8;
constexpr u32 kComputerScale = 0x8c06b490;
constexpr u32 kJumpScale = 0x8c06b3cc;
constexpr u32 kMoved = 0x125, kConfirmed = 0x126;

u32 sext8(u32 v) { return u32(s32(s8(u8(v)))); }
u32 work(Fn& f) { return f.ld32(f.r[15] + kWork); }
u32 record(Fn& f) { return f.ld32(f.r[15] + kRecord); }

}  // namespace

TAVUN_FUNCTION(fn_8c06b1e0) {
    constexpr u32 kCopied = 0x8c06b200, kDrawnForComputer = 0x8c06b250,
                  kComputerPick = 0x8c06b270, kWordRead = 0x8c06b2b0, kPressedRead = 0x8c06b2c0,
                  kConfirmSent = 0x8c06b300, kBackSent = 0x8c06b330, kOnSent = 0x8c06b344,
                  kDrawnForJump = 0x8c06b360, kJumpSent = 0x8c06b3a0;
    Fn f(ctx, mem, resume_pc, 0x8c06b1e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06b1e0: goto entry;
    case kCopied: goto copied;
    case kDrawnForComputer: goto drawn_for_computer;
    case kComputerPick: goto computer_pick;
    case kWordRead: goto word_read;
    case kPressedRead: goto pressed_read;
    case kConfirmSent: goto confirm_sent;
    case kBackSent: goto moved;
    case kOnSent: goto moved;
    case kDrawnForJump: goto drawn_for_jump;
    case kJumpSent: goto moved;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kTask, r[4]);
    r[0] = 24;
    r[1] = r[15] + kTable;
    r[2] = kAlternatives;
    f.call(0x8c0fc4f4, libc_movmem_words, kCopied);
copied:
    r[1] = f.ld32(f.ld32(r[15] + kTask) + task::kData);
    f.st32(r[15] + kWork, r[1]);
    if (s32(f.ld8(r[1] + mp::kState)) < 0) goto done;
    f.st32(r[15] + kRecord, player::record(f.ld8(r[1] + mp::kPlayer) & 0xff));
    if (f.ld8(record(f) + player::kHuman) == 1) goto human;
    if (f.ld8(work(f) + mp::kState) != 0) goto take_over;
    if (f.ld8(record(f) + player::kSize) == 1) {
        f.st8(record(f) + player::kB1, 0);
        goto take_over;
    }
    f.call(0x8c0fc8b8, fn_8c0fc8b8, kDrawnForComputer);
drawn_for_computer:
    scaled_random(f, kComputerScale);
    r[1] = ctx.fpul;
    r[0] = 3;
    f.call(0x8c0fc374, libc_smod, kComputerPick);
computer_pick:
    f.st8(record(f) + player::kB1, r[0]);
take_over:
    r[1] = work(f);
    f.st8(r[1] + mp::kState, 1);
    f.st8(r[1] + mp::kIndex, f.ld8(record(f) + player::kB1));
    f.st8(sel::kShownChar + (f.ld8(r[1] + mp::kPlayer) & 0xff), f.ld8(r[1] + mp::kIndex));
    goto done;
human:
    if (f.ld8(record(f) + player::kSelectFlags) & player::kSelectPicked) goto take_over;
    r[4] = f.ld8(work(f) + mp::kPlayer) & 0xff;
    r[5] = 2;
    f.call(0x8c07a47e, fn_8c07a47e, kWordRead);
word_read:
    f.st32(r[15] + kWord, r[0] & 0xffff);
    r[4] = f.ld8(work(f) + mp::kPlayer) & 0xff;
    r[5] = 1;
    f.call(0x8c07a47e, fn_8c07a47e, kPressedRead);
pressed_read:
    f.st32(r[15] + kPressed, r[0] & 0xffff);
    if (f.ld16(sel::kTimeOver) != 0) f.st32(r[15] + kWord, 0x100);
    r[2] = f.ld32(r[15] + kWord);
    if (r[2] & 0x1f00) {
        r[1] = record(f);
        f.st8(r[1] + player::kSelectFlags, f.ld8(r[1] + player::kSelectFlags) | player::kSelectPicked);
        f.st8(r[1] + player::kB1, f.ld8(work(f) + mp::kIndex));
        r[4] = kConfirmed;
        r[5] = 0;
        f.call(0x8c0a2060, fn_8c0a2060, kConfirmSent);
        goto confirm_sent;
    }
    if (r[2] & 1) {
        r[1] = work(f);
        f.st8(r[1] + mp::kIndex, f.ld8(r[1] + mp::kIndex) - 1);
        r[4] = kMoved;
        r[5] = 0;
        f.call(0x8c0a2060, fn_8c0a2060, kBackSent);
        goto moved;
    }
    if (r[2] & 2) {
        r[1] = work(f);
        f.st8(r[1] + mp::kIndex, f.ld8(r[1] + mp::kIndex) + 1);
        r[4] = kMoved;
        r[5] = 0;
        f.call(0x8c0a2060, fn_8c0a2060, kOnSent);
        goto moved;
    }
    if ((f.ld32(r[15] + kPressed) & 0x2000) == 0) goto moved;
    f.call(0x8c0fc8b8, fn_8c0fc8b8, kDrawnForJump);
drawn_for_jump:
    scaled_random(f, kJumpScale);
    r[1] = work(f);
    r[2] = sext8(f.ld8(r[1] + mp::kIndex));
    r[3] = ctx.fpul;
    if (r[2] <= 2 && r[3] <= 1) f.st8(r[1] + mp::kIndex, f.ld32(r[15] + kTable + 8 * r[2] + 4 * r[3]));
    r[4] = kMoved;
    r[5] = 0;
    f.call(0x8c0a2060, fn_8c0a2060, kJumpSent);
moved:
    r[1] = work(f);
    r[2] = f.ld8(record(f) + player::kSize) & 0xff;
    if (s32(f.ld8(r[1] + mp::kIndex)) < 0) f.st8(r[1] + mp::kIndex, r[2] - 1);
    if (s32(f.ld8(r[1] + mp::kIndex)) >= s32(r[2])) f.st8(r[1] + mp::kIndex, 0);
    f.st8(sel::kShownChar + (f.ld8(r[1] + mp::kPlayer) & 0xff), f.ld8(r[1] + mp::kIndex));
    goto done;
confirm_sent:
    f.st8(work(f) + mp::kState, 1);
    if (f.ld32(r[15] + kPressed) & 0x2000) f.st8(record(f) + player::kPickedMemberConfirm, 1);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c06b1e0, fn_8c06b1e0, 0x8c06b4a2),
};

}  // namespace orvex::gen
