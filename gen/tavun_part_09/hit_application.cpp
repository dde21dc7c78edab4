// Hit application. Pushes r14 and pr, then a 0x3c-byte frame: +0x38 the receiver, byte +0x37
// the mode, +0x30 the source object, +0x2c the source fighter, u16 +0x2a/+0x28/+0x26 the
// health, stun and guard amounts, +0x20 the attack kind, +0x1c the side amount, +0x18 the hit
// class, +0x14 the parameter index, +0x00 the 14-byte work record handed to the hit log. The
// accumulator stores carry their pcs 0x8c0a59d2, 0x8c0a59e2 and 0x8c0a59f2. A source object of
// 0 is read through guest address 0 before the routine returns, as the guest does.
#include "gen/tavun_part_09/hit_application.h"

#include "gen/records/actor_context.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/damage.h"
#include "gen/tavun_part_09/hit_levels.h"
#include "gen/tavun_part_09/team_gauges.h"
#include "gen/tavun_part_10/hit_log.h"
#include "gen/tavun_part_11/external_params.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor_context;

namespace {

constexpr u32 kFrame = 0x3c;
constexpr u32 kReceiver = 0x38;
constexpr u32 kMode = 0x37;
constexpr u32 kSource = 0x30;
constexpr u32 kFighter = 0x2c;
constexpr u32 kHealth = 0x2a;
constexpr u32 kStun = 0x28;
constexpr u32 kGuard = 0x26;
constexpr u32 kKind = 0x20;
constexpr u32 kSideAmount = 0x1c;
constexpr u32 kHitClass = 0x18;
constexpr u32 kParameterIndex = 0x14;
constexpr u32 kWork = 0x00;
constexpr u32 kWorkSize = 14;

constexpr u32 kHitClassOf = 0x8c0a77f8;
constexpr u32 kCounterStep = 0x8c0a784e;
constexpr u32 kSideAccumulator = 0x8c0a5e94;
constexpr u32 kHitLog = 0x8c0ba50c;

u32 local(Fn& f, u32 offset) { return f.ld32(f.r[15] + offset); }

// r4 = the source object's selector, r5 = the record index, r6 = `column`.
void column_args(Fn& f, u32 column) {
    f.r[4] = f.ld16(local(f, kSource) + actor::kCharId);
    f.r[5] = local(f, kParameterIndex);
    f.r[6] = column;
}

// The nine arguments of a damage routine: r4-r7 and five stacked words.
void damage_args(Fn& f) {
    u32* r = f.r;
    const u32 frame = r[15];
    const u32 receiver = f.ld32(frame + kReceiver);
    const u32 source = f.ld32(frame + kSource);
    r[4] = f.ld32(receiver + actor::kDescriptor);
    r[5] = f.ld16(receiver + actor::kCharId);
    r[6] = f.ld32(receiver + kStatusBitsF8);
    r[7] = f.ld32(source + actor::kDescriptor);
    r[15] -= 20;
    f.st32(r[15] + 0, f.ld16(source + actor::kCharId));
    f.st32(r[15] + 4, f.ld32(f.ld32(frame + kFighter) + kStatusBitsF8));
    f.st32(r[15] + 8, f.ld32(frame + kParameterIndex));
    f.st32(r[15] + 12, f.ld32(frame + kKind));
    f.st32(r[15] + 16, frame + kWork);
}

// The 16-bit add of `amount` to the u16 at `address`.
void add16(Fn& f, u32 address, u32 amount) { f.st16(address, f.ld16(address) + amount); }

// Modes 1 and 2: column 11 (held as a halfword) / 4, at least 1, to the source fighter.
void fighter_quarter_gain(Fn& f) {
    const u32 a = u32(s16(f.r[0]));
    if (a == 0) return;
    const s32 q = s32(a) / 4;
    add16(f, local(f, kFighter) + kAccumulator4dc, q == 0 ? 1 : u32(q));
}

}  // namespace

