// Contact reversal. Frames (offsets from the lowered sp):
// - loops: pr, then 24 bytes: +0 box block, +4 ActorRecord, +8 TaskRecord, u16 +12 last
//   reversal result, u16 +14 last test result, +16 team slot, +20 player; both indices are
//   read from the frame at each loop head.
// - test: pr, then 52 bytes: u16 +2 character word, +4 received record, +8 made record, +12 box
//   block, +16 ActorRecord, +24 TaskRecord, +28 slot task, +32 context_58, +36 section, u8 +41
//   kind (then kind + 237), u8 +42 substitute type, u8 +43 type - 0x70, +44 r5, +48 r4.
// - reversal: 68 bytes, no pr: +64 r4, +60 r5, +56 TaskRecord, +52 A, +48 its box block, +44
//   and +40 its made and received records, +32 B, +28 its box block, +24 and +20 its records,
//   then the saved record bytes +19..+16, words +12 and +8, bytes +7 and +6, i16 +4, u8 +3.
#include "gen/tavun_part_10/contact_reversal.h"

#include "gen/records/actor.h"
#include "gen/records/actor_context.h"
#include "gen/records/collision.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_11/variant_tables.h"
#include "gen/tavun_part_10/collision_steps.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace collision;
namespace gs = game_state;

namespace {

constexpr u32 kNo = 0xffffffff;
constexpr u32 kPlayers = 4;
constexpr u32 kSlots = 3;

// Exchanges fields 0-13 of the made record (its address at frame `made_slot`) and the received
// record (at `received_slot`) through the saved bytes of the reversal frame.
void exchange_records(Fn& f, u32 made_slot, u32 received_slot) {
    const u32 sp = f.r[15];
    struct Field {
        u32 offset, width, save;
    };
    static constexpr Field kFields[] = {{0, 1, 19}, {1, 1, 18}, {2, 1, 17}, {3, 1, 16},
                                        {4, 4, 12}, {8, 4, 8},  {12, 1, 7}, {13, 1, 6}};
    const auto load = [&](u32 a, u32 width) { return width == 1 ? f.ld8(a) : f.ld32(a); };
    const auto store = [&](u32 a, u32 width, u32 v) {
        if (width == 1) f.st8(a, v);
        else f.st32(a, v);
    };
    for (const Field& x : kFields) {
        f.r[2] = load(f.ld32(sp + made_slot) + x.offset, x.width);
        store(sp + x.save, x.width, f.r[2]);
    }
    for (const Field& x : kFields) {
        f.r[2] = load(f.ld32(sp + received_slot) + x.offset, x.width);
        store(f.ld32(sp + made_slot) + x.offset, x.width, f.r[2]);
    }
    for (const Field& x : kFields) {
        f.r[2] = load(sp + x.save, x.width);
        store(f.ld32(sp + received_slot) + x.offset, x.width, f.r[2]);
    }
}

}  // namespace

