// Reply decoding. The frames are read byte by byte where their byte order matters; nothing is
// checked, so a short reply leaves what the receive buffer held beyond it in the record.
#include "gen/tavun_part_04/maple_replies.h"

#include "gen/records/maple.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace maple;

namespace {

constexpr u32 kConnectorCodeTable = 0x8c1220cc;  // game data: 16 connector codes
constexpr u32 kDeviceInformation = 5, kNoAnswer = 0xff, kFirstErrorCode = 0xe0;

bool swapped(Fn& f) { return f.ld32(f.ld32(kMapleStatePtr) + kFrameByteOrder) == 1; }

}  // namespace

// connected = whether the main unit answered as a device: after a device-information request
// only reply 5 counts; otherwise any reply but 0xff and 0.
TAVUN_FUNCTION(fn_8c051688) {
    Fn f(ctx, mem, resume_pc, 0x8c051688);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c051688: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld8(r[4] + kReplyCode) & 0xff;
    if ((f.ld8(r[4] + kCommandInFlight) & 0xff) == 1)
        r[2] = r[1] == kDeviceInformation;
    else
        r[2] = r[1] != kNoAnswer && r[1] != 0;
    f.st8(r[4] + kConnected, r[2]);
    r[0] = 0;
    return f.rts();
}

// The header's four bytes into reply_code .. reply_length in field order, and the error word.
// r6 points at the first data word.
TAVUN_FUNCTION(fn_8c0516ee) {
    Fn f(ctx, mem, resume_pc, 0x8c0516ee);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0516ee: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[5]);
    r[6] = r[5] + 4;
    if (swapped(f)) {
        f.st8(r[4] + kReplyCode, r[1] >> 24);
        f.st8(r[4] + kReplyRecipient, r[1] >> 16);
        f.st8(r[4] + kReplySender, r[1] >> 8);
        f.st8(r[4] + kReplyLength, r[1]);
    } else {
        f.st8(r[4] + kReplyCode, r[1]);
        f.st8(r[4] + kReplyRecipient, r[1] >> 8);
        f.st8(r[4] + kReplySender, r[1] >> 16);
        f.st8(r[4] + kReplyLength, r[1] >> 24);
    }
    r[2] = f.ld8(r[4] + kReplyCode) & 0xff;
    if (r[2] == kNoAnswer)
        r[3] = 0xffffffff;
    else if (r[2] >= kFirstErrorCode)
        r[3] = f.ld32(r[6]);
    else
        r[3] = 0;
    f.st32(r[4] + kReplyError, r[3]);
    r[0] = 0;
    return f.rts();
}

// r4 = the port record, r6 walks the data bytes from frame + 4, r7 counts each copy.
TAVUN_FUNCTION(fn_8c051aa8) {
    Fn f(ctx, mem, resume_pc, 0x8c051aa8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c051aa8: goto entry;
    case 0x8c051ad0: goto data0;
    case 0x8c051ae0: goto data1;
    case 0x8c051af0: goto data2;
    case 0x8c051b40: goto name;
    case 0x8c051b80: goto licence;
    default: return f.miss();
    }
entry:
    f.enter();
    r[6] += 4;
    r[1] = (f.ld8(r[6]) & 0xff) << 24;
    r[1] |= (f.ld8(r[6] + 1) & 0xff) << 16;
    r[1] |= (f.ld8(r[6] + 2) & 0xff) << 8;
    r[1] |= f.ld8(r[6] + 3) & 0xff;
    f.st32(r[4] + kFunctions, r[1]);
    r[6] += 4;
    r[7] = 0;
data0:
    if (s32(r[7]) < 4) {
        f.st8(r[4] + kFunctionData + r[7], f.ld8(r[6]));
        r[6] += 1;
        r[7] += 1;
        f.loop_head(0x8c051ad0);
        goto data0;
    }
    r[7] = 0;
data1:
    if (s32(r[7]) < 4) {
        f.st8(r[4] + kFunctionData + 4 + r[7], f.ld8(r[6]));
        r[6] += 1;
        r[7] += 1;
        f.loop_head(0x8c051ae0);
        goto data1;
    }
    r[7] = 0;
data2:
    if (s32(r[7]) < 4) {
        f.st8(r[4] + kFunctionData + 8 + r[7], f.ld8(r[6]));
        r[6] += 1;
        r[7] += 1;
        f.loop_head(0x8c051af0);
        goto data2;
    }
    f.st8(r[4] + kAreaCode, f.ld8(r[6]));
    r[6] += 1;
    r[1] = f.ld8(r[6]) & 0xff;  // the direction byte
    if ((f.ld8(r[4] + kMainUnit) & 0xff) != 0) {
        f.st8(r[4] + kConnector, r[1] & 3);
        f.st8(r[4] + kConnectorHigh, (r[1] >> 2) & 3);
    } else {
        f.st8(r[4] + kConnector, f.ld8(kConnectorCodeTable + (r[1] & 15)));
        f.st8(r[4] + kConnectorHigh, 0);
    }
    // Swapped order takes the name from the direction byte on, 31 bytes; standard order the 30
    // bytes after it.
    r[5] = 31;
    if (!swapped(f)) {
        r[6] += 1;
        r[5] = 30;
    }
    r[7] = 0;
name:
    if (s32(r[7]) < s32(r[5])) {
        f.st8(r[4] + kUnitName + r[7], f.ld8(r[6]));
        r[6] += 1;
        r[7] += 1;
        f.loop_head(0x8c051b40);
        goto name;
    }
    if (r[5] == 30) f.st8(r[4] + kUnitName + 30, 0);
    f.st8(r[4] + kUnitName + 31, 0);
    r[7] = 0;
licence:
    if (s32(r[7]) < 60) {
        f.st8(r[4] + kLicence + r[7], f.ld8(r[6]));
        r[6] += 1;
        r[7] += 1;
        f.loop_head(0x8c051b80);
        goto licence;
    }
    f.st8(r[4] + kLicence + 60, 0);
    f.st16(r[4] + kStandbyPower, (f.ld8(r[6]) & 0xff) | (f.ld8(r[6] + 1) & 0xff) << 8);
    f.st16(r[4] + kMaxPower, (f.ld8(r[6] + 2) & 0xff) | (f.ld8(r[6] + 3) & 0xff) << 8);
    r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c051688, fn_8c051688, 0x8c0516ee),
    TAVUN_ROW(0x8c0516ee, fn_8c0516ee, 0x8c0517d8),
    TAVUN_ROW(0x8c051aa8, fn_8c051aa8, 0x8c051ce0),
};

}  // namespace orvex::gen
