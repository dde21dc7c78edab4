// The container loader. Deliberate differences from the guest, each closing a hang or a wrong
// load: a null block or a closed library is refused at once; a caller without a callback waits
// only when a piece was handed on (or the buffer finished); a negative entry count is refused;
// a buffer that ends exactly with an entry's data moves on to the next entry.
#include "gen/tavun_part_00/sound_container_loader.h"

#include "gen/records/sound_data_area.h"
#include "gen/tavun_part_00/sound_bank_loader.h"
#include "gen/tavun_part_00/sound_memory_blocks.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_02/sound_blocks.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_data_blocks.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;
namespace dt = sound::data;

namespace {
constexpr u32 kPieceCompletion = 0x8c01c736;
constexpr u32 kMaxEntries = 64;
constexpr u32 kHeaderSize = 32;
constexpr u32 kEntrySize = 32;
// `SoundContainer` and `SoundContainerEntry` fields.
constexpr u32 kEntryCountField = 8;
constexpr u32 kEntryKind = 0, kEntryArea = 4, kEntryOffset = 8, kEntryAreaSize = 12,
              kEntryHasData = 16, kEntryDataSize = 20;
// `SoundContainerLoad` at `SoundRequestSystem` +1124.
constexpr u32 kTransferBlock = 0, kBufferLeft = 4, kEntryCount = 8, kEntryIndex = 12,
              kCurrentKind = 16, kCurrentArea = 20, kEntryLeft = 24, kOwner = 28, kEntries = 32;

u32 container_load(Fn& f) { return f.ld32(kSystemPointer) + kMultiBankBlock; }
s32 smaller(u32 a, u32 b) { return s32(b) < s32(a) ? s32(b) : s32(a); }
u32 entry_slot(u32 load, u32 index) { return load + kEntries + kEntrySize * index; }

// Takes slot `index` as the current entry.
void take_entry(Fn& f, u32 load, u32 index) {
    const u32 slot = entry_slot(load, index);
    f.st32(load + kCurrentKind, f.ld32(slot + kEntryKind));
    f.st32(load + kCurrentArea, f.ld32(slot + kEntryArea));
    f.st32(load + kEntryLeft, f.ld32(slot + kEntryDataSize));
}
// Sets the transfer block to the piece at `address` (the smaller of the buffer's and the
// entry's bytes left); the bank loader call follows at the caller's own site.
void set_piece(Fn& f, u32 load, u32 address, u32 params_ret) {
    u32* r = f.r;
    r[4] = f.ld32(load + kTransferBlock);
    r[5] = address;
    r[6] = u32(smaller(f.ld32(load + kBufferLeft), f.ld32(load + kEntryLeft)));
    r[7] = kPieceCompletion;
    f.push(load);
    f.call(0x8c01bb58, fn_8c01bb58, params_ret);
}
void load_piece(Fn& f, u32 load, u32 bank_ret) {
    u32* r = f.r;
    r[15] += 4;
    r[4] = f.ld32(load + kTransferBlock);
    r[5] = f.ld32(load + kCurrentKind);
    r[6] = f.ld32(load + kCurrentArea);
    f.call(0x8c01c110, fn_8c01c110, bank_ret);
}
}  // namespace

