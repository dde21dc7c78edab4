// Stream slots and their per-handle records.
#include "gen/tavun_part_02/sound_streams.h"

#include "gen/records/sound_handle_record.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_slots.h"
#include "gen/tavun_part_04/sound_stream_requests.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;
namespace hr = sound::handle_record;

namespace {
constexpr u32 kStreamStop = 0x8c04ca04;
constexpr u32 kPartStop = 0x8c04c5f8;
constexpr u32 kFeedReset = 0x8c04cab8;

// The record of the stream slot r13.
u32 record_of(Fn& f) {
    return f.ld32(f.ld32(kSystemPointer) + kHandleRecords) +
           hr::kRecordSize * u32(s32(s8(f.ld8(f.r[13]))));
}
}  // namespace

// Release, masked throughout: r14 = code, r13 = slot, r12 = record, r11 = part, r10 = channels
// given back. A part whose channel is already negative (a second release) is skipped, so the
// channel table and the stream channel count stay right.
TAVUN_FUNCTION(fn_8c032b94) {
    Fn f(ctx, mem, resume_pc, 0x8c032b94);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c032b94: goto entry;
    case 0x8c032bd8: goto stopped;
    case 0x8c032be4: goto parts_stopped;
    case 0x8c032bec: goto part;
    case 0x8c032c40: goto freed;
    case 0x8c032c6c: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    mask_push(f);
    if (f.ld32(kSystemPointer) == 0) {
        r[14] = kErrNotOpen;
        goto done;
    }
    if (r[4] == 0) {
        r[14] = kErrNullHandle;
        goto done;
    }
    r[13] = r[4];
    r[12] = record_of(f);
    f.call(kStreamStop, fn_8c04ca04, 0x8c032bd8);
stopped:
    r[14] = r[0];
    if (r[14] != 0) goto done;
    r[4] = r[13];
    r[5] = 0xffffffff;
    f.call(kPartStop, fn_8c04c5f8, 0x8c032be4);
parts_stopped:
    r[11] = 0;
    r[10] = 0;
part:
    if (s32(r[11]) < s32(s8(f.ld8(r[12] + hr::kPartCount)))) {
        r[1] = f.ld8(r[12] + hr::kPartChannel + r[11]);
        if (s32(r[1]) >= 0) {
            f.st8(f.ld32(kSystemPointer) + kStreamChannelOwner + r[1], 0xff);
            f.st8(r[12] + hr::kPartChannel + r[11], 0xff);
            f.st8(r[12] + hr::kPartBlock + r[11], 0xff);
            r[10] += 1;
        }
        r[11] += 1;
        f.loop_head(0x8c032bec);
        goto part;
    }
    r[1] = f.ld32(kSystemPointer) + kChannelsUsed + 2;
    f.st8(r[1], f.ld8(r[1]) - r[10]);
    r[4] = r[13];
    f.call(0x8c03298c, fn_8c03298c, 0x8c032c40);
freed:
    r[14] = r[0];
done:
    mask_pop(f);
    if (r[14] != 0) report(f, r[14], 0x8c032c6c);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Part reset: every part ready with nothing loaded, feeding off. Failures are reported under
// the stream stop's address, 0x8c04ca04. r2 counts the parts.
TAVUN_FUNCTION(fn_8c032c90) {
    Fn f(ctx, mem, resume_pc, 0x8c032c90);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c032c90: goto entry;
    case 0x8c032cd0: goto fed;
    case 0x8c032cd4: goto part;
    case 0x8c032d20: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    if (f.ld32(kSystemPointer) == 0) {
        r[14] = kErrNotOpen;
        goto done;
    }
    if (r[4] == 0) {
        r[14] = kErrNullHandle;
        goto done;
    }
    r[13] = r[4];
    r[12] = record_of(f);
    if (f.ld32(r[12] + hr::kFeedActive) == 1) f.call(kFeedReset, fn_8c04cab8, 0x8c032cd0);
fed:
    r[2] = 0;
part:
    if (s32(r[2]) < s32(s8(f.ld8(r[12] + hr::kPartCount)))) {
        f.st32(r[12] + hr::kPartReady + 4 * r[2], 1);
        f.st32(r[12] + hr::kPartLoaded + 4 * r[2], 0);
        f.st32(r[12] + hr::kPartLoads + 4 * r[2], 0);
        r[2] += 1;
        f.loop_head(0x8c032cd4);
        goto part;
    }
    r[14] = 0;
done:
    if (r[14] != 0) report(f, r[14], 0x8c032d20, kStreamStop);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c032b94, fn_8c032b94, 0x8c032c90),
    TAVUN_ROW(0x8c032c90, fn_8c032c90, 0x8c032d3c),
};

}  // namespace orvex::gen
