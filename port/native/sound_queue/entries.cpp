#include "port/native/sound_queue/entries.h"

#include "port/native/contract_frame.h"
#include "port/native/ram_view.h"
#include "port/native/sound_queue/layout.h"
#include "port/native/sound_queue/transcribed.h"

namespace tavun {

using namespace sound_queue;

namespace {

bool g_transfer_entered = false;
bool g_confirm_entered = false;
bool g_send_entered = false;
bool g_consumer_entered = false;

}  // namespace

// Packet transfer: slot in r4; r0 = 0, or 0x0a000001 after the reporter ran.
void call_request_transfer_override(Ctx& ctx, Memory& mem) {
    ContractFrame f(ctx, mem, kTransfer, "uni_request_transfer", g_transfer_entered);
    u32* r = f.r;
    f.push(0x8c055784, r[14]);
    f.push(0x8c05578a, r[13]);
    f.push(0x8c05578e, r[12]);
    f.push(0x8c055790, ctx.pr);
    r[13] = r[4];
    u32 packet, block, count;
    const u32 code = uni_8c055784_begin(r[13], &packet, &block, &count);
    r[1] = count;
    r[2] = kMaxPackets;
    r[3] = kSystemPointer;
    r[14] = 0;
    f.charge(12);
    if (code) {
        r[2] = kErrorReporter;
        r[14] = code;
        f.charge(9);
        r[4] = kTransfer;
        r[5] = code;
        f.call(kErrorReporter, 0x8c0557de, "request_transfer");
    } else {
        f.charge(17);
        r[4] = packet + 2;
        r[5] = r[13] + 12;
        r[6] = 14;
        f.call(kMemmove, 0x8c0557c4, "request_transfer");
        u32 pending;
        uni_8c055784_finish(r[13], &block, &pending);
        r[1] = kSystemPointer;
        r[2] = pending;
        r[3] = block;
        f.charge(10);
    }
    ctx.pr = f.pop();
    r[0] = r[14];
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    f.charge(6);
    f.close(0x8c0557e6);
}

// Confirm, the completion callback of the packet transfer, with interrupts masked.
void call_request_confirm_override(Ctx& ctx, Memory& mem) {
    ContractFrame f(ctx, mem, kConfirm, "uni_request_confirm", g_confirm_entered);
    u32* r = f.r;
    f.push(0x8c0556f0, r[14]);
    f.push(0x8c0556f2, ctx.pr);
    f.push(0x8c055700, (ctx.architectural_sr() >> 4) & 0xf);
    f.mask_interrupts();
    r[14] = kSystemPointer;
    const u32 block = view::ld32(kSystemPointer);
    const u32 completions = view::ld32(block + kCompletionCount) + 1;
    view::st32(kConfirmCounterPc, block + kCompletionCount, completions);
    r[2] = block;
    r[3] = completions;
    f.charge(24);
    r[4] = view::ld32(block + kHandshakeOffset);
    r[5] = 1;
    f.call(kWriteSoundByte, 0x8c055720, "request_confirm");
    r[5] = 0;
    f.charge(3);
    while (s32(r[5]) < s32(uni_8c0556f0_count())) {
        f.charge(13);
        f.poll(0x8c055726);
        r[4] = r[5] + 1;
        r[2] = uni_8c0556f0_record(r[5]);
        view::st8(kConfirmOpcodePc, r[2], 0);
        r[5] = r[4];
    }
    f.charge(4);
    ctx.t = 1;
    uni_8c0556f0_finish();
    f.restore_interrupt_level(f.pop());
    r[3] = 0xffffff0f;
    ctx.pr = f.pop();
    r[14] = f.pop();
    f.charge(17);
    f.close(0x8c05575c);
}

// Send: pads the packet count to even, sets up and starts the block transfer; r0 = 0 or the
// failing call's code after the reporter ran.
void call_request_send_override(Ctx& ctx, Memory& mem) {
    ContractFrame f(ctx, mem, kSend, "uni_request_send", g_send_entered);
    u32* r = f.r;
    f.push(0x8c05567c, r[14]);
    f.push(0x8c055680, r[13]);
    f.push(0x8c055682, ctx.pr);
    r[14] = kSystemPointer;
    r[4] = view::ld32(kSystemPointer);
    r[3] = view::ld32(r[4] + kPacketCount);
    ctx.t = r[3] == 0;
    r[13] = 0;
    f.charge(9);
    if (r[3] != 0) {
        r[0] = r[3];
        ctx.t = (r[0] & 1) == 0;
        f.charge(2);
        if (!ctx.t) {
            r[0] += 1;
            view::st32(kSendEvenCountPc, r[4] + kPacketCount, r[0]);
            f.charge(2);
        }
        r[7] = kConfirm;
        f.push(kSendArgumentPc, r[4] + kPackets);
        r[6] = view::ld32(r[4] + kPacketCount) * kPacketSize;
        r[5] = view::ld32(r[4] + kPackets);
        r[4] = view::ld32(r[4] + kPort);
        f.charge(17);
        f.call(kBlockTransferSetUp, 0x8c0556b6, "request_send");
        r[15] += 4;
        r[13] = r[0];
        f.charge(3);
        if (r[0] == 0) {
            const u32 block = view::ld32(kSystemPointer);
            r[0] = kPacketArea;
            r[5] = view::ld32(block + kPacketArea);
            r[4] = view::ld32(block + kPort);
            f.charge(8);
            f.call(kBlockTransferStart, 0x8c0556cc, "request_send");
            r[13] = r[0];
            f.charge(3);
            if (r[0] == 0) {
                const u32 sys = view::ld32(kSystemPointer);
                view::st32(kSendCounterPc, sys + kSendCount, view::ld32(sys + kSendCount) + 1);
                f.charge(5);
            }
        }
        if (r[13] != 0) {
            r[3] = kErrorReporter;
            r[4] = kSend;
            r[5] = r[13];
            f.charge(4);
            f.call(kErrorReporter, 0x8c0556e6, "request_send");
        }
    }
    ctx.pr = f.pop();
    r[0] = r[13];
    r[13] = f.pop();
    r[14] = f.pop();
    f.charge(5);
    f.close(0x8c0556ec);
}

// Consumer: scratch byte address in r4 (unused by the guest beyond its own frame); moves filled
// ring slots into packets through the transfer and sends them, with interrupts masked.
void call_request_consumer_override(Ctx& ctx, Memory& mem) {
    ContractFrame f(ctx, mem, kConsumer, "uni_request_consumer", g_consumer_entered);
    u32* r = f.r;
    for (int i = 0; i < 7; ++i) f.push(0x8c04b3d4 + 2 * u32(i), r[14 - i]);
    f.push(0x8c04b3e2, ctx.pr);
    r[15] -= 12;
    view::st32(0x8c04b3f4, r[15] + 8, (ctx.architectural_sr() >> 4) & 0xf);
    f.mask_interrupts();
    f.charge(16);
    r[14] = view::ld32(kSystemPointer);
    r[8] = kNotStarted;
    f.charge(2);
    if (r[14] != 0) {
        r[13] = view::ld32(r[14] + kRingCapacity);
        view::st32(0x8c04b418, r[15] + 4, view::ld32(r[14] + kPending));
        r[8] = 0;
        f.charge(4);
    }
    if (r[14] != 0 && r[13] != 0) {
        r[4] = view::ld32(r[14] + kHandshakeOffset);
        r[5] = r[15];
        f.charge(3);
        f.call(kReadSoundByte, 0x8c04b424, "request_consumer");
        r[8] = kSoundSideBusy;
        f.charge(6);
        if (view::ld8u(r[15]) == 0 && view::ld32(r[14] + kBusy) != 1) {
            r[8] = 0;
            view::st32(kConsumerBusyPc, r[14] + kBusy, 1);
            r[12] = 0;  // moved
            r[11] = 0;  // scanned
            f.charge(4);
            while (s32(r[11]) < s32(r[13])) {
                f.charge(12);
                f.poll(0x8c04b444);
                r[10] = view::ld32(r[14] + kReadIndex);
                view::st32(kConsumerReadIndexPc, r[14] + kReadIndex, r[10] + 1);
                r[9] = view::ld32(r[14] + kRing) + kSlotSize * r[10];
                if (r[10] + 1 == r[13])
                    view::st32(kConsumerReadIndexResetPc, r[14] + kReadIndex, 0);
                if (view::ld32(r[9]) == 1) {
                    r[4] = r[9];
                    f.charge(2);
                    f.call(kTransfer, 0x8c04b468, "request_consumer");
                    r[8] = r[0];
                    f.charge(4);
                    if (r[8] != 0) break;
                    r[12] += 1;
                    if (r[12] == kMaxPackets || r[12] == view::ld32(r[15] + 4)) break;
                }
                r[11] += 1;
            }
            if (r[8] == 0) {
                f.charge(2);
                f.call(kSend, 0x8c04b488, "request_consumer");
                r[8] = r[0];
            }
        }
    }
    f.restore_interrupt_level(view::ld32(r[15] + 8));
    f.charge(6);
    if (r[8] != 0) {
        r[4] = kConsumer;
        r[5] = r[8];
        f.charge(3);
        f.call(kErrorReporter, 0x8c04b4aa, "request_consumer");
    }
    r[0] = r[8];
    r[15] += 12;
    ctx.pr = f.pop();
    for (int i = 8; i <= 14; ++i) r[i] = f.pop();
    f.charge(11);
    f.close(0x8c04b4bc);
}

}  // namespace tavun