TAVUN_FUNCTION(fn_8c0b5f1c) {
    Fn f(ctx, mem, resume_pc, 0x8c0b5f1c);
    switch (f.at()) {
    case 0x8c0b5f1c: goto entry;
    case 0x8c0b5f24: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0b5f28, fn_8c0b5f28, 0x8c0b5f24);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b5f28) {
    Fn f(ctx, mem, resume_pc, 0x8c0b5f28);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b5f28: goto entry;
    case 0x8c0b5f50: goto clear_slot;
    case 0x8c0b5f60: goto clear_player;
    case 0x8c0b5f88: goto tested;
    case 0x8c0b5f94: goto reversed;
    case 0x8c0b5fa0: goto test_slot;
    case 0x8c0b5fc0: goto test_player;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 24;
    f.st32(r[15] + 20, 0);
clear_player:
    if (f.ld32(r[15] + 20) >= kPlayers) goto tests;
    f.st32(r[15] + 16, 0);
clear_slot:
    r[2] = f.ld32(r[15] + 16);
    if (r[2] < kSlots) {
        r[1] = f.ld32(r[15] + 20);
        f.st32(r[15] + 8, f.ld32(fighter_task_word(r[1], r[2])));
        r[3] = f.ld32(r[15] + 8);
        if (r[3] != 0) {
            f.st32(r[15] + 4, f.ld32(r[3] + actor_context::kTaskData));
            r[3] = f.ld32(r[15] + 4);
            f.st32(r[15], r[3] + actor::kCollisionBoxes);
            f.st8(r[3] + actor::kContactSwapped3a6, 0);
        }
        f.st32(r[15] + 16, f.ld32(r[15] + 16) + 1);
        f.loop_head(0x8c0b5f50);
        goto clear_slot;
    }
    f.st32(r[15] + 20, f.ld32(r[15] + 20) + 1);
    f.loop_head(0x8c0b5f60);
    goto clear_player;
tests:
    f.st32(r[15] + 20, 0);
test_player:
    if (f.ld32(r[15] + 20) >= kPlayers) goto done;
    f.st32(r[15] + 16, 0);
test_slot:
    if (f.ld32(r[15] + 16) >= kSlots) {
        f.st32(r[15] + 20, f.ld32(r[15] + 20) + 1);
        f.loop_head(0x8c0b5fc0);
        goto test_player;
    }
    r[4] = f.ld32(r[15] + 20);
    r[5] = f.ld32(r[15] + 16);
    f.call(0x8c0b5fe2, fn_8c0b5fe2, 0x8c0b5f88);
tested:
    f.st16(r[15] + 14, r[0]);
    if ((f.ld16(r[15] + 14) & 0xffff) != 0) goto next_slot;
    r[4] = f.ld32(r[15] + 20);
    r[5] = f.ld32(r[15] + 16);
    f.call(0x8c0b6124, fn_8c0b6124, 0x8c0b5f94);
reversed:
    f.st16(r[15] + 12, r[0]);
next_slot:
    f.st32(r[15] + 16, f.ld32(r[15] + 16) + 1);
    f.loop_head(0x8c0b5fa0);
    goto test_slot;
done:
    r[15] += 24;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b5fe2) {
    Fn f(ctx, mem, resume_pc, 0x8c0b5fe2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b5fe2: goto entry;
    case 0x8c0b6084: goto section_known;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 52;
    f.st32(r[15] + 48, r[4]);
    f.st32(r[15] + 44, r[5]);
    r[0] = kNo;
    r[1] = gs::player_record(f.ld32(r[15] + 48));
    r[2] = f.ld32(r[15] + 44);
    f.st32(r[15] + 32, f.ld32(r[1] + gs::kContext58));
    if (f.ld32(r[15] + 32) == 0) goto out;
    f.st32(r[15] + 28, f.ld32(r[1] + gs::kSlotTask5c + 4 * r[2]));
    if (f.ld32(r[15] + 28) == 0) goto out;
    f.st32(r[15] + 24, f.ld32(r[1] + gs::kFighterContext + 4 * r[2]));
    if (f.ld32(r[15] + 24) == 0) goto out;
    r[3] = f.ld32(f.ld32(r[15] + 24) + actor_context::kTaskData);
    f.st32(r[15] + 16, r[3]);
    f.st32(r[15] + 12, r[3] + actor::kCollisionBoxes);
    f.st32(r[15] + 8, r[3] + actor::kContactMade35c);
    f.st32(r[15] + 4, r[3] + actor::kContactReceived36c);
    if (f.ld8(r[3] + actor::kContactSwapped3a6) != 0) goto out;
    r[1] = f.ld32(r[15] + 8);
    f.st8(r[15] + 43, f.ld8(r[1] + contact::kOtherType) + kReversingTypeOffset);
    if ((f.ld8(r[15] + 43) & 0xff) > kReversingTypes) goto out;
    r[1] = f.ld32(f.ld32(r[15] + 8) + contact::kOtherActor);
    f.st16(r[15] + 2, f.ld16(r[1] + actor::kCharId));
    r[4] = f.ld16(r[15] + 2);
    r[5] = kSubstituteSection;
    f.call(0x8c0bc7f0, fn_8c0bc7f0, 0x8c0b6084);
section_known:
    f.st32(r[15] + 36, r[0]);
    f.st8(r[15] + 42, f.ld8(f.ld32(r[15] + 36) + (f.ld8(r[15] + 43) & 0xff)));
    f.st8(r[15] + 41, f.ld8(kBoxKindTable + ((f.ld8(r[15] + 42) + kSubstituteBias) & 0xff)));
    f.st8(r[15] + 41, f.ld8(r[15] + 41) + kReversingKindOffset);
    r[0] = (f.ld8(r[15] + 41) & 0xff) < kReversingKinds ? 0 : kNo;
out:
    r[15] += 52;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b6124) {
    Fn f(ctx, mem, resume_pc, 0x8c0b6124);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b6124: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 68;
    f.st32(r[15] + 64, r[4]);
    f.st32(r[15] + 60, r[5]);
    f.st32(r[15] + 56, f.ld32(fighter_task_word(f.ld32(r[15] + 64), f.ld32(r[15] + 60))));
    r[1] = f.ld32(f.ld32(r[15] + 56) + actor_context::kTaskData);
    f.st32(r[15] + 52, r[1]);
    f.st32(r[15] + 48, r[1] + actor::kCollisionBoxes);
    f.st32(r[15] + 44, r[1] + actor::kContactMade35c);
    f.st32(r[15] + 40, r[1] + actor::kContactReceived36c);
    f.st8(r[1] + actor::kContactSwapped3a6, kSwapped);
    r[2] = f.ld32(f.ld32(r[15] + 44) + contact::kOtherActor);
    f.st32(r[15] + 32, r[2]);
    f.st32(r[15] + 28, r[2] + actor::kCollisionBoxes);
    f.st32(r[15] + 24, r[2] + actor::kContactMade35c);
    f.st32(r[15] + 20, r[2] + actor::kContactReceived36c);
    f.st8(r[2] + actor::kContactSwapped3a6, kSwapped);
    exchange_records(f, 24, 20);
    exchange_records(f, 44, 40);
    for (u32 off : {actor::kContactPoint37c, actor::kContactPoint37c + 2}) {
        r[1] = f.ld32(r[15] + 52);
        r[2] = f.ld32(r[15] + 32);
        f.st16(r[15] + 4, f.ld16(r[1] + off));
        f.st16(r[1] + off, f.ld16(r[2] + off));
        f.st16(r[2] + off, f.ld16(r[15] + 4));
    }
    f.st8(r[15] + 3, f.ld8(r[1] + actor::kContactParam381));
    f.st8(r[1] + actor::kContactParam381, f.ld8(r[2] + actor::kContactParam381));
    f.st8(r[2] + actor::kContactParam381, f.ld8(r[15] + 3));
    r[0] = 0;
    r[15] += 68;
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b5f1c, fn_8c0b5f1c, 0x8c0b5f28),
    TAVUN_ROW(0x8c0b5f28, fn_8c0b5f28, 0x8c0b5fe2),
    TAVUN_ROW(0x8c0b5fe2, fn_8c0b5fe2, 0x8c0b6124),
    TAVUN_ROW(0x8c0b6124, fn_8c0b6124, 0x8c0b6388),
};

}  // namespace orvex::gen
