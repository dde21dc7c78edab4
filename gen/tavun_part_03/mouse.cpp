// The Maple mouse driver. For four ports a device with the mouse function and a usable reply
// (kind 8) keeps its button state with edges, eight axes and three function bytes; any other
// port has its records put in the no-device form on every pass. The helpers' arguments are
// this driver's own: the record to change in r4 (the button update takes the guest's).
#include "gen/tavun_part_03/mouse.h"

#include "gen/records/keyboard_cache.h"
#include "gen/records/mouse.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace mouse;
namespace periph = keyboard_cache;

namespace {

// The areas start and stop clear, in order; the no-device button record gets 255 in +4.
struct Area {
    u32 address, size;
};
constexpr Area kAreas[] = {{kButtons, 96},        {kAxes, 72},          {kFunctions, 12},
                           {kPollCallbacks, 64},  {kUpdateCallbacks, 64}, {kNoButtons, 24},
                           {kNoAxes, 18},         {kNoFunction, 3}};
constexpr u32 kNoButtonsArea = 5;
constexpr u32 kAreaCount = 8;

// Clears area r9 onwards with a memset per area; r9 counts the areas.
void clear_areas(Fn& f, bool returned, u32 loop_pc, u32 ret) {
    u32* r = f.r;
    if (returned) goto cleared;
area:
    r[4] = kAreas[r[9]].address;
    r[5] = 0;
    r[6] = kAreas[r[9]].size;
    f.call(0x8c0fc8a0, libc_memset, ret);
cleared:
    if (r[9] == kNoButtonsArea) f.st32(kNoButtons + kNotHeld, 255);
    r[9] += 1;
    if (r[9] < kAreaCount) {
        f.loop_head(loop_pc);
        goto area;
    }
}

// The device test of record r8: r9 = its peripheral record, r10 = its Maple device record.
bool has_mouse_reply(Fn& f) {
    u32* r = f.r;
    return (f.ld32(r[10]) & kMouseFunction) != 0 && f.ld8(r[9] + periph::kUnitStatus) == 0 &&
           f.ld8(r[9] + periph::kUnitReplyKind) == 8;
}

u32 port_of(Fn& f, u32 record) { return f.ld8(kPortOfRecord + record) & 0xff; }

}  // namespace

