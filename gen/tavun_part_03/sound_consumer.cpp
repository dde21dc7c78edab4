// The sound request consumer. A native entry stands in for it, so it charges its blocks exactly,
// before the call, poll or return that ends the block, and leaves the same registers: r14 the
// control block, r13 the capacity, r12 moved, r11 scanned, r10 the read index, r9 the slot, r8
// the code. Frame: [sp] the mailbox flag byte, [sp+4] the pending count at entry, [sp+8] the
// interrupt level.
#include "gen/tavun_part_03/sound_consumer.h"

#include "gen/records/sound.h"
#include "gen/tavun_part_02/sound_errors.h"
#include "gen/tavun_part_04/sound_mailbox.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;

namespace {
constexpr u32 kConsumer = 0x8c04b3d4;
constexpr u32 kReadSoundByte = 0x8c04be14;
constexpr u32 kMaxPackets = 32;
}  // namespace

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
    f.call_reg(kReadSoundByte, 0x8c04b424);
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

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c04b3d4, fn_8c04b3d4, 0x8c04b4e4),
};

}  // namespace orvex::gen
