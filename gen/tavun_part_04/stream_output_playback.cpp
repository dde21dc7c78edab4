// The stream output's playback control. Start and stop only queue requests and run the pump; a
// part's playing state is read back from the sound library. r14 = the record.
#include "gen/tavun_part_04/stream_output_playback.h"

#include "gen/records/stream_output.h"
#include "gen/tavun_part_04/sound_library_state.h"
#include "gen/tavun_part_04/sound_part_requests.h"
#include "gen/tavun_part_04/sound_sections.h"
#include "gen/tavun_part_04/stream_entries.h"
#include "gen/tavun_part_04/stream_output_levels.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace stream_output;

namespace {

constexpr u32 kSenderBusy = 0x0b000003;

void message(Fn& f, u32 format, u32 ret) {
    f.push(format);
    f.call(0x8c04ea0e, fn_8c04ea0e, ret);
}

}  // namespace

TAVUN_FUNCTION(fn_8c04d3a4) {
    Fn f(ctx, mem, resume_pc, 0x8c04d3a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04d3a4: goto entry;
    case 0x8c04d3b0: goto pumped;
    case 0x8c04d3bc: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c04cd64, fn_8c04cd64, 0x8c04d3b0);
pumped:
    if (r[0] == 0 || r[0] == kSenderBusy) goto done;
    message(f, 0x8c10cb98, 0x8c04d3bc);
reported:
    r[15] += 4;
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Sample format code: 1 for 16 bits, 0 for 8, 2 for 4 (other widths: 0).
TAVUN_FUNCTION(fn_8c04d3c8) {
    Fn f(ctx, mem, resume_pc, 0x8c04d3c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04d3c8: goto entry;
    case 0x8c04d3ec: goto queued;
    case 0x8c04d3f8: goto reported;
    case 0x8c04d404: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[1] = f.ld32(r[14] + kBits);
    r[5] = r[1] == 16 ? 1 : (r[1] == 4 ? 2 : 0);
    r[4] = f.ld32(r[14] + kStream);
    r[6] = f.ld32(r[14] + kRate);
    r[7] = 0;
    f.call(0x8c0565f0, fn_8c0565f0, 0x8c04d3ec);
queued:
    if (r[0] == 0) goto pump;
    message(f, 0x8c10cbd4, 0x8c04d3f8);
reported:
    r[15] += 4;
pump:
    f.call(0x8c04d3a4, fn_8c04d3a4, 0x8c04d404);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c04d418) {
    Fn f(ctx, mem, resume_pc, 0x8c04d418);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04d418: goto entry;
    case 0x8c04d428: goto queued;
    case 0x8c04d430: goto reported;
    case 0x8c04d438: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + kStream);
    f.call(0x8c0566ac, fn_8c0566ac, 0x8c04d428);
queued:
    if (r[0] == 0) goto pump;
    message(f, 0x8c10cc00, 0x8c04d430);
reported:
    r[15] += 4;
pump:
    f.call(0x8c04d3a4, fn_8c04d3a4, 0x8c04d438);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r13 = m, then the kind of parameter re-sent; r12 = the part; two local words at r15 receive
// each parameter's stored values.
TAVUN_FUNCTION(fn_8c04d452) {
    Fn f(ctx, mem, resume_pc, 0x8c04d452);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04d452: goto entry;
    case 0x8c04d468: goto counted;
    case 0x8c04d474: goto reported;
    case 0x8c04d480: goto volume_sent;
    case 0x8c04d494: goto pan_part;
    case 0x8c04d4a4: goto pan_sent;
    case 0x8c04d4b4: goto parameter;
    case 0x8c04d4c8: goto parameter_read;
    case 0x8c04d4dc: goto parameter_sent;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[13] = r[5];
    f.st32(r[14] + kChannels, r[13]);
    r[4] = f.ld32(r[14] + kStream);
    r[5] = r[13];
    f.call(0x8c056694, fn_8c056694, 0x8c04d468);
counted:
    if (r[0] == 0) goto volume;
    message(f, 0x8c10cc2c, 0x8c04d474);
reported:
    r[15] += 4;
volume:
    r[4] = r[14];
    r[5] = f.ld32(r[14] + kVolume);
    f.call(0x8c04d5c0, fn_8c04d5c0, 0x8c04d480);
volume_sent:
    if (r[13] == 1) {
        f.st32(r[14] + kPan, 0);
        f.st32(r[14] + kPan + 4, 0);
    } else {
        f.st32(r[14] + kPan, u32(-15));
        f.st32(r[14] + kPan + 4, 15);
    }
    r[12] = 0;
pan_part:
    if (s32(r[12]) >= s32(f.ld32(r[14] + kChannels))) goto parameters;
    r[4] = r[14];
    r[5] = r[12];
    r[6] = f.ld32(r[14] + kPan + 4 * r[12]);
    f.call(0x8c04d65e, fn_8c04d65e, 0x8c04d4a4);
pan_sent:
    r[12] += 1;
    f.loop_head(0x8c04d494);
    goto pan_part;
parameters:
    r[13] = 0;
parameter:
    if (r[13] > 2) goto done;
    r[4] = r[14];
    r[5] = r[13];
    r[6] = r[15];
    r[7] = r[15] + 4;
    f.call(0x8c04d8a8, fn_8c04d8a8, 0x8c04d4c8);
parameter_read:
    r[4] = r[14];
    r[5] = r[13];
    r[6] = f.ld32(r[15]);
    r[7] = f.ld32(r[15] + 4);
    f.call(0x8c04d870, fn_8c04d870, 0x8c04d4dc);
parameter_sent:
    r[13] += 1;
    f.loop_head(0x8c04d4b4);
    goto parameter;
done:
    r[15] += 8;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r13 = the part; the status word at r15 (1 before the read), the byte position at r15 + 4 (as
// the stack holds it when the read fails).
TAVUN_FUNCTION(fn_8c04d514) {
    Fn f(ctx, mem, resume_pc, 0x8c04d514);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04d514: goto entry;
    case 0x8c04d530: goto status_read;
    case 0x8c04d540: goto position_read;
    case 0x8c04d54a: goto reported;
    case 0x8c04d558: goto divided;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[13] = r[5];
    f.st32(r[15], 1);
    r[4] = f.ld32(r[14] + kStream);
    r[5] = 0;
    r[6] = r[15];
    f.call(0x8c055fb0, fn_8c055fb0, 0x8c04d530);
status_read:
    if ((f.ld32(r[15]) & 1) == 0) {
        r[0] = 0;
        goto done;
    }
    r[4] = f.ld32(r[14] + kStream);
    r[5] = r[13];
    r[6] = r[15] + 4;
    f.call(0x8c056348, fn_8c056348, 0x8c04d540);
position_read:
    if (r[0] == 0) goto convert;
    message(f, 0x8c10cc64, 0x8c04d54a);
reported:
    r[15] += 4;
convert:
    r[1] = f.ld32(r[15] + 4);
    r[0] = f.ld32(r[14] + kBits);
    f.call(0x8c0fc218, libc_sdiv, 0x8c04d558);
divided:
    r[0] <<= 3;
done:
    r[15] += 8;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c04d3a4, fn_8c04d3a4, 0x8c04d3c8),
    TAVUN_ROW(0x8c04d3c8, fn_8c04d3c8, 0x8c04d418),
    TAVUN_ROW(0x8c04d418, fn_8c04d418, 0x8c04d43e),
    TAVUN_ROW(0x8c04d452, fn_8c04d452, 0x8c04d514),
    TAVUN_ROW(0x8c04d514, fn_8c04d514, 0x8c04d56a),
};

}  // namespace orvex::gen
