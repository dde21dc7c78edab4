// The numbered data files: one per character number, sized once at start-up. The size table
// holds each file's size rounded up to 32 bytes, or -1 for a file the file system lacks.
#include "gen/tavun_part_12/numbered_files.h"

#include "gen/records/char_data.h"
#include "gen/records/fight_scene.h"
#include "gen/records/player.h"
#include "gen/tavun_part_01/file_open.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace fight_scene;

// The table builder's frame: the two stack words of the name formatting, the name, then the
// look-up's result record (its +4 the file's size).
constexpr u32 kFormatArg = 0;
constexpr u32 kNumberArg = 4;
constexpr u32 kName = 8;
constexpr u32 kLookup = 24;
constexpr u32 kBuildFrame = 40;

// The fit check's frame: the heap's total and largest free block.
constexpr u32 kFreeTotal = 0;
constexpr u32 kFreeLargest = 4;
constexpr u32 kFitFrame = 8;

}  // namespace

// Sizes every numbered file: r14 the file number.
TAVUN_FUNCTION(fn_8c0cbfde) {
    Fn f(ctx, mem, resume_pc, 0x8c0cbfde);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cbfde: goto entry;
    case 0x8c0cbfec: goto next_file;
    case 0x8c0cc000: goto formatted;
    case 0x8c0cc010: goto looked_up;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kBuildFrame;
    r[14] = 0;
next_file:
    f.st32(r[15] + kFormatArg, kNumberedFileFormat);
    f.st32(r[15] + kNumberArg, r[14]);
    r[4] = r[15] + kName;
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c0cc000);
formatted:
    f.st32(kNumberedFileSize + 4 * r[14], 0xffffffff);
    r[4] = r[15] + kName;
    r[5] = r[15] + kLookup;
    f.call(0x8c02059e, fn_8c02059e, 0x8c0cc010);
looked_up:
    if (r[0] == 0) f.st32(kNumberedFileSize + 4 * r[14], (f.ld32(r[15] + kLookup + 4) + 31) & ~31u);
    r[14] += 1;
    if (r[14] < kNumberedFileCount) {
        f.loop_head(0x8c0cbfec);
        goto next_file;
    }
    r[15] += kBuildFrame;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The recorded size of file r4 (low 16 bits); no bound check.
TAVUN_FUNCTION(fn_8c0cc068) {
    Fn f(ctx, mem, resume_pc, 0x8c0cc068);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cc068: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(kNumberedFileSize + 4 * (r[4] & 0xffff));
    return f.rts();
}

// A heap block of whole 2048-byte sectors for file r4; a missing file (-1) asks for 0 bytes.
TAVUN_FUNCTION(fn_8c0cc090) {
    Fn f(ctx, mem, resume_pc, 0x8c0cc090);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cc090: goto entry;
    case 0x8c0cc0a8: goto allocated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = ((f.ld32(kNumberedFileSize + 4 * (r[4] & 0xffff)) + (kSectorBytes - 1)) >> 11) << 11;
    f.call(0x8c02193a, fn_8c02193a, 0x8c0cc0a8);
allocated:
    ctx.pr = f.pop();
    return f.rts();
}

// The TeamSlot r4 (kept in r14) keeps its character when the data is loaded or fits the largest
// free block with room to spare; else the lowest loaded character 0-62 takes its place. r1 walks.
TAVUN_FUNCTION(fn_8c0cc0e4) {
    Fn f(ctx, mem, resume_pc, 0x8c0cc0e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cc0e4: goto entry;
    case 0x8c0cc124: goto measured;
    case 0x8c0cc134: goto scan;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kFitFrame;
    r[14] = r[4];
    if ((f.ld8(r[14] + player::kSlotFightCharId) & 0xff) == player::kNoChar)
        f.st8(r[14] + player::kSlotFightCharId, 0);
    r[1] = f.ld8(r[14] + player::kSlotFightCharId) & 0xff;
    if ((f.ld8(char_data::kDataRowIndex + r[1]) & 0xff) != 0xff) goto done;
    r[4] = r[15] + kFreeTotal;
    r[5] = r[15] + kFreeLargest;
    f.call(0x8c0218ca, fn_8c0218ca, 0x8c0cc124);
measured:
    r[1] = f.ld8(r[14] + player::kSlotFightCharId) & 0xff;
    r[2] = f.ld32(kNumberedFileSize + 4 * r[1]) + kFitMargin;
    if (f.ld32(r[15] + kFreeLargest) >= r[2]) goto done;
    r[1] = 0;
scan:
    if ((f.ld8(char_data::kDataRowIndex + r[1]) & 0xff) != 0xff) {
        f.st8(r[14] + player::kSlotFightCharId, r[1]);
        goto done;
    }
    r[1] += 1;
    if (r[1] < kNumberedFileCount - 1) {
        f.loop_head(0x8c0cc134);
        goto scan;
    }
done:
    r[0] = 1;
    r[15] += kFitFrame;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0cbfde, fn_8c0cbfde, 0x8c0cc068),
    TAVUN_ROW(0x8c0cc068, fn_8c0cc068, 0x8c0cc090),
    TAVUN_ROW(0x8c0cc090, fn_8c0cc090, 0x8c0cc0e4),
    TAVUN_ROW(0x8c0cc0e4, fn_8c0cc0e4, 0x8c0cc184),
};

}  // namespace orvex::gen
