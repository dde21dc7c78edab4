// Reach searches. The test refuses an object by its flags first; otherwise it takes the range
// class of the object's action category and the class code of its action (always both) and
// compares the distance, an unsigned 16-bit value, with the bound they give.
#include "gen/tavun_part_10/reach_searches.h"

#include <cmath>

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_10/action_classes.h"
#include "gen/tavun_part_13/cpu_categories.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kRangeClassOf = 0x8c0e5fa0;
constexpr u32 kNeverReaches49c = 0x800;
constexpr u32 kNeedsOpening49c = 0x400;
constexpr u32 kOpening494 = 0x200;
constexpr u32 kActive490 = 0x1;
constexpr u32 kUnreachable48c = 0x6000;

// Whether distance `d` lies within range class `t`, or for class 0 the class code `c`.
bool within_reach(u32 t, u32 c, u32 d) {
    switch (t) {
    case 0:
        if (c <= 0x10) return true;
        if (c == 0x20) return d < 394;
        return c <= 0x70 && d < 480;
    case 1: return d < 88;
    case 2: return d < 191;
    case 3: return d < 288;
    case 4: return d < 484;
    case 5: return true;
    default: return false;
    }
}

}  // namespace

// Pushes pr, then a 16-byte frame: +0 A, +4 B, +8 the distance, +12 the range class.
TAVUN_FUNCTION(fn_8c0b7ec8) {
    Fn f(ctx, mem, resume_pc, 0x8c0b7ec8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b7ec8: goto entry;
    case 0x8c0b7f40: goto have_range;
    case 0x8c0b7f60: goto have_class;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15], r[4]);
    f.st32(r[15] + 4, r[5]);
    r[0] = 0;
    r[1] = f.ld32(r[4] + actor::kActionFlags49c);
    if (r[1] & kNeverReaches49c) goto done;
    if ((r[1] & kNeedsOpening49c) && (f.ld32(r[5] + actor::kActionFlags494) & kOpening494) == 0)
        goto done;
    if ((f.ld32(r[4] + actor::kStateFlags490) & kActive490) == 0) goto done;
    if (f.ld32(r[5] + actor::kStateFlags48c) & kUnreachable48c) goto done;
    ctx.fpul = f.ld16(r[4] + 0) - f.ld16(r[5] + 0);
    fpu::float_(ctx, 1);
    ctx.fr[1] = std::fabs(ctx.fr[1]);
    fpu::ftrc(ctx, 1);
    f.st32(r[15] + 8, ctx.fpul & 0xffff);
    r[4] = f.ld8(r[4] + actor::kActionCategory);
    f.call(kRangeClassOf, fn_8c0e5fa0, 0x8c0b7f40);
have_range:
    f.st32(r[15] + 12, r[0]);
    r[1] = f.ld32(r[15]);
    r[4] = f.ld16(r[1] + actor::kCharId);
    r[5] = f.ld8(r[1] + actor::kScriptByteF7);
    r[6] = f.ld16(r[1] + actor::kActionId);
    f.call(0x8c0b6388, fn_8c0b6388, 0x8c0b7f60);
have_class:
    r[0] = within_reach(f.ld32(r[15] + 12), r[0] & 0xf0, f.ld32(r[15] + 8)) ? 1 : 0;
done:
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

namespace {

// One array of the side's PlayerRecord: its offset and word count, by the search's address.
constexpr u32 array_of(u32 self) {
    return self == 0x8c0b8096 ? player::kFighterContext
         : self == 0x8c0b8104 ? player::kParentContext
                              : player::kPartnerSlot;
}
constexpr u32 words_of(u32 self) { return self == 0x8c0b8096 ? 3 : self == 0x8c0b8104 ? 6 : 8; }

// Pushes pr, then a 12-byte frame: +0 B, +4 the side, +8 the word index.
template <u32 kSelf>
void reach_search(sh4::Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 0x20: goto word;
    case kSelf + 0x40: goto tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15], r[4]);
    f.st32(r[15] + 4, r[5]);
    f.st32(r[15] + 8, 0);
word:
    r[1] = f.ld32(player::record(f.ld32(r[15] + 4)) + array_of(kSelf) + 4 * f.ld32(r[15] + 8));
    if (r[1] != 0) {
        r[4] = f.ld32(r[1] + task::kData);
        r[5] = f.ld32(r[15]);
        f.call(0x8c0b7ec8, fn_8c0b7ec8, kSelf + 0x40);
    tested:
        if (r[0] != 0) {
            r[0] = 1;
            goto done;
        }
    }
    f.st32(r[15] + 8, f.ld32(r[15] + 8) + 1);
    if (s32(f.ld32(r[15] + 8)) < s32(words_of(kSelf))) {
        f.loop_head(kSelf + 0x20);
        goto word;
    }
    r[0] = 0;
done:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0b8096) { reach_search<0x8c0b8096>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0b8104) { reach_search<0x8c0b8104>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0b8174) { reach_search<0x8c0b8174>(ctx, mem, resume_pc); }

// Pushes pr, then an 8-byte frame: +0 B, +4 the side.
TAVUN_FUNCTION(fn_8c0b81e4) {
    Fn f(ctx, mem, resume_pc, 0x8c0b81e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b81e4: goto entry;
    case 0x8c0b81fc: goto fighters;
    case 0x8c0b820c: goto linked;
    case 0x8c0b821c: goto partners;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15], r[4]);
    f.st32(r[15] + 4, r[5]);
    f.call(0x8c0b8096, fn_8c0b8096, 0x8c0b81fc);
fighters:
    if (r[0] != 0) goto hit;
    r[4] = f.ld32(r[15]);
    r[5] = f.ld32(r[15] + 4);
    f.call(0x8c0b8104, fn_8c0b8104, 0x8c0b820c);
linked:
    if (r[0] != 0) goto hit;
    r[4] = f.ld32(r[15]);
    r[5] = f.ld32(r[15] + 4);
    f.call(0x8c0b8174, fn_8c0b8174, 0x8c0b821c);
partners:
    if (r[0] != 0) goto hit;
    r[0] = 0;
    goto done;
hit:
    r[0] = 1;
done:
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b7ec8, fn_8c0b7ec8, 0x8c0b8096),
    TAVUN_ROW(0x8c0b8096, fn_8c0b8096, 0x8c0b8104),
    TAVUN_ROW(0x8c0b8104, fn_8c0b8104, 0x8c0b8174),
    TAVUN_ROW(0x8c0b8174, fn_8c0b8174, 0x8c0b81e4),
    TAVUN_ROW(0x8c0b81e4, fn_8c0b81e4, 0x8c0b8240),
};

}  // namespace orvex::gen
