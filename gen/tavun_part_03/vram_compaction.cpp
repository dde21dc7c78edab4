// Texture memory compaction. Both lists of each pool are sorted by start; then every movable
// used block slides down into the free block right below it, its data copied through a 2048-
// byte buffer on the stack and its owner words corrected, and the free space above it merges
// with the next free block. The upload stays a guest call: the host traces it.
#include "gen/tavun_part_03/vram_compaction.h"

#include "gen/records/gfx_pool.h"
#include "gen/tavun_part_04/gfx_pool_lists.h"
#include "gen/tavun_part_03/gfx_core.h"
#include "gen/tavun_part_03/gfx_texture.h"
#include "gen/tavun_part_04/texture_memory_copies.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace gfx_pool;

namespace {
constexpr u32 kVramRead = 0x8c053000;     // r4 = RAM, r5 = texture offset, r6 = bytes
constexpr u32 kUpload = 0x8c040ec0;
constexpr u32 kPiece = 2048;
constexpr u32 kNoSpaceResult = 3;
u32 pool_word(u32 pool, u32 word) { return kBase + kPools + kPoolSize * pool + word; }
}  // namespace

// Entry: the four lists sorted, then pool 0 and, when it gave 0, pool 1 compacted.
TAVUN_FUNCTION(fn_8c041dc0) {
    Fn f(ctx, mem, resume_pc, 0x8c041dc0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c041dc0: goto entry;
    case 0x8c041dd0: goto sorted0;
    case 0x8c041ddc: goto sorted1;
    case 0x8c041de8: goto sorted2;
    case 0x8c041df4: goto sorted3;
    case 0x8c041e08: goto compacted0;
    case 0x8c041e20: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = pool_word(0, kUsedHead);
    r[5] = pool_word(0, kUsedTail);
    f.call(0x8c041f40, fn_8c041f40, 0x8c041dd0);
sorted0:
    r[4] = pool_word(1, kUsedHead);
    r[5] = pool_word(1, kUsedTail);
    f.call(0x8c041f40, fn_8c041f40, 0x8c041ddc);
sorted1:
    r[4] = pool_word(0, kFreeHead);
    r[5] = pool_word(0, kFreeTail);
    f.call(0x8c041f40, fn_8c041f40, 0x8c041de8);
sorted2:
    r[4] = pool_word(1, kFreeHead);
    r[5] = pool_word(1, kFreeTail);
    f.call(0x8c041f40, fn_8c041f40, 0x8c041df4);
sorted3:
    r[4] = pool_word(0, kFreeHead);
    r[5] = pool_word(0, kFreeTail);
    r[6] = pool_word(0, kUsedHead);
    r[7] = pool_word(0, kUsedTail);
    f.call(0x8c042014, fn_8c042014, 0x8c041e08);
compacted0:
    if (r[0] != 0) goto done;
    r[4] = pool_word(1, kFreeHead);
    r[5] = pool_word(1, kFreeTail);
    r[6] = pool_word(1, kUsedHead);
    r[7] = pool_word(1, kUsedTail);
    f.call(0x8c042014, fn_8c042014, 0x8c041e20);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Move in pieces of 2048 bytes upward: read into the frame's buffer, the empty line hook for
// each of its 64 lines, upload. r8 = destination, r9 = source, r10 = bytes left, r11 = line,
// r12 = the piece.
TAVUN_FUNCTION(fn_8c041e3a) {
    Fn f(ctx, mem, resume_pc, 0x8c041e3a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c041e3a: goto entry;
    case 0x8c041e5a: goto piece;
    case 0x8c041e70: goto read;
    case 0x8c041e78: goto line;
    case 0x8c041e84: goto lined;
    case 0x8c041ea0: goto uploaded;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 12; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kPiece;
    r[8] = r[4];
    r[9] = r[5];
    r[10] = r[6];
piece:
    r[12] = r[10] > kPiece ? kPiece : r[10];
    r[4] = r[15];
    r[5] = r[9];
    r[6] = r[12];
    f.call(kVramRead, fn_8c053000, 0x8c041e70);
read:
    r[11] = 0;
line:
    r[4] = r[15] + 32 * r[11];
    f.call(0x8c0406f8, fn_8c0406f8, 0x8c041e84);
lined:
    r[11] += 1;
    if (r[11] < kPiece / 32) {
        f.loop_head(0x8c041e78);
        goto line;
    }
    r[4] = r[8];
    r[5] = r[15];
    r[6] = r[12];
    r[7] = 0;
    f.call(kUpload, fn_8c040ec0, 0x8c041ea0);
uploaded:
    if (r[10] > kPiece) {
        r[8] += kPiece;
        r[9] += kPiece;
        r[10] -= kPiece;
        f.loop_head(0x8c041e5a);
        goto piece;
    }
    r[15] += kPiece;
    ctx.pr = f.pop();
    for (int n = 12; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Sort by start, a selection sort building the sorted tail from the back. r8 = head word,
// r9 = tail word, r10 = node count, r11 = pass, r12 = the largest node X, r13 = walker (then Y),
// r14 = position.
TAVUN_FUNCTION(fn_8c041f40) {
    Fn f(ctx, mem, resume_pc, 0x8c041f40);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c041f40: goto entry;
    case 0x8c041f56: goto count;
    case 0x8c041f70: goto unlinked_first;
    case 0x8c041f74: goto sorted_last;
    case 0x8c041f7c: goto pass;
    case 0x8c041f86: goto walk;
    case 0x8c041fa0: goto unlinked;
    case 0x8c041fae: goto inserted;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 14; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    r[13] = f.ld32(r[8]);
    if (r[13] == 0) goto done;
    r[10] = 0;
    r[12] = r[13];
count:
    if (r[13] != 0) {
        r[10] += 1;
        if (f.ld32(r[13] + kStart) > f.ld32(r[12] + kStart)) r[12] = r[13];
        r[13] = f.ld32(r[13] + kNext);
        f.loop_head(0x8c041f56);
        goto count;
    }
    if (r[10] == 1) goto done;
    if (r[12] != f.ld32(r[9])) {
        r[4] = r[8];
        r[5] = r[9];
        r[6] = r[12];
        f.call(kListUnlink, fn_8c0542d0, 0x8c041f70);
    unlinked_first:
        r[4] = r[9];
        r[5] = r[12];
        r[6] = f.ld32(r[9]);
        f.call(kInsertAfter, fn_8c0542b4, 0x8c041f74);
    }
sorted_last:
    if (r[10] == 2) goto done;
    r[11] = 0;
pass:
    if (r[11] > r[10] - 2) goto done;
    if (s32(r[10] - 2 - r[11]) < 1) goto next_pass;
    r[13] = f.ld32(r[8]);
    r[12] = r[13];
    r[14] = 0;
walk:
    if (f.ld32(r[13] + kStart) > f.ld32(r[12] + kStart)) r[12] = r[13];
    if (r[14] < r[10] - 2 - r[11]) {
        r[13] = f.ld32(r[13] + kNext);
        r[14] += 1;
        f.loop_head(0x8c041f86);
        goto walk;
    }
    if (r[12] == r[13]) goto next_pass;
    r[4] = r[8];
    r[5] = r[9];
    r[6] = r[12];
    f.call(kListUnlink, fn_8c0542d0, 0x8c041fa0);
unlinked:
    r[4] = r[9];
    r[5] = r[12];
    r[6] = r[13];
    f.call(kInsertAfter, fn_8c0542b4, 0x8c041fae);
inserted:
next_pass:
    r[11] += 1;
    f.loop_head(0x8c041f7c);
    goto pass;
done:
    ctx.pr = f.pop();
    for (int n = 14; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Compaction of one pool: r8 = free head word, r9 = free tail word, r10 = used head word,
// r11 = free block F, r12 = used block U, r13 = the move distance D, r14 = U's old start.
TAVUN_FUNCTION(fn_8c042014) {
    Fn f(ctx, mem, resume_pc, 0x8c042014);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c042014: goto entry;
    case 0x8c042030: goto step2;
    case 0x8c042040: goto skip_free;
    case 0x8c042050: goto skip_used;
    case 0x8c042080: goto taken;
    case 0x8c0420b0: goto aligned;
    case 0x8c0420c8: goto moved;
    case 0x8c0420e0: goto paged;
    case 0x8c042110: goto merged;
    case 0x8c04211c: goto given_back;
    case 0x8c042130: goto step8;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 14; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    r[10] = r[6];
    r[11] = f.ld32(r[8]);
    r[12] = f.ld32(r[10]);
    if (r[11] == 0 || r[12] == 0) goto finished;
step2:
    if ((f.ld16(r[12] + kNodeFlags) & kFixed) != 0) {
    skip_free:
        if (r[11] != 0 && f.ld32(r[11] + kStart) < f.ld32(r[12] + kStart)) {
            r[11] = f.ld32(r[11] + kNext);
            f.loop_head(0x8c042040);
            goto skip_free;
        }
        if (r[11] == 0) goto finished;
    skip_used:
        if (r[12] != 0 && f.ld32(r[12] + kStart) < f.ld32(r[11] + kStart)) {
            r[12] = f.ld32(r[12] + kNext);
            f.loop_head(0x8c042050);
            goto skip_used;
        }
        if (r[12] == 0) goto finished;
        f.loop_head(0x8c042030);
        goto step2;
    }
    if (f.ld32(r[11] + kStart) + f.ld32(r[11] + kLength) != f.ld32(r[12] + kStart)) goto step8;
    if ((f.ld32(r[11] + kStart) & 31) != 0) {
        f.call(kNodeTake, fn_8c0541c4, 0x8c042080);
    taken:
        if (r[0] == 0) {
            r[0] = kNoSpaceResult;
            goto done;
        }
        r[1] = f.ld32(r[11] + kStart);
        f.st32(r[0] + kStart, r[1]);
        f.st32(r[11] + kStart, (r[1] + 31) & ~31u);
        f.st32(r[0] + kLength, f.ld32(r[11] + kStart) - r[1]);
        f.st32(r[11] + kLength, f.ld32(r[11] + kLength) - f.ld32(r[0] + kLength));
        r[5] = r[0];
        r[6] = f.ld32(r[11] + kPrev);
        if (r[6] != 0) {
            r[4] = r[9];
            f.call(kInsertAfter, fn_8c0542b4, 0x8c0420b0);
        } else {
            r[4] = r[8];
            r[6] = r[5];
            r[5] = r[9];
            f.call(kListPush, fn_8c054290, 0x8c0420b0);
        }
    }
aligned:
    r[14] = f.ld32(r[12] + kStart);
    r[4] = f.ld32(r[11] + kStart);
    r[5] = r[14];
    r[6] = f.ld32(r[12] + kLength);
    f.call(0x8c041e3a, fn_8c041e3a, 0x8c0420c8);
moved:
    r[13] = r[14] - f.ld32(r[11] + kStart);
    f.st32(r[12] + kStart, f.ld32(r[11] + kStart));
    f.st32(r[11] + kStart, f.ld32(r[11] + kStart) + f.ld32(r[12] + kLength));
    if ((f.ld16(r[12] + kNodeFlags) & kIsPage) != 0) {
        r[4] = r[14];
        f.call(0x8c041ff4, fn_8c041ff4, 0x8c0420e0);
    paged:
        f.st32(r[0] + kPageBase, f.ld32(r[12] + kStart));
        for (u32 i = 0; i < 16; ++i) {
            r[1] = f.ld32(r[0] + kSlots + 4 * i);
            if (r[1] != 0) f.st32(r[1], f.ld32(r[1]) - (r[13] & ~3u));
        }
    } else {
        f.st32(f.ld32(r[12] + kOwner), f.ld32(r[12] + kStart));
    }
    r[6] = f.ld32(r[11] + kNext);
    if (r[6] != 0 && f.ld32(r[11] + kStart) + f.ld32(r[11] + kLength) == f.ld32(r[6] + kStart)) {
        f.st32(r[11] + kLength, f.ld32(r[11] + kLength) + f.ld32(r[6] + kLength));
        r[13] = r[6];
        r[4] = r[8];
        r[5] = r[9];
        f.call(kListUnlink, fn_8c0542d0, 0x8c042110);
    merged:
        r[4] = r[13];
        f.call(kNodeGiveBack, fn_8c05424c, 0x8c04211c);
    }
given_back:
step8:
    if (r[12] != 0 && f.ld32(r[12] + kStart) < f.ld32(r[11] + kStart)) {
        r[12] = f.ld32(r[12] + kNext);
        f.loop_head(0x8c042130);
        goto step8;
    }
    if (r[12] == 0 || r[11] == 0) goto finished;
    f.loop_head(0x8c042030);
    goto step2;
finished:
    r[0] = 0;
done:
    ctx.pr = f.pop();
    for (int n = 14; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c041dc0, fn_8c041dc0, 0x8c041e3a),
    TAVUN_ROW(0x8c041e3a, fn_8c041e3a, 0x8c041f40),
    TAVUN_ROW(0x8c041f40, fn_8c041f40, 0x8c041ff4),
    TAVUN_ROW(0x8c042014, fn_8c042014, 0x8c042220),
};

}  // namespace orvex::gen
