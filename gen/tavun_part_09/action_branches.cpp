// The action branch evaluation. Flag branches test action-state bits of the actor or of its
// owner, range branches the distance to the opponent, bound branches a position against the
// view or stage bounds; the first one that holds ends the evaluation. Every access to the actor
// goes through the frame copy; stores carry the function's own address.
#include "gen/tavun_part_09/action_branches.h"

#include "gen/records/action_branches.h"
#include "gen/tavun_part_08/outcodes.h"
#include "gen/tavun_part_08/position_conditions.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace branches;

namespace {

constexpr u32 kSelf = 0x8c09df02;
constexpr u32 kOwnerReturn = 0x8c09df1e;
constexpr u32 kRangeReturns = 0x8c09e100;     // + 4j: condition of range branch j
constexpr u32 kOpponentReturns = 0x8c09e210;  // + 4(k - 4): opponent of bound branch k
constexpr u32 kBoundReturns = 0x8c09e300;     // + 4k: condition of bound branch k

// One bit test of a flag branch's condition on action_flags_494.
struct BitTest {
    u32 mask;
    bool set;
};

struct FlagBranch {
    u32 index;  // arm bit, action word and taken bit
    bool owner;
    BitTest tests[5];
    u32 count;
};

constexpr FlagBranch kOwnerBranches[] = {
    {4, true, {{kFlagLanded, true}}, 1},
    {5, true, {{kFlag200, true}}, 1},
    {6, true, {{kFlag20000, true}, {kFlag80000, true}}, 2},
    {7, true, {{kFlag20000, true}, {kFlag80000, false}, {kFlag100000, false},
               {kFlag200000, false}}, 4},
};
constexpr FlagBranch kOwnBranches[] = {
    {0, false, {{kFlagLanded, true}}, 1},
    {1, false, {{kFlag200, true}}, 1},
    {2, false, {{kFlag20000, true}, {kFlag80000, true}}, 2},
    {3, false, {{kFlag20000, true}, {kFlag80000, false}, {kFlag100000, false},
                {kFlag200000, false}, {kFlagNoBranch, false}}, 5},
    {8, false, {{kFlag2000000, true}}, 1},
    {10, false, {{kFlag200000, true}}, 1},
    {9, false, {{kFlag100000, true}}, 1},
};
constexpr u32 kOwnerBranchCount = 4;
constexpr u32 kOwnBranchCount = 7;

constexpr u32 kRangeConditions[kRangeCount] = {0x8c097b6a, 0x8c097c3e};
constexpr GuestFn kRangeFns[kRangeCount] = {fn_8c097b6a, fn_8c097c3e};
constexpr u32 kBoundConditions[4] = {0x8c097b00, 0x8c097924, 0x8c09798e, 0x8c097a48};
constexpr GuestFn kBoundFns[4] = {fn_8c097b00, fn_8c097924, fn_8c09798e, fn_8c097a48};
constexpr u32 kOpponentLookup = 0x8c0a3836;

// r2 = the actor, from the frame.
u32 frame_actor(Fn& f) {
    f.r[2] = f.ld32(f.r[15] + kEvalActor);
    return f.r[2];
}

// The word that holds a branch's taken bit.
enum class Word { branch_bits, range_results, bound_bits };

// Takes the branch whose action word is in the frame: sets its taken bit for the action word
// 0xffff, clears it otherwise (a store either way); r0 = the action word sign-extended.
void take(Fn& f, Word word, u32 bit) {
    u32* r = f.r;
    r[1] = f.ld16(r[15] + kEvalAction) & 0xffff;
    const bool restart = r[1] == kRestartWord;
    frame_actor(f);
    switch (word) {
    case Word::branch_bits:
    case Word::range_results: {
        const u32 at = r[2] + (word == Word::branch_bits ? kBranchBits410 : kRangeResults474);
        r[3] = f.ld32(at);
        r[3] = restart ? (r[3] | bit) : (r[3] & ~bit);
        f.st32(at, r[3]);
        break;
    }
    case Word::bound_bits:
        r[3] = f.ld16(r[2] + kBoundBits46c);
        r[3] = restart ? (r[3] | bit) : (r[3] & ~bit & 0xffff);
        f.st16(r[2] + kBoundBits46c, r[3]);
        break;
    }
    r[0] = f.ld16(r[15] + kEvalAction);
}

// A flag branch: true (r0 set) when it held and was taken.
bool flag_branch(Fn& f, const FlagBranch& b) {
    u32* r = f.r;
    r[1] = f.ld32(frame_actor(f) + kBranchBits410);
    if ((r[1] & (1u << b.index)) == 0) return false;
    for (u32 t = 0; t < b.count; ++t) {
        r[2] = f.ld32(r[15] + (b.owner ? kEvalOwner : kEvalActor));
        r[1] = f.ld32(r[2] + kActionFlags494);
        if (((r[1] & b.tests[t].mask) != 0) != b.tests[t].set) return false;
    }
    r[1] = f.ld16(frame_actor(f) + kBranchActions414 + 2 * b.index);
    f.st16(r[15] + kEvalAction, r[1]);
    take(f, Word::branch_bits, 1u << (kTakenShift + b.index));
    return true;
}

// Where a branch with a call goes on: from its start, or after one of its calls.
enum class From { start, opponent, condition };

// Range branch j: true (r0 set) when it held and was taken.
bool range_branch(Fn& f, u32 j, From from) {
    u32* r = f.r;
    if (from == From::start) {
        r[1] = f.ld32(frame_actor(f) + kRangeBits470);
        if ((r[1] & (1u << j)) == 0) return false;
        r[1] = f.ld32(r[2] + kRangeBranches478 + 4 * j);
        f.st32(r[15] + kEvalRange, r[1]);
        r[4] = frame_actor(f);
        r[5] = f.ld32(r[15] + kEvalRange);
        f.call(kRangeConditions[j], kRangeFns[j], kRangeReturns + 4 * j);
    }
    if (r[0] == 0) return false;
    r[1] = f.ld32(r[15] + kEvalRange);
    r[1] = f.ld16(r[1] + kRangeAction);
    f.st16(r[15] + kEvalAction, r[1]);
    take(f, Word::range_results, 1u << j);
    return true;
}

// Bound branch k: true (r0 set) when it held and was taken.
bool bound_branch(Fn& f, u32 k, From from) {
    u32* r = f.r;
    if (from == From::start) {
        r[1] = f.ld16(frame_actor(f) + kBoundBits46c);
        if ((r[1] & (1u << k)) == 0) return false;
        const u32 entry = kBoundBranches43c + kBoundBranchSize * k;
        r[1] = f.ld16(r[2] + entry + kBoundAction);
        f.st16(r[15] + kEvalAction, r[1]);
        r[1] = f.ld16(frame_actor(f) + entry + kBoundSelector);
        f.st16(r[15] + kEvalSelector, r[1]);
        r[1] = f.ld16(frame_actor(f) + entry + kBoundDistance);
        f.st16(r[15] + kEvalDistance, r[1]);
        if (k >= kOpponentBounds) {
            r[4] = f.ld32(frame_actor(f) + kDescriptor);
            f.call(kOpponentLookup, fn_8c0a3836, kOpponentReturns + 4 * (k - kOpponentBounds));
        }
    }
    if (from != From::condition) {
        if (k >= kOpponentBounds) {
            f.st32(r[15] + kEvalTested, r[0]);
            r[4] = f.ld32(r[15] + kEvalTested);
        } else {
            r[4] = frame_actor(f);
        }
        r[5] = f.ld16(r[15] + kEvalSelector);
        r[6] = f.ld16(r[15] + kEvalDistance);
        f.call(kBoundConditions[k % 4], kBoundFns[k % 4], kBoundReturns + 4 * k);
    }
    if (r[0] == 0) return false;
    take(f, Word::bound_bits, 1u << (kBoundTakenShift + k));
    return true;
}

}  // namespace

