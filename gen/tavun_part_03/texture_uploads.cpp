// Texture uploads. Every write goes through the upload routine with no completion routine.
// A level that does not fill whole blocks is merged: the block is read back, the level's bytes
// replaced in a frame buffer at r15, and the whole block written again. Level routines keep
// r8 = the texture, r9 = the source, r10 = the side, r11 = k, r12 = vram_offset, r13 = the
// block being merged and r14 = the merge: position | bytes << 8 | source offset << 16.
#include "gen/tavun_part_03/texture_uploads.h"

#include "gen/records/gfx_texture_desc.h"
#include "gen/tavun_part_03/gfx_core.h"
#include "gen/tavun_part_03/gfx_texture.h"
#include "gen/tavun_part_03/texture_params.h"
#include "gen/tavun_part_04/texture_memory_copies.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace td = gfx_texture_desc;

constexpr u32 kWrongLayout = 4;
constexpr u32 kOffsets16 = 0x8c10bc2c, kCounts16 = 0x8c10bc58, kOffsets8 = 0x8c10bc84, kCounts8 = 0x8c10bcb0;
constexpr u32 kOffsets4 = 0x8c10bcdc, kCounts4 = 0x8c10bd08, kVqIndex = 0x8c10bd98, kVqCumulative = 0x8c10bdc4;
constexpr u32 kCodebookBytes = 2048;

void save(Fn& f) {
    for (int n = 8; n <= 14; ++n) f.push(f.r[n]);
    f.push(f.c.pr);
}
void restore(Fn& f) {
    f.c.pr = f.pop();
    for (int n = 14; n >= 8; --n) f.r[n] = f.pop();
}
u32 table(Fn& f, u32 base, u32 k) { return f.ld32(base + 4 * k); }

enum class Level { bits4, bits8, bits16, vq };

// What a level routine writes: up to a merge, a direct piece, a second merge. The merges set
// r13, r14 for merge_from; the direct piece r4-r7 for the upload.
bool first_merge(Fn& f, Level level) {
    u32* r = f.r;
    const s32 s = s32(r[10]);
    const auto merge = [&](u32 block, u32 pos, u32 bytes, u32 from) {
        r[13] = block;
        r[14] = pos | bytes << 8 | from << 16;
        return true;
    };
    switch (level) {
    case Level::bits16:
        if (s == 1) return merge(r[12], 6, 2, 0);
        if (s == 2) return merge(r[12], 8, 8, 0);
        return false;
    case Level::bits8:
        if (s == 1) return merge(r[12], 3, 1, 0);
        if (s == 2) return merge(r[12], 4, 4, 0);
        return false;
    case Level::bits4:
        if (s == 1) return merge(r[12], 1, 1, 0);
        if (s == 2) return merge(r[12], 2, 2, 0);
        if (s <= 4) return merge(r[12], 4, 8, 0);
        return merge(r[12] + table(f, kOffsets4, r[11]) - 12, 12, 4, 0);
    case Level::vq:
        if (s == 1) return false;
        if (s == 2) return merge(r[12] + kCodebookBytes, 1, 1, 0);
        if (s <= 4) return merge(r[12] + kCodebookBytes, 2, 4, 0);
        return merge(r[12] + kCodebookBytes + table(f, kVqCumulative, r[11] - 1) - 6, 6, 10, 0);
    }
    return false;
}
bool direct_piece(Fn& f, Level level) {
    u32* r = f.r;
    const s32 s = s32(r[10]);
    r[7] = 0;
    switch (level) {
    case Level::bits16:
    case Level::bits8:
        if (s <= 2) return false;
        r[4] = r[12] + table(f, level == Level::bits16 ? kOffsets16 : kOffsets8, r[11]);
        r[5] = r[9];
        r[6] = table(f, level == Level::bits16 ? kCounts16 : kCounts8, r[11]);
        return true;
    case Level::bits4:
        if (s <= 4 || table(f, kCounts4, r[11]) - 16 == 0) return false;
        r[4] = r[12] + table(f, kOffsets4, r[11]) + 4;
        r[5] = r[9] + 4;
        r[6] = table(f, kCounts4, r[11]) - 16;
        return true;
    case Level::vq:
        if (s <= 4 || table(f, kVqIndex, r[11]) == 16) return false;
        r[4] = r[12] + kCodebookBytes + table(f, kVqCumulative, r[11] - 1) + 10;
        r[5] = r[9] + 10;
        r[6] = table(f, kVqIndex, r[11]) - 16;
        return true;
    }
    return false;
}
bool second_merge(Fn& f, Level level) {
    u32* r = f.r;
    if (s32(r[10]) <= 4 || level == Level::bits16 || level == Level::bits8) return false;
    if (level == Level::bits4) {
        const u32 off = table(f, kOffsets4, r[11]), n = table(f, kCounts4, r[11]);
        const u32 end = r[11] <= 9 ? table(f, kOffsets4, r[11] + 1) : off + n;
        r[13] = r[12] + end - 12;
        r[14] = 0 | 12 << 8 | (n - 12) << 16;
    } else {
        const u32 n = table(f, kVqIndex, r[11]);
        r[13] = r[12] + kCodebookBytes + table(f, kVqCumulative, r[11]) - 6;
        r[14] = 0 | 6 << 8 | (n - 6) << 16;
    }
    return true;
}

