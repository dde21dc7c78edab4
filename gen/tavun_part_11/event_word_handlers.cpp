// Event-word handlers. The word is (operand 1 << 16) + operand 2, both i16, so a negative low
// half borrows from the high one.
#include "gen/tavun_part_11/event_word_handlers.h"

#include "gen/records/task.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/event_dispatch.h"
#include "gen/tavun_part_10/effect_objects.h"
#include "gen/tavun_part_11/effect_handler.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {

constexpr u32 kDeferredCallback = 0x8c0c1afa;
constexpr u32 kClassBit = 0x10000;
constexpr u32 kOutOfFight = 0x80;          // the opponent's flags_4f0
constexpr u32 kFollowUp15 = 0x110;         // after a side word with low byte 15
constexpr u32 kFollowUp18 = 0x113;         // after a side word with low byte 18

u32 event_word(Fn& f, u32 area) { return (operand16(f, area, 1) << 16) + operand16(f, area, 2); }

// Frame of the callback: [r15] the task, [r15 + 4] A, [r15 + 8] the opponent O, then pr.
constexpr u32 kTask = 0;
constexpr u32 kActor = 4;
constexpr u32 kOpponent = 8;
constexpr u32 kFrame = 12;

u32 callback_record(Fn& f) { return side_record(side_of(f, f.ld32(f.r[15] + kActor))); }

}  // namespace

TAVUN_FUNCTION(fn_8c0c1980) {
    Fn f(ctx, mem, resume_pc, 0x8c0c1980);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c1980: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[5] + task::kData);
    f.st32(r[1] + kWord5a0, event_word(f, r[6]));
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c1d14) {
    Fn f(ctx, mem, resume_pc, 0x8c0c1d14);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c1d14: goto entry;
    case 0x8c0c1d40: goto sent;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = r[5];
    r[4] = event_word(f, r[6]);
    r[5] = f.ld32(r[1] + task::kData);
    f.call(0x8c0a2060, fn_8c0a2060, 0x8c0c1d40);
sent:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// Frame: [r15] the owner, [r15 + 4] the word, then pr.
TAVUN_FUNCTION(fn_8c0c1c04) {
    Fn f(ctx, mem, resume_pc, 0x8c0c1c04);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c1c04: goto entry;
    case 0x8c0c1c40: goto allocated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15], f.ld32(r[5] + task::kData));
    f.st32(r[15] + 4, event_word(f, r[6]));
    stand_alone_allocation(f, r[5], kDeferredCallback);
    f.call(0x8c0b16d4, fn_8c0b16d4, 0x8c0c1c40);
allocated:
    r[15] += 8;
    if (r[0] == 0) goto done;
    r[1] = f.ld32(r[0] + task::kData);
    r[2] = f.ld32(r[15]);
    owner_descriptor(f, r[1], r[2], kClassBit);
    f.st32(side_record(side_of(f, r[1])) + kSideEvent0c, f.ld32(r[15] + 4));
    f.st32(r[1] + kWord5a0, f.ld32(r[2] + kWord5a0));
done:
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c1afa) {
    Fn f(ctx, mem, resume_pc, 0x8c0c1afa);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c1afa: goto entry;
    case 0x8c0c1b20: goto opponent_found;
    case 0x8c0c1b40: goto side_sent;
    case 0x8c0c1b60: goto follow_up_sent;
    case 0x8c0c1b80: goto fighter_found;
    case 0x8c0c1ba0: goto remove;
    case 0x8c0c1bc0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kTask, r[4]);
    f.st32(r[15] + kActor, f.ld32(r[4] + task::kData));
    r[4] = f.ld32(f.ld32(r[15] + kActor) + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c0c1b20);
opponent_found:
    f.st32(r[15] + kOpponent, r[0]);
    if (f.ld8(r[0] + actor::kStatus4f0) & kOutOfFight) {
        r[4] = f.ld32(callback_record(f) + kSideEvent10);
        r[5] = f.ld32(r[15] + kOpponent);
        f.call(0x8c0a2060, fn_8c0a2060, 0x8c0c1b40);
        goto side_sent;
    }
    if (f.ld32(f.ld32(r[15] + kActor) + kWord5a0) == kNoWord) {
        r[4] = f.ld32(callback_record(f) + kSideEvent0c);
        r[5] = f.ld32(r[15] + kOpponent);
        f.call(0x8c0a2060, fn_8c0a2060, 0x8c0c1ba0);
        goto remove;
    }
    r[4] = f.ld32(f.ld32(r[15] + kActor) + actor::kDescriptor);
    f.call(0x8c0a3806, fn_8c0a3806, 0x8c0c1b80);
    goto fighter_found;
side_sent:
    r[1] = f.ld8(callback_record(f) + kSideEvent10) & 0xff;
    if (r[1] != 15 && r[1] != 18) goto remove;
    r[4] = r[1] == 15 ? kFollowUp15 : kFollowUp18;
    r[5] = f.ld32(r[15] + kOpponent);
    f.call(0x8c0a2060, fn_8c0a2060, 0x8c0c1b60);
follow_up_sent:
    goto remove;
fighter_found:
    r[5] = r[0];
    r[4] = f.ld32(f.ld32(r[15] + kActor) + kWord5a0);
    f.call(0x8c0a2060, fn_8c0a2060, 0x8c0c1ba0);
remove:
    r[4] = f.ld32(r[15] + kTask);
    f.call(0x8c0b1788, fn_8c0b1788, 0x8c0c1bc0);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c1980, fn_8c0c1980, 0x8c0c1a0a),
    TAVUN_ROW(0x8c0c1afa, fn_8c0c1afa, 0x8c0c1bf0),
    TAVUN_ROW(0x8c0c1c04, fn_8c0c1c04, 0x8c0c1cf6),
    TAVUN_ROW(0x8c0c1d14, fn_8c0c1d14, 0x8c0c1da4),
};

}  // namespace orvex::gen
