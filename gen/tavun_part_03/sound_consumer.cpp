// The sound request consumer. A native entry stands in for it, so it charges its blocks exactly,
// before the call, poll or return that ends the block, and leaves the same registers: r14 the
// control block, r13 the capacity, r12 moved, r11 scanned, r10 the read index, r9 the slot, r8
// the code. Frame: [sp] the mailbox flag byte, [sp+4] the pending count at entry, [sp+8] the
// interrupt level.
#include "gen/tavun_part_03/sound_consumer.h"

#include "gen/records/sound.h"
#include "gen/tavun_part_00/sound_memory_blocks.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_03/sound_ram_access.h"
#include "gen/tavun_part_04/sound_mailbox.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;

namespace {
constexpr u32 kRingSetUp = 0x8c04b328;
constexpr u32 kConsumer = 0x8c04b3d4;
constexpr u32 kOutputSetUp = 0x8c04b4e4;
constexpr u32 kAllocateBlock = 0x8c01b868;
constexpr u32 kOutputEntryCount = 32;
constexpr u32 kOutputEntrySize = 16;
constexpr u32 kReadSoundByte = 0x8c04be14;
constexpr u32 kMaxPackets = 32;
}  // namespace

// Ring set-up: records the ring, clears the counters, zero-fills the ring and copies the slot
// template into every slot. Frame r14 (ring), r13 (capacity), r12 (slot index), pr.
TAVUN_FUNCTION(fn_8c04b328) {
    Fn f(ctx, mem, resume_pc, kRingSetUp);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04b328: goto entry;
    case 0x8c04b354: goto cleared;
    case 0x8c04b360: goto copy_slot;
    case 0x8c04b374: goto copied;
    case 0x8c04b3a4: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[1] = f.ld32(kSystemPointer);
    if (r[1] == 0) {
        report(f, kErrNotOpen, 0x8c04b3a4);
        goto reported;
    }
    f.st32(r[1] + kRing, r[14]);
    f.st32(r[1] + kRingCapacity, r[13]);
    f.st32(r[1] + kPending, 0);
    f.st32(r[1] + kReadIndex, 0);
    f.st32(r[1] + kWriteIndex, 0);
    f.st32(r[1] + kBusy, 0);
    f.st32(kRingAddressNote, r[14]);
    r[4] = r[14];
    r[5] = 0;
    r[6] = r[13] * kSlotSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c04b354);
cleared:
    r[12] = 0;
    if (s32(r[12]) >= s32(r[13])) goto done;
copy_slot:
    r[1] = r[14] + kSlotSize * r[12];
    r[2] = kDefaultRingSlot;
    r[0] = kSlotSize;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c04b374);
copied:
    r[12] += 1;
    if (s32(r[12]) < s32(r[13])) {
        f.loop_head(0x8c04b360);
        goto copy_slot;
    }
done:
    r[0] = 0;
    goto epilogue;
reported:
    r[0] = kErrNotOpen;
