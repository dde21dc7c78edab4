// Unit presence and attach state. The replies of the cycle just finished lie in the receive half
// that buffer_half does not select. The in-place byte reversal is reached through the call
// runtime by address until it is translated.
#include "gen/tavun_part_04/maple_presence.h"

#include "gen/records/maple.h"
#include "gen/tavun_part_04/graphics_byte_order.h"
#include "gen/tavun_part_04/maple_replies.h"
#include "gen/tavun_part_04/maple_setup.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace maple;

namespace {

constexpr u32 kReverseWords = 0x8c058804;  // r4 first word, r5 count: bytes reversed in place
constexpr u32 kNoReply = 0xffffffff, kNoReplyToo = 0xffffff00;
constexpr u8 kGetCondition = 9, kDeviceInfoRequest = 1, kNoCommand = 0xff;

// The reply frame of `unit` in the processed half.
u32 processed_frame(Fn& f, u32 state, u32 unit) {
    const u32 half = 1 - f.ld32(state + kBufferHalf);
    return f.ld32(state + kReceiveBuffers + 96 * half + 4 * unit);
}

bool swapped(Fn& f) { return f.ld32(f.ld32(kMapleStatePtr) + kFrameByteOrder) == 1; }

}  // namespace

// r2 = the state block, r3 = the port entry; r0 = the result.
TAVUN_FUNCTION(fn_8c0513b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0513b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0513b8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = f.ld32(kMapleStatePtr);
    r[3] = port_entry(r[2], r[4]);
    r[1] = processed_frame(f, r[2], f.ld32(kPortUnitTable + 4 * r[4]));
    r[1] = f.ld32(r[1]);
    if (r[1] == kNoReply || r[1] == kNoReplyToo) {
        r[5] = f.ld32(r[3] + kMissedReplies) + 1;
        f.st32(r[3] + kMissedReplies, r[5]);
        if (r[5] <= f.ld32(r[2] + kMissedReplyLimit)) {
            r[0] = 0;
            return f.rts();
        }
        r[6] = 0;
        r[0] = u32(-1);
    } else {
        r[6] = (swapped(f) ? r[1] >> 8 : r[1] >> 16) & 0xff;
        r[0] = 0;
        f.st32(r[3] + kMissedReplies, 0);
    }
    r[7] = f.ld8(r[3] + kSenderAddress) & 0xff;
    f.st8(r[3] + kSenderAddressBefore, r[7]);
    f.st8(r[3] + kSenderAddress, r[6]);
    f.st8(r[3] + kAddedUnits, (r[6] ^ r[7]) & r[6]);
    f.st8(r[3] + kRemovedUnits, (r[6] ^ r[7]) & ~r[6]);
    return f.rts();
}

