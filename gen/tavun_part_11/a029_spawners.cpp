// The a029 effect spawners: each reads the offsets x and y, allocates an effect task beside
// the owner (or a stand-alone one), requests its first animation, stamps the owner's side and
// team bits, points it at its effect program and lists it for placement. fn_8c0c4ace has the
// store pcs and block cycles its native twin fixes; the others charge by the fixed rule.
#include "gen/tavun_part_11/a029_spawners.h"

#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_08/sprite_objects.h"
#include "gen/tavun_part_10/effect_objects.h"
#include "gen/tavun_part_11/a029_bookkeeping.h"
#include "gen/tavun_part_11/a029_spawner.h"
#include "gen/tavun_part_11/char_getters.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {

constexpr u32 kAnimate = 0x8c0825e4;
constexpr u32 kCounter = 0x8c08d170;
constexpr u32 kListAdd = 0x8c0c62d6;
constexpr u32 kCharRecord = 0x8c0bca62;

// A standard member: its animation (plus the index byte when `indexed`), program, the owner
// variant clear of fn_8c0c5c38, and its call return addresses.
struct Standard {
    u32 animation;
    bool indexed;
    u32 program;
    bool clears_variant;
    u32 allocated, animated, counted, added;
};

constexpr Standard standard(u32 self) {
    switch (self) {
    case 0x8c0c496e: return {240, false, 0x8c12cc68, false, 0x8c0c4a00, 0x8c0c4a20, 0x8c0c4a80, 0x8c0c4aa0};
    case 0x8c0c4ace: return {257, false, 0x8c12cc6a, false, 0x8c0c4b62, 0x8c0c4b80, 0x8c0c4bf6, 0x8c0c4c10};
    case 0x8c0c4c32: return {256, false, 0x8c12cc6c, false, 0x8c0c4cc0, 0x8c0c4ce0, 0x8c0c4d40, 0x8c0c4d60};
    case 0x8c0c5588: return {146, true, 0x8c12cc78, false, 0x8c0c5620, 0x8c0c5640, 0x8c0c56a0, 0x8c0c56c0};
    default: return {205, false, 0x8c12cc91, true, 0x8c0c5cd0, 0x8c0c5cf0, 0x8c0c5d50, 0x8c0c5d70};
    }
}

// The named store pcs of fn_8c0c4ace.
constexpr SpawnerPcs kPcs4ace = {
    0x8c0c4ace, 0x8c0c4ad0, 0x8c0c4ad8, 0x8c0c4ada, 0x8c0c4adc, 0x8c0c4ae2,
    0x8c0c4afc, 0x8c0c4b14, 0x8c0c4b2a, 0x8c0c4b42, 0x8c0c4b46, 0x8c0c4b4a,
    0x8c0c4b4e, 0x8c0c4b54, 0x8c0c4b68, 0x8c0c4b70,
    0x8c0c4b8e, 0x8c0c4b9a, 0x8c0c4ba2, 0x8c0c4baa, 0x8c0c4bb2, 0x8c0c4bb8, 0x8c0c4bfc};

// Cycles of one operand read of fn_8c0c4ace: k + T for the cursor step, 5 + T for the value,
// each with 2 more, or 4 when its test failed.
u32 read_cycles(bool first_t, bool second_t, u32 k) {
    return (first_t + k) + (first_t ? 2 : 4) + (second_t + 5) + (second_t ? 2 : 4);
}

template <u32 kSelf>
void standard_spawner(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr Standard kMember = standard(kSelf);
    constexpr bool kExact = kSelf == 0x8c0c4ace;
    constexpr SpawnerPcs kPc = kExact ? kPcs4ace : uniform_pcs(kSelf);
    Fn f(ctx, mem, resume_pc, kSelf, kExact ? Cycles::exact : Cycles::rule);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kMember.allocated: goto allocated_block;
    case kMember.animated: goto animated;
    case kMember.counted: goto counted;
    case kMember.added: goto added;
    default: return f.miss();
    }
