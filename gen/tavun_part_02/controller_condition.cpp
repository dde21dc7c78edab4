// Controller condition records, decoded from what the peripheral API last received from a unit.
// Button words are 0-active before the logic is applied; the trigger latches here are this
// module's own, apart from the kernel's.
#include "gen/tavun_part_02/controller_condition.h"

#include "gen/records/peripheral_condition.h"
#include "gen/tavun_part_01/periph_records.h"
#include "gen/tavun_part_02/function_data.h"
#include "gen/tavun_part_02/periph_ports.h"
#include "gen/tavun_part_02/periph_settings.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace peripheral_condition;

namespace {

// One trigger byte `value` against the two levels, on bit `bit` of the word in r1 with its
// latch byte at `latch`.
void latch_trigger(Fn& f, u32 value, u32 latch, u32 bit) {
    u32* r = f.r;
    const u32 on = f.ld8(kTriggerOnLevel) & 0xff;
    const u32 off = f.ld8(kTriggerOffLevel) & 0xff;
    if (value >= on) {
        r[1] &= ~bit;
        f.st8(latch, 1);
    } else if (value > off) {
        if (f.ld8(latch) != 0) r[1] &= ~bit;
    } else {
        f.st8(latch, 0);
    }
}

}  // namespace

// The slot number comes from the program's data; the setter ignores slots above 31.
TAVUN_FUNCTION(fn_8c038c14) {
    Fn f(ctx, mem, resume_pc, 0x8c038c14);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c038c14: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[5] = r[4];
    r[4] = f.ld32(kInputCallbackSlot);
    return f.jump(0x8c03bf30, fn_8c03bf30);
}

// Nothing held and no edges in either logic; previous_buttons and port_record stay.
TAVUN_FUNCTION(fn_8c038c38) {
    Fn f(ctx, mem, resume_pc, 0x8c038c38);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c038c38: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + kCapsCopy, 0);
    f.st32(r[4] + kCaps, 0);
    if (f.ld32(kButtonLogic) == 0) {
        f.st32(r[4] + kButtons, 0);
        f.st32(r[4] + kButtonsInverse, 0xffffffffu);
        f.st32(r[4] + kPressed, 0);
        f.st32(r[4] + kReleased, 0);
    } else {
        f.st32(r[4] + kButtons, 0xffffffffu);
        f.st32(r[4] + kButtonsInverse, 0);
        f.st32(r[4] + kPressed, 0xffffffffu);
        f.st32(r[4] + kReleased, 0xffffffffu);
    }
    f.st16(r[4] + kTrigger0, 0);
    f.st16(r[4] + kTrigger1, 0);
    for (u32 k = 0; k < 4; ++k) f.st16(r[4] + kAxis0 + 2 * k, 0);
    f.st32(r[4] + kReservedWord, 0);
    f.st32(r[4] + kUnitInfo, kNoUnitInfo);
    return f.rts();
}