// r14 = the unit, r13 = the port, r12 = the device record.
TAVUN_FUNCTION(fn_8c051534) {
    Fn f(ctx, mem, resume_pc, 0x8c051534);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c051534: goto entry;
    case 0x8c051580: goto handled;
    case 0x8c0515a0: goto expansion_handled;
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
    r[2] = f.ld32(kMapleStatePtr);
    r[12] = device_record(r[2], r[14]);
    f.st8(r[12] + kConnectedBefore, f.ld8(r[12] + kConnected));
    f.st8(r[12] + kNextCommandBefore, f.ld8(r[12] + kNextCommand));
    r[1] = f.ld32(r[12] + kTicketInFlight);
    if (r[1] != 0) {
        f.st32(r[12] + kCompletedTicket, r[1]);
        f.st32(r[12] + kTicketInFlight, 0);
    }
    r[4] = f.ld8(kUnitAddressTable + r[14]) & 0x1f;
    if (r[4] == 0) {
        r[4] = r[13];
        r[5] = port_record(r[2], r[14]);
        r[6] = r[12];
        r[7] = processed_frame(f, r[2], r[14]);
        f.call(0x8c0517d8, fn_8c0517d8, 0x8c051580);
        goto handled;
    }
    r[5] = port_entry(r[2], r[13]);
    r[6] = port_record(r[2], r[14]);
    r[7] = r[12];
    f.push(processed_frame(f, r[2], r[14]));
    f.call(0x8c0518c0, fn_8c0518c0, 0x8c0515a0);
expansion_handled:
    r[15] += 4;
handled:
    r[2] = f.ld32(kMapleStatePtr);
    if ((f.ld8(r[12] + kCommandInFlight) & 0xff) != 0)
        f.st32(r[12] + kReplyFrame, processed_frame(f, r[2], r[14]));
    if ((f.ld8(r[12] + kChangeAck) & 0xff) != 0) {
        f.st8(r[12] + kChangeFlag, 0);
        f.st8(r[12] + kChangeAck, 0);
    }
    r[1] = f.ld8(r[12] + kChangeFlag) | f.ld8(r[12] + kAttached) | f.ld8(r[12] + kDetached);
    f.st8(r[12] + kChangeFlag, r[1]);
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the port record, r13 = the device record, r12 = the reply frame.
TAVUN_FUNCTION(fn_8c0517d8) {
    Fn f(ctx, mem, resume_pc, 0x8c0517d8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0517d8: goto entry;
    case 0x8c0517f0: goto header_read;
    case 0x8c051800: goto tested;
    case 0x8c051820: goto reversed;
    case 0x8c051850: goto decoded;
    case 0x8c051870: goto reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[5];
    r[13] = r[6];
    r[12] = r[7];
    r[4] = r[13];
    r[5] = r[12];
    f.call(0x8c0516ee, fn_8c0516ee, 0x8c0517f0);
header_read:
    r[4] = r[13];
    r[5] = r[12];
    f.call(0x8c051688, fn_8c051688, 0x8c051800);
tested:
    r[1] = f.ld8(r[13] + kConnected) & 0xff;
    r[2] = f.ld8(r[13] + kConnectedBefore) & 0xff;
    f.st8(r[13] + kAttached, (r[1] ^ r[2]) & r[1]);
    f.st8(r[13] + kDetached, (r[1] ^ r[2]) & ~r[1]);
    r[3] = f.ld8(r[13] + kReplyCode) & 0xff;
    if (!swapped(f) || r[3] == 0xff || r[3] == 0) goto reversed;
    r[4] = r[12];
    r[5] = (f.ld8(r[12]) & 0xff) + 1;
    f.call(kReverseWords, fn_8c058804, 0x8c051820);
reversed:
    f.st8(r[13] + kNextCommand,
          (f.ld8(r[13] + kConnected) & 0xff) == 1 ? kGetCondition : kDeviceInfoRequest);
    if ((f.ld8(r[13] + kAttached) & 0xff) == 0) goto decoded;
    f.st8(r[14] + kMainUnit, 1);
    r[4] = r[14];
    r[5] = r[13];
    r[6] = r[12];
    f.call(0x8c051aa8, fn_8c051aa8, 0x8c051850);
decoded:
    if ((f.ld8(r[13] + kDetached) & 0xff) == 0) goto reset;
    r[4] = r[14];
    f.call(0x8c051ce0, fn_8c051ce0, 0x8c051870);
reset:
    r[0] = 0;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the device record, r13 = the port record, r12 = the port entry, r11 = the unit's bit,
// r10 = the reply frame.
TAVUN_FUNCTION(fn_8c0518c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0518c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0518c0: goto entry;
    case 0x8c0518f0: goto header_read;
    case 0x8c051a20: goto reversed;
    case 0x8c051a50: goto decoded;
    case 0x8c051a80: goto reset;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.stack_word(0);
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[7];
    r[13] = r[6];
    r[12] = r[5];
    r[11] = r[4] & 0xff;
    r[10] = r[1];
    r[4] = r[14];
    r[5] = r[10];
    f.call(0x8c0516ee, fn_8c0516ee, 0x8c0518f0);
header_read:
    f.st8(r[14] + kAttached, 0);
    f.st8(r[14] + kDetached, 0);
    if ((f.ld8(r[12] + kAddedUnits) & r[11]) != 0) {
        f.st8(r[14] + kNextCommand, kDeviceInfoRequest);
        f.st8(r[14] + kConnected, 0);
        f.st32(r[14] + kInfoAttempts, f.ld32(r[14] + kInfoAttempts) + 1);
    }
    if ((f.ld8(r[12] + kRemovedUnits) & r[11]) != 0) {
        f.st8(r[14] + kConnected, 0);
        f.st8(r[14] + kDetached, 1);
        f.st32(r[14] + kInfoAttempts, 0);
    }
    if ((f.ld8(r[12] + kSenderAddress) & r[11]) == 0) {
        f.st8(r[14] + kNextCommand, kNoCommand);
        f.st8(r[14] + kConnected, 0);
        goto state_done;
    }
    switch (f.ld8(r[14] + kCommandInFlight) & 0xff) {
    case 0:
        if ((f.ld8(r[14] + kConnected) & 0xff) == 1) f.st8(r[14] + kNextCommand, 0);
        break;
    case 1:
        if ((f.ld8(r[14] + kReplyCode) & 0xff) == 5) {
            f.st8(r[14] + kAttached, 1);
            f.st8(r[14] + kConnected, 1);
            f.st8(r[14] + kNextCommand, 0);
            break;
        }
        r[1] = f.ld32(r[14] + kInfoAttempts) + 1;
        f.st32(r[14] + kInfoAttempts, r[1]);
        if (r[1] > f.ld32(f.ld32(kMapleStatePtr) + kInfoRetryLimit)) {
            f.st8(r[14] + kConnected, 0);
            f.st8(r[14] + kNextCommand, kNoCommand);
            f.st32(r[14] + kInfoAttempts, 0);
        } else {
            f.st8(r[14] + kNextCommand, kDeviceInfoRequest);
        }
        break;
    case 4:
        f.st8(r[14] + kDetached, 1);
        f.st8(r[14] + kConnected, 0);
        f.st8(r[14] + kNextCommand, kNoCommand);
        f.st32(r[14] + kInfoAttempts, 0);
        break;
    default:
        f.st8(r[14] + kNextCommand, 0);
        break;
    }
state_done:
    if ((f.ld8(r[14] + kConnected) & 0xff) != 1 || (f.ld8(r[14] + kCommandInFlight) & 0xff) == 0 ||
        !swapped(f))
        goto reversed;
    r[1] = f.ld32(r[10]);
    if (r[1] == kNoReply || r[1] == kNoReplyToo) goto reversed;
    r[4] = r[10];
    r[5] = (f.ld8(r[10]) & 0xff) + 1;
    f.call(kReverseWords, fn_8c058804, 0x8c051a20);
reversed:
    if ((f.ld8(r[14] + kAttached) & 0xff) == 0) goto decoded;
    f.st8(r[13] + kMainUnit, 0);
    r[4] = r[13];
    r[5] = r[14];
    r[6] = r[10];
    f.call(0x8c051aa8, fn_8c051aa8, 0x8c051a50);
decoded:
    if ((f.ld8(r[14] + kDetached) & 0xff) == 0) goto reset;
    f.st8(r[13] + kMainUnit, 0);
    r[4] = r[13];
    f.call(0x8c051ce0, fn_8c051ce0, 0x8c051a80);
reset:
    r[0] = 0;
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c0513b8, fn_8c0513b8, 0x8c051534),
    TAVUN_ROW(0x8c051534, fn_8c051534, 0x8c051688),
    TAVUN_ROW(0x8c0517d8, fn_8c0517d8, 0x8c0518c0),
    TAVUN_ROW(0x8c0518c0, fn_8c0518c0, 0x8c051aa8),
};

}  // namespace orvex::gen
