// Hit kind tests and flag setters. Leaf routines; every AND or OR on a flag word is a
// read-modify-write of its own.
#include "gen/tavun_part_10/hit_kinds.h"

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/tavun_part_10/flag_words.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kBars28 = 0x80;
constexpr u32 kBars29 = 0x40;

// The class of kind `kind` (low byte) against gate byte `gate`: 1, 2 or 3, or 0.
u32 kind_class(u32 gate, u32 kind) {
    switch (s8(kind - 28)) {
    case 0: return gate & kBars28 ? 0 : 1;
    case 1: return gate & kBars29 ? 0 : 2;
    case 2: return 3;
    default: return 0;
    }
}

}  // namespace

TAVUN_FUNCTION(fn_8c0ac4c2) {
    Fn f(ctx, mem, resume_pc, 0x8c0ac4c2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ac4c2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = u32(s32(s8(r[5] - 28)));
    r[2] = r[1] <= 1 ? f.ld8(r[4] + actor::kKindGate280) : 0;  // read for kinds 28 and 29 only
    r[0] = kind_class(r[2], r[5]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0ac7ec) {
    Fn f(ctx, mem, resume_pc, 0x8c0ac7ec);
    switch (f.at()) {
    case 0x8c0ac7ec: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    or_flag_word(f, f.r[4] + actor::kActionFlags494, 0x01800000);
    return f.rts();
}

// Two read-modify-writes: the AND that clears bits 17-22, then the OR that sets 17 and 18.
TAVUN_FUNCTION(fn_8c0ac80c) {
    Fn f(ctx, mem, resume_pc, 0x8c0ac80c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ac80c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + actor::kActionFlags494) & 0xff81ffff;
    f.st32(r[4] + actor::kActionFlags494, r[1]);
    or_flag_word(f, r[4] + actor::kActionFlags494, 0x00060000);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0ac834) {
    Fn f(ctx, mem, resume_pc, 0x8c0ac834);
    switch (f.at()) {
    case 0x8c0ac834: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

// An admitted kind 28 or 29 hit gives bits 9, 10 and 12; else a kind 30 hit bits 9, 11 and 12.
TAVUN_FUNCTION(fn_8c0ac848) {
    Fn f(ctx, mem, resume_pc, 0x8c0ac848);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ac848: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = f.ld32(r[4] + actor::kObjectFlags530);
    if (r[2] & actor::kSpecialKindHit) {
        or_flag_word(f, r[4] + actor::kActionFlags494, 0x1600);
    } else if (r[2] & actor::kKind30Hit) {
        or_flag_word(f, r[4] + actor::kActionFlags494, 0x1a00);
    }
    return f.rts();
}

// State bytes +0, +1 and +3 of the contact given, then of the contact taken; +2 stays.
TAVUN_FUNCTION(fn_8c0ac8a4) {
    Fn f(ctx, mem, resume_pc, 0x8c0ac8a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ac8a4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = 0;
    for (u32 record : {actor::kContactMade35c, actor::kContactReceived36c}) {
        f.st8(r[4] + record + collision::contact::kValid, r[2]);
        f.st8(r[4] + record + collision::contact::kOtherType, r[2]);
        f.st8(r[4] + record + collision::contact::kOtherHitParam, r[2]);
    }
    return f.rts();
}

// The gate byte is the partner's in word_518; a barred kind becomes the ordinary kind 2.
TAVUN_FUNCTION(fn_8c0ac8ea) {
    Fn f(ctx, mem, resume_pc, 0x8c0ac8ea);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ac8ea: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[3] = f.ld32(r[4] + actor::kWord518);
    r[2] = f.ld8(r[5] + collision::contact::kOwnType) & 0xff;
    if (r[2] == 28 || r[2] == 29) {
        r[1] = f.ld8(r[3] + actor::kKindGate280);
        if (r[1] & (r[2] == 28 ? kBars28 : kBars29)) {
            r[1] = 2;
            f.st8(r[5] + collision::contact::kOwnType, r[1]);
        } else {
            or_flag_word(f, r[4] + actor::kObjectFlags530, actor::kSpecialKindHit);
        }
    } else if (r[2] == 30) {
        or_flag_word(f, r[4] + actor::kObjectFlags530, actor::kKind30Hit);
    }
    r[0] = 0xffffffff;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0ac994) {
    Fn f(ctx, mem, resume_pc, 0x8c0ac994);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ac994: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = u32(s32(s8(r[6] - 28)));
    r[2] = r[1] <= 1 ? f.ld8(r[5] + actor::kKindGate280) : 0;
    r[0] = kind_class(r[2], r[6]) != 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0ac4c2, fn_8c0ac4c2, 0x8c0ac53c),
    TAVUN_ROW(0x8c0ac7ec, fn_8c0ac7ec, 0x8c0ac80c),
    TAVUN_ROW(0x8c0ac80c, fn_8c0ac80c, 0x8c0ac834),
    TAVUN_ROW(0x8c0ac834, fn_8c0ac834, 0x8c0ac848),
    TAVUN_ROW(0x8c0ac848, fn_8c0ac848, 0x8c0ac8a4),
    TAVUN_ROW(0x8c0ac8a4, fn_8c0ac8a4, 0x8c0ac8ea),
    TAVUN_ROW(0x8c0ac8ea, fn_8c0ac8ea, 0x8c0ac994),
    TAVUN_ROW(0x8c0ac994, fn_8c0ac994, 0x8c0ac9fc),
};

}  // namespace orvex::gen
