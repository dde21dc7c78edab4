// Contact parties. The completions, the received-contact check and the look-ups make no frame
// (the look-ups push pr around their call); each completion step reads the actor back from its
// pair_actors word into r1. The matrix clear lowers sp by 8 and keeps its row index at +4 and
// its column index at +0, read again at each loop head.
#include "gen/tavun_part_10/contact_parties.h"

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/tavun_part_11/external_params.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace collision;

namespace {

constexpr u32 kNo = 0xffffffff;
constexpr u32 kMatrixSide = 12;
constexpr u32 kMatrixRow = 24;

}  // namespace

template <u32 kSelf, u32 kParty, u32 kPairActor, u32 kMask>
void complete_party(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(kParty + party::kDescriptor) & kMask;
    if (r[0] == 0) {
        r[0] = kNo;
        return f.rts();
    }
    f.st32(kPairActor, f.ld32(kParty + party::kActor));
    r[1] = f.ld32(kPairActor);
    f.st32(kParty + party::kBoxes, r[1] + actor::kCollisionBoxes);
    r[1] = f.ld32(kPairActor);
    f.st32(kParty + party::kOrigin, r[1]);
    r[1] = f.ld32(kPairActor);
    f.st8(kParty + party::kFlip, f.ld8(r[1] + actor::kFacing));
    r[1] = f.ld32(kPairActor);
    f.st32(kParty + party::kScaleX, f.ld32(r[1] + actor::kScaleX));
    f.st32(kParty + party::kScaleY, f.ld32(r[1] + actor::kScaleY));
    r[1] = f.ld32(kPairActor);
    f.st16(kParty + party::kCharId, f.ld16(r[1] + actor::kCharId));
    r[2] = f.ld32(kParty + party::kBoxes);
    r[3] = f.ld8(r[2] + kBlockBoxMask) & f.ld8(r[2] + kBlockBoxRefresh);
    r[0] = (r[3] & 0x0f) ? 0 : kNo;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b523c) {
    complete_party<0x8c0b523c, kFirstParty, kPairActors, kFirstPartyClasses>(ctx, mem, resume_pc);
}

TAVUN_FUNCTION(fn_8c0b530e) {
    complete_party<0x8c0b530e, kSecondParty, kPairActors + 4, kSecondPartyClasses>(ctx, mem,
                                                                                   resume_pc);
}

TAVUN_FUNCTION(fn_8c0b5218) {
    Fn f(ctx, mem, resume_pc, 0x8c0b5218);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b5218: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kSecondParty + party::kBoxes);
    r[0] = f.ld8(r[1] + kBlockReceivedType) != 0 ? kNo : 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b51b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0b51b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b51b8: goto entry;
    case 0x8c0b51d4: goto read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = f.ld8(r[4] + 3) & 0xff;
    r[4] = f.ld16(kFirstParty + party::kCharId);
    r[6] = 0;
    f.call(0x8c0bcfee, fn_8c0bcfee, 0x8c0b51d4);
read:
    f.st8(kContactHitParam, r[0]);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b51de) {
    Fn f(ctx, mem, resume_pc, 0x8c0b51de);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b51de: goto entry;
    case 0x8c0b5204: goto read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = r[4] & 0xff;
    r[4] = f.ld16(kFirstParty + party::kCharId);
    r[6] = 0;
    f.call(0x8c0bcfee, fn_8c0bcfee, 0x8c0b5204);
read:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b53dc) {
    Fn f(ctx, mem, resume_pc, 0x8c0b53dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b53dc: goto entry;
    case 0x8c0b5400: goto column;
    case 0x8c0b5410: goto row;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 8;
    f.st32(r[15] + 4, 0);
row:
    r[1] = f.ld32(r[15] + 4);
    if (static_cast<s32>(r[1]) >= static_cast<s32>(kMatrixSide)) goto done;
    f.st32(r[15], 0);
column:
    r[2] = f.ld32(r[15]);
    if (static_cast<s32>(r[2]) < static_cast<s32>(kMatrixSide)) {
        r[1] = f.ld32(r[15] + 4);
        r[0] = 0;
        f.st16(kPairMatrix + kMatrixRow * r[1] + 2 * r[2], r[0]);
        f.st32(r[15], r[2] + 1);
        f.loop_head(0x8c0b5400);
        goto column;
    }
    r[1] = f.ld32(r[15] + 4);
    f.st32(r[15] + 4, r[1] + 1);
    f.loop_head(0x8c0b5410);
    goto row;
done:
    r[15] += 8;
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b51b8, fn_8c0b51b8, 0x8c0b51de),
    TAVUN_ROW(0x8c0b51de, fn_8c0b51de, 0x8c0b5218),
    TAVUN_ROW(0x8c0b5218, fn_8c0b5218, 0x8c0b523c),
    TAVUN_ROW(0x8c0b523c, fn_8c0b523c, 0x8c0b530e),
    TAVUN_ROW(0x8c0b530e, fn_8c0b530e, 0x8c0b53dc),
    TAVUN_ROW(0x8c0b53dc, fn_8c0b53dc, 0x8c0b5434),
};

}  // namespace orvex::gen
