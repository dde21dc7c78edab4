// Sound bank file loaders: a cartridge file streamed into sound memory through a work buffer,
// one piece of whole sectors at a time, each loader with its own record. A record whose file is
// still set at entry belongs to a load that never came back: its file is closed and the call
// fails once. Short reads are not detected; every piece is handed over whole.
#include "gen/tavun_part_09/bank_files.h"

#include "gen/records/sound_requests.h"
#include "gen/tavun_part_00/sound_bank_loader.h"
#include "gen/tavun_part_00/sound_container_loader.h"
#include "gen/tavun_part_00/sound_data_areas.h"
#include "gen/tavun_part_00/sound_memory_blocks.h"
#include "gen/tavun_part_01/file_open.h"
#include "gen/tavun_part_01/file_transfer.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound_requests;

namespace {
constexpr u32 kSectorBytes = 2048;
constexpr u32 kWorkBufferBytes = 0x8000;
constexpr u32 kLoadPieceLimit = 0x800;  // the library's transfer-piece size the wrappers set
constexpr u32 kFailed = 0xffffffff;
// The loaders' frame: [r15] the file size in bytes, [r15 + 4] the handle's transfer state.
constexpr u32 kFrame = 8, kSizeWord = 0, kStateWord = 4;

u32 sectors(u32 bytes) { return (bytes + kSectorBytes - 1) / kSectorBytes; }

void push_saved(Fn& f) {
    for (int n = 14; n >= 8; --n) f.push(f.r[n]);
    f.push(f.c.pr);
    f.r[15] -= kFrame;
}
void pop_saved(Fn& f) {
    f.r[15] += kFrame;
    f.c.pr = f.pop();
    for (int n = 8; n <= 14; ++n) f.r[n] = f.pop();
}
}  // namespace

// Closes the loader file whose word is at r4, when there is one, and clears the word.
TAVUN_FUNCTION(fn_8c09ed78) {
    Fn f(ctx, mem, resume_pc, 0x8c09ed78);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09ed78: goto entry;
    case 0x8c09ed8c: goto closed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14]);
    if (r[4] == 0) goto out;
    f.call(0x8c020450, fn_8c020450, 0x8c09ed8c);
closed:
    f.st32(r[14], 0);
out:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

namespace {
// The loaders' one body. Multi-bank: r4 name, r5 buffer, r6 buffer size; each piece goes to the
// multi-bank processing, then the handle's transfer state is polled until it reads 1. Single
// bank: r4 name, r5 kind, r6 bank, r7 buffer, stack word buffer size; each piece goes to the
// bank load, and a refused data set-up fails too. r0 the file size or -1. r14 the name, r12
// piece sectors, r11 file sectors, r10 sectors done, r9 the file size.
template <u32 Self, bool Multibank>
void load_file(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kRecord = Multibank ? kMultibankLoad : kBankLoad;
    constexpr u32 kAtBusyClosed = Self + 0x24, kAtOpened = Self + 0x4c, kAtSized = Self + 0x5c,
                  kAtDataSet = Self + 0x7c, kAtPiece = Self + 0x88, kAtRead = Self + 0x98,
                  kAtHanded = Self + 0xac, kAtPoll = Self + 0xb0, kAtPolled = Self + 0xbc,
                  kAtFailClosed = Self + 0xcc, kAtFinished = Self + 0xe0;
    constexpr u32 kSavedBytes = 8 * 4;  // r8-r14 and pr
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kAtBusyClosed: goto failed;
    case kAtOpened: goto opened;
    case kAtSized: goto sized;
    case kAtDataSet: goto data_set;
    case kAtPiece: goto piece;
    case kAtRead: goto read;
    case kAtHanded: goto handed;
    case kAtPoll: goto poll;
    case kAtPolled: goto polled;
    case kAtFailClosed: goto failed;
    case kAtFinished: goto finished;
    default: return f.miss();
    }
entry:
    f.enter();
    push_saved(f);
    r[14] = r[4];
    if (f.ld32(kRecord + kLoadFile) != 0) {
        r[4] = kRecord + kLoadFile;
        f.call(0x8c09ed78, fn_8c09ed78, kAtBusyClosed);
        goto failed;
    }
    if (f.ld32(kRecord + kLoadHandle) == 0) goto failed;
    if (Multibank) {
        r[12] = sectors(r[6]);
        f.st32(kRecord + kLoadBuffer, r[5]);
        f.st32(kRecord + kLoadPieceBytes, r[12] * kSectorBytes);
    } else {
        r[12] = sectors(f.stack_word(kSavedBytes + kFrame));
        f.st32(kRecord + kLoadBuffer, r[7]);
        f.st32(kRecord + kLoadPieceBytes, r[12] * kSectorBytes);
        f.st32(kRecord + kLoadKind, r[5]);
        f.st32(kRecord + kLoadBank, r[6]);
    }
    r[4] = r[14];
    r[5] = 0;
    f.call(0x8c020168, fn_8c020168, kAtOpened);
opened:
    f.st32(kRecord + kLoadFile, r[0]);
    if (r[0] == 0) goto failed;
    r[4] = r[0];
    r[5] = r[15] + kSizeWord;
    f.call(0x8c0204fe, fn_8c0204fe, kAtSized);
sized:
    r[9] = f.ld32(r[15] + kSizeWord);
    r[11] = sectors(r[9]);
    f.push(0);  // the callback argument
    r[4] = f.ld32(kRecord + kLoadHandle);
    r[5] = f.ld32(kRecord + kLoadBuffer);
    r[6] = f.ld32(kRecord + kLoadPieceBytes);
    r[7] = kFailed;
    f.call(0x8c01bb58, fn_8c01bb58, kAtDataSet);
data_set:
    r[15] += 4;
    if (!Multibank && r[0] != 0) goto close_failed;
    r[10] = 0;
piece:
    if (r[10] >= r[11]) goto done;
    r[4] = f.ld32(kRecord + kLoadFile);
    r[5] = r[12];
    r[6] = f.ld32(kRecord + kLoadBuffer);
    f.call(0x8c02071a, fn_8c02071a, kAtRead);
read:
    r[4] = f.ld32(kRecord + kLoadHandle);
    if (Multibank) {
        f.call(0x8c01c558, fn_8c01c558, kAtHanded);
    } else {
        r[5] = f.ld32(kRecord + kLoadKind);
        r[6] = f.ld32(kRecord + kLoadBank);
        f.call(0x8c01c110, fn_8c01c110, kAtHanded);
    }
handed:
    if (r[0] != 0) goto close_failed;
    if (!Multibank) goto next_piece;
poll:
    r[4] = f.ld32(kRecord + kLoadHandle);
    r[5] = r[15] + kStateWord;
    f.call(0x8c01bae0, fn_8c01bae0, kAtPolled);
polled:
    if (r[0] != 0) goto close_failed;
    if (f.ld32(r[15] + kStateWord) != 1) {
        f.loop_head(kAtPoll);
        goto poll;
    }
next_piece:
    r[10] += r[12];
    f.loop_head(kAtPiece);
    goto piece;
close_failed:
    r[4] = kRecord + kLoadFile;
    f.call(0x8c09ed78, fn_8c09ed78, kAtFailClosed);
failed:
    r[0] = kFailed;
    pop_saved(f);
    return f.rts();
done:
    r[4] = kRecord + kLoadFile;
    f.call(0x8c09ed78, fn_8c09ed78, kAtFinished);
finished:
    r[0] = r[9];
    pop_saved(f);
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c09eda4) { load_file<0x8c09eda4, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c09ef20) { load_file<0x8c09ef20, false>(ctx, mem, resume_pc); }

