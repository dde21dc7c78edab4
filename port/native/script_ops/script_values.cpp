// The opcode handlers as values. A signal of -1 sets the advance bit, any other value goes to
// +0xf2; comparison operands are unsigned 16-bit unless said otherwise.
#include "port/native/script_ops/script_values.h"

#include <bit>
#include <cstdio>
#include <cstdlib>

#include "gen/fpu.h"
#include "port/native/actor_context/actor_context.h"
#include "port/native/bridges.h"
#include "port/native/ram_view.h"

std::uint32_t uni_script_a075_cycles = 0, uni_script_a03a_cycles = 0, uni_script_a02f_cycles = 0,
              uni_script_a03f_cycles = 0, uni_script_a093_cycles = 0, uni_script_a031_cycles = 0,
              uni_interp_resolve_slot_cycles = 0, uni_8c0d0514_cycles = 0;

namespace {

namespace view = tavun::view;
using orvex::s32;
using orvex::u32;

// Script values are plain data writes: they carry the handler's address as their store pc.
constexpr u32 kScriptPc = 0x8c096074;

constexpr u32 kY = 0x02, kWord1c = 0x1c, kFractionY = 0x4c, kFacing = 0x8c, kScale = 0x94, kDescriptor = 0xdc,
              kActionId = 0xec, kSignalF2 = 0xf2, kSubTable = 0xf7, kSignal242 = 0x242, kState270 = 0x270,
              kValue274 = 0x274, kEnable276 = 0x276, kCounter27b = 0x27b, kMask281 = 0x281, kBoxRefresh39f = 0x39f,
              kCursor = 0x3f8, kSavedCursor = 0x3fc, kScriptTime = 0x400, kBlockFrames = 0x404, kWords406 = 0x406,
              kRequests410 = 0x410, kRequestParams414 = 0x414, kExitMask42e = 0x42e, kScriptState438 = 0x438,
              kSlots43c = 0x43c, kSlotBits46c = 0x46c, kFighterBits488 = 0x488, kState48c = 0x48c,
              kActionFlags498 = 0x498, kParentSlot5f1 = 0x5f1, kAnimationRecord = 0x268, kMotion48 = 0x48,
              kOffsetX5ec = 0x5ec, kOffsetY5ee = 0x5ee;
constexpr u32 kFirstPass = 0x02, kAdvance = 0x04;
constexpr u32 kPlayerRecords = 0x8c27cba4, kPlayerRecordSize = 0x1f8,
              kParentContexts = 0x98, kPlayerFlags12 = 0x12;
constexpr u32 kSideBytes = 0x8c369e9c, kRoundClock = 0x8c27cb78, kViewBottom = 0x8c27ca82,
              kStageBottom = 0x8c21799a;
constexpr u32 kDataRowIndex = 0x8c35b058, kCharData = 0x8c35b1d8, kCharDataSize = 152;

u32 ld8(u32 a) { return view::ld8u(a); }
u32 ld16(u32 a) { return view::ld16u(a); }
u32 ld32(u32 a) { return view::ld32(a); }
void st8(u32 a, u32 v) { view::st8(kScriptPc, a, v); }
void st16(u32 a, u32 v) { view::st16(kScriptPc, a, v); }
void st32(u32 a, u32 v) { view::st32(kScriptPc, a, v); }

u32 op(u32 operands, u32 k) { return ld16(operands + 2 * k); }
u32 side_of(u32 descriptor) { return (descriptor >> 2) & 3; }
u32 slot_of(u32 descriptor) { return (descriptor >> 4) & 3; }
u32 player(u32 side) { return kPlayerRecords + kPlayerRecordSize * side; }
bool first_frame(u32 actor) { return (ld8(actor + kScriptState438) & kFirstPass) != 0; }

void signal(u32 actor, u32 value) {
    if ((value & 0xffff) == 0xffff) st8(actor + kScriptState438, ld8(actor + kScriptState438) | kAdvance);
    else st16(actor + kSignalF2, value);
}

// The saturating float-to-integer step of the guest, kept to 16 bits.
u32 scaled(u32 actor, u32 operand) {
    const float product = float(operand & 0xffff) * std::bit_cast<float>(ld32(actor + kScale));
    return orvex::gen::fpu::ftrc_value(double(product)) & 0xffff;
}

void set_bits32(u32 a, u32 bits) { st32(a, ld32(a) | bits); }
void clear_bits32(u32 a, u32 bits) { st32(a, ld32(a) & ~bits); }

void request(u32 operands, u32 actor, u32 k) {
    set_bits32(actor + kRequests410, 1u << k);
    st16(actor + kRequestParams414 + 2 * k, op(operands, 0));
}

void motion_slot(u32 operands, u32 actor, u32 k) {
    const u32 slot = actor + kSlots43c + 6 * k;
    st16(slot + 0, op(operands, 0));
    st16(slot + 2, op(operands, 1));
    st16(slot + 4, scaled(actor, op(operands, 2)));
    st16(actor + kSlotBits46c, ld16(actor + kSlotBits46c) | (1u << k));
}

void commit(u32 actor) {
    st8(actor + kScriptState438, (ld8(actor + kScriptState438) & ~kAdvance) | kFirstPass);
    st16(actor + kBlockFrames, 0);
}

// The related object's word table gets word operand 0 := operand 1.
void set_word(u32 holder, u32 operands) {
    if (holder) st16(holder + kWords406 + 2 * op(operands, 0), op(operands, 1));
}

bool in_main_ram(u32 address) {
    const u32 a = address & 0x1fffffff;
    return a >= 0x0c000000 && a <= 0x0cfffffc;
}

u32 char_data(u32 char_id) { return kCharData + kCharDataSize * ld8(kDataRowIndex + (char_id & 0xffff)); }

}  // namespace

