// The sound request mailbox. The native sound queue entries stand in for these three routines,
// so each charges its blocks exactly, before the call, poll or return that ends the block, and
// leaves the same registers as its native entry.
#include "gen/tavun_part_04/sound_mailbox.h"

#include "gen/records/sound.h"
#include "gen/tavun_part_00/sound_memory_blocks.h"
#include "gen/tavun_part_02/sound_errors.h"
#include "gen/tavun_part_02/sound_transfer.h"
#include "gen/tavun_part_04/sound_ram_writes.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;

namespace {
constexpr u32 kSend = 0x8c05567c;
constexpr u32 kConfirm = 0x8c0556f0;
constexpr u32 kTransfer = 0x8c055784;
constexpr u32 kErrorReporter = 0x8c0336a8;
constexpr u32 kBlockCopySetUp = 0x8c01bb58;
constexpr u32 kWriteSoundByte = 0x8c058d0c;
constexpr u32 kMaxPackets = 32;
constexpr u32 kPacketSize = 16;

u32 interrupt_level(const Ctx& c) { return (c.architectural_sr() >> 4) & 15; }
void mask_interrupts(Ctx& c) { sh4::write_sr(c, c.architectural_sr() | 0xf0); }
void restore_interrupt_level(Ctx& c, u32 level) {
    sh4::write_sr(c, (c.architectural_sr() & ~0xf0u) | ((level << 4) & 0xf0));
}
}  // namespace

// Send: pads the packet count to even, sets up the block copy with the confirm as its completion
// and starts it; reports and answers a failing call's code.
TAVUN_FUNCTION(fn_8c05567c) {
    Fn f(ctx, mem, resume_pc, kSend, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05567c: goto entry;
    case 0x8c0556b6: goto set_up;
    case 0x8c0556cc: goto started;
    case 0x8c0556e6: goto epilogue;
    default: return f.miss();
    }
entry:
    f.push_at(0x8c05567c, r[14]);
    f.push_at(0x8c055680, r[13]);
    f.push_at(0x8c055682, ctx.pr);
    r[14] = kSystemPointer;
    r[4] = f.ld32(kSystemPointer);
    r[3] = f.ld32(r[4] + kOutputCount);
    ctx.t = r[3] == 0;
    r[13] = 0;
    f.charge(9);
    if (r[3] == 0) goto epilogue;
    r[0] = r[3];
    ctx.t = (r[0] & 1) == 0;
    f.charge(2);
    if (!ctx.t) {
        r[0] += 1;
        f.st32_at(0x8c055698, r[4] + kOutputCount, r[0]);
        f.charge(2);
    }
    r[7] = kConfirm;
    f.push_at(0x8c0556a0, r[4] + kOutputEntries);
    r[6] = f.ld32(r[4] + kOutputCount) * kPacketSize;
    r[5] = f.ld32(r[4] + kOutputEntries);
    r[4] = f.ld32(r[4] + kPort);
    f.charge(17);
    f.call(kBlockCopySetUp, fn_8c01bb58, 0x8c0556b6);
set_up:
    r[15] += 4;
    r[13] = r[0];
    f.charge(3);
    if (r[0] != 0) goto failed;
    {
        const u32 block = f.ld32(kSystemPointer);
        r[0] = kPacketAreaOffset;
        r[5] = f.ld32(block + kPacketAreaOffset);
        r[4] = f.ld32(block + kPort);
        f.charge(8);
    }
    f.call(0x8c0320dc, fn_8c0320dc, 0x8c0556cc);
started:
    r[13] = r[0];
    f.charge(3);
    if (r[0] != 0) goto failed;
    {
        const u32 block = f.ld32(kSystemPointer);
        f.st32_at(0x8c0556d8, block + kSendCount, f.ld32(block + kSendCount) + 1);
        f.charge(5);
    }
    goto epilogue;
failed:
    r[3] = kErrorReporter;
    r[4] = kSend;
    r[5] = r[13];
    f.charge(4);
    f.call(kErrorReporter, fn_8c0336a8, 0x8c0556e6);
epilogue:
    ctx.pr = f.pop();
    r[0] = r[13];
    r[13] = f.pop();
    r[14] = f.pop();
    f.charge(5);
    return f.rts();
}

