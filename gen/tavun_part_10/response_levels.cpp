// Response levels and phases. The level search keeps the highest level_4ea among the side's
// qualifying fighters and projectile partners, writing each new best into the subject's
// last_level_4f5, which answers when nothing qualifies. The comparison is the guest's signed
// byte against an unsigned level, so a level of 128 or more is replaced by any later one.
#include "gen/tavun_part_10/response_levels.h"

#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kLevel4ea = 0x4ea;      // u8
constexpr u32 kLastLevel4f5 = 0x4f5;  // u8
constexpr u32 kNeverCounts49c = 0x800;
constexpr u32 kNeedsOpening49c = 0x400;
constexpr u32 kOpening494 = 0x200;
constexpr u32 kFighterSlots = 3;
constexpr u32 kPartnerSlots = 8;

// Frame (28 bytes): +3 the best level, +4 the index, +8 the partner, +12 the fighter, +16 the
// task, +20 the side, +24 the subject.
constexpr u32 kBest = 3, kIndex = 4, kPartner = 8, kFighter = 12, kTask = 16, kSide = 20,
              kSubject = 24;

// Whether the candidate in r1 counts, and if so takes the best level. `at` is its frame word.
template <u32 kSelf>
void consider(Fn& f, u32 at) {
    u32* r = f.r;
    f.st32(r[15] + at, r[1]);
    const u32 flags49c = f.ld32(r[1] + actor::kActionFlags49c);
    if (flags49c & kNeverCounts49c) return;
    if ((flags49c & kNeedsOpening49c) &&
        (f.ld32(f.ld32(r[15] + kSubject) + actor::kActionFlags494) & kOpening494) == 0)
        return;
    const bool qualifies = kSelf == 0x8c0b8240
                               ? (f.ld32(r[1] + actor::kStateFlags490) & 0x1) != 0
                               : (f.ld32(r[1] + actor::kActionFlags494) & 0x40000) != 0;
    if (!qualifies) return;
    r[2] = f.ld8(r[1] + kLevel4ea) & 0xff;
    if (s32(f.ld8(r[15] + kBest)) >= s32(r[2])) return;
    f.st8(r[15] + kBest, r[2]);
    f.st8(f.ld32(r[15] + kSubject) + kLastLevel4f5, f.ld8(r[15] + kBest));
}

template <u32 kSelf>
void level_search(sh4::Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 0x30: goto fighter;
    case kSelf + 0x90: goto partner;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 28;
    f.st32(r[15] + kSubject, r[4]);
    f.st32(r[15] + kSide, r[5]);
    f.st8(r[15] + kBest, 0xff);
    f.st32(r[15] + kIndex, 0);
fighter:
    r[3] = f.ld32(player::record(f.ld32(r[15] + kSide)) + player::kFighterContext +
                  4 * f.ld32(r[15] + kIndex));
    f.st32(r[15] + kTask, r[3]);
    if (r[3] != 0) {
        r[1] = f.ld32(r[3] + task::kData);
        consider<kSelf>(f, kFighter);
    }
    f.st32(r[15] + kIndex, f.ld32(r[15] + kIndex) + 1);
    if (s32(f.ld32(r[15] + kIndex)) < s32(kFighterSlots)) {
        f.loop_head(kSelf + 0x30);
        goto fighter;
    }
    f.st32(r[15] + kIndex, 0);
partner:
    r[3] = f.ld32(player::record(f.ld32(r[15] + kSide)) + player::kPartnerSlot +
                  4 * f.ld32(r[15] + kIndex));
    f.st32(r[15] + kTask, r[3]);
    if (r[3] != 0) {
        r[1] = f.ld32(r[3] + task::kData);
        consider<kSelf>(f, kPartner);
    }
    f.st32(r[15] + kIndex, f.ld32(r[15] + kIndex) + 1);
    if (s32(f.ld32(r[15] + kIndex)) < s32(kPartnerSlots)) {
        f.loop_head(kSelf + 0x90);
        goto partner;
    }
    if ((f.ld8(r[15] + kBest) & 0xff) == 0xff)
        f.st8(r[15] + kBest, f.ld8(f.ld32(r[15] + kSubject) + kLastLevel4f5));
    r[0] = f.ld8(r[15] + kBest);
    r[15] += 28;
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0b8240) { level_search<0x8c0b8240>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0b83a8) { level_search<0x8c0b83a8>(ctx, mem, resume_pc); }

// A 4-byte frame holding r4.
TAVUN_FUNCTION(fn_8c0b851e) {
    Fn f(ctx, mem, resume_pc, 0x8c0b851e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b851e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 4;
    f.st32(r[15], r[4]);
    r[1] = f.ld16(f.ld32(r[15]) + actor::kActionId);
    if (s32(r[1]) >= 39 && s32(r[1]) <= 54)
        r[0] = (r[1] - 39) % 4;
    else if (s32(r[1]) >= 0 && (s32(r[1]) <= 6 || r[1] == 37 || r[1] == 38))
        r[0] = 4;
    else
        r[0] = 5;
    r[15] += 4;
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b8240, fn_8c0b8240, 0x8c0b83a8),
    TAVUN_ROW(0x8c0b83a8, fn_8c0b83a8, 0x8c0b851e),
    TAVUN_ROW(0x8c0b851e, fn_8c0b851e, 0x8c0b85ce),
};

}  // namespace orvex::gen
