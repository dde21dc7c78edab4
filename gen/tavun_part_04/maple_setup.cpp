// Maple driver set-up. Both entry points lay the state block out through the initialiser, then
// share one tail: a device-information request per enabled port, the end-of-table mark and the
// register block armed (no transfer started).
#include "gen/tavun_part_04/maple_setup.h"

#include "gen/records/maple.h"
#include "gen/tavun_part_04/maple_commands.h"
#include "gen/tavun_part_04/maple_dma.h"
#include "gen/tavun_part_04/maple_settings.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace maple;

namespace {

constexpr u32 kInfoRequest = 0x8c051e44;  // command 1 to unit r4, no data
constexpr u32 kBusRevision = 0xa05f689c;
constexpr u32 kSecondTable = 0x3000;    // table half 1 from the send area (receive-area set-up)
constexpr u32 kSecondReceive = 0x6000;  // receive half 1 from the receive area
constexpr u32 kUnitBuffer = 0x400;

// Pcs of the blocks both entry points share, from each one's own address.
constexpr u32 kInitialised = 0x40;
constexpr u32 kTailPort = 0x100, kTailRequested = 0x110, kTailMarked = 0x120;

constexpr u32 tag(const char (&text)[5]) {
    return u32(u8(text[0])) | u32(u8(text[1])) << 8 | u32(u8(text[2])) << 16 |
           u32(u8(text[3])) << 24;
}

// The next multiple of 32 when any of the low five bits is set, then the uncached view.
constexpr u32 rounded(u32 a) { return (a & 31) ? (a + 32) & ~31u : a; }

// Steps 1 to 5 shared by both entry points: the pointer, both areas as given, rounded and
// uncached; then the initialiser. r14 = the block.
void areas(Fn& f, u32 send, u32 receive) {
    u32* r = f.r;
    f.st32(kMapleStatePtr, kStaticState);
    r[14] = f.ld32(kMapleStatePtr);
    r[1] = send;
    r[2] = receive;
    f.st32(r[14] + kSendArea, r[1]);
    f.st32(r[14] + kReceiveArea, r[2]);
    if (r[1] & 31) f.st32(r[14] + kSendArea, r[1] = rounded(r[1]));
    if (r[2] & 31) f.st32(r[14] + kReceiveArea, r[2] = rounded(r[2]));
    f.st32(r[14] + kSendArea, r[1] | 0xa0000000);
    f.st32(r[14] + kReceiveArea, r[2] | 0xa0000000);
    f.call(0x8c0507e0, fn_8c0507e0, f.self + kInitialised);
}

// The shared tail from `block`: command 1 to each enabled port's main unit (r13 = the port),
// the end-of-table mark, transfer_phase = 1 and the registers armed; r0 = 0.
void queue_and_arm(Fn& f, u32 block) {
    u32* r = f.r;
    switch (block - f.self) {
    case 0: goto first_port;
    case kTailPort: goto port;
    case kTailRequested: goto next;
    case kTailMarked: goto marked;
    default: return f.miss();
    }
first_port:
    r[13] = 0;
port:
    r[4] = f.ld32(kPortUnitTable + 4 * r[13]);
    r[14] = f.ld32(kMapleStatePtr);
    if ((f.ld8(r[14] + kUnitEnable + r[4]) & 0xff) == 0) goto next;
    f.call(kInfoRequest, fn_8c051e44, f.self + kTailRequested);
next:
    r[13] += 1;
    if (r[13] != kPorts) {
        f.loop_head(f.self + kTailPort);
        goto port;
    }
    f.call(0x8c0525b4, fn_8c0525b4, f.self + kTailMarked);
marked:
    r[14] = f.ld32(kMapleStatePtr);
    f.st32(r[14] + kTransferPhase, 1);
    r[1] = f.ld32(r[14] + kRegisterBase);
    f.st32(r[1] + kRegProtection, kProtectionValue);
    f.st32(r[1] + kRegTriggerSelect, 0);
    r[2] = f.ld32(r[14] + kSystemControl) | f.ld32(r[14] + kSystemControlExtra);
    f.st32(r[1] + kRegSystemControl, r[2]);
    f.st32(r[1] + kRegDmaEnable, 1);
    r[0] = 0;
    f.c.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

void push_saved(Fn& f) {
    for (int n = 14; n >= 8; --n) f.push(f.r[n]);
    f.push(f.c.pr);
}

}  // namespace

TAVUN_FUNCTION(fn_8c04fa44) {
    Fn f(ctx, mem, resume_pc, 0x8c04fa44);
    switch (f.at()) {
    case 0x8c04fa44: goto entry;
    case 0x8c04fa44 + kInitialised: goto initialised;
    case 0x8c04fa44 + kTailPort:
    case 0x8c04fa44 + kTailRequested:
    case 0x8c04fa44 + kTailMarked: return queue_and_arm(f, f.at());
    default: return f.miss();
    }
entry:
    f.enter();
    push_saved(f);
    areas(f, f.r[4], f.r[6]);
initialised:
    return queue_and_arm(f, f.self);
}

// r8 = the unit list, r9 = the buffer list, r10 = the count, r11 = the index, r14 = the block.
TAVUN_FUNCTION(fn_8c04fb9c) {
    Fn f(ctx, mem, resume_pc, 0x8c04fb9c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04fb9c: goto entry;
    case 0x8c04fb9c + kInitialised: goto initialised;
    case 0x8c04fb9c + 0x60: goto clear_buffer;
    case 0x8c04fb9c + 0x80: goto listed_buffer;
    case 0x8c04fb9c + 0xa0: goto clear_enable;
    case 0x8c04fb9c + 0xc0: goto listed_enable;
    case 0x8c04fb9c + kTailPort:
    case 0x8c04fb9c + kTailRequested:
    case 0x8c04fb9c + kTailMarked: return queue_and_arm(f, f.at());
    default: return f.miss();
    }
entry:
    f.enter();
    push_saved(f);
    r[8] = r[4];
    r[9] = r[5];
    r[10] = r[7];
    areas(f, r[6], r[5]);
initialised:
    r[14] = f.ld32(kMapleStatePtr);
    r[11] = 0;
clear_buffer:
    f.st32(r[14] + kReceiveBuffers + 4 * r[11], 0);
    f.st32(r[14] + kReceiveBuffers + 96 + 4 * r[11], 0);
    r[11] += 1;
    if (r[11] != kUnits) {
        f.loop_head(0x8c04fb9c + 0x60);
        goto clear_buffer;
    }
    r[11] = 0;
listed_buffer:
    if (s32(r[11]) >= s32(r[10])) goto tables;
    r[2] = rounded(f.ld32(r[9] + 4 * r[11])) | 0xa0000000;
    r[3] = f.ld32(r[8] + 4 * r[11]);
    f.st32(r[14] + kReceiveBuffers + 4 * r[3], r[2]);
    f.st32(r[14] + kReceiveBuffers + 96 + 4 * r[3], r[2] + kUnitBuffer);
    r[11] += 1;
    f.loop_head(0x8c04fb9c + 0x80);
    goto listed_buffer;
tables:
    r[1] = f.ld32(r[14] + kSendArea);
    f.st32(r[14] + kTableBase, r[1]);
    f.st32(r[14] + kTableBase + 4, r[1] + (r[10] << 10));
    f.st32(r[14] + kTableCursor, r[1]);
    r[11] = 0;
clear_enable:
    f.st8(r[14] + kUnitEnable + r[11], 0);
    r[11] += 1;
    if (r[11] != kUnits) {
        f.loop_head(0x8c04fb9c + 0xa0);
        goto clear_enable;
    }
    r[11] = 0;
listed_enable:
    if (s32(r[11]) >= s32(r[10])) return queue_and_arm(f, f.self);
    r[3] = f.ld32(r[8] + 4 * r[11]);
    r[2] = (r[3] == 0 || r[3] == 6 || r[3] == 12 || r[3] == 18) ? 'r' : 'e';
    f.st8(r[14] + kUnitEnable + r[3], r[2]);
    r[11] += 1;
    f.loop_head(0x8c04fb9c + 0xc0);
    goto listed_enable;
}

// r14 = the block, r13 = the unit or port, r12 = the port mask; the four port-mask bytes are
// copied to the word at r15.
TAVUN_FUNCTION(fn_8c0507e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0507e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0507e0: goto entry;
    case 0x8c050820: goto buffer;
    case 0x8c050860: goto entries_cleared;
    case 0x8c050870: goto records_cleared;
    case 0x8c050880: goto port_record;
    case 0x8c050890: goto record_reset;
    case 0x8c0508a0: goto clear_enable;
    case 0x8c0508c0: goto masks_copied;
    case 0x8c0508d0: goto port_enable;
    case 0x8c050a80: goto order_set;
    case 0x8c050a90: goto base_set;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = f.ld32(kMapleStatePtr);
    f.st32(r[14] + kBufferHalf, 0);
    f.st32(r[14] + kTableHalf, 0);
    r[13] = 0;
buffer:
    r[1] = f.ld32(r[14] + kReceiveArea) + kUnitBuffer * r[13];
    f.st32(r[14] + kReceiveBuffers + 4 * r[13], r[1]);
    f.st32(r[14] + kReceiveBuffers + 96 + 4 * r[13], r[1] + kSecondReceive);
    r[13] += 1;
    if (r[13] != kUnits) {
        f.loop_head(0x8c050820);
        goto buffer;
    }
    r[1] = f.ld32(r[14] + kSendArea);
    f.st32(r[14] + kTableBase, r[1]);
    f.st32(r[14] + kTableBase + 4, r[1] + kSecondTable);
    f.st32(r[14] + kTableCursor, r[1]);
    r[4] = r[14] + kPortEntries;
    r[5] = 0;
    r[6] = 8;
    f.call(0x8c0525e4, fn_8c0525e4, 0x8c050860);
entries_cleared:
    r[4] = r[14] + kDeviceRecords;
    r[5] = 0;
    r[6] = kUnits * kDeviceRecordSize / 4;
    f.call(0x8c0525e4, fn_8c0525e4, 0x8c050870);
records_cleared:
    r[13] = 0;
port_record:
    r[4] = port_record(r[14], r[13]);
    f.call(0x8c051ce0, fn_8c051ce0, 0x8c050890);
record_reset:
    r[13] += 1;
    if (r[13] != kUnits) {
        f.loop_head(0x8c050880);
        goto port_record;
    }
    r[13] = 0;
clear_enable:
    f.st8(r[14] + kUnitEnable + r[13], 0);
    r[13] += 1;
    if (r[13] != kUnits) {
        f.loop_head(0x8c0508a0);
        goto clear_enable;
    }
    r[1] = r[15];
    r[2] = kPortMaskTable;
    r[0] = 4;
    f.call(0x8c0fc658, libc_movmem_bytes, 0x8c0508c0);
masks_copied:
    r[12] = (f.ld32(kBusRevision) & 0xff) >= 2 ? 15 : 7;
    r[13] = 0;
port_enable:
    if ((f.ld8(r[15] + r[13]) & r[12]) != 0) {
        r[1] = r[14] + kUnitEnable + 6 * r[13];
        f.st8(r[1], 'R');
        f.st8(r[1] + 1, 'E');
        f.st8(r[1] + 2, 'E');
        f.st8(r[1] + 3, 'E');
        f.st8(r[1] + 4, 'E');
        f.st8(r[1] + 5, 'E');
    }
    r[13] += 1;
    if (r[13] != kPorts) {
        f.loop_head(0x8c0508d0);
        goto port_enable;
    }
    f.st32(r[14] + kSystemControl, kDefaultSystemControl);
    f.st32(r[14] + kTableBytes, 0);
    f.st32(r[14] + kLastEntryWords, 0);
    f.st32(r[14] + kNextTicket, 1);
    f.st32(r[14] + kDebugPrintEnable, 0);
    f.st32(r[14] + kUnusedWord, 0);
    f.st32(r[14] + kServiceDeferred, 0);
    f.st32(r[14] + kGapLength, 5);
    f.st32(r[14] + kSystemControlExtra, 0);
    f.st32(r[14] + kInfoRetryLimit, 10);
    f.st32(r[14] + kMissedReplyLimit, 5);
    f.st32(r[14] + kNopLeadInCopy, 0);
    f.st32(r[14] + kNopLeadIn, 0);
    f.st32(r[14] + kFlashMaskRequest, 0);
    f.st32(r[14] + kFlashMask, 0);
    f.st32(r[14] + kFlashColour, 0);
    f.st32(r[14] + kTagPort, tag("PORT"));
    f.st32(r[14] + kTagDev, tag("DEV "));
    f.st32(r[14] + kTagInfo, tag("INFO"));
    f.st32(r[14] + kTagEnbl, tag("ENBL"));
    f.st32(r[14] + kTagStat, tag("STAT"));
    f.st32(r[14] + kTagRadr, tag("RADR"));
    f.st32(r[14] + kTagTout, tag("TOUT"));
    f.st32(r[14] + kTagDrqc, tag("DRQC"));
    f.st32(r[14] + kTagFunc, tag("FUNC"));
    f.st32(r[14] + kTagEnd, tag("END "));
    r[4] = 0;
    f.call(0x8c050600, fn_8c050600, 0x8c050a80);
order_set:
    f.call(0x8c05264e, fn_8c05264e, 0x8c050a90);
base_set:
    r[15] += 4;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Thirty zero words, then the name "(none)" padded with 25 spaces and terminated.
TAVUN_FUNCTION(fn_8c051ce0) {
    Fn f(ctx, mem, resume_pc, 0x8c051ce0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c051ce0: goto entry;
    case 0x8c051cf0: goto clear;
    case 0x8c051d20: goto pad;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
clear:
    f.st32(r[4] + 4 * r[1], 0);
    r[1] += 1;
    if (r[1] != kPortRecordSize / 4) {
        f.loop_head(0x8c051cf0);
        goto clear;
    }
    f.st8(r[4] + kUnitName, '(');
    f.st8(r[4] + kUnitName + 1, 'n');
    f.st8(r[4] + kUnitName + 2, 'o');
    f.st8(r[4] + kUnitName + 3, 'n');
    f.st8(r[4] + kUnitName + 4, 'e');
    f.st8(r[4] + kUnitName + 5, ')');
    r[1] = 6;
pad:
    f.st8(r[4] + kUnitName + r[1], ' ');
    r[1] += 1;
    if (r[1] != 31) {
        f.loop_head(0x8c051d20);
        goto pad;
    }
    f.st8(r[4] + kUnitName + 31, 0);
    r[0] = 0;
    return f.rts();
}

// r6 words from r4 (none when r6 <= 0, signed) = r5; r0 = the count given.
TAVUN_FUNCTION(fn_8c0525e4) {
    Fn f(ctx, mem, resume_pc, 0x8c0525e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0525e4: goto entry;
    case 0x8c0525f0: goto fill;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = r[6];
fill:
    if (s32(r[6]) <= 0) return f.rts();
    f.st32(r[4], r[5]);
    r[4] += 4;
    r[6] -= 1;
    f.loop_head(0x8c0525f0);
    goto fill;
}

TAVUN_FUNCTION(fn_8c05264e) {
    Fn f(ctx, mem, resume_pc, 0x8c05264e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05264e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kMapleStatePtr);
    f.st32(r[1] + kRegisterBase, kMapleRegisterBlock);
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c04fa44, fn_8c04fa44, 0x8c04fb9c), TAVUN_ROW(0x8c04fb9c, fn_8c04fb9c, 0x8c04fe7c),
    TAVUN_ROW(0x8c0507e0, fn_8c0507e0, 0x8c050b04), TAVUN_ROW(0x8c051ce0, fn_8c051ce0, 0x8c051d60),
    TAVUN_ROW(0x8c0525e4, fn_8c0525e4, 0x8c052620), TAVUN_ROW(0x8c05264e, fn_8c05264e, 0x8c052668),
};

}  // namespace orvex::gen