// Confirm, the completion callback of the send's block copy: with interrupts masked, counts the
// completion, sets the mailbox flag, clears every sent packet's command byte, empties the buffer
// and clears busy.
TAVUN_FUNCTION(fn_8c0556f0) {
    Fn f(ctx, mem, resume_pc, kConfirm, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0556f0: goto entry;
    case 0x8c055720: goto flag_written;
    case 0x8c055726: goto clear_packet;
    default: return f.miss();
    }
entry:
    f.push_at(0x8c0556f0, r[14]);
    f.push_at(0x8c0556f2, ctx.pr);
    f.push_at(0x8c055700, interrupt_level(ctx));
    mask_interrupts(ctx);
    r[14] = kSystemPointer;
    r[2] = f.ld32(kSystemPointer);
    r[3] = f.ld32(r[2] + kCompletionCount) + 1;
    f.st32_at(0x8c055716, r[2] + kCompletionCount, r[3]);
    f.charge(24);
    r[4] = f.ld32(r[2] + kMailboxOffset);
    r[5] = 1;
    f.call(kWriteSoundByte, fn_8c058d0c, 0x8c055720);
flag_written:
    r[5] = 0;
    f.charge(3);
    if (s32(r[5]) >= s32(f.ld32(f.ld32(kSystemPointer) + kOutputCount))) goto cleared;
    f.charge(13);
    f.poll(0x8c055726);
clear_packet:
    r[4] = r[5] + 1;
    r[2] = f.ld32(f.ld32(kSystemPointer) + kOutputEntries) + kPacketSize * r[5];
    f.st8_at(0x8c055734, r[2], 0);
    r[5] = r[4];
    if (s32(r[5]) >= s32(f.ld32(f.ld32(kSystemPointer) + kOutputCount))) goto cleared;
    f.charge(13);
    f.loop_head(0x8c055726);
    goto clear_packet;
cleared:
    f.charge(4);
    ctx.t = 1;
    {
        const u32 block = f.ld32(kSystemPointer);
        f.st32_at(0x8c055742, block + kOutputCount, 0);
        f.st32_at(0x8c055746, block + kBusy, 0);
    }
    restore_interrupt_level(ctx, f.pop());
    r[3] = 0xffffff0f;
    ctx.pr = f.pop();
    r[14] = f.pop();
    f.charge(17);
    return f.rts();
}

// Packet transfer: appends the slot's request to the packet buffer (command byte and request
// bytes 4 to 17), clears the slot and counts one request less pending; a full buffer is reported
// and answered with 0x0a000001.
TAVUN_FUNCTION(fn_8c055784) {
    Fn f(ctx, mem, resume_pc, kTransfer, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c055784: goto entry;
    case 0x8c0557c4: goto copied;
    case 0x8c0557de: goto epilogue;
    default: return f.miss();
    }
entry:
    f.push_at(0x8c055784, r[14]);
    f.push_at(0x8c05578a, r[13]);
    f.push_at(0x8c05578e, r[12]);
    f.push_at(0x8c055790, ctx.pr);
    r[13] = r[4];
    r[3] = kSystemPointer;
    r[12] = f.ld32(kSystemPointer);
    r[1] = f.ld32(r[12] + kOutputCount);
    r[2] = kMaxPackets;
    r[14] = 0;
    if (s32(r[1]) >= s32(kMaxPackets)) {
        f.charge(12);
        r[2] = kErrorReporter;
        r[14] = kErrRingFull;
        f.charge(9);
        r[4] = kTransfer;
        r[5] = r[14];
        f.call(kErrorReporter, fn_8c0336a8, 0x8c0557de);
        goto epilogue;
    }
    f.st32_at(0x8c0557aa, r[12] + kOutputCount, r[1] + 1);
    r[4] = f.ld32(r[12] + kOutputEntries) + kPacketSize * r[1];
    f.st8_at(0x8c0557bc, r[4], f.ld8(r[13] + kSlotRequest));
    f.charge(12);
    f.charge(17);
    r[4] += 2;
    r[5] = r[13] + 12;
    r[6] = 14;
    f.call(0x8c0fc7e0, libc_memmove, 0x8c0557c4);
copied:
    r[3] = f.ld32(kSystemPointer);
    f.st32_at(0x8c0557c8, r[13] + kSlotState, 0);
    r[2] = f.ld32(r[3] + kPending) - 1;
    f.st32_at(0x8c0557d0, r[3] + kPending, r[2]);
    r[1] = kSystemPointer;
    f.charge(10);
epilogue:
    ctx.pr = f.pop();
    r[0] = r[14];
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    f.charge(6);
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c05567c, fn_8c05567c, 0x8c0556f0),
    TAVUN_ROW(0x8c0556f0, fn_8c0556f0, 0x8c055784),
    TAVUN_ROW(0x8c055784, fn_8c055784, 0x8c055800),
};

}  // namespace orvex::gen