// Start: with SR.IMASK 15, every record and table cleared, then the reply handler installed.
// r8 = the kept mask level, r9 = area index.
TAVUN_FUNCTION(fn_8c03dfb8) {
    Fn f(ctx, mem, resume_pc, 0x8c03dfb8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03dfb8: goto entry;
    case 0x8c03dfcc: clear_areas(f, false, 0x8c03dfcc, 0x8c03dfde); goto installing;
    case 0x8c03dfde: clear_areas(f, true, 0x8c03dfcc, 0x8c03dfde); goto installing;
    case 0x8c03e01e: goto installed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = kernel::imask(ctx);
    kernel::set_imask(ctx, 15);
    r[9] = 0;
    clear_areas(f, false, 0x8c03dfcc, 0x8c03dfde);
installing:
    r[4] = f.ld32(kHandlerSlot);
    r[5] = 0x8c03e340;
    f.call_reg(periph::kSetReplyHandler, 0x8c03e01e);
installed:
    kernel::set_imask(ctx, r[8]);
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Stop: with SR.IMASK 15, the handler slot emptied, then every record and table cleared.
TAVUN_FUNCTION(fn_8c03e03e) {
    Fn f(ctx, mem, resume_pc, 0x8c03e03e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03e03e: goto entry;
    case 0x8c03e05e: goto removed;
    case 0x8c03e06a: clear_areas(f, false, 0x8c03e06a, 0x8c03e07c); goto cleared;
    case 0x8c03e07c: clear_areas(f, true, 0x8c03e06a, 0x8c03e07c); goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = kernel::imask(ctx);
    kernel::set_imask(ctx, 15);
    r[4] = f.ld32(kHandlerSlot);
    r[5] = 0;
    f.call_reg(periph::kSetReplyHandler, 0x8c03e05e);
removed:
    r[9] = 0;
    clear_areas(f, false, 0x8c03e06a, 0x8c03e07c);
cleared:
    kernel::set_imask(ctx, r[8]);
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

namespace {
// Look-up: record i of the kind when function byte 0 of record i equals r5, else the kind's
// no-device record. i is used without a range test.
void look_up(Fn& f, u32 base, u32 size, u32 none) {
    u32* r = f.r;
    f.enter();
    r[1] = f.ld8(kRecordOfPort + r[4]) & 0xff;
    r[0] = (f.ld8(kFunctions + kFunctionSize * r[1]) & 0xff) == r[5] ? base + size * r[1] : none;
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c03e0c4) {
    Fn f(ctx, mem, resume_pc, 0x8c03e0c4);
    switch (f.at()) {
    case 0x8c03e0c4: return look_up(f, kButtons, kButtonSize, kNoButtons);
    default: return f.miss();
    }
}

TAVUN_FUNCTION(fn_8c03e134) {
    Fn f(ctx, mem, resume_pc, 0x8c03e134);
    switch (f.at()) {
    case 0x8c03e134: return look_up(f, kAxes, kAxisSize, kNoAxes);
    default: return f.miss();
    }
}

TAVUN_FUNCTION(fn_8c03e168) {
    Fn f(ctx, mem, resume_pc, 0x8c03e168);
    switch (f.at()) {
    case 0x8c03e168: return look_up(f, kFunctions, kFunctionSize, kNoFunction);
    default: return f.miss();
    }
}

// Set update callback: entry r5 & 15 = r4.
TAVUN_FUNCTION(fn_8c03e198) {
    Fn f(ctx, mem, resume_pc, 0x8c03e198);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03e198: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kUpdateCallbacks + 4 * (r[5] & 15), r[4]);
    return f.rts();
}

// Update of button record r7 from the reply of peripheral record r5, with axis 3 of the axis
// record given as the stack word. r1 = reply, r2 = held, r3 = previous.
TAVUN_FUNCTION(fn_8c03e1a4) {
    Fn f(ctx, mem, resume_pc, 0x8c03e1a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03e1a4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[3] = f.ld32(r[7] + kHeld);
    f.st32(r[7] + kPrevious, r[3]);
    r[1] = f.ld32(r[5] + periph::kUnitReply);
    r[2] = (f.ld8(r[1] + 8) ^ 0xff) & 0xff;
    r[0] = f.ld16(f.stack_word(0) + 6) & 0xffff;
    if (r[0] < kNeutral) r[2] |= kAxis3Below;
    if (r[0] > kNeutral) r[2] |= kAxis3Above;
    f.st32(r[7] + kHeld, r[2]);
    f.st32(r[7] + kNotHeld, ~r[2]);
    f.st8(r[7] + kByte9, f.ld8(r[1] + 9));
    f.st32(r[7] + kPressed, r[2] & ~r[3]);
    f.st32(r[7] + kReleased, r[3] & ~r[2]);
    f.st8(r[7] + kPresent, 1);
    return f.rts();
}

// Button record r4 in the no-device form.
TAVUN_FUNCTION(fn_8c03e202) {
    Fn f(ctx, mem, resume_pc, 0x8c03e202);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03e202: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + kHeld, 0);
    f.st32(r[4] + kNotHeld, 255);
    f.st32(r[4] + kPressed, 0);
    f.st32(r[4] + kReleased, 0);
    f.st32(r[4] + kPrevious, 0);
    f.st8(r[4] + kPresent, 0);
    f.st8(r[4] + kByte9, 0);
    return f.rts();
}

// Axis record r4 from reply frame r5: byte +10, then the halfwords +12 to +26; r1 counts.
TAVUN_FUNCTION(fn_8c03e21a) {
    Fn f(ctx, mem, resume_pc, 0x8c03e21a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03e21a: goto entry;
    case 0x8c03e224: goto axis;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(r[4], f.ld8(r[5] + 10));
    r[1] = 0;
axis:
    f.st16(r[4] + 2 + 2 * r[1], f.ld16(r[5] + 12 + 2 * r[1]));
    r[1] += 1;
    if (r[1] < 8) {
        f.loop_head(0x8c03e224);
        goto axis;
    }
    return f.rts();
}

// Axis record r4 zeroed: byte +0 and the eight halfwords; r1 counts.
TAVUN_FUNCTION(fn_8c03e240) {
    Fn f(ctx, mem, resume_pc, 0x8c03e240);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03e240: goto entry;
    case 0x8c03e248: goto axis;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(r[4], 0);
    r[1] = 0;
axis:
    f.st16(r[4] + 2 + 2 * r[1], 0);
    r[1] += 1;
    if (r[1] < 8) {
        f.loop_head(0x8c03e248);
        goto axis;
    }
    return f.rts();
}

// Function record r4 = the three bytes at r5.
TAVUN_FUNCTION(fn_8c03e25a) {
    Fn f(ctx, mem, resume_pc, 0x8c03e25a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03e25a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(r[4], f.ld8(r[5]));
    f.st8(r[4] + 1, f.ld8(r[5] + 1));
    f.st8(r[4] + 2, f.ld8(r[5] + 2));
    return f.rts();
}

// Function record r4 zeroed.
TAVUN_FUNCTION(fn_8c03e26e) {
    Fn f(ctx, mem, resume_pc, 0x8c03e26e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03e26e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(r[4], 0);
    f.st8(r[4] + 1, 0);
    f.st8(r[4] + 2, 0);
    return f.rts();
}

// Per-frame step: the four button records, then the poll callbacks. r8 = record index, then
// callback index; r9 = peripheral record; r10 = Maple device record.
TAVUN_FUNCTION(fn_8c03e2a4) {
    Fn f(ctx, mem, resume_pc, 0x8c03e2a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03e2a4: goto entry;
    case 0x8c03e2b0: goto record;
    case 0x8c03e2bc: goto have_unit;
    case 0x8c03e2c4: goto have_device;
    case 0x8c03e2e0: goto updated;
    case 0x8c03e2ec: goto next_record;
    case 0x8c03e2f8: goto callback;
    case 0x8c03e30c: goto next_callback;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 10; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = 0;
record:
    r[4] = port_of(f, r[8]);
    f.call_reg(periph::kUnitRecord, 0x8c03e2bc);
have_unit:
    r[9] = r[0];
    r[4] = port_of(f, r[8]);
    f.call_reg(periph::kDeviceRecord, 0x8c03e2c4);
have_device:
    r[10] = r[0];
    if (has_mouse_reply(f)) {
        f.push(kAxes + kAxisSize * r[8]);
        r[4] = port_of(f, r[8]);
        r[5] = r[9];
        r[6] = r[10];
        r[7] = kButtons + kButtonSize * r[8];
        f.call(0x8c03e1a4, fn_8c03e1a4, 0x8c03e2e0);
    updated:
        r[15] += 4;
    } else {
        r[4] = kButtons + kButtonSize * r[8];
        f.call(0x8c03e202, fn_8c03e202, 0x8c03e2ec);
    }
next_record:
    r[8] += 1;
    if (r[8] < kRecords) {
        f.loop_head(0x8c03e2b0);
        goto record;
    }
    r[8] = 0;
callback:
    r[1] = f.ld32(kPollCallbacks + 4 * r[8]);
    if (r[1] != 0) f.call_reg(r[1], 0x8c03e30c);
next_callback:
    r[8] += 1;
    if (r[8] < kCallbacks) {
        f.loop_head(0x8c03e2f8);
        goto callback;
    }
    ctx.pr = f.pop();
    for (int n = 10; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Reply handler: the four axis and function records, then the update callbacks. r8 = record
// index, then callback index; r9 = peripheral record; r10 = Maple device record; r11 = the
// mouse function's definition word (asked before the test).
TAVUN_FUNCTION(fn_8c03e340) {
    Fn f(ctx, mem, resume_pc, 0x8c03e340);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03e340: goto entry;
    case 0x8c03e34c: goto record;
    case 0x8c03e358: goto have_unit;
    case 0x8c03e360: goto have_device;
    case 0x8c03e36c: goto have_word;
    case 0x8c03e380: goto axes_filled;
    case 0x8c03e38c: goto next_record;
    case 0x8c03e398: goto axes_cleared;
    case 0x8c03e3a4: goto next_record;
    case 0x8c03e3b0: goto callback;
    case 0x8c03e3c4: goto next_callback;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 11; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = 0;
record:
    r[4] = port_of(f, r[8]);
    f.call_reg(periph::kUnitRecord, 0x8c03e358);
have_unit:
    r[9] = r[0];
    r[4] = port_of(f, r[8]);
    f.call_reg(periph::kDeviceRecord, 0x8c03e360);
have_device:
    r[10] = r[0];
    r[4] = r[10];
    r[5] = kMouseFunction;
    f.call_reg(periph::kFunctionWord, 0x8c03e36c);
have_word:
    r[11] = r[0];
    if (has_mouse_reply(f)) {
        r[4] = kAxes + kAxisSize * r[8];
        r[5] = f.ld32(r[9] + periph::kUnitReply);
        f.call(0x8c03e21a, fn_8c03e21a, 0x8c03e380);
    axes_filled:
        if (r[11] != 0) {
            r[4] = kFunctions + kFunctionSize * r[8];
            r[5] = r[11];
            f.call(0x8c03e25a, fn_8c03e25a, 0x8c03e38c);
        }
    } else {
        r[4] = kAxes + kAxisSize * r[8];
        f.call(0x8c03e240, fn_8c03e240, 0x8c03e398);
    axes_cleared:
        r[4] = kFunctions + kFunctionSize * r[8];
        f.call(0x8c03e26e, fn_8c03e26e, 0x8c03e3a4);
    }
next_record:
    r[8] += 1;
    if (r[8] < kRecords) {
        f.loop_head(0x8c03e34c);
        goto record;
    }
    r[8] = 0;
callback:
    r[1] = f.ld32(kUpdateCallbacks + 4 * r[8]);
    if (r[1] != 0) f.call_reg(r[1], 0x8c03e3c4);
next_callback:
    r[8] += 1;
    if (r[8] < kCallbacks) {
        f.loop_head(0x8c03e3b0);
        goto callback;
    }
    ctx.pr = f.pop();
    for (int n = 11; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c03dfb8, fn_8c03dfb8, 0x8c03e03e),
    TAVUN_ROW(0x8c03e03e, fn_8c03e03e, 0x8c03e0c4),
    TAVUN_ROW(0x8c03e0c4, fn_8c03e0c4, 0x8c03e134),
    TAVUN_ROW(0x8c03e134, fn_8c03e134, 0x8c03e168),
    TAVUN_ROW(0x8c03e168, fn_8c03e168, 0x8c03e198),
    TAVUN_ROW(0x8c03e198, fn_8c03e198, 0x8c03e1a4),
    TAVUN_ROW(0x8c03e1a4, fn_8c03e1a4, 0x8c03e202),
    TAVUN_ROW(0x8c03e202, fn_8c03e202, 0x8c03e21a),
    TAVUN_ROW(0x8c03e21a, fn_8c03e21a, 0x8c03e240),
    TAVUN_ROW(0x8c03e240, fn_8c03e240, 0x8c03e25a),
    TAVUN_ROW(0x8c03e25a, fn_8c03e25a, 0x8c03e26e),
    TAVUN_ROW(0x8c03e26e, fn_8c03e26e, 0x8c03e2a4),
    TAVUN_ROW(0x8c03e2a4, fn_8c03e2a4, 0x8c03e340),
    TAVUN_ROW(0x8c03e340, fn_8c03e340, 0x8c03e410),
};

}  // namespace orvex::gen