// Single-bank wrapper: r4 name, r5 kind, r6 bank; a 0x8000-byte work buffer from the heap. r14
// the buffer, r13 the result, r12 to r10 the arguments.
TAVUN_FUNCTION(fn_8c09f448) {
    Fn f(ctx, mem, resume_pc, 0x8c09f448);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09f448: goto entry;
    case 0x8c09f460: goto allocated;
    case 0x8c09f470: goto limited;
    case 0x8c09f484: goto loaded;
    case 0x8c09f490: goto freed;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[12] = r[4];
    r[11] = r[5];
    r[10] = r[6];
    r[4] = kWorkBufferBytes;
    f.call(0x8c02193a, fn_8c02193a, 0x8c09f460);
allocated:
    r[14] = r[0];
    if (r[14] == 0) {
        r[0] = kFailed;
        goto out;
    }
    r[4] = kLoadPieceLimit;
    f.call(0x8c01c4dc, fn_8c01c4dc, 0x8c09f470);
limited:
    f.push(kWorkBufferBytes);
    r[4] = r[12];
    r[5] = r[11];
    r[6] = r[10];
    r[7] = r[14];
    f.call(0x8c09ef20, fn_8c09ef20, 0x8c09f484);
loaded:
    r[15] += 4;
    r[13] = r[0];
    r[4] = r[14];
    f.call(0x8c021a08, fn_8c021a08, 0x8c09f490);
freed:
    r[0] = r[13];
out:
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Multi-bank wrapper: r4 name. r14 the buffer, r13 the result, r12 the name.
TAVUN_FUNCTION(fn_8c09f4a8) {
    Fn f(ctx, mem, resume_pc, 0x8c09f4a8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09f4a8: goto entry;
    case 0x8c09f4bc: goto allocated;
    case 0x8c09f4cc: goto limited;
    case 0x8c09f4dc: goto loaded;
    case 0x8c09f4e8: goto freed;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 12; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[12] = r[4];
    r[4] = kWorkBufferBytes;
    f.call(0x8c02193a, fn_8c02193a, 0x8c09f4bc);
allocated:
    r[14] = r[0];
    if (r[14] == 0) {
        r[0] = kFailed;
        goto out;
    }
    r[4] = kLoadPieceLimit;
    f.call(0x8c01c4dc, fn_8c01c4dc, 0x8c09f4cc);
limited:
    r[4] = r[12];
    r[5] = r[14];
    r[6] = kWorkBufferBytes;
    f.call(0x8c09eda4, fn_8c09eda4, 0x8c09f4dc);
loaded:
    r[13] = r[0];
    r[4] = r[14];
    f.call(0x8c021a08, fn_8c021a08, 0x8c09f4e8);
freed:
    r[0] = r[13];
out:
    ctx.pr = f.pop();
    for (int n = 12; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c09ed78, fn_8c09ed78, 0x8c09eda4),
    TAVUN_ROW(0x8c09eda4, fn_8c09eda4, 0x8c09ef20),
    TAVUN_ROW(0x8c09ef20, fn_8c09ef20, 0x8c09f0ac),
    TAVUN_ROW(0x8c09f448, fn_8c09f448, 0x8c09f4a8),
    TAVUN_ROW(0x8c09f4a8, fn_8c09f4a8, 0x8c09f4fc),
};

}  // namespace orvex::gen
