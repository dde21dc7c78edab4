// File streaming and whole-file loading over the cartridge file API (called by address). The
// reader's state is global: one open file and one request at a time.
#include "gen/tavun_part_15/board_stream.h"

#include "gen/records/board.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_01/file_open.h"
#include "gen/tavun_part_01/file_transfer.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace S = file_stream;
constexpr u32 kOpen = 0x8c020168, kClose = 0x8c020450, kByteSize = 0x8c0204fe,
              kSectorSize = 0x8c020b00, kWaitRead = 0x8c02071a, kSeek = 0x8c0208b8,
              kAsyncRead = 0x8c0209a0, kFilePoll = 0x8c02084c, kFileError = 0x8c020474,
              kDelivered = 0x8c020b3e, kByteCopy = 0x8c022b34, kStatusReset = 0x8c013144;
s32 g32(Fn& f, u32 a) { return s32(f.ld32(a)); }
}  // namespace

// Whole-file load: r14 the buffer size, r13 the file record; the sector count at r15.
TAVUN_FUNCTION(fn_8c0fcfbc) {
    Fn f(ctx, mem, resume_pc, 0x8c0fcfbc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fcfbc: goto entry;
    case 0x8c0fcfd0: goto reset;
    case 0x8c0fcfe0: goto opened;
    case 0x8c0fcff0: goto sized;
    case 0x8c0fd000: goto read;
    case 0x8c0fd010: goto closed_ok;
    case 0x8c0fd020: goto closed_fail;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    f.push(r[5]);
    f.push(r[4]);
    r[15] -= 4;
    r[14] = r[6];
    f.call(kStatusReset, fn_8c013144, 0x8c0fcfd0);
reset:
    r[4] = f.ld32(r[15] + 4);
    r[5] = 0;
    f.call(kOpen, fn_8c020168, 0x8c0fcfe0);
opened:
    r[13] = r[0];
    if (r[13] == 0) {
        f.st32(S::kLoadStatusKind, 2);
        r[0] = 0xffffffffu;
        goto done;
    }
    r[4] = r[13];
    r[5] = r[15];
    f.call(kSectorSize, fn_8c020b00, 0x8c0fcff0);
sized:
    if ((s32(r[14]) >> 11) < g32(f, r[15])) {
        f.st32(S::kLoadStatusKind, 7);
        goto fail_close;
    }
    r[4] = r[13];
    r[5] = f.ld32(r[15]);
    r[6] = f.ld32(r[15] + 8);
    f.call(kWaitRead, fn_8c02071a, 0x8c0fd000);
read:
    if (r[0] == 0) {
        r[4] = r[13];
        f.call(kClose, fn_8c020450, 0x8c0fd010);
        goto closed_ok;
    }
    f.st32(S::kLoadStatusKind, 5);
fail_close:
    r[4] = r[13];
    f.call(kClose, fn_8c020450, 0x8c0fd020);
closed_fail:
    r[0] = 0xffffffffu;
    goto done;
closed_ok:
    r[0] = 1;
done:
    r[15] += 12;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Streaming open: r14 the name.
TAVUN_FUNCTION(fn_8c0fca50) {
    Fn f(ctx, mem, resume_pc, 0x8c0fca50);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fca50: goto entry;
    case 0x8c0fca60: goto opened;
    case 0x8c0fca70: goto sized;
    case 0x8c0fca90: goto chunk_started;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    f.st32(S::kChunkBuffer, r[2] & r[3]);
    r[14] = r[4];
    r[5] = 0;
    f.call(kOpen, fn_8c020168, 0x8c0fca60);
opened:
    f.st32(S::kFile, r[0]);
    if (r[0] == 0) goto fail;
    r[4] = r[0];
    r[5] = S::kFileSize;
    f.call(kByteSize, fn_8c0204fe, 0x8c0fca70);
sized:
    if (r[0] == 0) goto fail;
    f.st32(S::kFileSectors, u32((g32(f, S::kFileSize) + 2047) >> 11));
    f.st32(S::kSectorOffset, 0);
    f.st32(S::kPosition, 0);
    f.st32(S::kSector, 0);
    f.st32(S::kChunkFirst, 0xffffffffu);
    f.st32(S::kChunkCount, 0);
    f.st32(S::kChunkBytes, 0);
    r[4] = 0;
    f.call(0x8c0fcace, fn_8c0fcace, 0x8c0fca90);
chunk_started:
    if (s32(r[0]) < 0) {
        r[0] = 0xffffffffu;
        goto done;
    }
    f.st32(S::kState, 0);
    r[0] = 0;
    goto done;
fail:
    f.st32(S::kLoadStatusKind, 2);
    r[0] = 0xffffffffu;
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Chunk read of sector r4: r14 the sector, r13 the chunk's first sector, r12 the file sectors.
TAVUN_FUNCTION(fn_8c0fcace) {
    Fn f(ctx, mem, resume_pc, 0x8c0fcace);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fcace: goto entry;
    case 0x8c0fcaf0: goto divided;
    case 0x8c0fcb40: goto seeked;
    case 0x8c0fcb50: goto started;
    case 0x8c0fcb60: goto polled;
    case 0x8c0fcb70: goto errored;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 12; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[12] = f.ld32(S::kFileSectors);
    if (s32(r[14]) >= s32(r[12]) || s32(r[14]) < 0) {
        r[0] = 0xffffffffu;
        goto done;
    }
    r[1] = r[14];
    r[0] = f.ld32(S::kChunkSectors);
    f.call(0x8c0fc218, libc_sdiv, 0x8c0fcaf0);
divided:
    r[13] = r[0] * f.ld32(S::kChunkSectors);
    if (r[13] == f.ld32(S::kChunkFirst)) {
        r[0] = 0;
        goto done;
    }
    f.st32(S::kChunkFirst, r[13]);
    if (s32(r[13] + f.ld32(S::kChunkSectors)) >= s32(r[12])) {
        f.st32(S::kChunkCount, r[12] - r[13]);
        f.st32(S::kChunkBytes, f.ld32(S::kFileSize) - r[13] * 2048);
    } else {
        f.st32(S::kChunkCount, f.ld32(S::kChunkSectors));
        f.st32(S::kChunkBytes, f.ld32(S::kChunkSectors) * 2048);
    }
    r[4] = f.ld32(S::kFile);
    r[5] = r[13];
    r[6] = 0;
    f.call(kSeek, fn_8c0208b8, 0x8c0fcb40);
seeked:
    f.st32(S::kSector, r[14]);
    r[4] = f.ld32(S::kFile);
    r[5] = f.ld32(S::kChunkCount);
    r[6] = f.ld32(S::kChunkBuffer);
    f.call(kAsyncRead, fn_8c0209a0, 0x8c0fcb50);
started:
    if (s32(r[0]) >= 0) {
        f.st32(S::kState, 2);
        f.st32(S::kReadMode, 0);
        r[0] = 0;
        goto done;
    }
    r[4] = f.ld32(S::kFile);
    f.call(kFilePoll, fn_8c02084c, 0x8c0fcb60);
polled:
    f.st32(S::kLoadStatusFileState, r[0]);
    r[4] = f.ld32(S::kFile);
    f.call(kFileError, fn_8c020474, 0x8c0fcb70);
errored:
    f.st32(S::kLoadStatusFileError, r[0]);
    f.st32(S::kLoadStatusKind, 5);
    r[0] = 0xffffffffu;
done:
    ctx.pr = f.pop();
    for (int n = 12; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Read start: direct reads of at least 2079 bytes into a 32-aligned destination, else a jump
// into the chunk read. r14 the sector, r13 the count.
TAVUN_FUNCTION(fn_8c0fcbce) {
    Fn f(ctx, mem, resume_pc, 0x8c0fcbce);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fcbce: goto entry;
    case 0x8c0fcc10: goto seeked;
    case 0x8c0fcc20: goto started;
    case 0x8c0fcc30: goto polled;
    case 0x8c0fcc40: goto errored;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    if (!(s32(r[13]) >= 2079 && (f.ld32(S::kDestination) & 31) == 0)) {
        ctx.pr = f.pop();
        r[13] = f.pop();
        r[14] = f.pop();
        return f.jump(0x8c0fcace, fn_8c0fcace);
    }
    if (s32(r[14]) >= g32(f, S::kFileSectors) || s32(r[14]) < 0) {
        r[0] = 0xffffffffu;
        goto done;
    }
    if (f.ld32(S::kSector) != r[14]) {
        r[4] = f.ld32(S::kFile);
        r[5] = r[14];
        r[6] = 0;
        f.call(kSeek, fn_8c0208b8, 0x8c0fcc10);
    }
seeked:
    f.st32(S::kSector, r[14]);
    r[4] = f.ld32(S::kFile);
    r[5] = u32(s32(r[13]) >> 11);
    r[6] = f.ld32(S::kDestination);
    f.call(kAsyncRead, fn_8c0209a0, 0x8c0fcc20);
started:
    if (s32(r[0]) >= 0) {
        f.st32(S::kState, 2);
        f.st32(S::kReadMode, 1);
        r[0] = 0;
        goto done;
    }
    r[4] = f.ld32(S::kFile);
    f.call(kFilePoll, fn_8c02084c, 0x8c0fcc30);
polled:
    f.st32(S::kLoadStatusFileState, r[0]);
    r[4] = f.ld32(S::kFile);
    f.call(kFileError, fn_8c020474, 0x8c0fcc40);
errored:
    f.st32(S::kLoadStatusFileError, r[0]);
    f.st32(S::kLoadStatusKind, 5);
    r[0] = 0xffffffffu;
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Poll: advances the state when the file's read has finished.
TAVUN_FUNCTION(fn_8c0fcc98) {
    Fn f(ctx, mem, resume_pc, 0x8c0fcc98);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fcc98: goto entry;
    case 0x8c0fccb0: goto polled_busy;
    case 0x8c0fccd0: goto delivered;
    case 0x8c0fcd00: goto polled_ahead;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld32(S::kState);
    if (r[1] == 2) {
        r[4] = f.ld32(S::kFile);
        f.call(kFilePoll, fn_8c02084c, 0x8c0fccb0);
        goto polled_busy;
    }
    if (r[1] == 0) {
        r[4] = f.ld32(S::kFile);
        f.call(kFilePoll, fn_8c02084c, 0x8c0fcd00);
        goto polled_ahead;
    }
    goto done;
polled_busy:
    if (r[0] == 5) {
        f.st32(S::kState, 4);
        goto done;
    }
    if (r[0] != 1) goto done;
    if (f.ld32(S::kReadMode) == 1) {
        r[4] = f.ld32(S::kFile);
        f.call(kDelivered, fn_8c020b3e, 0x8c0fccd0);
        goto delivered;
    }
    f.st32(S::kState, 1);
    f.st32(S::kSectorOffset, 0);
    goto done;
delivered:
    f.st32(S::kRemaining, f.ld32(S::kRemaining) - r[0]);
    f.st32(S::kPosition, f.ld32(S::kPosition) + r[0]);
    f.st32(S::kDestination, f.ld32(S::kDestination) + r[0]);
    f.st32(S::kState, g32(f, S::kRemaining) <= 0 ? 3 : 1);
    goto done;
polled_ahead:
    if (r[0] == 1) {
        f.st32(S::kState, 3);
        f.st32(S::kSectorOffset, 0);
    } else if (r[0] == 5) {
        f.st32(S::kState, 4);
    }
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Chunk test: 1 when sector r4 lies in the current chunk, else -1.
TAVUN_FUNCTION(fn_8c0fcd54) {
    Fn f(ctx, mem, resume_pc, 0x8c0fcd54);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fcd54: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(S::kChunkFirst);
    r[2] = r[1] + f.ld32(S::kChunkCount) - 1;
    r[0] = (s32(r[1]) >= 0 && s32(r[4]) >= s32(r[1]) && s32(r[4]) <= s32(r[2])) ? 1 : 0xffffffffu;
    return f.rts();
}

// Request step: r14 the destination, r13 the count, r12 the state before the poll, r11 the
// bytes of the current copy.
TAVUN_FUNCTION(fn_8c0fcd76) {
    Fn f(ctx, mem, resume_pc, 0x8c0fcd76);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fcd76: goto entry;
    case 0x8c0fcda0: goto polled;
    case 0x8c0fcdc0: goto clamp;
    case 0x8c0fcde0: goto tested;
    case 0x8c0fce00: goto part_copied;
    case 0x8c0fce10: goto last_copied;
    case 0x8c0fce20: goto read_ahead;
    case 0x8c0fce30: goto fail_polled;
    case 0x8c0fce40: goto fail_errored;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    if (r[13] == 0) {
        r[0] = 1;
        goto done;
    }
    r[12] = f.ld32(S::kState);
    f.call(0x8c0fcc98, fn_8c0fcc98, 0x8c0fcda0);
polled:
    r[1] = f.ld32(S::kState);
    if (r[1] == 2 || r[1] == 0) {
        r[0] = 0;
        goto done;
    }
    if (r[1] == 4) goto fail;
    if (r[1] == 3) {
        // A direct read that delivered the rest of the active request completes it here.
        if (r[12] == 2) {
            r[0] = 1;
            goto done;
        }
        f.st32(S::kRemaining, r[13]);
        f.st32(S::kDestination, r[14]);
        f.st32(S::kState, 1);
    }
clamp:
    if (g32(f, S::kPosition) + g32(f, S::kRemaining) > g32(f, S::kFileSize))
        f.st32(S::kRemaining, f.ld32(S::kFileSize) - f.ld32(S::kPosition));
    f.st32(S::kSector, u32(g32(f, S::kPosition) >> 11));
    f.st32(S::kSectorOffset, f.ld32(S::kPosition) & 0x7ff);
    if (g32(f, S::kSector) > g32(f, S::kFileSectors)) goto fail;
    r[4] = f.ld32(S::kSector);
    f.call(0x8c0fcd54, fn_8c0fcd54, 0x8c0fcde0);
tested:
    if (r[0] != 1) {
        r[4] = f.ld32(S::kSector);
        r[5] = f.ld32(S::kRemaining);
        ctx.pr = f.pop();
        for (int n = 8; n <= 14; ++n) r[n] = f.pop();
        return f.jump(0x8c0fcbce, fn_8c0fcbce);
    }
    r[10] = f.ld32(S::kPosition) - f.ld32(S::kChunkFirst) * 2048;
    r[11] = f.ld32(S::kChunkBytes) - r[10];
    if (s32(r[11]) < g32(f, S::kRemaining)) {
        r[4] = f.ld32(S::kDestination);
        r[5] = f.ld32(S::kChunkBuffer) + r[10];
        r[6] = r[11];
        f.call(kByteCopy, fn_8c022b34, 0x8c0fce00);
        goto part_copied;
    }
    r[11] = f.ld32(S::kRemaining);
    if (r[11] != 0) {
        r[4] = f.ld32(S::kDestination);
        r[5] = f.ld32(S::kChunkBuffer) + r[10];
        r[6] = r[11];
        f.call(kByteCopy, fn_8c022b34, 0x8c0fce10);
    }
    goto last_copied;
part_copied:
    f.st32(S::kPosition, f.ld32(S::kPosition) + r[11]);
    f.st32(S::kDestination, f.ld32(S::kDestination) + r[11]);
    f.st32(S::kRemaining, f.ld32(S::kRemaining) - r[11]);
    f.loop_head(0x8c0fcdc0);
    goto clamp;
last_copied:
    f.st32(S::kPosition, f.ld32(S::kPosition) + r[11]);
    f.st32(S::kRemaining, 0);
    f.st32(S::kDestination, 0);
    f.st32(S::kState, 3);
    f.st32(S::kSector, u32(g32(f, S::kPosition) >> 11));
    f.st32(S::kSectorOffset, f.ld32(S::kPosition) & 0x7ff);
    if (f.ld32(S::kSectorOffset) == 0 && g32(f, S::kSector) < g32(f, S::kFileSectors)) {
        r[4] = f.ld32(S::kSector);
        f.call(0x8c0fcace, fn_8c0fcace, 0x8c0fce20);
        goto read_ahead;
    }
    r[0] = 1;
    goto done;
read_ahead:
    f.st32(S::kState, 0);
    r[0] = 1;
    goto done;
fail:
    r[4] = f.ld32(S::kFile);
    f.call(kFilePoll, fn_8c02084c, 0x8c0fce30);
fail_polled:
    f.st32(S::kLoadStatusFileState, r[0]);
    r[4] = f.ld32(S::kFile);
    f.call(kFileError, fn_8c020474, 0x8c0fce40);
fail_errored:
    f.st32(S::kLoadStatusFileError, r[0]);
    f.st32(S::kLoadStatusKind, 5);
    r[0] = 0xffffffffu;
done:
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Waiting read: the request step until it answers; r14 and r13 keep the arguments.
TAVUN_FUNCTION(fn_8c0fcf62) {
    Fn f(ctx, mem, resume_pc, 0x8c0fcf62);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fcf62: goto entry;
    case 0x8c0fcf70: goto again;
    case 0x8c0fcf80: goto stepped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
again:
    r[4] = r[14];
    r[5] = r[13];
    f.call(0x8c0fcd76, fn_8c0fcd76, 0x8c0fcf80);
stepped:
    if (r[0] == 0) {
        f.loop_head(0x8c0fcf70);
        goto again;
    }
    r[0] = s32(r[0]) < 0 ? 0xffffffffu : 1;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Backup base offset: r4, or 0 when negative.
TAVUN_FUNCTION(fn_8c0fd058) {
    Fn f(ctx, mem, resume_pc, 0x8c0fd058);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fd058: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(S::kBackupBaseOffset, s32(r[4]) < 0 ? 0 : r[4]);
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0fd07a) {
    Fn f(ctx, mem, resume_pc, 0x8c0fd07a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fd07a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c0fca50, fn_8c0fca50, 0x8c0fcace),
    TAVUN_ROW(0x8c0fcace, fn_8c0fcace, 0x8c0fcbce),
    TAVUN_ROW(0x8c0fcbce, fn_8c0fcbce, 0x8c0fcc98),
    TAVUN_ROW(0x8c0fcc98, fn_8c0fcc98, 0x8c0fcd54),
    TAVUN_ROW(0x8c0fcd54, fn_8c0fcd54, 0x8c0fcd76),
    TAVUN_ROW(0x8c0fcd76, fn_8c0fcd76, 0x8c0fcf62),
    TAVUN_ROW(0x8c0fcf62, fn_8c0fcf62, 0x8c0fcfbc),
    TAVUN_ROW(0x8c0fcfbc, fn_8c0fcfbc, 0x8c0fd058),
    TAVUN_ROW(0x8c0fd058, fn_8c0fd058, 0x8c0fd07a),
    TAVUN_ROW(0x8c0fd07a, fn_8c0fd07a, 0x8c0fd088),
};

}  // namespace orvex::gen
