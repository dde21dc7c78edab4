// Entry of a basic command: the command's direction bits from the program's command word table
// (copied to the stack on every call), the buttons 0x3f00 of r6 beside them, fed to the channel
// for the duration. Commands 0 and 1 have no direction bits, 18 is bit 0; 2-17 and 19-34 are
// table entries. Larger numbers read on past the copy into the routine's own locals and above
// its frame; negative ones read below it, as the guest does.
//
// Frame: pr pushed, then +0 the 64-byte table copy, +64 channel, +68 command, +72 buttons (u16),
// +76 duration (u16).
#include "gen/tavun_part_07/command_feed.h"

#include "gen/tavun_part_06/input_feed.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kCommandWordTable = 0x8c110f80;
constexpr u32 kTableBytes = 64;
constexpr u32 kChannel = 64;
constexpr u32 kCommand = 68;
constexpr u32 kButtons = 72;
constexpr u32 kDuration = 76;
constexpr u32 kFrameSize = 80;

}  // namespace

TAVUN_FUNCTION(fn_8c08111c) {
    Fn f(ctx, mem, resume_pc, 0x8c08111c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08111c: goto entry;
    case 0x8c08113c: goto copied;
    case 0x8c0811cc: goto fed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrameSize;
    f.st32(r[15] + kChannel, r[4]);
    f.st32(r[15] + kCommand, r[5]);
    f.st16(r[15] + kButtons, r[6]);
    f.st16(r[15] + kDuration, r[7]);
    r[0] = kTableBytes;
    r[1] = r[15];
    r[2] = kCommandWordTable;
    f.call(0x8c0fc658, libc_movmem_bytes, 0x8c08113c);
copied:
    r[1] = f.ld32(r[15] + kCommand);
    if (static_cast<s32>(r[1]) > 18) r[2] = f.ld16(r[15] + 2 * (r[1] - 3));
    else if (r[1] == 18) r[2] = 1;
    else if (r[1] == 0 || r[1] == 1) r[2] = 0;
    else r[2] = f.ld16(r[15] + 2 * (r[1] - 2));
    r[5] = ((f.ld16(r[15] + kButtons) & 0x3f00) | r[2]) & 0xffff;
    r[4] = f.ld32(r[15] + kChannel);
    r[6] = f.ld16(r[15] + kDuration) & 0xffff;
    f.call(0x8c07bc1c, fn_8c07bc1c, 0x8c0811cc);
fed:
    r[0] = 1;
    r[15] += kFrameSize;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c08111c, fn_8c08111c, 0x8c0811f8),
};

}  // namespace orvex::gen
