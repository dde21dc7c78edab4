// Input history readers. Entry i of a log lies at its base + 4 x i (i as an unsigned 16-bit
// number); the entry d places behind head h is (h - d + 64) rem 64 with the truncating signed
// remainder, so a distance past the head reads far beyond the log, as the game does.
//
// The two log readers keep their work in an 80-byte frame below the pushed pr: +76 channel,
// +72 selector, +68 distance, +52 chord, +48 release edges, +46 press edges, +44 the entry's
// state, +42 the state before it, +40 zero, +38 entry, +36 entry before it, +32 the record,
// +28 chord pass, +6, +4 and +2 the chord pass's press edges and states. Selector 7 answers the
// halfword at +50, which neither writes.
#include "gen/tavun_part_06/input_history.h"

#include "gen/records/input.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kPassPress = 6, kPassState = 4, kPassOlder = 2, kPass = 28, kRecord = 32,
              kOlderEntry = 36, kEntry = 38, kZero = 40, kOlder = 42, kNewer = 44, kPress = 46,
              kRelease = 48, kUnset = 50, kChord = 52, kDistance = 68, kSelector = 72, kChannel = 76;

// (value) rem 64, truncating, as the 16-bit entry index.
u32 ring_index(u32 value) { return u32(s32(value) % 64) & 0xffff; }

// The state word of entry `index` of the log at `log` in the record at r[1].
u32 entry_state(Fn& f, u32 log, u32 index) {
    return f.ld16(f.r[1] + log + input::kEntrySize * (index & 0xffff) + input::kEntryState);
}

// The log readers: ChangeLog selects the change log for the entry and its edges (the chord
// pass always counts back from the frame head).
template <u32 Self, bool ChangeLog>
void read_log(sh4::Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kHead = ChangeLog ? input::kChangeHead : input::kFrameHead;
    constexpr u32 kLog = ChangeLog ? input::kChangeLog : input::kFrameLog;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x1a: goto hooked;
    case Self + 0xf0: goto chord_pass;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 80;
    f.st32(r[15] + kChannel, r[4]);
    f.st32(r[15] + kSelector, r[5]);
    f.st32(r[15] + kDistance, r[6]);
    f.call(0x8c07a1d0, fn_8c07a1d0, Self + 0x1a);
hooked:
    r[1] = input::live_record(f.ld32(r[15] + kChannel));
    f.st32(r[15] + kRecord, r[1]);
    r[2] = ring_index((f.ld16(r[1] + kHead) & 0xffff) - f.ld32(r[15] + kDistance) + 64);
    f.st16(r[15] + kEntry, r[2]);
    f.st16(r[15] + kOlderEntry, (r[2] - 1) & 63);
    f.st16(r[15] + kZero, 0);
    f.st16(r[15] + kOlder, entry_state(f, kLog, f.ld16(r[15] + kOlderEntry)));
    f.st16(r[15] + kNewer, entry_state(f, kLog, f.ld16(r[15] + kEntry)));
    r[2] = f.ld16(r[15] + kNewer);
    r[3] = f.ld16(r[15] + kOlder);
    f.st16(r[15] + kPress, (r[2] ^ r[3]) & r[2]);
    f.st16(r[15] + kRelease, (r[2] ^ r[3]) & r[3]);
    f.st16(r[15] + kChord, 0);
    f.st32(r[15] + kPass, 0);
    f.poll(Self + 0xf0);
chord_pass:
    r[1] = f.ld32(r[15] + kRecord);
    r[2] = f.ld32(r[15] + kPass);
    r[3] = ring_index((f.ld16(r[1] + input::kFrameHead) & 0xffff) - f.ld32(r[15] + kDistance) - r[2] + 64);
    f.st16(r[15] + kEntry, r[3]);
    f.st16(r[15] + kOlderEntry, (r[3] - 1) & 63);
    f.st16(r[15] + kPassOlder, entry_state(f, kLog, f.ld16(r[15] + kOlderEntry)));
    f.st16(r[15] + kPassState, entry_state(f, kLog, f.ld16(r[15] + kEntry)));
    r[2] = f.ld16(r[15] + kPassState);
    r[3] = f.ld16(r[15] + kPassOlder);
    f.st16(r[15] + kPassPress, (r[2] ^ r[3]) & r[2]);
    r[2] = f.ld32(r[15] + kPass);
    r[3] = f.ld16(r[15] + kPassPress) & 0xffff;
    if (r[2] == 0 && r[3] == 0) goto select;
    f.st16(r[15] + kChord, f.ld16(r[15] + kChord) | r[3]);
    f.st32(r[15] + kPass, r[2] + 1);
    if (r[2] + 1 < 2) {
        f.loop_head(Self + 0xf0);
        goto chord_pass;
    }
select:
    r[1] = f.ld32(r[15] + kRecord);
    switch (f.ld32(r[15] + kSelector)) {
    case input::kSelectPrevious: r[0] = f.ld16(r[15] + kOlder); break;
    case input::kSelectState: r[0] = f.ld16(r[15] + kNewer); break;
    case input::kSelectPress: r[0] = f.ld16(r[15] + kPress); break;
    case input::kSelectRelease: r[0] = f.ld16(r[15] + kRelease); break;
    case input::kSelectControl: r[0] = f.ld16(r[15] + kZero); break;
    case input::kSelectFill: r[0] = ChangeLog ? 0 : f.ld16(r[1] + input::kFrameFill); break;
    case input::kSelectRunLength:
        if (!ChangeLog) {
            r[0] = 0;
            break;
        }
        r[2] = ring_index((f.ld16(r[1] + input::kChangeHead) & 0xffff) - f.ld32(r[15] + kDistance) + 64);
        r[0] = f.ld16(r[1] + input::kChangeLog + input::kEntrySize * r[2] + input::kEntryCount);
        break;
    case input::kSelectRepeat: r[0] = f.ld16(r[15] + kUnset); break;
    case input::kSelectChord: r[0] = f.ld16(r[15] + kChord); break;
    default: r[0] = 0; break;
    }
    r[15] += 80;
    ctx.pr = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c07a920) { read_log<0x8c07a920, false>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c07a5ba) { read_log<0x8c07a5ba, true>(ctx, mem, resume_pc); }

