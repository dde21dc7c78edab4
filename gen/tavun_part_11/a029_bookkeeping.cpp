// The a029 actor list and the bookkeeping reset. Stores carry the function's own address.
#include "gen/tavun_part_11/a029_bookkeeping.h"

#include "gen/records/a029.h"
#include "gen/records/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {

// The reset shared by both rows: its loops poll at kSelf + 0x20 (list words, r2 the index) and
// kSelf + 0x50 (sides, r2 the side).
template <u32 kSelf>
void bookkeeping_reset(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kListLoop = kSelf + 0x20;
    constexpr u32 kSideLoop = kSelf + 0x50;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kListLoop: goto list_word;
    case kSideLoop: goto side;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(kGlobalFlags, 0);
    f.st32(kGlobalLevel, 0);  // 0.0f
    f.st8(kListCount, 0);
    r[2] = 0;
list_word:
    if (r[2] < kListCapacity) {
        f.st32(kList + 4 * r[2], 0);
        r[2] += 1;
        f.loop_head(kListLoop);
        goto list_word;
    }
    f.st8(kBackdropActive, 0);
    r[2] = 0;
side:
    if (r[2] < kSideCount) {
        f.st8(kSideBytes + r[2], 0);
        r[3] = side_record(r[2]);
        f.st8(r[3] + kSideState0, 0);
        f.st32(r[3] + kSideLevel, 0);  // 0.0f
        f.st8(r[3] + kSideState8, 0);
        f.st32(r[3] + kSideWord14, 0);
        f.st32(r[3] + kSideWord18, 0);
        f.st32(r[3] + kSideTask, 0);
        f.st32(r[3] + kSideWord20, 0);
        r[2] += 1;
        f.loop_head(kSideLoop);
        goto side;
    }
    return f.rts();
}

// Actor-list add frame: 12 bytes.
constexpr u32 kAddFrame = 12;
constexpr u32 kAddTask = 8;    // u32
constexpr u32 kAddX = 6;       // u16
constexpr u32 kAddY = 4;       // u16
constexpr u32 kAddActor = 0;   // u32

}  // namespace

TAVUN_FUNCTION(fn_8c0c5da4) { bookkeeping_reset<0x8c0c5da4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0c5eb8) { bookkeeping_reset<0x8c0c5eb8>(ctx, mem, resume_pc); }

// Frame: 12 bytes: +8 r4, +6 and +4 the offsets, +0 the actor. A full list leaves the actor
// unlisted but still gets its offsets. r0 = the vertical offset sign-extended, or as found for
// a zero task.
TAVUN_FUNCTION(fn_8c0c62d6) {
    Fn f(ctx, mem, resume_pc, 0x8c0c62d6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c62d6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= kAddFrame;
    f.st32(r[15] + kAddTask, r[4]);
    f.st16(r[15] + kAddX, r[5]);
    f.st16(r[15] + kAddY, r[6]);
    r[1] = f.ld32(r[15] + kAddTask);
    if (r[1] == 0) goto done;
    r[2] = f.ld32(r[1] + actor_context::kTaskData);
    f.st32(r[15] + kAddActor, r[2]);
    r[3] = f.ld8(kListCount) & 0xff;
    if (r[3] < kListCapacity) {
        f.st32(kList + 4 * r[3], f.ld32(r[15] + kAddActor));
        f.st8(kListCount, r[3] + 1);
    }
    r[2] = f.ld32(r[15] + kAddActor);
    f.st16(r[2] + kOffsetX, f.ld16(r[15] + kAddX));
    r[0] = f.ld16(r[15] + kAddY);
    f.st16(r[2] + kOffsetY, r[0]);
done:
    r[15] += kAddFrame;
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c5da4, fn_8c0c5da4, 0x8c0c5eb8),
    TAVUN_ROW(0x8c0c5eb8, fn_8c0c5eb8, 0x8c0c5fcc),
    TAVUN_ROW(0x8c0c62d6, fn_8c0c62d6, 0x8c0c6338),
};

}  // namespace orvex::gen