// The merge of r13/r14 from step `sub` on: read (0), the byte copy (1 from its start, 2 at
// its loop head, index in r1), the two empty calls (3, 4), the write-back; 5 is done. The calls
// return from `first_return` on, 4 bytes apart; the copy's loop head is 4 bytes below.
void merge_from(Fn& f, int sub, u32 first_return, u32 block_bytes) {
    u32* r = f.r;
    switch (sub) {
    case 0:
        r[4] = r[15];
        r[5] = r[13];
        r[6] = block_bytes;
        f.call(0x8c053000, fn_8c053000, first_return);
        [[fallthrough]];
    case 1:
        r[1] = 0;
        [[fallthrough]];
    case 2:
    copy:
        if (r[1] < ((r[14] >> 8) & 0xff)) {
            f.st8(r[15] + (r[14] & 0xff) + r[1], f.ld8(r[9] + (r[14] >> 16) + r[1]));
            r[1] += 1;
            f.loop_head(first_return - 4);
            goto copy;
        }
        r[4] = r[15];
        f.call(0x8c0406f8, fn_8c0406f8, first_return + 4);
        [[fallthrough]];
    case 3:
        r[4] = r[15] + 32;
        f.call(0x8c0406f8, fn_8c0406f8, first_return + 8);
        [[fallthrough]];
    case 4:
        r[4] = r[13];
        r[5] = r[15];
        r[6] = block_bytes;
        r[7] = 0;
        f.call(0x8c040ec0, fn_8c040ec0, first_return + 12);
        [[fallthrough]];
    default: break;
    }
}
// The merge step a resume pc names: loop head, then the four returns.
constexpr int kMergeSteps[5] = {2, 1, 3, 4, 5};

// One body for the four level routines: the size exponent, then the pieces in order.
template <u32 Self>
void level_update(Ctx& ctx, Memory& mem, u32 resume_pc, Level level) {
    const u32 block_bytes = level == Level::bits8 ? 8 : 16;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    int sub = 0;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x10: goto sized;
    case Self + 0x40: goto direct_done;
    default:
        if ((sub = step_at(f.at(), Self + 0x1c, 5)) >= 0) {
            merge_from(f, kMergeSteps[sub], Self + 0x20, block_bytes);
            goto first_done;
        }
        if ((sub = step_at(f.at(), Self + 0x4c, 5)) >= 0) {
            merge_from(f, kMergeSteps[sub], Self + 0x50, block_bytes);
            goto done;
        }
        return f.miss();
    }
entry:
    f.enter();
    save(f);
    r[15] -= 16;
    r[8] = r[4];
    r[9] = r[5];
    r[10] = r[6];
    r[12] = f.ld32(r[8] + td::kVramOffset);
    r[4] = r[10];
    r[5] = r[10];
    f.call(0x8c047388, fn_8c047388, Self + 0x10);
sized:
    r[11] = r[0];
    if (first_merge(f, level)) merge_from(f, 0, Self + 0x20, block_bytes);
first_done:
    if (direct_piece(f, level)) f.call(0x8c040ec0, fn_8c040ec0, Self + 0x40);
direct_done:
    if (second_merge(f, level)) merge_from(f, 0, Self + 0x50, block_bytes);
done:
    r[0] = 0;
    r[15] += 16;
    restore(f);
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c046b10) { level_update<0x8c046b10>(ctx, mem, resume_pc, Level::bits4); }
TAVUN_FUNCTION(fn_8c046cea) { level_update<0x8c046cea>(ctx, mem, resume_pc, Level::bits8); }
TAVUN_FUNCTION(fn_8c046dc0) { level_update<0x8c046dc0>(ctx, mem, resume_pc, Level::bits16); }
TAVUN_FUNCTION(fn_8c046ea0) { level_update<0x8c046ea0>(ctx, mem, resume_pc, Level::vq); }