// Frame: pr pushed, then 28 bytes (records/action_branches.h). r0 = the chosen action word
// sign-extended, or -1.
TAVUN_FUNCTION(fn_8c09df02) {
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    u32 step = 0;
    From from = From::start;
    switch (f.at()) {
    case kSelf: goto entry;
    case kOwnerReturn: goto owner_found;
    default: {
        const int range = step_at(f.at(), kRangeReturns, kRangeCount);
        const int opponent = step_at(f.at(), kOpponentReturns, 4);
        const int bound = step_at(f.at(), kBoundReturns, kBoundBranchCount);
        if (range >= 0) {
            step = u32(range);
            from = From::condition;
            goto ranges;
        }
        if (opponent >= 0) {
            step = u32(opponent) + kOpponentBounds;
            from = From::opponent;
            goto bounds;
        }
        if (bound < 0) return f.miss();
        step = u32(bound);
        from = From::condition;
        goto bounds;
    }
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kEvalFrame;
    f.st32(r[15] + kEvalArgument, r[4]);
    f.st32(r[15] + kEvalActor, r[4]);
    r[1] = f.ld32(frame_actor(f) + kBranchBits410) & kArmedBits;
    f.st32(r[2] + kBranchBits410, r[1]);
    r[1] = f.ld16(frame_actor(f) + kBoundBits46c) & kBoundLowByte;
    f.st16(r[2] + kBoundBits46c, r[1]);
    f.st32(frame_actor(f) + kRangeResults474, 0);
    r[4] = frame_actor(f);
    f.call(0x8c096792, fn_8c096792, kOwnerReturn);
owner_found:
    f.st32(r[15] + kEvalOwner, r[0]);
    r[1] = f.ld32(frame_actor(f) + kDescriptor);
    if (r[1] & kOwnerClasses) {
        for (u32 i = 0; i < kOwnerBranchCount; ++i)
            if (flag_branch(f, kOwnerBranches[i])) goto done;
    }
    r[1] = f.ld32(frame_actor(f) + kActionFlags494);
    if (r[1] & kFlagNoBranch) {
        r[0] = u32(-1);
        goto done;
    }
    for (u32 i = 0; i < kOwnBranchCount; ++i)
        if (flag_branch(f, kOwnBranches[i])) goto done;
ranges:
    for (; step < kRangeCount; ++step, from = From::start)
        if (range_branch(f, step, from)) goto done;
    step = 0;
bounds:
    for (; step < kBoundBranchCount; ++step, from = From::start)
        if (bound_branch(f, step, from)) goto done;
    r[0] = u32(-1);
done:
    r[15] += kEvalFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c09df02, fn_8c09df02, 0x8c09e974),
};

}  // namespace orvex::gen
