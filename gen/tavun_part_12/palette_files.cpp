// Palette file loads through load slot 0: started when the slot is free, then polled once per
// call until it is no longer pending; the loaded block is copied, freed and every load slot
// reset. A numbered file fills a fighter's primary and alternative blocks from two colour sets.
#include "gen/tavun_part_12/palette_files.h"

#include "gen/records/load_slots.h"
#include "gen/records/palette_block.h"
#include "gen/records/player.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_09/load_task.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace pb = palette_block;
constexpr u32 kPaletteFileBlock = 0x8c12f2c4;  // u32: the loaded file's block, 0 when none
constexpr u32 kNumberedName = 0x8c111ef0;      // format with the file number
constexpr u32 kCommonName = 0x8c111efc;
constexpr u32 kSlotFree = 0xff, kSlotPending = 0xfe;
constexpr u32 kRowEntryZero = 0x3def;          // transparent mid grey
constexpr u32 kAlternative = 12;

constexpr u32 block(u32 k) { return pb::kFighterPalettes + pb::kFighterBlockBytes * k; }

// Both loads: 0x8c0cf40a the common palette (pushes pr; a 36-byte frame: +0 the stacked format
// argument, +4 the name), 0x8c0cf324 the numbered palette of team slot r4 into block r5 (low
// byte; pushes r14 (the team slot), r13 (the block) and pr; a 40-byte frame: +0 and +4 the
// stacked format and file number, +8 the name).
template <u32 kSelf>
void palette_load(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr bool kCommon = kSelf == 0x8c0cf40a;
    constexpr u32 kFrame = kCommon ? 36 : 40, kName = kCommon ? 4 : 8;
    constexpr u32 kFirstStatus = kSelf + (kCommon ? 0x0e : 0x16),
                  kNamed = kSelf + (kCommon ? 0x22 : 0x32), kStarted = kNamed + 0x0c,
                  kSecondStatus = kStarted + 0x0c, kFailed = kSecondStatus + 0x14,
                  kCopied = kSelf + (kCommon ? 0x62 : 0x76), kFreed = kCopied + 8,
                  kReset = kFreed + 8;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kFirstStatus: goto first_status;
    case kNamed: goto named;
    case kStarted: goto started;
    case kSecondStatus: goto second_status;
    case kFailed: goto failed;
    case kCopied: goto copied;
    case kFreed: goto freed;
    case kReset: goto reset;
    default: return f.miss();
    }
entry:
    f.enter();
    if constexpr (!kCommon) {
        f.push(r[14]);
        f.push(r[13]);
    }
    f.push(ctx.pr);
    r[15] -= kFrame;
    if constexpr (!kCommon) {
        r[14] = r[4];
        r[13] = r[5] & 0xff;
    }
    r[4] = 0;
    r[5] = 0;
    f.call(0x8c0a9d9c, fn_8c0a9d9c, kFirstStatus);
first_status:
    if ((r[0] & 0xff) != kSlotFree) goto started;
    if constexpr (kCommon) {
        f.st32(r[15], kCommonName);
    } else {
        f.st32(r[15], kNumberedName);
        f.st32(r[15] + 4, f.ld8(r[14] + player::kSlotCharId) & 0xff);
    }
    r[4] = r[15] + kName;
    f.call(0x8c0fc934, fn_8c0fc934, kNamed);
named:
    r[4] = r[15] + kName;
    r[5] = load_slots::kLoadStatus;
    r[6] = kPaletteFileBlock;
    f.call(0x8c0aa340, fn_8c0aa340, kStarted);
started:
    r[4] = 0;
    r[5] = 0;
    f.call(0x8c0a9d9c, fn_8c0a9d9c, kSecondStatus);
second_status:
    if ((r[0] & 0xff) == kSlotPending) {
        r[0] = 0;
        goto done;
    }
    if (f.ld32(kPaletteFileBlock) == 0) {
        f.call(0x8c0a9cb8, fn_8c0a9cb8, kFailed);
        goto failed;
    }
    if constexpr (kCommon) {
        r[4] = pb::kCommonPalette;
        r[5] = f.ld32(kPaletteFileBlock);
        r[6] = 512;
        f.call(0x8c022b24, fn_8c022b24, kCopied);
    } else {
        r[4] = f.ld32(kPaletteFileBlock);
        r[5] = r[13];
        r[6] = f.ld8(r[14] + player::kSlotColor);
        r[7] = f.ld8(r[14] + player::kSlotColorCopy);
        f.call(0x8c0cf258, fn_8c0cf258, kCopied);
    }
copied:
    r[4] = kPaletteFileBlock;
    f.call(0x8c0beb70, fn_8c0beb70, kFreed);
freed:
    f.call(0x8c0a9cb8, fn_8c0a9cb8, kReset);
reset:
    r[0] = 1;
    goto done;
failed:
    r[0] = u32(-1);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    if constexpr (!kCommon) {
        r[13] = f.pop();
        r[14] = f.pop();
    }
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c0cf40a) { palette_load<0x8c0cf40a>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0cf324) { palette_load<0x8c0cf324>(ctx, mem, resume_pc); }

// Colour sets r6 and r7 of the file data at r4 into block r5 and its alternative, entry 0 of
// every row then set to the transparent grey. Pushes r14 (data), r13 (block), r12 (second set)
// and pr; r1 = the row address in the loops.
TAVUN_FUNCTION(fn_8c0cf258) {
    constexpr u32 kFirstCopied = 0x8c0cf28c, kFirstRows = 0x8c0cf290, kSecondCopied = 0x8c0cf2ce,
                  kSecondRows = 0x8c0cf2d2;
    Fn f(ctx, mem, resume_pc, 0x8c0cf258);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cf258: goto entry;
    case kFirstCopied: goto first_copied;
    case kFirstRows: goto first_rows;
    case kSecondCopied: goto second_copied;
    case kSecondRows: goto second_rows;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5] & 0xff;
    r[12] = r[7] & 0xff;
    r[4] = block(r[13]);
    r[5] = r[14] + pb::kFighterBlockBytes * (r[6] & 0xff);
    r[6] = 256;
    f.call(0x8c022b24, fn_8c022b24, kFirstCopied);
first_copied:
    r[1] = block(r[13]);
first_rows:
    if (r[1] < block(r[13] + 1)) {
        f.st16(r[1], kRowEntryZero);
        r[1] += pb::kRowBytes;
        f.loop_head(kFirstRows);
        goto first_rows;
    }
    r[4] = block(kAlternative + r[13]);
    r[5] = r[14] + pb::kFighterBlockBytes * r[12];
    r[6] = 256;
    f.call(0x8c022b24, fn_8c022b24, kSecondCopied);
second_copied:
    r[1] = block(kAlternative + r[13]);
second_rows:
    if (r[1] < block(kAlternative + r[13] + 1)) {
        f.st16(r[1], kRowEntryZero);
        r[1] += pb::kRowBytes;
        f.loop_head(kSecondRows);
        goto second_rows;
    }
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0cf258, fn_8c0cf258, 0x8c0cf324),
    TAVUN_ROW(0x8c0cf324, fn_8c0cf324, 0x8c0cf40a),
    TAVUN_ROW(0x8c0cf40a, fn_8c0cf40a, 0x8c0cf4da),
};

}  // namespace orvex::gen
