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

// Multi-bank loader: r4 name, r5 buffer, r6 buffer size; r0 the file size or -1. r14 the name,
// r12 piece sectors, r11 file sectors, r10 sectors done, r9 the file size.
TAVUN_FUNCTION(fn_8c09eda4) {
    Fn f(ctx, mem, resume_pc, 0x8c09eda4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09eda4: goto entry;
    case 0x8c09edc4: goto failed;
    case 0x8c09ede4: goto opened;
    case 0x8c09edf4: goto sized;
    case 0x8c09ee14: goto data_set;
    case 0x8c09ee20: goto piece;
    case 0x8c09ee30: goto read;
    case 0x8c09ee40: goto handed;
    case 0x8c09ee4c: goto poll;
    case 0x8c09ee58: goto polled;
    case 0x8c09ee70: goto failed;
    case 0x8c09ee84: goto finished;
    default: return f.miss();
    }
entry:
    f.enter();
    push_saved(f);
    r[14] = r[4];
    if (f.ld32(kMultibankLoad + kLoadFile) != 0) {
        r[4] = kMultibankLoad + kLoadFile;
        f.call(0x8c09ed78, fn_8c09ed78, 0x8c09edc4);
        goto failed;
    }
    if (f.ld32(kMultibankLoad + kLoadHandle) == 0) goto failed;
    r[12] = sectors(r[6]);
    f.st32(kMultibankLoad + kLoadBuffer, r[5]);
    f.st32(kMultibankLoad + kLoadPieceBytes, r[12] * kSectorBytes);
    r[4] = r[14];
    r[5] = 0;
    f.call(0x8c020168, fn_8c020168, 0x8c09ede4);
opened:
    f.st32(kMultibankLoad + kLoadFile, r[0]);
    if (r[0] == 0) goto failed;
    r[4] = r[0];
    r[5] = r[15] + kSizeWord;
    f.call(0x8c0204fe, fn_8c0204fe, 0x8c09edf4);
sized:
    r[9] = f.ld32(r[15] + kSizeWord);
    r[11] = sectors(r[9]);
    f.push(0);  // the callback argument
    r[4] = f.ld32(kMultibankLoad + kLoadHandle);
    r[5] = f.ld32(kMultibankLoad + kLoadBuffer);
    r[6] = f.ld32(kMultibankLoad + kLoadPieceBytes);
    r[7] = kFailed;
    f.call(0x8c01bb58, fn_8c01bb58, 0x8c09ee14);
data_set:
    r[15] += 4;
    r[10] = 0;
piece:
    if (r[10] >= r[11]) goto done;
    r[4] = f.ld32(kMultibankLoad + kLoadFile);
    r[5] = r[12];
    r[6] = f.ld32(kMultibankLoad + kLoadBuffer);
    f.call(0x8c02071a, fn_8c02071a, 0x8c09ee30);
read:
    r[4] = f.ld32(kMultibankLoad + kLoadHandle);
    f.call(0x8c01c558, fn_8c01c558, 0x8c09ee40);
handed:
    if (r[0] != 0) goto close_failed;
poll:
    r[4] = f.ld32(kMultibankLoad + kLoadHandle);
    r[5] = r[15] + kStateWord;
    f.call(0x8c01bae0, fn_8c01bae0, 0x8c09ee58);
polled:
    if (r[0] != 0) goto close_failed;
    if (f.ld32(r[15] + kStateWord) != 1) {
        f.loop_head(0x8c09ee4c);
        goto poll;
    }
    r[10] += r[12];
    f.loop_head(0x8c09ee20);
    goto piece;
close_failed:
    r[4] = kMultibankLoad + kLoadFile;
    f.call(0x8c09ed78, fn_8c09ed78, 0x8c09ee70);
failed:
    r[0] = kFailed;
    pop_saved(f);
    return f.rts();
done:
    r[4] = kMultibankLoad + kLoadFile;
    f.call(0x8c09ed78, fn_8c09ed78, 0x8c09ee84);
finished:
    r[0] = r[9];
    pop_saved(f);
    return f.rts();
}

