// Peripheral records, refreshed from the peripheral API's unit and device records.
#include "gen/tavun_part_01/periph_records.h"

#include "gen/records/kernel.h"
#include "gen/tavun_part_02/function_data.h"
#include "gen/tavun_part_02/periph_ports.h"
#include "gen/tavun_part_02/periph_service.h"
#include "gen/tavun_part_02/periph_settings.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace kernel;

namespace {

constexpr u32 kInputStop = 0x8c03b422;
constexpr u32 kUnitRecordOf = 0x8c03b524;
constexpr u32 kDeviceRecordOf = 0x8c03b544;
constexpr u32 kControllerWord = 0x8c03ba38;
constexpr u32 kSettingSet = 0x8c03bcda;
constexpr u32 kSettingGet = 0x8c03bdcc;
constexpr u32 kGunPosition = 0x8c03bed4;
constexpr u32 kGunPortLatched = 0x8c03bef8;
constexpr u32 kGunRequestSet = 0x8c03bf04;
constexpr u32 kGunPollHookSet = 0x8c03bf20;
constexpr u32 kDmaEndHookSet = 0x8c03bf30;

u32 record(u32 slot) { return kPeripheralRecords + kPeripheralRecordSize * slot; }

// One trigger: latch at `latch`, button bit `bit` of the word in r1.
void trigger(Fn& f, u32 value, u32 latch, u32 bit) {
    u32* r = f.r;
    const u32 press = f.ld8(kTriggerPress) & 0xff;
    const u32 release = f.ld8(kTriggerRelease) & 0xff;
    if (value >= press) {
        r[1] &= ~bit;
        f.st8(latch, 1);
    } else if (value > release) {
        if (f.ld8(latch) != 0) r[1] &= ~bit;
    } else {
        r[1] |= bit;
        f.st8(latch, 0);
    }
}

}  // namespace

