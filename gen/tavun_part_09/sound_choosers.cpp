// Sound variant choosers: each turns a type-5 event E (r4) into a concrete event
// (E AND 0xfffff000) | T << 8 | v, or -1 to drop it; r5 is the address of the dispatcher's actor
// value. A chooser whose actor value is 0 reads the actor through guest address 0, as the game
// does. r14 keeps E and r13 the actor value's address across the calls.
#include "gen/tavun_part_09/sound_choosers.h"

#include "gen/fpu.h"
#include "gen/records/sound_requests.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/sound_placement.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound_requests;

namespace {
constexpr u32 kOpponentOf = 0x8c0a3836;
constexpr u32 kDrop = 0xffffffff;

u32 event(u32 e, u32 type, u32 index) { return (e & 0xfffff000) | (type << 8 | index); }

// Adds 13 for zone 3, 5 for zone 2.
u32 zone_adjustment(u32 zone) {
    const u32 z = zone != 0 ? zone - 1 : 0;
    return z == 2 ? 13 : z == 1 ? 5 : 0;
}

void save(Fn& f) {
    f.push(f.r[14]);
    f.push(f.r[13]);
    f.push(f.c.pr);
    f.r[14] = f.r[4];
    f.r[13] = f.r[5];
}
void restore_and_return(Fn& f) {
    f.c.pr = f.pop();
    f.r[13] = f.pop();
    f.r[14] = f.pop();
    f.rts();
}

// The random draw: one rand, scaled by the f32 at Scale, truncated; its low byte above Bound is 0.
// Result(k) gives (type, index), or type 16 to drop.
template <u32 Self, u32 Scale, u32 Bound, u32 (*Result)(u32 e, u32 k)>
void random_chooser(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kDrawn = Self + 0x10;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kDrawn: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f);
    f.call(0x8c0fc8b8, fn_8c0fc8b8, kDrawn);
drawn:
    ctx.fpul = r[0];
    fpu::float_(ctx, 1);
    ctx.fr[2] = fpu::from_bits(f.ld32(Scale));
    fpu::fmul(ctx, 2, 1);
    fpu::ftrc(ctx, 1);
    r[1] = ctx.fpul & 0xff;
    if (r[1] > Bound) r[1] = 0;
    r[0] = Result(r[14], r[1]);
    return restore_and_return(f);
}

u32 first_short_sound(u32 e, u32 k) { return k <= 2 ? event(e, 2, k) : kDrop; }
u32 second_short_sound(u32 e, u32 k) { return k <= 2 ? event(e, 2, k + 3) : kDrop; }
u32 odd_variant(u32 e, u32 k) { return event(e, 1, 1 + 2 * k); }
u32 pair_variant(u32 e, u32 k) { return event(e, 1, 10 + k); }

// A chooser over one call with the actor in r4: Result(e, r0 of the call, actor) gives the event.
template <u32 Self, u32 Callee, GuestFn Entry, u32 (*Result)(Fn& f, u32 e, u32 value)>
void actor_chooser(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kAsked = Self + 0x12;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kAsked: goto asked;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f);
    r[4] = f.ld32(r[13]);
    f.call(Callee, Entry, kAsked);
asked:
    r[0] = Result(f, r[14], r[0]);
    return restore_and_return(f);
}

u32 zone_ambience(Fn&, u32 e, u32 zone) { return event(e, 6, ((e & 0xff) == 7 ? 3 : 2) + zone_adjustment(zone & 0xff)); }
u32 character_voice(Fn&, u32 e, u32 is) { return event(e, 1, 48 + (is == 1 ? 1 : 0)); }

// Type 6: the character test plus the zone adjustment; r12 keeps the test across the zone call.
template <u32 Self>
void character_zone_chooser(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kTested = Self + 0x12, kZoned = Self + 0x20;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kTested: goto tested;
    case kZoned: goto zoned;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f);
    f.push(r[12]);
    r[4] = f.ld32(r[13]);
    f.call(0x8c0a0ae8, fn_8c0a0ae8, kTested);
tested:
    r[12] = r[0] == 1 ? 1 : 0;
    r[4] = f.ld32(r[13]);
    f.call(0x8c0a0d00, fn_8c0a0d00, kZoned);
zoned:
    r[0] = event(r[14], 6, r[12] + zone_adjustment(r[0] & 0xff));
    r[12] = f.pop();
    return restore_and_return(f);
}
}  // namespace

TAVUN_FUNCTION(fn_8c0a1334) {
    random_chooser<0x8c0a1334, 0x8c0a13a8, 4, first_short_sound>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0a13b4) {
    random_chooser<0x8c0a13b4, 0x8c0a13f8, 4, second_short_sound>(ctx, mem, resume_pc);
}