TAVUN_FUNCTION(fn_8c0a55a4) {
    Fn f(ctx, mem, resume_pc, 0x8c0a55a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a55a4: goto entry;
    case 0x8c0a55c8: goto zeroed;
    case 0x8c0a55e2: goto fighter;
    case 0x8c0a5624: goto m0_gain;
    case 0x8c0a5640: goto m0_receiver_gain;
    case 0x8c0a5680: goto m0_health;
    case 0x8c0a5698: goto m0_stun;
    case 0x8c0a56b0: goto m0_side;
    case 0x8c0a56c4: goto m0_class;
    case 0x8c0a56d8: goto m0_step;
    case 0x8c0a56ec: goto m0_max;
    case 0x8c0a5764: goto m1_gain;
    case 0x8c0a57a4: goto m1_health;
    case 0x8c0a57bc: goto m1_guard;
    case 0x8c0a5864: goto m2_gain;
    case 0x8c0a58a4: goto m2_health;
    case 0x8c0a59d2: goto store_health;
    case 0x8c0a59e2: goto store_stun;
    case 0x8c0a59f2: goto store_guard;
    case 0x8c0a5a0a: goto side_added;
    case 0x8c0a5a3c: goto logged;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kReceiver, r[4]);
    f.st8(r[15] + kMode, r[5]);
    r[4] = r[15] + kWork;
    r[5] = 0;
    r[6] = kWorkSize;
    f.call(0x8c022be0, fn_8c022be0, 0x8c0a55c8);
zeroed:
    f.st16(r[15] + kHealth, 0);
    f.st16(r[15] + kStun, 0);
    f.st16(r[15] + kGuard, 0);
    f.st32(r[15] + kSideAmount, 0);
    f.st32(r[15] + kSource, f.ld32(local(f, kReceiver) + kSourceObject));
    r[4] = f.ld32(local(f, kSource) + actor::kDescriptor);
    f.call(0x8c0a3806, fn_8c0a3806, 0x8c0a55e2);
fighter:
    f.st32(r[15] + kFighter, r[0]);
    f.st32(r[15] + kParameterIndex, f.ld8(local(f, kReceiver) + kParameterIndex36f) & 0xff);
    if (local(f, kSource) == 0) goto done;
    switch (f.ld8(r[15] + kMode) & 0xff) {
    case 0: goto mode0;
    case 1: goto mode1;
    case 2: goto mode2;
    default: goto cancels;
    }

mode0:
    column_args(f, 11);
    f.call(0x8c0bcfee, fn_8c0bcfee, 0x8c0a5624);
m0_gain:
    add16(f, local(f, kFighter) + kAccumulator4dc, r[0]);
    column_args(f, 13);
    f.call(0x8c0bcfee, fn_8c0bcfee, 0x8c0a5640);
m0_receiver_gain:
    add16(f, local(f, kReceiver) + kAccumulator4dc, r[0] + 1);
    f.st32(r[15] + kKind, (f.ld32(local(f, kSource) + kActionFlags494) & 0x400000) != 0 ? 1 : 0);
    damage_args(f);
    f.call(0x8c0a5378, fn_8c0a5378, 0x8c0a5680);
m0_health:
    r[15] += 20;
    f.st16(r[15] + kHealth, r[0]);
    damage_args(f);
    f.call(0x8c0a54e8, fn_8c0a54e8, 0x8c0a5698);
m0_stun:
    r[15] += 20;
    f.st16(r[15] + kStun, r[0]);
    column_args(f, 15);
    f.call(0x8c0bcfee, fn_8c0bcfee, 0x8c0a56b0);
m0_side:
    f.st32(r[15] + kSideAmount, u32(s16(r[0])) * 100);
    r[4] = f.ld16(r[15] + kHealth);
    f.call(kHitClassOf, fn_8c0a77f8, 0x8c0a56c4);
m0_class:
    f.st32(r[15] + kHitClass, r[0]);
    r[4] = f.ld32(local(f, kSource) + actor::kDescriptor);
    r[5] = local(f, kHitClass);
    f.call(kCounterStep, fn_8c0a784e, 0x8c0a56d8);
m0_step:
    r[1] = local(f, kReceiver) + kAccumulator4ec;
    f.st16(r[1], f.ld16(r[1]) - u32(s8(r[0])));
    r[4] = f.ld16(local(f, kReceiver) + kHitClass4ee);
    r[5] = local(f, kHitClass);
    f.call(0x8c0a557c, fn_8c0a557c, 0x8c0a56ec);
m0_max:
    f.st16(local(f, kReceiver) + kHitClass4ee, r[0]);
    goto cancels;

mode1:
    column_args(f, 11);
    f.call(0x8c0bcfee, fn_8c0bcfee, 0x8c0a5764);
m1_gain:
    fighter_quarter_gain(f);
    add16(f, local(f, kReceiver) + kAccumulator4dc, 1);
    f.st32(r[15] + kKind, 2);
    damage_args(f);
    f.call(0x8c0a5378, fn_8c0a5378, 0x8c0a57a4);
m1_health:
    r[15] += 20;
    f.st16(r[15] + kHealth, r[0]);
    damage_args(f);
    f.call(0x8c0a5464, fn_8c0a5464, 0x8c0a57bc);
m1_guard:
    r[15] += 20;
    f.st16(r[15] + kGuard, r[0]);
    goto cancels;

mode2:
    column_args(f, 11);
    f.call(0x8c0bcfee, fn_8c0bcfee, 0x8c0a5864);
m2_gain:
    fighter_quarter_gain(f);
    add16(f, local(f, kReceiver) + kAccumulator4dc, 1);
    f.st32(r[15] + kKind, 3);
    damage_args(f);
    f.call(0x8c0a5378, fn_8c0a5378, 0x8c0a58a4);
m2_health:
    r[15] += 20;
    f.st16(r[15] + kHealth, r[0]);
    f.st16(r[15] + kGuard, 0);

cancels:
    if ((f.ld32(local(f, kSource) + actor::kDescriptor) & 0x100000) != 0) {
        f.st16(r[15] + kStun, 0);
        f.st16(r[15] + kGuard, 0);
        f.st32(r[15] + kSideAmount, 0);
    }
    if ((f.ld32(local(f, kSource) + kStatusBitsF8) & 0x800008) != 0) f.st16(r[15] + kStun, 0);
store_health:
    r[1] = local(f, kReceiver) + kHealthAccumulator;
    f.st16_at(0x8c0a59d2, r[1], f.ld16(r[1]) + f.ld16(r[15] + kHealth));
store_stun:
    r[1] = local(f, kReceiver) + kStunAccumulator;
    f.st16_at(0x8c0a59e2, r[1], f.ld16(r[1]) + f.ld16(r[15] + kStun));
store_guard:
    r[1] = local(f, kReceiver) + kGuardAccumulator;
    f.st16_at(0x8c0a59f2, r[1], f.ld16(r[1]) + f.ld16(r[15] + kGuard));
    r[4] = descriptor_side(f.ld32(local(f, kSource) + actor::kDescriptor));
    r[5] = local(f, kSideAmount);
    f.call(kSideAccumulator, fn_8c0a5e94, 0x8c0a5a0a);
side_added:
    f.st8(r[15] + kWork + 8, local(f, kKind));
    f.st16(r[15] + kWork + 10, 0u - f.ld16(r[15] + kStun));
    f.st16(r[15] + kWork + 12, 0u - f.ld16(r[15] + kGuard));
    r[4] = descriptor_side(f.ld32(local(f, kSource) + actor::kDescriptor));
    r[5] = r[15] + kWork;
    f.call(kHitLog, fn_8c0ba50c, 0x8c0a5a3c);
logged:
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a55a4, fn_8c0a55a4, 0x8c0a5a50),
};

}  // namespace orvex::gen
