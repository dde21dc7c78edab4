// The fighter and linked-actor action switches and their two companions. Both switches run one
// body over their frame layout: r8 and pr pushed, then a frame holding A, the task T, its data
// record P (the actor whose action changes), A + 0x314, the new action, the two class bytes of
// the action's ActionTable entry, the table cursor and count, the opponent O and the bytes read
// from the character data. Each call returns to an address of the switch that names the block
// after it. Stores carry the switch's own address, except the entry-class byte, whose store pc
// the state-index probe watches.
#include "gen/tavun_part_06/action_switches.h"

#include "gen/records/actor.h"
#include "gen/records/fighter_gauges.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/actor_helpers.h"
#include "gen/tavun_part_06/animation_choice.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/team_gauges.h"
#include "gen/tavun_part_10/action_classes.h"
#include "gen/tavun_part_11/action_bytes.h"
#include "gen/tavun_part_11/external_params.h"
#include "gen/tavun_part_11/variant_tables.h"
#include "gen/tavun_part_12/context_arrays.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kHandlerTable = 0x8c1294f4;  // action_handler_table
constexpr u32 kEntryTable = 0x8c12950c;    // action_entry_table
constexpr u32 kParentContext = 0x8c0d0c60; // r4 descriptor, r5 slot: the parent-context task
constexpr u32 kClassification = 0x8c0b6388;  // r4 character, r5 variant, r6 action: class byte
constexpr u32 kSideAccumulator = 0x8c0a5e94; // r4 side, r5 amount
constexpr u32 kLargeAction = 288;          // a request from here on only moves r1, r3 and T
constexpr u32 kWatchedBit48c = 0x01000000;
constexpr u32 kNoAction = 0xffff;

// The frame of one switch: offsets from r15 after the allocation, and its call returns.
struct Layout {
    u32 self;
    bool linked;
    u32 frame;  // bytes allocated below the pushed r8 and pr
    u32 a, t, p, box, next, handler, entry, cursor, count, o, part1, property, cls, saved;
    u32 entry_store_pc;  // the byte store of the entry class
    u32 ret[13];         // task, opponent, table, handler, entry routine, part 1, gain 10,
                         // gain 12, part 0, classification, amount 14, accumulator, animation
};

constexpr Layout kLayouts[] = {
    {0x8c06e3a8, false, 60, 56, 52, 48, 44, 42, 41, 40, 36, 32, 8, 14, 17, 7, 0, 0x8c06e498,
     {0x8c06e3e2, 0x8c06e3fc, 0x8c06e458, 0x8c06e4ba, 0x8c06e4fe, 0x8c06e582, 0x8c06e5ce, 0x8c06e5ec,
      0x8c06e614, 0x8c06e6d8, 0x8c06e748, 0x8c06e760, 0x8c06e76c}},
    {0x8c06e788, true, 44, 40, 36, 32, 28, 26, 21, 20, 16, 12, 8, 6, 5, 4, 0, 0x8c06e854,
     {0x8c06e7c2, 0x8c06e7dc, 0x8c06e830, 0x8c06e876, 0x8c06e8b0, 0x8c06e92a, 0x8c06e970, 0x8c06e98e,
      0x8c06e9b6, 0x8c06ea6a, 0x8c06ea9c, 0x8c06eab4, 0x8c06eac0}},
};

constexpr const Layout& layout_of(u32 self) {
    for (const Layout& l : kLayouts)
        if (l.self == self) return l;
    throw "no layout for this switch";
}

// A frame word, halfword or byte.
u32 slot32(Fn& f, u32 off) { return f.ld32(f.r[15] + off); }

// The four arguments of the per-action byte look-up of P's current action (the part is pushed
// after them).
void action_byte_arguments(Fn& f, u32 p) {
    u32* r = f.r;
    r[4] = f.ld32(p + actor::kDescriptor);
    r[5] = f.ld16(p + actor::kCharId);
    r[6] = f.ld8(p + actor::kScriptByteF7);
    r[7] = f.ld16(p + actor::kActionId);
}