// Type 2: index 43 or 44 for the chooser's own index 3 or 4, else 42.
TAVUN_FUNCTION(fn_8c0a143a) {
    Fn f(ctx, mem, resume_pc, 0x8c0a143a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a143a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = r[4] & 0xff;
    r[0] = event(r[4], 2, r[1] == 3 ? 43 : r[1] == 4 ? 44 : 42);
    return f.rts();
}

// Type 1 by the actor's state flags, bits 7 to 11 tested in order.
TAVUN_FUNCTION(fn_8c0a14a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0a14a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a14a0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(f.ld32(r[5]) + kActorStateFlags);
    if (r[1] & (1u << 7)) r[2] = 33;
    else if (r[1] & (1u << 8)) r[2] = 32;
    else if (r[1] & (1u << 9)) r[2] = 33;
    else if (r[1] & (1u << 10)) r[2] = 34;
    else r[2] = 33;
    r[0] = event(r[4], 1, r[2]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a1548) {
    actor_chooser<0x8c0a1548, 0x8c0a0d00, fn_8c0a0d00, zone_ambience>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0a1602) { character_zone_chooser<0x8c0a1602>(ctx, mem, resume_pc); }

// The zone chooser: records the zone and the event for the sound task; characters 1, 20 and 28
// get a type-3 sound and no zone.
TAVUN_FUNCTION(fn_8c0a16aa) {
    Fn f(ctx, mem, resume_pc, 0x8c0a16aa);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a16aa: goto entry;
    case 0x8c0a16bc: goto zoned;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f);
    r[4] = f.ld32(r[13]);
    f.call(0x8c0a0d00, fn_8c0a0d00, 0x8c0a16bc);
zoned:
    r[1] = r[0] & 0xff;
    f.st8(kSoundZone, r[1]);
    f.st32(kSoundZoneEvent, r[14] & 0xefffffff);
    r[2] = 4 + zone_adjustment(r[1]);
    r[3] = f.ld16(f.ld32(r[13]) + kActorCharId) & 0xffff;
    if (r[3] == 1 || r[3] == 20 || r[3] == 28) {
        r[0] = event(r[14], 3, r[3] == 1 ? 2 : 0);
        f.st8(kSoundZone, 255);
    } else {
        r[0] = event(r[14], 6, r[2]);
    }
    return restore_and_return(f);
}

TAVUN_FUNCTION(fn_8c0a17d4) {
    actor_chooser<0x8c0a17d4, 0x8c0a0ae8, fn_8c0a0ae8, character_voice>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0a1820) { random_chooser<0x8c0a1820, 0x8c0a1888, 3, odd_variant>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0a1894) { random_chooser<0x8c0a1894, 0x8c0a18f8, 1, pair_variant>(ctx, mem, resume_pc); }

// Type 1, index 0.
TAVUN_FUNCTION(fn_8c0a1904) {
    Fn f(ctx, mem, resume_pc, 0x8c0a1904);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a1904: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = event(r[4], 1, 0);
    return f.rts();
}

// Type 3, index 2, played for the opponent: the actor value becomes the opponent (or 0).
TAVUN_FUNCTION(fn_8c0a1936) {
    Fn f(ctx, mem, resume_pc, 0x8c0a1936);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a1936: goto entry;
    case 0x8c0a194c: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f);
    r[4] = f.ld32(f.ld32(r[13]) + kActorDescriptor);
    f.call(kOpponentOf, fn_8c0a3836, 0x8c0a194c);
found:
    f.st32(r[13], r[0]);
    r[0] = event(r[14], 3, 2);
    return restore_and_return(f);
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a1334, fn_8c0a1334, 0x8c0a13b4),
    TAVUN_ROW(0x8c0a13b4, fn_8c0a13b4, 0x8c0a143a),
    TAVUN_ROW(0x8c0a143a, fn_8c0a143a, 0x8c0a14a0),
    TAVUN_ROW(0x8c0a14a0, fn_8c0a14a0, 0x8c0a1548),
    TAVUN_ROW(0x8c0a1548, fn_8c0a1548, 0x8c0a1602),
    TAVUN_ROW(0x8c0a1602, fn_8c0a1602, 0x8c0a16aa),
    TAVUN_ROW(0x8c0a16aa, fn_8c0a16aa, 0x8c0a17d4),
    TAVUN_ROW(0x8c0a17d4, fn_8c0a17d4, 0x8c0a1820),
    TAVUN_ROW(0x8c0a1820, fn_8c0a1820, 0x8c0a1894),
    TAVUN_ROW(0x8c0a1894, fn_8c0a1894, 0x8c0a1904),
    TAVUN_ROW(0x8c0a1904, fn_8c0a1904, 0x8c0a1936),
    TAVUN_ROW(0x8c0a1936, fn_8c0a1936, 0x8c0a1990),
};

}  // namespace orvex::gen