extern "C" {

u32 uni_8c097d08(u32 object, u32 value) {
    signal(object, value);
    return 1;
}

u32 uni_request_animation(u32 id, u32 record) {
    st16(record + 0x0c, id);
    set_bits32(record + 0x08, 0x8);
    return 0;
}

u32 uni_restart_saved_script(u32 actor) {
    st32(actor + kCursor, ld32(actor + kSavedCursor));
    commit(actor);
    return 0;
}
u32 uni_object_commit_script_slot(u32 actor) { return uni_restart_saved_script(actor); }

u32 uni_descriptor_fighter_context(u32 descriptor) { return uni_8c0a377a(descriptor); }
u32 uni_8c0d04b0(u32 descriptor, u32 index) {
    return ld32(player(side_of(descriptor)) + kParentContexts + 4 * ((index & 0xff) + 2 * slot_of(descriptor)));
}
u32 uni_8c0d0514(u32 descriptor, u32 index) {
    const u32 context = uni_8c0d04b0(descriptor, index);
    const u32 actor = context ? ld32(context + 0x10) : 0;
    uni_8c0d0514_cycles = !context ? 60 : actor == 0 ? 59 : 58;
    return actor;
}

// The related object: the parent context at +0x5f1 for a parent-context class (only when its
// +0x10 lies in main RAM), else the fighter context's actor.
u32 uni_interp_resolve_slot(u32 object) {
    const u32 descriptor = ld32(object + kDescriptor);
    if (descriptor & 0x1e00000) {
        uni_interp_resolve_slot_cycles = 49;
        const u32 context = uni_8c0d0c60(descriptor, ld8(object + kParentSlot5f1));
        return in_main_ram(context + 0x10) ? ld32(context + 0x10) : 0;
    }
    const u32 actor = uni_8c0a3806(descriptor);
    uni_interp_resolve_slot_cycles = u32(uni_8c0a3806_cycles) + 22;
    return actor;
}

u32 uni_select_script_section(u32 char_id, u32 descriptor) {
    const u32 record = char_data(char_id);
    if (descriptor & 0x8300) return ld32(record + 0x28);
    if (descriptor & 0x600c00) return ld32(record + 0x30);
    if (descriptor & 0x1803000) return ld32(record + 0x38);
    return u32(s32(std::int8_t(ld8(kDataRowIndex + (char_id & 0xffff)))));
}

u32 uni_resolve_script_entry(u32 char_id, u32 descriptor, u32 n) {
    const u32 section = uni_select_script_section(char_id, descriptor);
    const u32 count = ld16(section);
    return section + 2 + 2 * count + ld16(section + 2 + 2 * (n & 0xffff));
}

u32 uni_select_table_entry(u32 descriptor, u32 char_id, u32 sub) {
    const u32 record = char_data(char_id);
    u32 map = 0;
    if (descriptor & 0x8300) map = ld32(record + 0x2c);
    if (descriptor & 0x600c00) map = ld32(record + 0x34);
    if (descriptor & 0x1803000) map = ld32(record + 0x3c);
    if (map == 0) return 0;
    u32 offset = ld16(map + 2 * (sub & 0xff));
    if (offset == 0xffff) offset = ld16(map);
    return map + offset;
}

void uni_place_object_from_source(u32 object, u32 source) {
    if (object == 0 || source == 0) return;
    const u32 facing = ld8(source + kFacing);
    const u32 dx = ld16(object + kOffsetX5ec), dy = ld16(object + kOffsetY5ee);
    st16(object + 0x00, ld16(source + 0x00) + ((facing & 2) ? dx : 0u - dx));
    st16(object + kY, ld16(source + kY) + ((facing & 1) ? dy : 0u - dy));
    st32(object + kMotion48, 0);
    st32(object + kFractionY, 0);
}

void uni_interp_forward_object() { uni_extern_8c079a54(); }

u32 uni_script_a000(u32 operands, u32 actor, u32) {
    st16(actor + kSignalF2, op(operands, 0));
    return 1;
}

u32 uni_script_a001(u32 operands, u32 actor, u32) {
    if (first_frame(actor)) uni_request_animation(op(operands, 0), actor + kAnimationRecord);
    return 1;
}

u32 uni_script_a006(u32 operands, u32 actor, u32) { return request(operands, actor, 2), 1; }
u32 uni_script_a007(u32 operands, u32 actor, u32) { return request(operands, actor, 3), 1; }
u32 uni_script_a00a(u32 operands, u32 actor, u32) { return request(operands, actor, 4), 1; }
u32 uni_script_a078(u32 operands, u32 actor, u32) { return request(operands, actor, 8), 1; }

u32 uni_script_a009(u32 operands, u32 actor, u32) {
    st8(kSideBytes + side_of(ld32(actor + kDescriptor)), op(operands, 0));
    return 1;
}

u32 uni_script_a00d(u32, u32 actor, u32) { return st16(actor + kScriptTime, 0), 0; }

u32 uni_script_a010(u32, u32 actor, u32) {
    if (first_frame(actor)) st8(actor + kScriptState438, ld8(actor + kScriptState438) | 0x40);
    return 0;
}

u32 uni_script_a011(u32 operands, u32 actor, u32) { return st16(actor + kExitMask42e, op(operands, 0) | 0xf000), 1; }
u32 uni_script_a015(u32, u32 actor, u32) { return clear_bits32(actor + kActionFlags498, 0x200), 0; }

// Signals through the signal routine (no store at +0x242).
u32 uni_script_a01a(u32 operands, u32 actor, u32) {
    const u32 wanted = op(operands, 1);
    const u32 threshold = wanted == 0 ? 0 : wanted - 1;
    if ((ld8(actor + kEnable276) & 0x80) && ld8(actor + kCounter27b) >= threshold) signal(actor, op(operands, 0));
    return 2;
}

u32 uni_script_a01b(u32 operands, u32 actor, u32) {
    if (ld8(actor + kMask281) & op(operands, 1) & 0xff) signal(actor, op(operands, 0));
    return 2;
}

u32 uni_script_a01c(u32 operands, u32 actor, u32) {
    const char* trace = std::getenv("TAVUN_C_TRACE_A01C");
    if (trace) std::fprintf(stderr, "tavun a01c: record=%u object=0x%08X\n", op(operands, 0), actor);
    motion_slot(operands, actor, 1);
    return 3;
}
u32 uni_script_a01e(u32 operands, u32 actor, u32) { return motion_slot(operands, actor, 3), 3; }
u32 uni_script_a021(u32 operands, u32 actor, u32) { return motion_slot(operands, actor, 6), 3; }
u32 uni_script_a022(u32 operands, u32 actor, u32) { return motion_slot(operands, actor, 0), 3; }

u32 uni_script_a024(u32 operands, u32 actor, u32) {
    if (ld16(actor + kScriptTime) >= op(operands, 1)) signal(actor, op(operands, 0));
    return 2;
}

// The wait point: the address after the opcode word is the saved cursor, and the cursor too
// when the advance bit is set.
u32 uni_script_a028(u32 operands, u32 actor, u32) {
    st32(actor + kSavedCursor, operands);
    if (ld8(actor + kScriptState438) & kAdvance) {
        st32(actor + kCursor, operands);
        commit(actor);
    } else {
        st8(actor + kScriptState438, ld8(actor + kScriptState438) & ~(kFirstPass | kAdvance));
    }
    return 0x10;
}

u32 uni_script_a02c(u32 operands, u32 actor, u32) {
    if (s32(ld32(actor + kWord1c)) <= s32(op(operands, 1) << 16)) signal(actor, op(operands, 0));
    return 2;
}

u32 uni_script_a02f(u32 operands, u32 actor, u32) {
    if (!first_frame(actor)) {
        uni_script_a02f_cycles = 17;
        return 2;
    }
    const u32 target = uni_8c0d0514(ld32(actor + kDescriptor), op(operands, 0));
    uni_script_a02f_cycles = 41 + uni_8c0d0514_cycles;
    if (target) st16(target + kSignalF2, op(operands, 1));
    return 2;
}

u32 uni_script_a031(u32 operands, u32 actor, u32) {
    u32 target = actor;
    uni_script_a031_cycles = 32;
    if (ld32(actor + kDescriptor) & 0x1e03c00) {
        target = uni_interp_resolve_slot(actor);
        uni_script_a031_cycles = 38 + uni_interp_resolve_slot_cycles;
    }
    if (target) {
        st8(target + kSubTable, op(operands, 0));
        set_bits32(target + kActionFlags498, 0x40);
    }
    return 1;
}

u32 uni_script_a033(u32 operands, u32 actor, u32) {
    const u32 base = ld16(op(operands, 0) ? kStageBottom : kViewBottom);
    st16(actor + kY, base + scaled(actor, op(operands, 1)));
    st32(actor + kFractionY, 0);
    return 2;
}

u32 uni_script_a034(u32 operands, u32 actor, u32) { return set_word(actor, operands), 2; }

u32 uni_script_a035(u32 operands, u32 actor, u32) {
    const u32 word = actor + kWords406 + 2 * op(operands, 0);
    st16(word, ld16(word) + op(operands, 1));
    return 2;
}

u32 uni_script_a03a(u32 operands, u32 actor, u32) {
    set_word(uni_interp_resolve_slot(actor), operands);
    uni_script_a03a_cycles = 34 + uni_interp_resolve_slot_cycles;
    return 2;
}

u32 uni_script_a03f(u32, u32 actor, u32) {
    if (!first_frame(actor)) {
        uni_script_a03f_cycles = 12;
        return 0;
    }
    st8(actor + kFacing, ld8(actor + kFacing) ^ 0x2);
    clear_bits32(actor + kState48c, 0x1);
    uni_script_a03f_cycles = 39;
    return 0;
}

u32 uni_script_a042(u32, u32 actor, u32) {
    st8(actor + kScriptState438, ld8(actor + kScriptState438) | kAdvance);
    return 0;
}

u32 uni_script_a04d(u32 operands, u32 actor, u32) {
    st8(actor + kBoxRefresh39f, ld8(actor + kBoxRefresh39f) & ~op(operands, 0));
    return 1;
}

// The wait point that commits to the address after it.
u32 uni_script_a05c(u32 operands, u32 actor, u32) {
    st32(actor + kCursor, operands);
    commit(actor);
    return 0x10;
}

u32 uni_script_a060(u32, u32 actor, u32) { return set_bits32(actor + kState270, 0x80000), 0; }
u32 uni_script_a061(u32, u32 actor, u32) { return clear_bits32(actor + kState270, 0x80000), 0; }

u32 uni_script_a06a(u32 operands, u32 actor, u32) {
    if (ld16(player(side_of(ld32(actor + kDescriptor))) + kPlayerFlags12) & 1) signal(actor, op(operands, 0));
    return 1;
}

u32 uni_script_a06b(u32, u32 actor, u32) {
    const u32 flags = player(side_of(ld32(actor + kDescriptor))) + kPlayerFlags12;
    st16(flags, ld16(flags) | 0x2);
    return 0;
}

// The stated counts: a holding relation whose signal is -1 costs the guest one cycle more (the
// signal routine's load of the state byte), which the count leaves out.
u32 uni_script_a075(u32 operands, u32 actor, u32) {
    const s32 clock = s32(std::int16_t(ld16(kRoundClock)));
    const s32 value = s32(op(operands, 1));
    const u32 relation = op(operands, 2);
    bool holds = false;
    switch (relation) {
    case 0: holds = clock == value; break;
    case 1: holds = clock != value; break;
    case 2: holds = clock > value; break;
    case 3: holds = clock < value; break;
    case 4: holds = clock >= value; break;
    case 5: holds = clock <= value; break;
    case 6: holds = true; break;
    default: uni_script_a075_cycles = 73; return 3;
    }
    uni_script_a075_cycles = relation == 6 ? 96 : holds ? 88 + 2 * relation : 65 + 2 * relation;
    if (holds) signal(actor, op(operands, 0));
    return 3;
}

u32 uni_script_a080(u32 operands, u32 actor, u32) {
    const u32 related = uni_interp_resolve_slot(actor);
    if (related && (ld32(related + kActionFlags498) & 0x20) && ld16(related + kActionId) == op(operands, 1))
        signal(actor, op(operands, 0));
    return 2;
}

u32 uni_script_a093(u32 operands, u32 actor, u32) {
    const u32 fighter = uni_8c0a3806(ld32(actor + kDescriptor));
    uni_script_a093_cycles = 26 + u32(uni_8c0a3806_cycles);
    if (fighter) st16(fighter + kFighterBits488, ld16(fighter + kFighterBits488) | op(operands, 0));
    return 1;
}

}  // extern "C"