// The wrapping 16-bit addition of a gain (r0) to the halfword at r8.
void add_gain(Fn& f) {
    u32* r = f.r;
    r[1] = f.ld16(r[8]) + r[0];
    f.st16(r[8], r[1]);
}

// Read-modify-write of a u32 of the record at `base`.
void record_word(Fn& f, u32 base, u32 field, u32 and_mask, u32 or_bits) {
    u32* r = f.r;
    r[1] = base + field;
    r[2] = (f.ld32(r[1]) & and_mask) | or_bits;
    f.st32(r[1], r[2]);
}

// The two bytes of entry `next` of the ActionTable (cursor and count already in the frame), read
// with the cursor advanced in its frame slot: the handler class, then the entry class.
void read_entry_classes(Fn& f, const Layout& l) {
    u32* r = f.r;
    r[2] = f.ld16(r[15] + l.next) & 0xffff;
    if (r[2] >= slot32(f, l.count)) return;
    f.st32(r[15] + l.cursor, slot32(f, l.cursor) + 4);
    f.st32(r[15] + l.cursor, slot32(f, l.cursor) + 4 * r[2]);
    f.st32(r[15] + l.cursor, slot32(f, l.cursor) + 1);
    f.st8(r[15] + l.handler, f.ld8(slot32(f, l.cursor) - 1));
    f.st32(r[15] + l.cursor, slot32(f, l.cursor) + 1);
    f.st8_at(l.entry_store_pc, r[15] + l.entry, f.ld8(slot32(f, l.cursor) - 1));
}

// The property byte p (in the frame) applied to P: flags_49c bits 10 and 11, action_attr_4ea,
// bit 0 of state_flags_490.
void apply_property(Fn& f, const Layout& l, u32 p) {
    u32* r = f.r;
    r[3] = f.ld8(r[15] + l.property) & 0xff;
    record_word(f, p, actor::kActionFlags49c, 0xfffff3ff, 0);
    if (r[3] & 0x1) record_word(f, p, actor::kActionFlags49c, ~0u, 0x400);
    if (r[3] & 0x2) record_word(f, p, actor::kActionFlags49c, ~0u, 0x800);
    f.st8(p + actor::kStatSub4ea, r[3] >> 5);
    if (r[3] & 0x8) {
        record_word(f, p, actor::kStateFlags490, ~0u, 0x1);
    } else {
        record_word(f, p, actor::kStateFlags490, ~1u, 0);
    }
}

// Bit 1 of P's state_flags_490 by the class byte (in the frame): cleared for 0 and 16, set for
// 32 to 96, else unchanged.
void apply_class(Fn& f, const Layout& l, u32 p) {
    u32* r = f.r;
    r[3] = f.ld8(r[15] + l.cls) & 0xff;
    if (r[3] == 0 || r[3] == 16) {
        record_word(f, p, actor::kStateFlags490, ~2u, 0);
    } else if (r[3] == 32 || r[3] == 48 || r[3] == 64 || r[3] == 80 || r[3] == 96) {
        record_word(f, p, actor::kStateFlags490, ~0u, 2);
    }
}

}  // namespace