entry:
    f.enter();
    open_spawner(f, kPc);
    if (kMember.clears_variant) f.st8(f.ld32(r[15] + kSlotOwner) + kVariantF7, 0);
    {
        const bool t1 = read_operand(f, kSlotCursor, kPc.cursor1);
        if (kExact) f.charge(read_cycles(t1, ctx.t, 15));
    }
    f.st16_at(kPc.x, r[15] + kSlotX, r[1]);
    {
        const bool t1 = read_operand(f, kSlotCursor, kPc.cursor2);
        if (kExact) f.charge(read_cycles(t1, ctx.t, 6));
    }
    f.st16_at(kPc.y, r[15] + kSlotY, r[1]);
    f.st16_at(kPc.copy_x, r[15] + kSlotCopyX, f.ld16(r[15] + kSlotX));
    f.st16_at(kPc.copy_y, r[15] + kSlotCopyY, f.ld16(r[15] + kSlotY));
    allocation_arguments(f, true, kPc);
    if (kExact) f.charge(19);
    f.call(kAllocate, fn_8c0b16d4, kMember.allocated);
allocated_block:
    if (!allocated(f, kPc)) {
        if (kExact) f.charge(5);
        goto done;
    }
    if (kExact) f.charge(4);
    keep_effect(f, kPc);
    animation_arguments(f, kMember.animation);
    if (kMember.indexed) r[4] += f.ld8(r[15] + kSlotIndex) & 0xff;
    if (kExact) f.charge(9);
    f.call(kAnimate, fn_8c0825e4, kMember.animated);
animated:
    descriptor_and_program(f, kTiedFlag, kMember.program, kPc);
    effect_state(f, kStandardKind, kPc);
    if (kExact) f.charge(41);
    f.call(kCounter, fn_8c08d170, kMember.counted);
counted:
    if (kExact) f.charge(2);
    f.fst_at(kPc.offset, 0, r[8]);
    if (kExact) f.charge(3);
    add_arguments(f);
    if (kExact) f.charge(7);
    f.call(kListAdd, fn_8c0c62d6, kMember.added);
added:
    r[0] = f.ld32(r[15] + kSlotNewTask);
done:
    close_spawner(f);
    if (kExact) f.charge(6);
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0c496e) { standard_spawner<0x8c0c496e>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0c4ace) { standard_spawner<0x8c0c4ace>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0c4c32) { standard_spawner<0x8c0c4c32>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0c5588) { standard_spawner<0x8c0c5588>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0c5c38) { standard_spawner<0x8c0c5c38>(ctx, mem, resume_pc); }

namespace {

// A stand-alone sprite effect: character 49's sprite object, the owner's facing byte.
template <u32 kSelf>
void sprite_spawner(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kProgram = kSelf == 0x8c0c5238 ? 0x8c12cc74 : 0x8c12cc76;
    constexpr u32 kAllocated = kSelf + 0x80;
    constexpr u32 kRecordFound = kSelf + 0x90;
    constexpr u32 kSpriteReady = kSelf + 0xa0;
    constexpr u32 kAnimated = kSelf + 0xb0;
    constexpr u32 kCounted = kSelf + 0x100;
    constexpr u32 kAdded = kSelf + 0x120;
    constexpr SpawnerPcs kPc = uniform_pcs(kSelf);
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kAllocated: goto allocated_block;
    case kRecordFound: goto record_found;
    case kSpriteReady: goto sprite_ready;
    case kAnimated: goto animated;
    case kCounted: goto counted;
    case kAdded: goto added;
    default: return f.miss();
    }
entry:
    f.enter();
    open_spawner(f, kPc);
    read_offsets(f, kPc);
    allocation_arguments(f, false, kPc);
    f.call(kAllocate, fn_8c0b16d4, kAllocated);
allocated_block:
    if (!allocated(f, kPc)) {
        r[0] = 0;
        goto done;
    }
    keep_effect(f, kPc);
    f.st16(r[2] + actor::kCharId, kSpriteCharacter);
    r[4] = kSpriteCharacter;
    f.call(kCharRecord, fn_8c0bca62, kRecordFound);
record_found:
    r[6] = r[0];
    r[5] = kSpriteDefinition;
    r[4] = f.ld32(r[15] + kSlotEffect) + kSpriteObject;
    f.call(kSpriteInit, fn_8c0939b0, kSpriteReady);
sprite_ready:
    animation_arguments(f, 4);
    r[4] += f.ld8(r[15] + kSlotIndex) & 0xff;
    f.call(kAnimate, fn_8c0825e4, kAnimated);
animated:
    descriptor_and_program(f, kStandaloneFlag, kProgram, kPc);
    r[3] = f.ld8(f.ld32(r[15] + kSlotOwner) + actor::kFacing);
    f.st8(r[2] + actor::kFacing, r[3]);
    effect_state(f, kSpriteKind, kPc);
    f.call(kCounter, fn_8c08d170, kCounted);
counted:
    f.fst(0, r[8]);
    add_arguments(f);
    f.call(kListAdd, fn_8c0c62d6, kAdded);
added:
    r[0] = f.ld32(r[15] + kSlotNewTask);
done:
    close_spawner(f);
    f.rts();
}