// r14 = the record index.
TAVUN_FUNCTION(fn_8c020e78) {
    Fn f(ctx, mem, resume_pc, 0x8c020e78);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c020e78: goto entry;
    case 0x8c020e8c: goto unhooked;
    case 0x8c020e9c: goto records_cleared;
    case 0x8c020eac: goto words_cleared;
    case 0x8c020eb0: goto link_word;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[4] = f.ld32(kTable12HookSlot);
    r[5] = 0;
    f.call(kDmaEndHookSet, fn_8c03bf30, 0x8c020e8c);
unhooked:
    r[4] = kTable12Records;
    r[5] = 0;
    r[6] = 288;
    f.call(0x8c0fc8a0, libc_memset, 0x8c020e9c);
records_cleared:
    r[4] = kTable12Words;
    r[5] = 0;
    r[6] = 96;
    f.call(0x8c0fc8a0, libc_memset, 0x8c020eac);
words_cleared:
    r[14] = 0;
link_word:
    f.st32(kTable12Records + 12 * r[14] + 8, kTable12Words + 4 * r[14]);
    r[14] += 1;
    if (r[14] < 24) {
        f.loop_head(0x8c020eb0);
        goto link_word;
    }
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Both table resets share one body: r13 = the four-argument form, r14 = the slot, r8-r11 keep
// the caller's r4-r7 and r12 its stacked argument.
namespace {
template <u32 Base>
void table_reset(Fn& f, bool four);
}

TAVUN_FUNCTION(fn_8c020ef4) {
    Fn f(ctx, mem, resume_pc, 0x8c020ef4);
    table_reset<0x8c020ef4>(f, false);
}

TAVUN_FUNCTION(fn_8c020fe4) {
    Fn f(ctx, mem, resume_pc, 0x8c020fe4);
    table_reset<0x8c020fe4>(f, true);
}

namespace {
template <u32 Base>
void table_reset(Fn& f, bool four) {
    Ctx& ctx = f.c;
    u32* r = f.r;
    switch (f.at()) {
    case Base: goto entry;
    case Base + 0x3c: goto cleared;
    case Base + 0x54: goto started;
    case Base + 0x6c: goto device_read;
    case Base + 0x74: goto record_reset;
    case Base + 0x7c: goto slot;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.stack_word(0);
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    r[10] = r[6];
    r[11] = r[7];
    r[12] = r[1];
    f.st32(kPolarityMode, r[8]);
    f.st32(kPeripheralServiceStarted, 0);
    f.st32(kPeripheralResetDone, 1);
    f.st32(kGunSelection, 0);
    r[4] = kPeripheralRecords;
    r[5] = 0;
    r[6] = 24 * kPeripheralRecordSize;
    f.call(0x8c0fc8a0, libc_memset, Base + 0x3c);
cleared:
    if (four ? (r[11] != 0 && r[10] != 0) : (r[10] != 0 && r[9] != 0)) {
        f.st32(kPeripheralServiceStarted, 1);
        if (four) {
            r[4] = r[9];
            r[5] = r[10];
            r[6] = r[11];
            r[7] = r[12];
            f.call(0x8c03ae10, fn_8c03ae10, Base + 0x54);
        } else {
            r[4] = r[9];
            r[5] = r[10];
            f.call(0x8c03ad80, fn_8c03ad80, Base + 0x54);
        }
    }
started:
    r[14] = 0;
slot:
    r[4] = r[14];
    f.call(kDeviceRecordOf, fn_8c03b544, Base + 0x6c);
device_read:
    f.st32(record(r[14]) + kPerDevice, r[0]);
    r[4] = record(r[14]);
    f.call(0x8c0210d8, fn_8c0210d8, Base + 0x74);
record_reset:
    f.st8(kTriggerLatchL + r[14], 0);
    f.st8(kTriggerLatchR + r[14], 0);
    r[14] += 1;
    if (r[14] < 24) {
        f.loop_head(Base + 0x7c);
        goto slot;
    }
    f.st8(kTriggerPress, 0xc0);
    f.st8(kTriggerRelease, 0xa0);
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c0210d8) {
    Fn f(ctx, mem, resume_pc, 0x8c0210d8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0210d8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + kPerCaps2, 0);
    f.st32(r[4] + kPerCaps, 0);
    if (f.ld32(kPolarityMode) == 0) {
        f.st32(r[4] + kPerButtons, 0);
        f.st32(r[4] + kPerButtonsNot, 0xffffffffu);
        f.st32(r[4] + kPerPressed, 0);
        f.st32(r[4] + kPerReleased, 0);
    } else {
        f.st32(r[4] + kPerButtons, 0xffffffffu);
        f.st32(r[4] + kPerButtonsNot, 0);
        f.st32(r[4] + kPerPressed, 0xffffffffu);
        f.st32(r[4] + kPerReleased, 0xffffffffu);
    }
    for (u32 off = kPerTriggerR; off <= kPerStick1X + 6; off += 2) f.st16(r[4] + off, 0);
    f.st32(r[4] + kPerName, kDefaultName);
    f.st32(r[4] + kPerZero, 0);
    return f.rts();
}

// r4 = the record, r5 = the unit record, r6 = the slot; r1 = the button word, r2 = condition.
TAVUN_FUNCTION(fn_8c021170) {
    Fn f(ctx, mem, resume_pc, 0x8c021170);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c021170: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = f.ld32(r[5] + 8) + 8;
    auto c = [&](u32 i) { return f.ld8(r[2] + i) & 0xff; };
    r[1] = 0xffff0000u | (c(1) << 8) | c(0);
    trigger(f, c(3), kTriggerLatchL + r[6], 1u << 17);
    trigger(f, c(2), kTriggerLatchR + r[6], 1u << 16);
    if (f.ld32(kPolarityMode) == 0) r[1] = ~r[1];
    f.st32(r[4] + kPerButtons, r[1]);
    r[3] = f.ld32(r[4] + kPerCaps);
    f.st16(r[4] + kPerTriggerR, (r[3] & (1u << 16)) ? c(2) : 0);
    f.st16(r[4] + kPerTriggerL, (r[3] & (1u << 17)) ? c(3) : 0);
    for (u32 k = 0; k < 4; ++k)
        f.st16(r[4] + kPerStick1X + 2 * k, (r[3] & (1u << (18 + k))) ? c(4 + k) - 128 : 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c021360) {
    Fn f(ctx, mem, resume_pc, 0x8c021360);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c021360: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = (r[4] >> 10) & 0x3fff00;
    if (r[4] & (1u << 17)) r[0] |= 0xf0;
    if (r[4] & (1u << 16)) r[0] |= 0x0f;
    return f.rts();
}

// r14 = the record, r13 = the device; w in the local word at r15 (0 unless the device has the
// controller function, whose word it then holds).
TAVUN_FUNCTION(fn_8c0213ac) {
    Fn f(ctx, mem, resume_pc, 0x8c0213ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0213ac: goto entry;
    case 0x8c0213d4: goto word_read;
    case 0x8c0213f0: goto setting_read;
    case 0x8c0213fc: goto masked;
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
    f.call(kControllerWord, fn_8c03ba38, 0x8c0213d4);
word_read:
    if (s32(r[0]) < 0) {
        f.st32(r[14] + kPerCaps, 0);
        f.st32(r[14] + kPerCaps2, 0);
        goto done;
    }
form:
    r[4] = 5;
    f.call(kSettingGet, fn_8c03bdcc, 0x8c0213f0);
setting_read:
    if (r[0] != 1) goto store;
    r[4] = f.ld32(r[15]);
    f.call(0x8c021360, fn_8c021360, 0x8c0213fc);
masked:
    f.st32(r[15], r[0]);
store:
    f.st32(r[14] + kPerCaps, f.ld32(r[15]));
    f.st32(r[14] + kPerCaps2, f.ld32(r[15]));
    f.st32(r[14] + kPerName, r[13] + 20);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c021434) {
    Fn f(ctx, mem, resume_pc, 0x8c021434);
    switch (f.at()) {
    case 0x8c021434: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(kPeripheralEnable) == 0) return f.rts();
    return f.jump(0x8c02144c, fn_8c02144c);
}

// r14 = the slot, r13 = the record, r12 = the unit record, r11 = the device.
TAVUN_FUNCTION(fn_8c02144c) {
    Fn f(ctx, mem, resume_pc, 0x8c02144c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02144c: goto entry;
    case 0x8c021464: goto slot;
    case 0x8c02146c: goto status_read;
    case 0x8c021474: goto device_read;
    case 0x8c021488: goto modulo;
    case 0x8c0214b0: goto reset_done;
    case 0x8c0214bc: goto caps_done;
    case 0x8c0214cc: goto decoded;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = 0;
slot:
    r[4] = r[14];
    f.call(kUnitRecordOf, fn_8c03b524, 0x8c02146c);
status_read:
    r[12] = r[0];
    r[4] = r[14];
    f.call(kDeviceRecordOf, fn_8c03b544, 0x8c021474);
device_read:
    r[11] = r[0];
    r[13] = record(r[14]);
    f.st32(r[13] + kPerDevice, r[11]);
    f.st32(r[13] + kPerPrevious, f.ld32(r[13] + kPerButtons));
    r[1] = r[14];
    r[0] = 6;
    f.call(0x8c0fc374, libc_smod, 0x8c021488);
modulo:
    if (r[0] != 0) {
        f.st32(r[13] + kPerName, r[11] + 20);
        goto next;
    }
    if ((f.ld32(r[11]) & 0x21) == 0 || f.ld8(r[12] + 2) != 0) {
        r[4] = r[13];
        f.call(0x8c0210d8, fn_8c0210d8, 0x8c0214b0);
        goto edges;
    }
    r[4] = r[13];
    r[5] = r[11];
    f.call(0x8c0213ac, fn_8c0213ac, 0x8c0214bc);
caps_done:
    if (f.ld8(r[12] + 4) != 8) goto edges;
    r[4] = r[13];
    r[5] = r[12];
    r[6] = r[14];
    f.call(0x8c021170, fn_8c021170, 0x8c0214cc);
decoded:
reset_done:
edges:
    r[1] = f.ld32(r[13] + kPerButtons);
    f.st32(r[13] + kPerButtonsNot, ~r[1]);
    r[2] = r[1] ^ f.ld32(r[13] + kPerPrevious);
    if (f.ld32(kPolarityMode) == 0) {
        f.st32(r[13] + kPerPressed, r[2] & r[1]);
        f.st32(r[13] + kPerReleased, r[2] & ~r[1]);
    } else {
        f.st32(r[13] + kPerPressed, ~r[2] | r[1]);
        f.st32(r[13] + kPerReleased, ~r[2] | ~r[1]);
    }
next:
    r[14] += 1;
    if (r[14] < 24) {
        f.loop_head(0x8c021464);
        goto slot;
    }
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c021582) {
    Fn f(ctx, mem, resume_pc, 0x8c021582);
    switch (f.at()) {
    case 0x8c021582: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = record(f.r[4]);
    return f.rts();
}

// r14 = the slot.
TAVUN_FUNCTION(fn_8c0215a4) {
    Fn f(ctx, mem, resume_pc, 0x8c0215a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0215a4: goto entry;
    case 0x8c0215bc: goto stopped;
    case 0x8c0215cc: goto cleared;
    case 0x8c0215d4: goto slot;
    case 0x8c0215e0: goto reset_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    if (f.ld32(kPeripheralServiceStarted) != 0) f.call(kInputStop, fn_8c03b422, 0x8c0215bc);
stopped:
    r[4] = kPeripheralRecords;
    r[5] = 0;
    r[6] = 24 * kPeripheralRecordSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c0215cc);
cleared:
    r[14] = 0;
slot:
    r[4] = record(r[14]);
    f.call(0x8c0210d8, fn_8c0210d8, 0x8c0215e0);
reset_done:
    r[14] += 1;
    if (r[14] < 24) {
        f.loop_head(0x8c0215d4);
        goto slot;
    }
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c021604) {
    Fn f(ctx, mem, resume_pc, 0x8c021604);
    switch (f.at()) {
    case 0x8c021604: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.jump(kDeviceRecordOf, fn_8c03b544);
}

TAVUN_FUNCTION(fn_8c021628) {
    Fn f(ctx, mem, resume_pc, 0x8c021628);
    switch (f.at()) {
    case 0x8c021628: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[5] = f.r[4];
    f.r[4] = 0;
    return f.jump(kSettingSet, fn_8c03bcda);
}

TAVUN_FUNCTION(fn_8c021640) {
    Fn f(ctx, mem, resume_pc, 0x8c021640);
    switch (f.at()) {
    case 0x8c021640: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[4] = 0;
    return f.jump(kSettingGet, fn_8c03bdcc);
}

// r14 = the selection.
TAVUN_FUNCTION(fn_8c021680) {
    Fn f(ctx, mem, resume_pc, 0x8c021680);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c021680: goto entry;
    case 0x8c02169c: goto port_set;
    case 0x8c0216a8: goto colour_set;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) return f.rts();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[5] = r[14];
    r[4] = 8;
    f.call(kSettingSet, fn_8c03bcda, 0x8c02169c);
port_set:
    r[4] = 9;
    r[5] = 0xffffffffu;
    f.call(kSettingSet, fn_8c03bcda, 0x8c0216a8);
colour_set:
    f.st32(kGunSelection, r[14]);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0216be) {
    Fn f(ctx, mem, resume_pc, 0x8c0216be);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0216be: goto entry;
    case 0x8c0216ce: goto port_cleared;
    case 0x8c0216da: goto colour_cleared;
    case 0x8c0216e8: goto unhooked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = 8;
    r[5] = 0;
    f.call(kSettingSet, fn_8c03bcda, 0x8c0216ce);
port_cleared:
    r[4] = 9;
    r[5] = 0;
    f.call(kSettingSet, fn_8c03bcda, 0x8c0216da);
colour_cleared:
    r[4] = f.ld32(kGunHookSlot);
    r[5] = 0;
    f.call(kDmaEndHookSet, fn_8c03bf30, 0x8c0216e8);
unhooked:
    f.st32(kGunSelection, 0);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0216fc) {
    Fn f(ctx, mem, resume_pc, 0x8c0216fc);
    switch (f.at()) {
    case 0x8c0216fc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[4] = 8;
    return f.jump(kSettingGet, fn_8c03bdcc);
}

TAVUN_FUNCTION(fn_8c021718) {
    Fn f(ctx, mem, resume_pc, 0x8c021718);
    switch (f.at()) {
    case 0x8c021718: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.jump(kGunPosition, fn_8c03bed4);
}

TAVUN_FUNCTION(fn_8c021738) {
    Fn f(ctx, mem, resume_pc, 0x8c021738);
    switch (f.at()) {
    case 0x8c021738: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[5] = f.r[4];
    f.r[4] = 9;
    return f.jump(kSettingSet, fn_8c03bcda);
}

TAVUN_FUNCTION(fn_8c021750) {
    Fn f(ctx, mem, resume_pc, 0x8c021750);
    switch (f.at()) {
    case 0x8c021750: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[4] = 9;
    return f.jump(kSettingGet, fn_8c03bdcc);
}

TAVUN_FUNCTION(fn_8c021770) {
    Fn f(ctx, mem, resume_pc, 0x8c021770);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c021770: goto entry;
    case 0x8c02177c: goto latched;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(kGunPortLatched, fn_8c03bef8, 0x8c02177c);
latched:
    if (s32(r[0]) > 0) r[0] = f.ld32(kGunPortWords + 4 * r[0]);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0217a4) {
    Fn f(ctx, mem, resume_pc, 0x8c0217a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0217a4: goto entry;
    case 0x8c0217e0: goto requested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (r[4] == 0 || r[4] == 6 || r[4] == 12 || r[4] == 18) {
        r[4] = r[4] / 6;
        f.call(kGunRequestSet, fn_8c03bf04, 0x8c0217e0);
    }
requested:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c021800) {
    Fn f(ctx, mem, resume_pc, 0x8c021800);
    switch (f.at()) {
    case 0x8c021800: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.jump(kGunPollHookSet, fn_8c03bf20);
}

TAVUN_FUNCTION(fn_8c02181c) {
    Fn f(ctx, mem, resume_pc, 0x8c02181c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02181c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + kPerButtons);
    r[2] = f.ld32(r[4] + kPerCaps);
    r[0] = (r[1] & 6) == 6 && ((r[1] & 0x600) == 0x600 || (r[2] & 0x600) == 0) &&
                   (f.ld32(r[4] + kPerPressed) & 8) != 0
               ? 1
               : 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c020e78, fn_8c020e78, 0x8c020ef4),
    TAVUN_ROW(0x8c020ef4, fn_8c020ef4, 0x8c020fe4),
    TAVUN_ROW(0x8c020fe4, fn_8c020fe4, 0x8c0210d8),
    TAVUN_ROW(0x8c0210d8, fn_8c0210d8, 0x8c021170),
    TAVUN_ROW(0x8c021170, fn_8c021170, 0x8c021360),
    TAVUN_ROW(0x8c021360, fn_8c021360, 0x8c0213ac),
    TAVUN_ROW(0x8c0213ac, fn_8c0213ac, 0x8c021434),
    TAVUN_ROW(0x8c021434, fn_8c021434, 0x8c02144c),
    TAVUN_ROW(0x8c02144c, fn_8c02144c, 0x8c021582),
    TAVUN_ROW(0x8c021582, fn_8c021582, 0x8c0215a4),
    TAVUN_ROW(0x8c0215a4, fn_8c0215a4, 0x8c021604),
    TAVUN_ROW(0x8c021604, fn_8c021604, 0x8c021628),
    TAVUN_ROW(0x8c021628, fn_8c021628, 0x8c021640),
    TAVUN_ROW(0x8c021640, fn_8c021640, 0x8c021680),
    TAVUN_ROW(0x8c021680, fn_8c021680, 0x8c0216be),
    TAVUN_ROW(0x8c0216be, fn_8c0216be, 0x8c0216fc),
    TAVUN_ROW(0x8c0216fc, fn_8c0216fc, 0x8c021718),
    TAVUN_ROW(0x8c021718, fn_8c021718, 0x8c021738),
    TAVUN_ROW(0x8c021738, fn_8c021738, 0x8c021750),
    TAVUN_ROW(0x8c021750, fn_8c021750, 0x8c021770),
    TAVUN_ROW(0x8c021770, fn_8c021770, 0x8c0217a4),
    TAVUN_ROW(0x8c0217a4, fn_8c0217a4, 0x8c021800),
    TAVUN_ROW(0x8c021800, fn_8c021800, 0x8c02181c),
    TAVUN_ROW(0x8c02181c, fn_8c02181c, 0x8c02186c),
};

}  // namespace orvex::gen