template <u32 kSelf>
void action_switch(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr const Layout& L = layout_of(kSelf);
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    auto A = [&] { return slot32(f, L.a); };
    auto P = [&] { return slot32(f, L.p); };
    switch (f.at()) {
    case kSelf: goto entry;
    case L.ret[0]: goto after_task;
    case L.ret[1]: goto after_opponent;
    case L.ret[2]: goto after_table;
    case L.ret[3]: goto after_handler;
    case L.ret[4]: goto after_entry_routine;
    case L.ret[5]: goto after_part1;
    case L.ret[6]: goto after_gain;
    case L.ret[7]: goto after_opponent_gain;
    case L.ret[8]: goto after_part0;
    case L.ret[9]: goto after_class;
    case L.ret[10]: goto after_amount;
    case L.ret[11]: goto after_accumulator;
    case L.ret[12]: goto after_animation;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= L.frame;
    f.st32(r[15] + L.a, r[4]);
    f.st32(r[15] + L.t, 0);
    f.st32(r[15] + L.p, 0);
    f.st16(r[15] + L.next, 0);
    f.st8(r[15] + L.handler, 0);
    f.st8(r[15] + L.entry, 0);
    f.st32(r[15] + L.cursor, 0);
    f.st32(r[15] + L.count, 0);
    f.st32(r[15] + L.o, 0);
    r[4] = f.ld32(A() + actor::kDescriptor);
    if (L.linked) {
        r[5] = f.ld8(A() + actor::kSel5f1);
        f.call(kParentContext, fn_8c0d0c60, L.ret[0]);
    } else {
        f.call(0x8c0a377a, fn_8c0a377a, L.ret[0]);
    }
after_task:
    f.st32(r[15] + L.t, r[0]);
    f.st32(r[15] + L.p, f.ld32(r[0] + task::kData));
    f.st32(r[15] + L.box, A() + actor::kCollisionBoxes);
    r[4] = f.ld32(A() + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, L.ret[1]);
after_opponent:
    f.st32(r[15] + L.o, r[0]);
    r[2] = f.ld16(P() + actor::kNextActionId);
    f.st16(r[15] + L.next, r[2]);
    if ((r[2] & 0xffff) >= kLargeAction) {
        r[3] = f.ld16(A() + actor::kActionWord50c);
        r[1] = 0xffff;
        ctx.t = 0;
    }
    r[4] = f.ld32(A() + actor::kDescriptor);
    r[5] = f.ld16(P() + actor::kCharId);
    r[6] = f.ld8((L.linked ? P() : A()) + actor::kScriptByteF7);
    f.call(0x8c0bc976, fn_8c0bc976, L.ret[2]);
after_table:
    f.st32(r[15] + L.cursor, r[0]);
    f.st32(r[15] + L.count, f.ld32(r[0]));
    read_entry_classes(f, L);
    if (!L.linked) f.st32(r[15] + L.saved, f.ld32(P() + actor::kStateFlags48c) & kWatchedBit48c);
    r[4] = f.ld32(kHandlerTable + 4 * (f.ld8(r[15] + L.handler) & 0xff));
    r[5] = slot32(f, L.t);
    f.call(0x8c079b32, fn_8c079b32, L.ret[3]);
after_handler:
    r[1] = slot32(f, L.box) + (actor::kBoxRefresh39f - actor::kCollisionBoxes);
    f.st8(r[1], f.ld8(r[1]) | 0x3f);
    r[4] = slot32(f, L.t);
    f.call_reg(f.ld32(kEntryTable + 4 * (f.ld8(r[15] + L.entry) & 0xff)), L.ret[4]);
after_entry_routine:
    if (!L.linked && slot32(f, L.saved) != 0) {
        f.st32(r[15] + L.saved, f.ld32(P() + actor::kStateFlags48c) & kWatchedBit48c);
        if (slot32(f, L.saved) == 0) record_word(f, A(), actor::kActionFlags498, ~0x200u, 0);
    }
    f.st16(P() + actor::kPreviousActionId, f.ld16(P() + actor::kActionId));
    f.st16(P() + actor::kActionId, f.ld16(r[15] + L.next));
    f.st16(P() + actor::kNextActionId, kNoAction);
    f.st16(P() + actor::kSignalF2, kNoAction);
    f.st16(P() + actor::kActionF4, kNoAction);
    record_word(f, P(), actor::kActionFlags498, ~0u, 0x20);
    action_byte_arguments(f, P());
    f.push(1);
    f.call(0x8c0bd116, fn_8c0bd116, L.ret[5]);
after_part1:
    r[15] += 4;
    f.st16(r[15] + L.part1, r[0] & 0xff);
    r[8] = P() + fighter_gauges::kAccumulator4da;
    r[4] = f.ld16(P() + actor::kCharId);
    r[5] = f.ld16(r[15] + L.part1);
    r[6] = 10;
    f.call(0x8c0bcfee, fn_8c0bcfee, L.ret[6]);
after_gain:
    add_gain(f);
    r[8] = slot32(f, L.o) + fighter_gauges::kAccumulator4da;
    r[4] = f.ld16(P() + actor::kCharId);
    r[5] = f.ld16(r[15] + L.part1);
    r[6] = 12;
    f.call(0x8c0bcfee, fn_8c0bcfee, L.ret[7]);
after_opponent_gain:
    add_gain(f);
    action_byte_arguments(f, P());
    f.push(0);
    f.call(0x8c0bd116, fn_8c0bd116, L.ret[8]);
after_part0:
    r[15] += 4;
    f.st8(r[15] + L.property, r[0]);
    apply_property(f, L, P());
    r[4] = f.ld16(P() + actor::kCharId);
    r[5] = f.ld8(P() + actor::kScriptByteF7);
    r[6] = f.ld16(P() + actor::kActionId);
    f.call(kClassification, fn_8c0b6388, L.ret[9]);
after_class:
    f.st8(r[15] + L.cls, r[0]);
    apply_class(f, L, P());
    if (!L.linked) f.st8(P() + actor::kStatClass3ec, f.ld8(r[15] + L.cls));
    r[4] = f.ld16(P() + actor::kCharId);
    r[5] = f.ld16(r[15] + L.part1);
    r[6] = 14;
    f.call(0x8c0bcfee, fn_8c0bcfee, L.ret[10]);
after_amount:
    ctx.macl = u32(s32(s16(r[0])) * 100);
    r[4] = (f.ld32(P() + actor::kDescriptor) >> 2) & 3;
    r[5] = ctx.macl;
    f.call(kSideAccumulator, fn_8c0a5e94, L.ret[11]);
after_accumulator:
    if (L.linked) f.st8(P() + actor::kStatClass3ec, f.ld8(r[15] + L.cls));
    r[4] = A();
    r[5] = f.ld16(r[15] + L.next);
    f.call(0x8c079176, fn_8c079176, L.ret[12]);
after_animation:
    r[15] += L.frame;
    ctx.pr = f.pop();
    r[8] = f.pop();
    f.rts();
}

TAVUN_FUNCTION(fn_8c06e3a8) { action_switch<0x8c06e3a8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c06e788) { action_switch<0x8c06e788>(ctx, mem, resume_pc); }

// Back to action 0: actionID 0, signal_f2 none, next_action_f0 0, then the fighter switch.
TAVUN_FUNCTION(fn_8c06e370) {
    constexpr u32 kSelf = 0x8c06e370;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 0x2c: goto after_switch;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st16(r[4] + actor::kActionId, 0);
    f.st16(r[4] + actor::kSignalF2, kNoAction);
    f.st16(r[4] + actor::kNextActionId, 0);
    f.call(0x8c06e3a8, fn_8c06e3a8, kSelf + 0x2c);
after_switch:
    ctx.pr = f.pop();
    return f.rts();
}

// A task handler: the actor post-update of the task's data record.
TAVUN_FUNCTION(fn_8c06e348) {
    constexpr u32 kSelf = 0x8c06e348;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 0x14: goto after_update;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = f.ld32(r[4] + task::kData);
    f.call(0x8c076808, fn_8c076808, kSelf + 0x14);
after_update:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c06e348, fn_8c06e348, 0x8c06e370),
    TAVUN_ROW(0x8c06e370, fn_8c06e370, 0x8c06e3a8),
    TAVUN_ROW(0x8c06e3a8, fn_8c06e3a8, 0x8c06e788),
    TAVUN_ROW(0x8c06e788, fn_8c06e788, 0x8c06eae4),
};

}  // namespace orvex::gen