// Reporting wrapper: r14 = the loader's result.
TAVUN_FUNCTION(fn_8c01c52c) {
    Fn f(ctx, mem, resume_pc, 0x8c01c52c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01c52c: goto entry;
    case 0x8c01c538: goto loaded;
    case 0x8c01c548: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    f.call(0x8c01c558, fn_8c01c558, 0x8c01c538);
loaded:
    r[14] = r[0];
    if (r[14] != 0) report(f, r[14], 0x8c01c548);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Load a buffer: r13 block B, r12 data D, r11 byte count N, r10 entry i, then the payload P,
// r9 payload bytes Q, r8 the load record, r14 code. Frame [r15] D, [r15 + 4] N, [r15 + 8]
// callback, [r15 + 12] argument, [r15 + 16] B's state, [r15 + 20] the saved mask.
TAVUN_FUNCTION(fn_8c01c558) {
    Fn f(ctx, mem, resume_pc, 0x8c01c558);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01c558: goto entry;
    case 0x8c01c5a4: goto have_data;
    case 0x8c01c5b0: goto have_count;
    case 0x8c01c5bc: goto have_callback;
    case 0x8c01c5e8: goto copied;
    case 0x8c01c5f0: goto register_area;
    case 0x8c01c614: goto registered;
    case 0x8c01c660: goto scan;
    case 0x8c01c690: goto done;
    case 0x8c01c6b0: goto piece_set;
    case 0x8c01c6bc: goto piece_loaded;
    case 0x8c01c6c8: goto done;
    case 0x8c01c6d8: goto wait;
    case 0x8c01c6e4: goto state_read;
    case 0x8c01c708: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    mask_push(f);
    r[15] -= 20;
    r[14] = 0;
    r[13] = r[4];
    if (f.ld32(kSystemPointer) == 0) {
        r[14] = kErrNotOpen;
        goto unmasked;
    }
    if (r[13] == 0) {
        r[14] = kErrNullHandle;
        goto unmasked;
    }
    r[5] = r[15];
    f.call(0x8c032360, fn_8c032360, 0x8c01c5a4);
have_data:
    r[4] = r[13];
    r[5] = r[15] + 4;
    f.call(0x8c0323d8, fn_8c0323d8, 0x8c01c5b0);
have_count:
    r[4] = r[13];
    r[5] = r[15] + 8;
    r[6] = r[15] + 12;
    f.call(0x8c0322d8, fn_8c0322d8, 0x8c01c5bc);
have_callback:
    r[8] = container_load(f);
    f.st32(r[8] + kOwner, r[13]);
    r[12] = f.ld32(r[15]);
    r[11] = f.ld32(r[15] + 4);
    if (f.ld32(r[12] + dt::kBlockKind) != dt::kSmlt) {
        r[10] = r[12];
        r[9] = r[11];
        goto buffer;
    }
    r[1] = f.ld32(r[12] + kEntryCountField);
    if (s32(r[1]) > s32(kMaxEntries) || s32(r[1]) < 0) {
        r[14] = kErrBadValue;
        goto unmasked;
    }
    r[4] = r[8] + kEntries;
    r[5] = r[12] + kHeaderSize;
    r[6] = kEntrySize * r[1];
    f.call(0x8c0fc7e0, libc_memmove, 0x8c01c5e8);
copied:
    r[10] = 0;
register_area:
    if (s32(r[10]) >= s32(f.ld32(r[12] + kEntryCountField))) goto registered_all;
    r[1] = r[12] + kHeaderSize + kEntrySize * r[10];
    if (s32(f.ld32(r[1] + kEntryAreaSize)) < 0) goto next_area;
    r[4] = f.ld32(r[1] + kEntryKind);
    r[5] = f.ld32(r[1] + kEntryArea);
    r[6] = f.ld32(r[1] + kEntryOffset);
    r[7] = f.ld32(r[1] + kEntryAreaSize);
    f.call(0x8c032760, fn_8c032760, 0x8c01c614);
registered:
    r[14] = r[0];
    if (r[14] != 0) goto unmasked;
next_area:
    r[10] += 1;
    f.loop_head(0x8c01c5f0);
    goto register_area;
registered_all:
    r[1] = f.ld32(r[12] + kEntryCountField);
    f.st32(r[8] + kEntryCount, r[1]);
    f.st32(r[8] + kEntryIndex, 0);
    f.st32(r[8] + kEntryLeft, 0);
    r[10] = r[12] + kHeaderSize + kEntrySize * r[1];
    r[9] = r[11] - kEntrySize * r[1] - kHeaderSize;
    if (s32(r[9]) < 1) goto unmasked;
buffer:
    f.st32(r[8] + kBufferLeft, r[9]);
    if (f.ld32(r[8] + kEntryLeft) != 0) goto hand_on;
scan:
    r[1] = f.ld32(r[8] + kEntryIndex);
    if (s32(r[1]) > s32(f.ld32(r[8] + kEntryCount))) goto scanned;
    if (s32(f.ld32(entry_slot(r[8], r[1]) + kEntryHasData)) < 1) {
        f.st32(r[8] + kEntryIndex, r[1] + 1);
        f.loop_head(0x8c01c660);
        goto scan;
    }
    take_entry(f, r[8], r[1]);
scanned:
    if (s32(f.ld32(r[8] + kEntryIndex)) >= s32(f.ld32(r[8] + kEntryCount))) {
        f.call(0x8c01c882, fn_8c01c882, 0x8c01c690);
        goto done;
    }
hand_on:
    set_piece(f, r[8], r[10], 0x8c01c6b0);
piece_set:
    load_piece(f, r[8], 0x8c01c6bc);
piece_loaded:
    r[14] = r[0];
    r[4] = r[13];
    r[5] = 2;
    f.call(0x8c032510, fn_8c032510, 0x8c01c6c8);
done:
    kernel::set_imask(f.c, f.ld32(r[15] + 20) & 15);
    if (f.ld32(r[15] + 8) != 0xffffffff) goto leave;
wait:
    r[4] = r[13];
    r[5] = r[15] + 16;
    f.call(0x8c01bae0, fn_8c01bae0, 0x8c01c6e4);
state_read:
    if (f.ld32(r[15] + 16) != 1) {
        f.loop_head(0x8c01c6d8);
        goto wait;
    }
    goto leave;
unmasked:
    kernel::set_imask(f.c, f.ld32(r[15] + 20) & 15);
leave:
    r[15] += 24;
    if (r[14] != 0) report(f, r[14], 0x8c01c708);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Piece completion: r14 the load record, r13 the next piece's address; frame [r15] and
// [r15 + 4] the owner's address and count (unused), [r15 + 8] and [r15 + 12] the piece moved.
TAVUN_FUNCTION(fn_8c01c736) {
    Fn f(ctx, mem, resume_pc, 0x8c01c736);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01c736: goto entry;
    case 0x8c01c75c: goto owner_address;
    case 0x8c01c768: goto owner_count;
    case 0x8c01c774: goto piece_address;
    case 0x8c01c780: goto piece_count;
    case 0x8c01c7b0: goto leave;
    case 0x8c01c7c4: goto same_set;
    case 0x8c01c7d0: goto leave;
    case 0x8c01c7e0: goto next_entry;
    case 0x8c01c7f8: goto leave;
    case 0x8c01c80c: goto next_set;
    case 0x8c01c818: goto handed_on;
    case 0x8c01c830: goto leave;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    mask_push(f);
    r[15] -= 16;
    r[14] = r[4];
    r[4] = f.ld32(r[14] + kOwner);
    r[5] = r[15];
    f.call(0x8c032360, fn_8c032360, 0x8c01c75c);
owner_address:
    r[4] = f.ld32(r[14] + kOwner);
    r[5] = r[15] + 4;
    f.call(0x8c0323d8, fn_8c0323d8, 0x8c01c768);
owner_count:
    r[4] = f.ld32(r[14] + kTransferBlock);
    r[5] = r[15] + 8;
    f.call(0x8c032360, fn_8c032360, 0x8c01c774);
piece_address:
    r[4] = f.ld32(r[14] + kTransferBlock);
    r[5] = r[15] + 12;
    f.call(0x8c0323d8, fn_8c0323d8, 0x8c01c780);
piece_count:
    r[1] = f.ld32(r[15] + 12);
    r[13] = f.ld32(r[15] + 8) + r[1];
    f.st32(r[14] + kEntryLeft, f.ld32(r[14] + kEntryLeft) - r[1]);
    f.st32(r[14] + kBufferLeft, f.ld32(r[14] + kBufferLeft) - r[1]);
    if (s32(f.ld32(r[14] + kBufferLeft)) < 1) {
        if (f.ld32(r[14] + kEntryLeft) == 0) f.st32(r[14] + kEntryIndex, f.ld32(r[14] + kEntryIndex) + 1);
        f.call(0x8c01c882, fn_8c01c882, 0x8c01c7b0);
        goto leave;
    }
    if (f.ld32(r[14] + kEntryLeft) == 0) goto next_entry;
    set_piece(f, r[14], r[13], 0x8c01c7c4);
same_set:
    load_piece(f, r[14], 0x8c01c7d0);
    goto leave;
next_entry:
    r[1] = f.ld32(r[14] + kEntryIndex) + 1;
    f.st32(r[14] + kEntryIndex, r[1]);
    if (s32(r[1]) > s32(f.ld32(r[14] + kEntryCount))) goto last_test;
    if (s32(f.ld32(entry_slot(r[14], r[1]) + kEntryHasData)) < 1) {
        if (s32(r[1]) < s32(f.ld32(r[14] + kEntryCount))) {
            f.loop_head(0x8c01c7e0);
            goto next_entry;
        }
        f.call(0x8c01c882, fn_8c01c882, 0x8c01c7f8);
        goto leave;
    }
    take_entry(f, r[14], r[1]);
    set_piece(f, r[14], r[13], 0x8c01c80c);
next_set:
    load_piece(f, r[14], 0x8c01c818);
handed_on:
last_test:
    if (s32(f.ld32(r[14] + kEntryIndex)) < s32(f.ld32(r[14] + kEntryCount))) goto leave;
    f.call(0x8c01c882, fn_8c01c882, 0x8c01c830);
leave:
    r[15] += 16;
    mask_pop(f);
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Finish: the owner's state 1, its callback, `owner` 0; r14 = the owner.
TAVUN_FUNCTION(fn_8c01c882) {
    Fn f(ctx, mem, resume_pc, 0x8c01c882);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01c882: goto entry;
    case 0x8c01c8a4: goto marked;
    case 0x8c01c8b0: goto called_back;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    mask_push(f);
    r[14] = f.ld32(container_load(f) + kOwner);
    r[4] = r[14];
    r[5] = 1;
    f.call(0x8c032510, fn_8c032510, 0x8c01c8a4);
marked:
    r[4] = r[14];
    f.call(0x8c032014, fn_8c032014, 0x8c01c8b0);
called_back:
    f.st32(container_load(f) + kOwner, 0);
    mask_pop(f);
    r[0] = 0;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c01c52c, fn_8c01c52c, 0x8c01c558),
    TAVUN_ROW(0x8c01c558, fn_8c01c558, 0x8c01c736),
    TAVUN_ROW(0x8c01c736, fn_8c01c736, 0x8c01c882),
    TAVUN_ROW(0x8c01c882, fn_8c01c882, 0x8c01c8ec),
};

}  // namespace orvex::gen