epilogue:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c04b3d4) {
    Fn f(ctx, mem, resume_pc, kConsumer, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04b3d4: goto entry;
    case 0x8c04b424: goto flag_read;
    case 0x8c04b444: goto scan;
    case 0x8c04b468: goto transferred;
    case 0x8c04b488: goto sent;
    case 0x8c04b4aa: goto epilogue;
    default: return f.miss();
    }
entry:
    for (u32 i = 0; i < 7; ++i) f.push_at(0x8c04b3d4 + 2 * i, r[14 - i]);
    f.push_at(0x8c04b3e2, ctx.pr);
    r[15] -= 12;
    f.st32_at(0x8c04b3f4, r[15] + 8, (ctx.architectural_sr() >> 4) & 15);
    sh4::write_sr(ctx, ctx.architectural_sr() | 0xf0);
    f.charge(16);
    r[14] = f.ld32(kSystemPointer);
    r[8] = kErrNotOpen;
    f.charge(2);
    if (r[14] == 0) goto unmask;
    r[13] = f.ld32(r[14] + kRingCapacity);
    f.st32_at(0x8c04b418, r[15] + 4, f.ld32(r[14] + kPending));
    r[8] = 0;
    f.charge(4);
    if (r[13] == 0) goto unmask;
    r[4] = f.ld32(r[14] + kMailboxOffset);
    r[5] = r[15];
    f.charge(3);
    f.call(kReadSoundByte, fn_8c04be14, 0x8c04b424);
flag_read:
    r[8] = kErrDriverBusy;
    f.charge(6);
    if (f.ld8(r[15]) != 0 || f.ld32(r[14] + kBusy) == 1) goto unmask;
    r[8] = 0;
    f.st32_at(0x8c04b43c, r[14] + kBusy, 1);
    r[12] = 0;
    r[11] = 0;
    f.charge(4);
    if (s32(r[11]) >= s32(r[13])) goto send;
    f.charge(12);
    f.poll(0x8c04b444);
scan:
    r[10] = f.ld32(r[14] + kReadIndex);
    f.st32_at(0x8c04b448, r[14] + kReadIndex, r[10] + 1);
    r[9] = f.ld32(r[14] + kRing) + kSlotSize * r[10];
    if (r[10] + 1 == r[13]) f.st32_at(0x8c04b45c, r[14] + kReadIndex, 0);
    if (f.ld32(r[9] + kSlotState) != 1) goto next;
    r[4] = r[9];
    f.charge(2);
    f.call(0x8c055784, fn_8c055784, 0x8c04b468);
transferred:
    r[8] = r[0];
    f.charge(4);
    if (r[8] != 0) goto unmask;
    r[12] += 1;
    if (r[12] == kMaxPackets || r[12] == f.ld32(r[15] + 4)) goto send;
next:
    r[11] += 1;
    if (s32(r[11]) >= s32(r[13])) goto send;
    f.charge(12);
    f.loop_head(0x8c04b444);
    goto scan;
send:
    f.charge(2);
    f.call(0x8c05567c, fn_8c05567c, 0x8c04b488);
sent:
    r[8] = r[0];
unmask:
    sh4::write_sr(ctx, (ctx.architectural_sr() & ~0xf0u) | ((f.ld32(r[15] + 8) << 4) & 0xf0));
    f.charge(6);
    if (r[8] != 0) {
        r[4] = kConsumer;
        r[5] = r[8];
        f.charge(3);
        f.call(0x8c0336a8, fn_8c0336a8, 0x8c04b4aa);
    }
epilogue:
    r[0] = r[8];
    r[15] += 12;
    ctx.pr = f.pop();
    for (u32 i = 8; i <= 14; ++i) r[i] = f.pop();
    f.charge(11);
    return f.rts();
}

// Packet buffer set-up, with interrupts masked throughout: records the buffer, empties it (0xff
// bytes, command bytes 0) and allocates the memory block that carries it into sound RAM, whose
// address lands in the control block. Frame r14 (control block), r13 (buffer), r12 (packet
// offset), pr and the interrupt level.
TAVUN_FUNCTION(fn_8c04b4e4) {
    Fn f(ctx, mem, resume_pc, kOutputSetUp);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04b4e4: goto entry;
    case 0x8c04b520: goto filled;
    case 0x8c04b530: goto clear_command;
    case 0x8c04b550: goto allocated;
    case 0x8c04b580: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    mask_push(f);
    r[13] = r[4];
    r[14] = f.ld32(kSystemPointer);
    r[0] = kErrNotOpen;
    if (r[14] == 0) goto unmask;
    f.st32(kOutputEntriesNote, r[13]);
    f.st32(r[14] + kOutputEntries, r[13]);
    f.st32(r[14] + kOutputCount, 0);
    r[4] = r[13];
    r[5] = 0xff;
    r[6] = kOutputEntryCount * kOutputEntrySize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c04b520);
filled:
    r[12] = 0;
clear_command:
    f.st8(r[13] + r[12], 0);
    r[12] += kOutputEntrySize;
    if (r[12] < kOutputEntryCount * kOutputEntrySize) {
        f.loop_head(0x8c04b530);
        goto clear_command;
    }
    r[4] = r[14] + kPort;
    f.call(kAllocateBlock, fn_8c01b868, 0x8c04b550);
allocated:
unmask:
    mask_pop(f);
    if (r[0] != 0) {
        r[14] = r[0];
        report(f, r[14], 0x8c04b580);
    reported:
        r[0] = r[14];
    }
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c04b328, fn_8c04b328, 0x8c04b3d4),
    TAVUN_ROW(0x8c04b3d4, fn_8c04b3d4, 0x8c04b4e4),
    TAVUN_ROW(0x8c04b4e4, fn_8c04b4e4, 0x8c04b598),
};

}  // namespace orvex::gen