// Last-direction scan over the change log, newest entry first. A 16-byte frame below the pushed
// pr: +12 channel, +8 the record, +6 the pass k (s16), +4 the entry, +2 the entry before it. The
// edges of each entry are formed in r6 and r7 and not used.
TAVUN_FUNCTION(fn_8c07a834) {
    Fn f(ctx, mem, resume_pc, 0x8c07a834);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07a834: goto entry;
    case 0x8c07a84a: goto hooked;
    case 0x8c07a874: goto pass;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 12, r[4]);
    f.call(0x8c07a1d0, fn_8c07a1d0, 0x8c07a84a);
hooked:
    f.st32(r[15] + 8, input::live_record(f.ld32(r[15] + 12)));
    f.st16(r[15] + 6, 0);
pass:
    r[2] = f.ld16(r[15] + 6);
    if (s32(r[2]) > 63) {
        r[0] = 0;
        goto done;
    }
    r[1] = f.ld32(r[15] + 8);
    r[3] = ring_index((f.ld16(r[1] + input::kChangeHead) & 0xffff) - r[2] + 64);
    f.st16(r[15] + 4, r[3]);
    f.st16(r[15] + 2, (r[3] - 1) & 63);
    r[0] = entry_state(f, input::kChangeLog, f.ld16(r[15] + 4));
    r[3] = entry_state(f, input::kChangeLog, f.ld16(r[15] + 2));
    r[6] = (r[0] ^ r[3]) & r[0];
    r[7] = (r[0] ^ r[3]) & r[3];
    r[0] &= 0xff;
    if (r[0] != 0) goto done;
    f.st16(r[15] + 6, f.ld16(r[15] + 6) + 1);
    f.loop_head(0x8c07a874);
    goto pass;
done:
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c07a5ba, fn_8c07a5ba, 0x8c07a834),
    TAVUN_ROW(0x8c07a834, fn_8c07a834, 0x8c07a920),
    TAVUN_ROW(0x8c07a920, fn_8c07a920, 0x8c07ab78),
};

}  // namespace orvex::gen