// The body of fn_8c0c56f4 with its continuation entries: entry_row is the row that runs it. A
// row entered at its own address runs the rest of the body as a fresh call (no entry cycle) and
// returns through the pr it reloads from the frame. Stores carry the address of the innermost
// row their block lies in, whichever row the run entered by.
constexpr u32 kBody = 0x8c0c56f4;
constexpr u32 kBodyAllocated = 0x8c0c5790;
constexpr u32 kBodyAnimated = 0x8c0c57b0;
constexpr u32 kBodyCounted = 0x8c0c5820;  // the return of the creation counter
constexpr u32 kBodyAdded = 0x8c0c5840;
constexpr u32 kFirstCursorRow = 0x8c0c571e;
constexpr u32 kFirstValueRow = 0x8c0c5734;
constexpr u32 kSecondCursorRow = 0x8c0c574c;
constexpr u32 kSecondValueRow = 0x8c0c5762;
constexpr u32 kOffsetRow = 0x8c0c5820;

void body_56f4(Ctx& ctx, Memory& mem, u32 resume_pc, u32 entry_row) {
    constexpr SpawnerPcs kPc = uniform_pcs(kSecondValueRow);
    Fn f(ctx, mem, resume_pc, entry_row);
    u32* r = f.r;
    switch (f.at()) {
    case kBody: goto entry;
    case 0x8c0c5714: goto aligned_step;
    case 0x8c0c571e: goto first_cursor;
    case 0x8c0c5730: goto first_by_two;
    case 0x8c0c5734: goto first_value;
    case 0x8c0c5748: goto second_by_two;
    case 0x8c0c574c: goto second_cursor;
    case 0x8c0c575e: goto second_low;
    case 0x8c0c5762: goto second_value;
    case kBodyAllocated: goto allocated_block;
    case kBodyAnimated: goto animated;
    case kBodyCounted: goto counted;
    case 0x8c0c5826: goto failed;
    case 0x8c0c5832: goto list_add;
    case kBodyAdded: goto added;
    default: return f.miss();
    }
entry:
    f.enter();
    open_spawner(f, uniform_pcs(kBody));
    r[0] = f.ld32(r[15] + kSlotCursor);
    if ((r[0] & 3) == 2) {
        r[0] += 2;
        goto first_cursor;
    }
aligned_step:  // also where the wait-for-conditions table's far offset lands
    r[0] += 4;
first_cursor:
    f.st32_at(kFirstCursorRow, r[15] + kSlotCursor, r[0]);
    ctx.t = (r[0] & 3) == 2;
    if (ctx.t) goto first_by_two;
    r[0] -= 4;
    goto first_value;
first_by_two:
    r[0] = f.ld32(r[15] + kSlotCursor) - 2;
first_value:
    r[1] = f.ld16(r[0]);
    f.st16_at(kFirstValueRow, r[15] + kSlotX, r[1]);
    r[0] = f.ld32(r[15] + kSlotCursor);
    if ((r[0] & 3) == 2) goto second_by_two;
    r[0] += 4;
    goto second_cursor;
second_by_two:
    r[0] = f.ld32(r[15] + kSlotCursor) + 2;
second_cursor:
    f.st32_at(kSecondCursorRow, r[15] + kSlotCursor, r[0]);
    ctx.t = (r[0] & 3) == 2;
    if (ctx.t) goto second_low;
    r[0] -= 4;
    goto second_value;
second_low:
    r[0] = f.ld32(r[15] + kSlotCursor) - 2;
second_value:
    r[1] = f.ld16(r[0]);
    f.st16_at(kSecondValueRow, r[15] + kSlotY, r[1]);
    f.st16_at(kSecondValueRow, r[15] + kSlotCopyX, f.ld16(r[15] + kSlotX));
    f.st16_at(kSecondValueRow, r[15] + kSlotCopyY, f.ld16(r[15] + kSlotY));
    allocation_arguments(f, true, kPc);
    f.call(kAllocate, fn_8c0b16d4, kBodyAllocated);
allocated_block:
    if (!allocated(f, kPc)) goto failed;
    keep_effect(f, kPc);
    animation_arguments(f, 208);
    f.call(kAnimate, fn_8c0825e4, kBodyAnimated);
animated:
    descriptor_and_program(f, kTiedFlag, 0x8c12cc7a, kPc);
    effect_state(f, kStandardKind, kPc);
    f.call(kCounter, fn_8c08d170, kBodyCounted);
counted:
    f.fst_at(kOffsetRow, 0, r[8]);
    goto list_add;
failed:
    r[0] = 0;
    goto done;
list_add:
    add_arguments(f);
    f.call(kListAdd, fn_8c0c62d6, kBodyAdded);
added:
    r[0] = f.ld32(r[15] + kSlotNewTask);
done:
    close_spawner(f);
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0c5238) { sprite_spawner<0x8c0c5238>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0c53e0) { sprite_spawner<0x8c0c53e0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0c56f4) { body_56f4(ctx, mem, resume_pc, 0x8c0c56f4); }
TAVUN_FUNCTION(fn_8c0c571e) { body_56f4(ctx, mem, resume_pc, 0x8c0c571e); }
TAVUN_FUNCTION(fn_8c0c5730) { body_56f4(ctx, mem, resume_pc, 0x8c0c5730); }
TAVUN_FUNCTION(fn_8c0c5734) { body_56f4(ctx, mem, resume_pc, 0x8c0c5734); }
TAVUN_FUNCTION(fn_8c0c5748) { body_56f4(ctx, mem, resume_pc, 0x8c0c5748); }
TAVUN_FUNCTION(fn_8c0c574c) { body_56f4(ctx, mem, resume_pc, 0x8c0c574c); }
TAVUN_FUNCTION(fn_8c0c575e) { body_56f4(ctx, mem, resume_pc, 0x8c0c575e); }
TAVUN_FUNCTION(fn_8c0c5762) { body_56f4(ctx, mem, resume_pc, 0x8c0c5762); }
TAVUN_FUNCTION(fn_8c0c5820) { body_56f4(ctx, mem, resume_pc, 0x8c0c5820); }
TAVUN_FUNCTION(fn_8c0c5826) { body_56f4(ctx, mem, resume_pc, 0x8c0c5826); }
TAVUN_FUNCTION(fn_8c0c5832) { body_56f4(ctx, mem, resume_pc, 0x8c0c5832); }

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c496e, fn_8c0c496e, 0x8c0c4ace),
    TAVUN_ROW(0x8c0c4ace, fn_8c0c4ace, 0x8c0c4c32),
    TAVUN_ROW(0x8c0c4c32, fn_8c0c4c32, 0x8c0c4d9c),
    TAVUN_ROW(0x8c0c5238, fn_8c0c5238, 0x8c0c53e0),
    TAVUN_ROW(0x8c0c53e0, fn_8c0c53e0, 0x8c0c5588),
    TAVUN_ROW(0x8c0c5588, fn_8c0c5588, 0x8c0c56f4),
    TAVUN_ROW(0x8c0c56f4, fn_8c0c56f4, 0x8c0c584a),
    TAVUN_ROW(0x8c0c571e, fn_8c0c571e, 0x8c0c5730),
    TAVUN_ROW(0x8c0c5730, fn_8c0c5730, 0x8c0c5734),
    TAVUN_ROW(0x8c0c5734, fn_8c0c5734, 0x8c0c584a),
    TAVUN_ROW(0x8c0c5748, fn_8c0c5748, 0x8c0c574c),
    TAVUN_ROW(0x8c0c574c, fn_8c0c574c, 0x8c0c575e),
    TAVUN_ROW(0x8c0c575e, fn_8c0c575e, 0x8c0c5762),
    TAVUN_ROW(0x8c0c5762, fn_8c0c5762, 0x8c0c584a),
    TAVUN_ROW(0x8c0c5820, fn_8c0c5820, 0x8c0c5826),
    TAVUN_ROW(0x8c0c5826, fn_8c0c5826, 0x8c0c5832),
    TAVUN_ROW(0x8c0c5832, fn_8c0c5832, 0x8c0c584a),
    TAVUN_ROW(0x8c0c5c38, fn_8c0c5c38, 0x8c0c5da4),
};

}  // namespace orvex::gen
