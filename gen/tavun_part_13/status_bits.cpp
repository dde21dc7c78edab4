// The actor status bits. The start and the end keep actor, mask and loop counter in a 12-byte
// frame (+8 actor, +4 mask, +0 counter); the step keeps its values in a 24-byte frame (+20
// actor, +16 loop counter, +14 entry conditions, +8 ended mask, +4 opponent, +3 paused byte).
// An actor without an opponent meets no opponent condition and gets no opponent arm bit.
#include "gen/tavun_part_13/status_bits.h"

#include "gen/records/status_bits.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_12/palette_records.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

using namespace status_bits;

constexpr u32 kCellWrite = 0x8c0cf610;  // r4 = cell array, r5 = index, r6 = value
constexpr u32 kPauseFields[4] = {0x600, 0x3000, 0x18000, 0xc0000};

// Step frame.
constexpr u32 kStepActor = 20, kStepCounter = 16, kStepConditions = 14, kStepEnded = 8, kStepOpponent = 4,
              kStepPaused = 3, kStepFrame = 24;
// Start and end frame.
constexpr u32 kActor = 8, kMask = 4, kCounter12 = 0, kFrame12 = 12;

// The start's loop, shared by its three rows; its stores carry the start's pc whichever row runs.
constexpr u32 kStartPc = 0x8c0dc65a;
void status_start(Fn& f) {
    Ctx& ctx = f.c;
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dc65a: goto entry;
    case 0x8c0dc676: goto test;
    case 0x8c0dc67a: goto test;
    case 0x8c0dc690: goto started;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push_at(kStartPc, ctx.pr);
    r[15] -= kFrame12;
    f.st32_at(kStartPc, r[15] + kActor, r[4]);
    f.st32_at(kStartPc, r[15] + kMask, r[5]);
    r[1] = f.ld32(r[4] + kStatusBits) | r[5];
    f.st32_at(kStartPc, r[4] + kStatusBits, r[1]);
    r[1] = 0;
    f.st32_at(kStartPc, r[15] + kCounter12, r[1]);
test:
    r[5] = f.ld32(r[15] + kCounter12);
    if (r[5] >= 32) goto done;
    if (!(f.ld32(r[15] + kMask) >> r[5] & 1)) goto next;
    r[4] = f.ld32(r[15] + kActor);
    f.call_reg(f.ld32(kStartTable + 4 * r[5]), 0x8c0dc690);
started:
next:
    r[1] = f.ld32(r[15] + kCounter12) + 1;
    f.st32_at(kStartPc, r[15] + kCounter12, r[1]);
    f.loop_head(0x8c0dc67a);  // past the second entry's address, which starts a fresh call
    goto test;
done:
    r[15] += kFrame12;
    ctx.pr = f.pop();
    return f.rts();
}


// Ends bit r5 of the step with reason R: the ended mask (frame +8) and the entry at r2.
void end_with(Fn& f, u32 reason) {
    u32* r = f.r;
    r[3] = reason;
    f.st32(r[15] + kStepEnded, f.ld32(r[15] + kStepEnded) | 1u << r[5]);
    f.st16(r[2] + kReasons, f.ld16(r[2] + kReasons) | r[3]);
}

}  // namespace

