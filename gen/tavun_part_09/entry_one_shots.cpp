// Sound-entry one-shots. Only tables of types 0, 1 and 4 are looked up; the entry index is not
// bounded against the table. The library calls' results are not looked at, and no sound task is
// made, so stop-all leaves these sounds playing.
#include "gen/tavun_part_09/entry_one_shots.h"

#include "gen/records/sound_requests.h"
#include "gen/tavun_part_00/sound_one_shots.h"
#include "gen/tavun_part_00/sound_slot_requests.h"
#include "gen/tavun_part_11/resource_loaders.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound_requests;

namespace {
constexpr u32 kTable0 = 0x8c0bc688, kTable1 = 0x8c0bc694, kTable4 = 0x8c0bc6d4;
constexpr u32 kPlay = 0x8c01ce54, kVoiceVolume = 0x8c01d114, kLevel = 0x8c01d23c;
constexpr u32 kFullLevel = 127;

// The alternating player: r8 the bit of its counter.
template <u32 Self, u32 Counter, u32 Event, u32 FirstChannel, u32 Flag>
void alternate(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kPlayed = Self + 0x14;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kPlayed: goto played;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = f.ld8(Counter) & 1;
    f.st8(Counter, r[8]);
    r[4] = Event;
    r[5] = FirstChannel + r[8];
    r[6] = Flag;
    f.call(0x8c0a1990, fn_8c0a1990, kPlayed);
played:
    f.st8(Counter, r[8] + 1);
    ctx.pr = f.pop();
    r[8] = f.pop();
    f.rts();
}
}  // namespace

// Play an entry: r8 the event, r9 the channel, r10 the flag, r11 the entry.
TAVUN_FUNCTION(fn_8c0a1990) {
    Fn f(ctx, mem, resume_pc, 0x8c0a1990);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a1990: goto entry;
    case 0x8c0a19c0: goto table;
    case 0x8c0a19c8: goto table;
    case 0x8c0a19d0: goto table;
    case 0x8c0a1a20: goto started;
    case 0x8c0a1a40: goto voiced;
    case 0x8c0a1a60: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 11; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5] & 0xff;
    r[10] = r[6] & 0xff;
    switch ((r[8] >> kEventTypeShift) & kEventTypeMask) {
    case 0: f.call(kTable0, fn_8c0bc688, 0x8c0a19c0); break;
    case 1: f.call(kTable1, fn_8c0bc694, 0x8c0a19c8); break;
    case 4: f.call(kTable4, fn_8c0bc6d4, 0x8c0a19d0); break;
    default: goto out;
    }
table:
    if (r[0] == 0) goto out;
    r[11] = r[0] + kEntrySize * (r[8] & kEventEntryMask);
    r[4] = f.ld32(kGameSoundHandles + 4 * r[9]);
    r[5] = 0;
    r[6] = u32(s32(s16((f.ld8(r[11] + kEntrySoundLow) & 0xff) + 256 * (f.ld8(r[11] + kEntrySoundHigh) & 0xff))));
    r[7] = 0;
    f.call(kPlay, fn_8c01ce54, 0x8c0a1a20);
started:
    r[4] = f.ld32(kGameSoundHandles + 4 * r[9]);
    r[5] = ((f.ld8(r[11] + kEntryVolume) & 0xff) >> 1) - 127;
    f.call(kVoiceVolume, fn_8c01d114, 0x8c0a1a40);
voiced:
    r[4] = f.ld32(kGameSoundHandles + 4 * r[9]);
    r[5] = r[10] != 0 ? kFullLevel : f.ld8(kEffectLevel);
    r[6] = 0;
    f.call(kLevel, fn_8c01d23c, 0x8c0a1a60);
out:
    ctx.pr = f.pop();
    for (int n = 11; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a1adc) { alternate<0x8c0a1adc, kAlternateCounterA, 0x13f, 28, 0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0a1b00) { alternate<0x8c0a1b00, kAlternateCounterB, 0x13e, 30, 1>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a1990, fn_8c0a1990, 0x8c0a1adc),
    TAVUN_ROW(0x8c0a1adc, fn_8c0a1adc, 0x8c0a1b00),
    TAVUN_ROW(0x8c0a1b00, fn_8c0a1b00, 0x8c0a1b30),
};

}  // namespace orvex::gen