// Single-bank loader: r4 name, r5 kind, r6 bank, r7 buffer, stack word buffer size; r0 the
// file size or -1. Registers as the multi-bank loader's; r13 keeps the buffer size.
TAVUN_FUNCTION(fn_8c09ef20) {
    Fn f(ctx, mem, resume_pc, 0x8c09ef20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09ef20: goto entry;
    case 0x8c09ef44: goto failed;
    case 0x8c09ef6c: goto opened;
    case 0x8c09ef7c: goto sized;
    case 0x8c09ef9c: goto data_set;
    case 0x8c09efa8: goto piece;
    case 0x8c09efb8: goto read;
    case 0x8c09efcc: goto loaded;
    case 0x8c09efe0: goto failed;
    case 0x8c09eff4: goto finished;
    default: return f.miss();
    }
entry:
    f.enter();
    r[13] = f.stack_word(0);
    push_saved(f);
    r[14] = r[4];
    if (f.ld32(kBankLoad + kLoadFile) != 0) {
        r[4] = kBankLoad + kLoadFile;
        f.call(0x8c09ed78, fn_8c09ed78, 0x8c09ef44);
        goto failed;
    }
    if (f.ld32(kBankLoad + kLoadHandle) == 0) goto failed;
    r[12] = sectors(r[13]);
    f.st32(kBankLoad + kLoadBuffer, r[7]);
    f.st32(kBankLoad + kLoadPieceBytes, r[12] * kSectorBytes);
    f.st32(kBankLoad + kLoadKind, r[5]);
    f.st32(kBankLoad + kLoadBank, r[6]);
    r[4] = r[14];
    r[5] = 0;
    f.call(0x8c020168, fn_8c020168, 0x8c09ef6c);
opened:
    f.st32(kBankLoad + kLoadFile, r[0]);
    if (r[0] == 0) goto failed;
    r[4] = r[0];
    r[5] = r[15] + kSizeWord;
    f.call(0x8c0204fe, fn_8c0204fe, 0x8c09ef7c);
sized:
    r[9] = f.ld32(r[15] + kSizeWord);
    r[11] = sectors(r[9]);
    f.push(0);  // the callback argument
    r[4] = f.ld32(kBankLoad + kLoadHandle);
    r[5] = f.ld32(kBankLoad + kLoadBuffer);
    r[6] = f.ld32(kBankLoad + kLoadPieceBytes);
    r[7] = kFailed;
    f.call(0x8c01bb58, fn_8c01bb58, 0x8c09ef9c);
data_set:
    r[15] += 4;
    if (r[0] != 0) goto close_failed;
    r[10] = 0;
piece:
    if (r[10] >= r[11]) goto done;
    r[4] = f.ld32(kBankLoad + kLoadFile);
    r[5] = r[12];
    r[6] = f.ld32(kBankLoad + kLoadBuffer);
    f.call(0x8c02071a, fn_8c02071a, 0x8c09efb8);
read:
    r[4] = f.ld32(kBankLoad + kLoadHandle);
    r[5] = f.ld32(kBankLoad + kLoadKind);
    r[6] = f.ld32(kBankLoad + kLoadBank);
    f.call(0x8c01c110, fn_8c01c110, 0x8c09efcc);
loaded:
    if (r[0] != 0) goto close_failed;
    r[10] += r[12];
    f.loop_head(0x8c09efa8);
    goto piece;
close_failed:
    r[4] = kBankLoad + kLoadFile;
    f.call(0x8c09ed78, fn_8c09ed78, 0x8c09efe0);
failed:
    r[0] = kFailed;
    pop_saved(f);
    return f.rts();
done:
    r[4] = kBankLoad + kLoadFile;
    f.call(0x8c09ed78, fn_8c09ed78, 0x8c09eff4);
finished:
    r[0] = r[9];
    pop_saved(f);
    return f.rts();
}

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