// Level update dispatch: the first rule that matches names the level routine.
TAVUN_FUNCTION(fn_8c046aa0) {
    Fn f(ctx, mem, resume_pc, 0x8c046aa0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c046aa0: goto entry;
    case 0x8c046af0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld32(r[4] + td::kFlags);
    r[2] = f.ld32(r[4] + td::kPixelFormat);
    if (r[2] == td::kPalette4 && (r[1] & td::kMipmapped) != 0) {
        f.call(0x8c046b10, fn_8c046b10, 0x8c046af0);
    } else if (r[2] == td::kPalette8 && (r[1] & td::kMipmapped) != 0) {
        f.call(0x8c046cea, fn_8c046cea, 0x8c046af0);
    } else if ((f.ld32(r[4] + td::kKind) & 0xffff) == td::kKindSmallVq || (r[1] & td::kVq) != 0) {
        f.call(0x8c046ea0, fn_8c046ea0, 0x8c046af0);
    } else if ((r[1] & td::kScanOrder) == 0 && (r[1] & td::kMipmapped) != 0) {
        f.call(0x8c046dc0, fn_8c046dc0, 0x8c046af0);
    } else {
        r[0] = kWrongLayout;
    }
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Codebook: small VQ by its table entry, VQ always 2048 bytes.
TAVUN_FUNCTION(fn_8c046a00) {
    Fn f(ctx, mem, resume_pc, 0x8c046a00);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c046a00: goto entry;
    case 0x8c046a20: goto sized;
    case 0x8c046a40: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    if ((f.ld32(r[14] + td::kKind) & 0xffff) == td::kKindSmallVq) {
        r[4] = f.ld32(r[14] + td::kWidth);
        r[5] = r[4];
        f.call(0x8c047388, fn_8c047388, 0x8c046a20);
    sized:
        r[6] = f.ld32(((f.ld32(r[14] + td::kFlags) & td::kMipmapped) != 0 ? td::kSmallVqCodebookMip
                                                                            : td::kSmallVqCodebook) +
                      4 * r[0]);
    } else if ((f.ld32(r[14] + td::kFlags) & td::kVq) != 0) {
        r[6] = kCodebookBytes;
    } else {
        r[0] = kWrongLayout;
        goto out;
    }
    r[4] = f.ld32(r[14] + td::kVramOffset);
    r[5] = r[13];
    r[7] = 0;
    f.call(0x8c040ec0, fn_8c040ec0, 0x8c046a40);
done:
    r[0] = 0;
out:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Sub-rectangle: r8 = destination, r9 = source, r10 = rows left, r11 = destination step, r12 =
// source step, r13 = bytes per row.
TAVUN_FUNCTION(fn_8c046920) {
    Fn f(ctx, mem, resume_pc, 0x8c046920);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c046920: goto entry;
    case 0x8c046980: goto row;
    case 0x8c046990: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + td::kFlags);
    if ((r[1] & td::kScanOrder) == 0 || (r[1] & (td::kMipmapped | td::kVq | td::kPalettised)) != 0) {
        r[0] = kWrongLayout;
        return f.rts();
    }
    {
        const u32 dx = f.stack_word(0), dy = f.stack_word(4), sx = f.stack_word(8), sy = f.stack_word(12),
                  stride = f.stack_word(16);
        save(f);
        r[11] = f.ld32(r[4] + td::kWidth) * 2;
        r[8] = f.ld32(r[4] + td::kVramOffset) + dx * 2 + r[11] * dy;
        if (stride == 0) {
            r[9] = r[5];
            r[12] = (r[6] * 2) & ~3u;
        } else {
            r[9] = r[5] + ((stride * 2 * sy + sx * 2) & ~3u);
            r[12] = (stride * 2) & ~3u;
        }
    }
    r[10] = r[7];
    r[13] = r[6] * 2;
row:
    if (r[10] != 0) {
        r[4] = r[8];
        r[5] = r[9];
        r[6] = r[13];
        r[7] = 0;
        f.call(0x8c040ec0, fn_8c040ec0, 0x8c046990);
    written:
        r[8] += r[11];
        r[9] += r[12];
        r[10] -= 1;
        f.loop_head(0x8c046980);
        goto row;
    }
    r[0] = 0;
    restore(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c046920, fn_8c046920, 0x8c046a00), TAVUN_ROW(0x8c046a00, fn_8c046a00, 0x8c046aa0),
    TAVUN_ROW(0x8c046aa0, fn_8c046aa0, 0x8c046b10), TAVUN_ROW(0x8c046b10, fn_8c046b10, 0x8c046cea),
    TAVUN_ROW(0x8c046cea, fn_8c046cea, 0x8c046dc0), TAVUN_ROW(0x8c046dc0, fn_8c046dc0, 0x8c046ea0),
    TAVUN_ROW(0x8c046ea0, fn_8c046ea0, 0x8c047080),
};

}  // namespace orvex::gen