// r4 = record, r5 = reply, r6 = unit; r1 = the button word, r2 = the condition bytes, r3 = caps.
TAVUN_FUNCTION(fn_8c038cd0) {
    Fn f(ctx, mem, resume_pc, 0x8c038cd0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c038cd0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = r[5] + 8;
    auto c = [&](u32 i) { return f.ld8(r[2] + i) & 0xff; };
    r[1] = 0xffff0000u | (c(1) << 8) | c(0);
    latch_trigger(f, c(3), kTrigger1Latch + r[6], 1u << 17);
    latch_trigger(f, c(2), kTrigger0Latch + r[6], 1u << 16);
    if (f.ld32(kButtonLogic) == 0) r[1] = ~r[1];
    f.st32(r[4] + kButtons, r[1]);
    r[3] = f.ld32(r[4] + kCaps);
    f.st16(r[4] + kTrigger0, (r[3] & (1u << 16)) ? c(2) : 0);
    f.st16(r[4] + kTrigger1, (r[3] & (1u << 17)) ? c(3) : 0);
    for (u32 k = 0; k < 4; ++k)
        f.st16(r[4] + kAxis0 + 2 * k, (r[3] & (1u << (18 + k))) ? c(4 + k) - 128 : 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c038eb8) {
    Fn f(ctx, mem, resume_pc, 0x8c038eb8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c038eb8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = (r[4] >> 10) & 0x3fff00;
    if (r[4] & (1u << 17)) r[0] |= 0xf0;
    if (r[4] & (1u << 16)) r[0] |= 0x0f;
    return f.rts();
}

// r14 = record, r13 = port record; the capability word in the local word at r15 (0 unless the
// unit has the function of bit 0, whose data word it then holds).
TAVUN_FUNCTION(fn_8c038f04) {
    Fn f(ctx, mem, resume_pc, 0x8c038f04);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c038f04: goto entry;
    case 0x8c038f28: goto word_read;
    case 0x8c038f40: goto setting_read;
    case 0x8c038f4c: goto rearranged;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5];
    f.st32(r[15], 0);
    if ((f.ld32(r[13]) & 1) == 0) goto form;
    r[4] = r[15];
    r[5] = r[13];
    f.call(0x8c03ba38, fn_8c03ba38, 0x8c038f28);
word_read:
    if (s32(r[0]) < 0) {
        f.st32(r[14] + kCaps, 0);
        f.st32(r[14] + kCapsCopy, 0);
        goto done;
    }
form:
    r[4] = 5;
    f.call(0x8c03bdcc, fn_8c03bdcc, 0x8c038f40);
setting_read:
    if (r[0] != 1) goto store;
    r[4] = f.ld32(r[15]);
    f.call(0x8c038eb8, fn_8c038eb8, 0x8c038f4c);
rearranged:
    f.st32(r[15], r[0]);
store:
    f.st32(r[14] + kCaps, f.ld32(r[15]));
    f.st32(r[14] + kCapsCopy, f.ld32(r[14] + kCaps));
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = destination, r13 = unit, r12 = unit record, r11 = port record.
TAVUN_FUNCTION(fn_8c038f78) {
    Fn f(ctx, mem, resume_pc, 0x8c038f78);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c038f78: goto entry;
    case 0x8c038f9c: goto kernel_record;
    case 0x8c038fac: goto unit_read;
    case 0x8c038fbc: goto port_read;
    case 0x8c038ff0: goto caps_set;
    case 0x8c039004: goto edges;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[5];
    r[13] = r[4];
    r[12] = r[6];
    r[11] = r[7];
    if (r[14] == 0) {
        f.call(0x8c021582, fn_8c021582, 0x8c038f9c);
        goto kernel_record;
    }
    if (r[12] != 0) goto have_unit;
    r[4] = r[13];
    f.call(0x8c03b524, fn_8c03b524, 0x8c038fac);
unit_read:
    r[12] = r[0];
have_unit:
    if (r[11] != 0) goto have_port;
    r[4] = r[13];
    f.call(0x8c03b544, fn_8c03b544, 0x8c038fbc);
port_read:
    r[11] = r[0];
have_port:
    f.st32(r[14] + kPortRecord, r[11]);
    f.st32(r[14] + kPreviousButtons, f.ld32(r[14] + kButtons));
    if ((f.ld32(r[11]) & 0x21) == 0 || f.ld8(r[12] + 2) == 0 || f.ld8(r[12] + 4) != 8) {
        r[4] = r[14];
        f.call(0x8c038c38, fn_8c038c38, 0x8c039004);
        goto edges;
    }
    r[4] = r[14];
    r[5] = r[11];
    f.call(0x8c038f04, fn_8c038f04, 0x8c038ff0);
caps_set:
    r[4] = r[14];
    r[5] = f.ld32(r[12] + 8);
    r[6] = r[13];
    f.call(0x8c038cd0, fn_8c038cd0, 0x8c039004);
edges:
    r[1] = f.ld32(r[14] + kButtons);
    f.st32(r[14] + kButtonsInverse, ~r[1]);
    r[2] = r[1] ^ f.ld32(r[14] + kPreviousButtons);
    if (f.ld32(kButtonLogic) == 0) {
        f.st32(r[14] + kPressed, r[2] & r[1]);
        f.st32(r[14] + kReleased, r[2] & ~r[1]);
    } else {
        f.st32(r[14] + kPressed, ~r[2] | r[1]);
        f.st32(r[14] + kReleased, ~r[2] | ~r[1]);
    }
    f.st32(r[14] + kUnitInfo, r[11] + 20);
    r[0] = r[14];
kernel_record:
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c038c14, fn_8c038c14, 0x8c038c38),
    TAVUN_ROW(0x8c038c38, fn_8c038c38, 0x8c038cd0),
    TAVUN_ROW(0x8c038cd0, fn_8c038cd0, 0x8c038eb8),
    TAVUN_ROW(0x8c038eb8, fn_8c038eb8, 0x8c038f04),
    TAVUN_ROW(0x8c038f04, fn_8c038f04, 0x8c038f78),
    TAVUN_ROW(0x8c038f78, fn_8c038f78, 0x8c0390a4),
};

}  // namespace orvex::gen