// Status clear: bits and flags 0, then per entry timer, conditions, reasons, counter. r5 = entry.
TAVUN_FUNCTION(fn_8c0dc5dc) {
    Fn f(ctx, mem, resume_pc, 0x8c0dc5dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dc5dc: goto entry;
    case 0x8c0dc600: goto clear_entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
    f.st32(r[4] + kStatusBits, r[1]);
    f.st8(r[4] + kStatusFlagsFc, r[1]);
    r[5] = 0;
clear_entry:
    r[2] = entry(r[4], r[5]);
    r[1] = 0;
    f.st16(r[2] + kTimer, r[1]);
    f.st16(r[2] + kConditions, r[1]);
    f.st16(r[2] + kReasons, r[1]);
    f.st16(r[2] + kCounter, r[1]);
    r[5] += 1;
    if (r[5] < 32) {
        f.loop_head(0x8c0dc600);
        goto clear_entry;
    }
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0dc65a) {
    Fn f(ctx, mem, resume_pc, 0x8c0dc65a);
    status_start(f);
}
TAVUN_FUNCTION(fn_8c0dc676) {
    Fn f(ctx, mem, resume_pc, 0x8c0dc676);
    status_start(f);
}
TAVUN_FUNCTION(fn_8c0dc690) {
    Fn f(ctx, mem, resume_pc, 0x8c0dc690);
    status_start(f);
}

TAVUN_FUNCTION(fn_8c0dcaa8) {
    Fn f(ctx, mem, resume_pc, 0x8c0dcaa8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dcaa8: goto entry;
    case 0x8c0dcac6: goto pass;
    case 0x8c0dcae8: goto next;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame12;
    f.st32(r[15] + kActor, r[4]);
    f.st32(r[15] + kMask, r[5]);
    r[1] = f.ld32(r[4] + kStatusBits) & ~r[5];
    f.st32(r[4] + kStatusBits, r[1]);
    r[1] = 0;
    f.st32(r[15] + kCounter12, r[1]);
head:  // polls before every pass
    f.loop_head(0x8c0dcac6);
pass:
    r[5] = f.ld32(r[15] + kCounter12);
    if (r[5] >= 32) goto done;
    if (!(f.ld32(r[15] + kMask) >> r[5] & 1)) goto next;
    r[4] = f.ld32(r[15] + kActor);
    f.call_reg(f.ld32(kEndTable + 4 * r[5]), 0x8c0dcae8);
next:
    r[1] = f.ld32(r[15] + kCounter12) + 1;
    f.st32(r[15] + kCounter12, r[1]);
    goto head;
done:
    r[15] += kFrame12;
    ctx.pr = f.pop();
    return f.rts();
}

// Arm step: pr, then a 12-byte frame (+8 actor, +4 bit, +0 opponent).
TAVUN_FUNCTION(fn_8c0dcb04) {
    Fn f(ctx, mem, resume_pc, 0x8c0dcb04);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dcb04: goto entry;
    case 0x8c0dcb3a: goto opponent;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    r[15] -= 8;
    f.st32(r[15] + 4, r[5]);
    if (!(f.ld32(r[4] + kActionFlags494) & 1)) {
        r[2] = entry(r[4], r[5]);
        r[1] = f.ld16(r[2] + kConditions) | 0x08;
        f.st16(r[2] + kConditions, r[1]);
    }
    r[4] = f.ld32(r[4] + kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c0dcb3a);
opponent:
    f.st32(r[15] + 0, r[0]);
    if (r[0] != 0 && !(f.ld32(r[0] + kActionFlags494) & 1)) {
        r[2] = entry(f.ld32(r[15] + 8), f.ld32(r[15] + 4));
        r[1] = f.ld16(r[2] + kConditions) | 0x20;
        f.st16(r[2] + kConditions, r[1]);
    }
    r[15] += 8;
    r[4] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Status step.
TAVUN_FUNCTION(fn_8c0dc6b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0dc6b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dc6b4: goto entry;
    case 0x8c0dc714: goto cell_written;
    case 0x8c0dc734: goto draw_record;
    case 0x8c0dc784: goto bit;
    case 0x8c0dc7a0: goto armed;
    case 0x8c0dc918: goto opponent_10;
    case 0x8c0dc9d8: goto opponent_80;
    case 0x8c0dca6e: goto next_bit;
    case 0x8c0dca8e: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kStepFrame;
    f.st32(r[15] + kStepActor, r[4]);
    r[1] = 0;
    f.st32(r[15] + kStepEnded, r[1]);
    f.st8(r[4] + kStatusFlagsFc, r[1]);
    f.st32(r[4] + kActionFlags49c, f.ld32(r[4] + kActionFlags49c) | 0x00080000);
    f.st32(r[4] + kActionFlags498, f.ld32(r[4] + kActionFlags498) & 0xdfffffff);
    f.st32(r[4] + kActionFlags49c, f.ld32(r[4] + kActionFlags49c) & 0xfc3fffff);
    f.st32(r[4] + kActionFlags49c, f.ld32(r[4] + kActionFlags49c) & 0xffffff87);
    r[4] += kPaletteRequests;
    r[5] = 0;
    r[6] = 0;
    f.call(kCellWrite, fn_8c0cf610, 0x8c0dc714);
cell_written:
    r[1] = 0;
    f.st32(r[15] + kStepCounter, r[1]);
draw_head:  // polls before every pass
    f.loop_head(0x8c0dc734);
draw_record:
    r[1] = f.ld32(r[15] + kStepCounter);
    if (r[1] < 3) {
        r[2] = f.ld32(r[15] + kStepActor) + kDrawRecords + kDrawRecordSize * r[1];
        r[3] = 1;
        f.st8(r[2] + 0x10, r[3]);
        r[3] = 0xff;
        f.st8(r[2] + 0x1d, r[3]);
        f.st32(r[15] + kStepCounter, r[1] + 1);
        goto draw_head;
    }
    r[1] = 0;
    f.st32(r[15] + kStepCounter, r[1]);
bit_head:  // polls before every pass
    f.loop_head(0x8c0dc784);
bit:
    r[5] = f.ld32(r[15] + kStepCounter);
    if (r[5] >= 32) goto bits_done;
    r[4] = f.ld32(r[15] + kStepActor);
    if (!(f.ld32(r[4] + kStatusBits) >> r[5] & 1)) goto next_bit;
    f.call(0x8c0dcb04, fn_8c0dcb04, 0x8c0dc7a0);
armed:
    r[4] = f.ld32(r[15] + kStepActor);
    r[5] = f.ld32(r[15] + kStepCounter);
    r[2] = entry(r[4], r[5]);
    f.st16(r[15] + kStepConditions, f.ld16(r[2] + kConditions));
    r[1] = 0;
    f.st16(r[2] + kReasons, r[1]);
    r[7] = f.ld16(r[15] + kStepConditions) & 0xffff;
    if ((r[7] & 0x001) && (f.ld32(r[4] + kStateFlags48c) & 0x8000)) goto end_1;
cond_2:
    if (!(r[7] & 0x002)) goto cond_4;
    r[1] = 0;
    f.st8(r[15] + kStepPaused, r[1]);
    for (u32 mask : kPauseFields) {
        if ((f.ld32(r[4] + kStateFlags270) & mask) == mask) {
            r[1] = 1;
            f.st8(r[15] + kStepPaused, r[1]);
        }
    }
    if (f.ld8(r[15] + kStepPaused) == 0) f.st16(r[2] + kTimer, f.ld16(r[2] + kTimer) - 1);
    if (s32(s16(f.ld16(r[2] + kTimer))) < 0) goto end_2;
cond_4:
    if ((r[7] & 0x00c) == 0x00c && (f.ld32(r[4] + kActionFlags494) & 1)) goto end_4;
cond_10:
    if ((r[7] & 0x030) != 0x030) goto cond_200;
    r[4] = f.ld32(r[4] + kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c0dc918);
opponent_10:
    f.st32(r[15] + kStepOpponent, r[0]);
    r[4] = f.ld32(r[15] + kStepActor);
    r[5] = f.ld32(r[15] + kStepCounter);
    r[2] = entry(r[4], r[5]);
    r[7] = f.ld16(r[15] + kStepConditions) & 0xffff;
    if (r[0] != 0 && (f.ld32(r[0] + kActionFlags494) & 1)) goto end_10;
cond_200:
    if ((r[7] & 0x200) && (f.ld32(r[4] + kStateFlags48c) & 0x20000)) goto end_200;
cond_40:
    if ((r[7] & 0x040) && (f.ld8(r[4] + kFighterState4f0) & 0x80)) goto end_40;
cond_80:
    if (!(r[7] & 0x080)) goto cond_400;
    r[4] = f.ld32(r[4] + kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c0dc9d8);
opponent_80:
    f.st32(r[15] + kStepOpponent, r[0]);
    r[4] = f.ld32(r[15] + kStepActor);
    r[5] = f.ld32(r[15] + kStepCounter);
    r[2] = entry(r[4], r[5]);
    r[7] = f.ld16(r[15] + kStepConditions) & 0xffff;
    if (r[0] != 0 && (f.ld8(r[0] + kFighterState4f0) & 0x80)) goto end_80;
cond_400:
    if ((r[7] & 0x400) && (f.ld32(kFightFlags) & 0x10100)) goto end_400;
    goto per_frame;

end_1:
    end_with(f, 0x001);
    goto cond_2;
end_2:
    end_with(f, 0x002);
    goto cond_4;
end_4:
    end_with(f, 0x004);
    goto cond_10;
end_10:
    end_with(f, 0x010);
    goto cond_200;
end_200:
    end_with(f, 0x200);
    goto cond_40;
end_40:
    end_with(f, 0x040);
    goto cond_80;
end_80:
    end_with(f, 0x080);
    goto cond_400;
end_400:
    end_with(f, 0x400);

per_frame:
    if (f.ld32(r[15] + kStepEnded) >> r[5] & 1) goto next_bit;
    r[4] = f.ld32(r[15] + kStepActor);
    f.call_reg(f.ld32(kStepTable + 4 * r[5]), 0x8c0dca6e);
next_bit:
    r[1] = f.ld32(r[15] + kStepCounter) + 1;
    f.st32(r[15] + kStepCounter, r[1]);
    goto bit_head;

bits_done:
    r[5] = f.ld32(r[15] + kStepEnded);
    if (r[5] == 0) goto done;
    r[4] = f.ld32(r[15] + kStepActor);
    f.call(0x8c0dcaa8, fn_8c0dcaa8, 0x8c0dca8e);
done:
    r[15] += kStepFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0dc5dc, fn_8c0dc5dc, 0x8c0dc65a),
    // The start's loop runs to 0x8c0dc6b4 from each of its three entries: the start routines are
    // called from 0x8c0dc68c and return to the third.
    TAVUN_ROW(0x8c0dc65a, fn_8c0dc65a, 0x8c0dc6b4),
    TAVUN_ROW(0x8c0dc676, fn_8c0dc676, 0x8c0dc6b4),
    TAVUN_ROW(0x8c0dc690, fn_8c0dc690, 0x8c0dc6b4),
    TAVUN_ROW(0x8c0dc6b4, fn_8c0dc6b4, 0x8c0dcaa8),
    TAVUN_ROW(0x8c0dcaa8, fn_8c0dcaa8, 0x8c0dcb04),
    TAVUN_ROW(0x8c0dcb04, fn_8c0dcb04, 0x8c0dcb70),
};

}  // namespace orvex::gen
