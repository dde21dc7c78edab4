// Command-input feed writer. The entered word W goes into the hold counters and both logs; the
// state word gets W merged with the words of the two previous feeds of the channel (its
// chord_history pair), so an entered button stays held for two more non-zero feeds. The frame
// log gets one entry per frame of the duration, at most 64. The record is marked fed, so the
// fighter's own input update leaves it alone this frame.
//
// Frame: pr pushed, then +0 channel (u32), +4 W (u16), +6 duration (u16). The frame-log loop
// keeps the record in r1 and the entries left in r7.
#include "gen/tavun_part_06/input_feed.h"

#include "gen/records/input.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kChannel = 0;
constexpr u32 kWord = 4;
constexpr u32 kDuration = 6;
constexpr u32 kFrameLogMax = input::kLogEntries;
constexpr u32 kFillMax = 7;
constexpr u32 kRepeatDelayStart = 16;

}  // namespace

TAVUN_FUNCTION(fn_8c07bc1c) {
    Fn f(ctx, mem, resume_pc, 0x8c07bc1c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07bc1c: goto entry;
    case 0x8c07bc30: goto hooked;
    case 0x8c07bef0: goto frame_entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + kChannel, r[4]);
    f.st16(r[15] + kWord, r[5]);
    f.st16(r[15] + kDuration, r[6]);
    f.call(0x8c07a1d0, fn_8c07a1d0, 0x8c07bc30);
hooked:
    r[5] = f.ld16(r[15] + kWord) & 0xffff;
    if (r[5] & 0x00f0) f.st16(r[15] + kWord, r[5] & 0xff0f);
    r[5] = f.ld16(r[15] + kWord) & 0xffff;
    r[6] = f.ld16(r[15] + kDuration) & 0xffff;
    r[1] = input::live_record(f.ld32(r[15] + kChannel));
    for (u32 k = 0; k < input::kHoldCounters; ++k)  // six counters, unrolled
        f.st16(r[1] + input::kHoldFrames + 2 * k, (r[5] & (0x100u << k)) ? r[6] : 0);

    // The delay line; its middle store is the first word of the next channel, only read.
    r[2] = input::kChordHistory + 4 * f.ld32(r[15] + kChannel);
    r[3] = f.ld16(r[2]) | f.ld16(r[2] + 2);
    f.st16(r[2], f.ld16(r[2] + 2));
    f.st16(r[2] + 2, f.ld16(r[2] + 4));
    f.st16(r[2] + 2, r[5]);
    r[3] = r[5] == 0 ? 0 : (r[5] | r[3]) & 0xffff;

    r[0] = f.ld16(r[1] + input::kState) & 0xffff;
    f.st16(r[1] + input::kPrevious, r[0]);
    f.st16(r[1] + input::kState, r[3]);
    r[2] = r[0] ^ r[3];
    f.st16(r[1] + input::kPressEdges, r[3] & r[2]);
    f.st16(r[1] + input::kReleaseEdges, r[0] & r[2]);
    if ((f.ld16(r[1] + input::kPressEdges) | f.ld16(r[1] + input::kReleaseEdges)) & 0xffff) {
        f.st16(r[1] + input::kRepeatDelay, kRepeatDelayStart);
        f.st16(r[1] + input::kRepeatTimer, 0);
    }
    f.st16(r[1] + input::kRepeat, (f.ld16(r[1] + input::kRepeatTimer) & 0xffff) == 0
                                      ? f.ld16(r[1] + input::kState)
                                      : 0);

    if ((f.ld16(r[1] + input::kPrevious) & 0xffff) != (f.ld16(r[1] + input::kState) & 0xffff)) {
        r[2] = (f.ld16(r[1] + input::kChangeHead) + 1) & (input::kLogEntries - 1);
        f.st16(r[1] + input::kChangeHead, r[2]);
        r[3] = r[1] + input::kChangeLog + input::kEntrySize * r[2];
        f.st16(r[3] + input::kEntryCount, r[6]);
        f.st16(r[3] + input::kEntryState, r[5]);
    } else {
        r[3] = r[1] + input::kChangeLog +
               input::kEntrySize * (f.ld16(r[1] + input::kChangeHead) & 0xffff);
        f.st16(r[3] + input::kEntryCount, f.ld16(r[3] + input::kEntryCount) + 1);
    }

    r[7] = r[6] > kFrameLogMax ? kFrameLogMax : r[6];
    if (r[7] == 0) goto fed;
frame_entry:
    r[2] = (f.ld16(r[1] + input::kFrameHead) + 1) & (input::kLogEntries - 1);
    f.st16(r[1] + input::kFrameHead, r[2]);
    r[3] = r[1] + input::kFrameLog + input::kEntrySize * r[2];
    f.st16(r[3] + input::kEntryCount, 1);
    f.st16(r[3] + input::kEntryState, f.ld16(r[15] + kWord));
    r[2] = (f.ld16(r[1] + input::kFrameFill) + 1) & 0xffff;
    f.st16(r[1] + input::kFrameFill, r[2]);
    if (r[2] > kFillMax) f.st16(r[1] + input::kFrameFill, kFillMax);
    r[7] -= 1;
    if (r[7] != 0) {
        f.loop_head(0x8c07bef0);
        goto frame_entry;
    }
fed:
    f.st16(r[1] + input::kFed, 1);
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c07bc1c, fn_8c07bc1c, 0x8c07bf58),
};

}  // namespace orvex::gen
