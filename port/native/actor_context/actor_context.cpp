#include "port/native/actor_context/actor_context.h"

#include <stdexcept>

#include "gen/records/game_state.h"
#include "port/native/ram_view.h"

namespace view = tavun::view;
namespace gs = orvex::gen::game_state;
using std::uint32_t;
using std::int32_t;

std::int32_t uni_8c0a3806_cycles = 0;

namespace {

constexpr uint32_t kAccumulator = 0x44;     // PlayerRecord u32
constexpr uint32_t kActiveContext = 0x54;   // PlayerRecord u32
constexpr uint32_t kFighterContexts = 0x68; // PlayerRecord u32 per slot
constexpr uint32_t kFighterX = 0x1f0;       // PlayerRecord u16
constexpr uint32_t kTeamSlots = 0x8c27cca0;
constexpr uint32_t kTeamSlotSize = 0x20;
constexpr uint32_t kTeamCharacter = 0x01;   // u8
constexpr uint32_t kTeamHealth = 0x08;      // i16
constexpr uint32_t kDataRowIndex = 0x8c35b058;
constexpr uint32_t kCharData = 0x8c35b1d8;
constexpr uint32_t kCharDataSize = 152;
constexpr uint32_t kExternalTable = 0x44;
constexpr uint32_t kAttributeTable = 0x58;
constexpr uint32_t kWork = 0x10;            // TaskRecord: the ActorRecord it runs
constexpr uint32_t kParameterRow = 18;
constexpr uint32_t kNone = 0xffff;

// ActorRecord fields of the task step.
constexpr uint32_t kX = 0x00;
constexpr uint32_t kCharDataPointer = 0x9c;
constexpr uint32_t kDescriptor = 0xdc;
constexpr uint32_t kNextTeamDescriptor = 0xe0;
constexpr uint32_t kTeamDescriptor = 0xe4;
constexpr uint32_t kResetAction = 0xe8;
constexpr uint32_t kCharId = 0xea;
constexpr uint32_t kAction = 0xec;
constexpr uint32_t kRequestedAction = 0xf0;
constexpr uint32_t kRequestedOverride = 0xf4;
constexpr uint32_t kStateWord = 0x498;
constexpr uint32_t kCharacterChange = 0x08000000;

// Guest routines of the task step.
constexpr uint32_t kTeamCharacterRoutine = 0x8c0a4a38;
constexpr uint32_t kCharDataRoutine = 0x8c0bca62;
constexpr uint32_t kFighterContextRoutine = 0x8c0a377a;
constexpr uint32_t kInputAction = 0x8c0a4410;
constexpr uint32_t kDescriptorFlags = 0x8c0a42c8;
constexpr uint32_t kActionUpdate = 0x8c06e3a8;
constexpr uint32_t kControlStep = 0x8c076870;
constexpr uint32_t kTailStep = 0x8c075952;
constexpr uint32_t kStatusBitStep = 0x8c0dc6b4;
constexpr uint32_t kExternalEntryRoutine = 0x8c0bcf20;

uint32_t side_of(uint32_t d) { return (d >> 2) & 3; }
uint32_t slot_of(uint32_t d) { return (d >> 4) & 3; }
uint32_t team_slot(uint32_t d) {
    return kTeamSlots + gs::kPlayerRecordSize * side_of(d) + kTeamSlotSize * slot_of(d);
}
uint32_t char_data(uint32_t selector) {
    return kCharData + kCharDataSize * view::ld8u(kDataRowIndex + selector);
}
uint32_t actor_of(uint32_t context) { return context ? view::ld32(context + kWork) : 0; }

uint32_t call(const UniSec4Calls* bridge, uint32_t target, uint32_t argument) {
    if (!bridge || !bridge->invoke)
        throw std::logic_error("fighter task step 0x8c075a2c: no call table");
    return bridge->invoke(bridge->user, target, 0, argument, 0, 0);
}

}  // namespace

extern "C" {

uint32_t uni_8c0a377a(uint32_t d) {
    return view::ld32(gs::player_record(side_of(d)) + kFighterContexts + 4 * slot_of(d));
}

// The index is the low byte of `index`, unsigned and unbounded; the slot bits are not used.
uint32_t uni_8c0d0c60(uint32_t d, uint32_t index) {
    return view::ld32(gs::player_record(side_of(d)) + gs::kParentContext + 4 * (index & 0xff));
}

uint32_t uni_8c0a3806(uint32_t d) {
    const uint32_t context = uni_8c0a377a(d);
    uni_8c0a3806_cycles = context ? 40 : 38;
    return actor_of(context);
}

uint32_t uni_descriptor_opponent_context(uint32_t d) {
    return view::ld32(gs::player_record(side_of(d) != 0 ? 0 : 1) + kActiveContext);
}

uint32_t uni_8c0a3836(uint32_t d) { return actor_of(uni_descriptor_opponent_context(d)); }

// The game's routine loads the byte signed (mov.b), and its callers see the sign.
uint32_t uni_8c0a4a38(uint32_t d) { return view::ld8s(team_slot(d) + kTeamCharacter); }

uint32_t uni_8c0bca62(uint32_t selector) { return char_data(selector & 0xffff); }

void uni_8c0a5e94(uint32_t player, uint32_t amount) {
    if ((view::ld8u(gs::kJoinBits) & 3) == 3) return;
    const uint32_t address = gs::player_record(player) + kAccumulator;
    view::st32(0x8c0a5e94, address, view::ld32(address) + amount);
}

uint32_t uni_8c0bc6d4() { return view::ld32(0x8c35bd38); }
uint32_t uni_8c0bc714() { return view::ld32(0x8c35bd48); }
uint32_t uni_8c0bc734() { return view::ld32(0x8c35bd50); }

uint32_t uni_8c0bcee8(uint32_t selector) {
    return view::ld32(char_data(selector & 0xffff) + kExternalTable);
}
uint32_t uni_8c0bc748(uint32_t selector) {
    return view::ld32(char_data(selector & 0xffff) + kAttributeTable);
}

uint32_t uni_8c0bcf20(uint32_t selector, uint32_t entry) {
    const uint32_t table = view::ld32(char_data(selector & 0xff) + kExternalTable);
    if (table == 0) return 0;
    const uint32_t offset = view::ld16u(table + 2 * (entry & 0xff));
    return offset == kNone ? 0 : table + offset;
}

uint32_t uni_8c0bd2ba(uint32_t selector, uint32_t index) {
    const uint32_t table = view::ld32(char_data(selector & 0xff) + kAttributeTable);
    if (table == 0) return 0;
    return table + view::ld16u(table + 2 * (index & 0xff));
}

uint32_t uni_8c0bd116(uint32_t d, uint32_t selector, uint32_t variant, uint32_t element,
                      uint32_t part) {
    part &= 0xff;
    if (part >= 2) return 0;
    const bool fighter = d & 0x8300;
    if (!fighter && !(d & 0x600c00)) return 0;
    const uint32_t index = fighter ? 2 * part : 2 * part + 1;
    const uint32_t table = view::ld32(char_data(selector & 0xff) + kAttributeTable);
    if (table == 0) return 0;
    uint32_t t = table + view::ld16u(table + 2 * index);
    if (t == 0) return 0;
    if (fighter) {
        uint32_t w = view::ld16u(t + 2 * (variant & 0xff));
        if (w == kNone) w = view::ld16u(t);
        t += w;
    }
    return view::ld8u(t + (element & 0xffff));
}

uint32_t uni_8c0bcfee(uint32_t selector, uint32_t row, uint32_t column) {
    const uint32_t table = view::ld32(char_data(selector & 0xff) + kExternalTable);
    if (table == 0) return 0;
    const uint32_t first = view::ld16u(table);
    column &= 0xff;
    if (first == kNone || table + first == 0 || column > 15) return 0;
    const uint32_t at = table + first + kParameterRow * (row & 0xffff);
    if (column <= 9) return view::ld8u(at + (column ^ 1));
    if (column <= 13) return view::ld8s(at + (column ^ 1));
    return view::ld16s(at + (column == 14 ? 14 : 16));
}

uint32_t uni_8c075a2c(uint32_t task, const UniSec4Calls* bridge) {
    constexpr uint32_t pc = 0x8c075a2c;
    const uint32_t d = view::ld32(view::ld32(task + kWork) + kDescriptor);
    const uint32_t c = view::ld32(call(bridge, kFighterContextRoutine, d) + kWork);
    const uint32_t state = view::ld32(c + kStateWord);
    if ((state & kCharacterChange) && view::ld16u(c + kAction) == 0) {
        view::st32(pc, c + kTeamDescriptor, view::ld32(c + kNextTeamDescriptor));
        view::st16(pc, c + kCharId, call(bridge, kTeamCharacterRoutine, view::ld32(c + kTeamDescriptor)) & 0xff);
        view::st32(pc, c + kCharDataPointer, call(bridge, kCharDataRoutine, view::ld16s(c + kCharId)));
        view::st32(pc, c + kStateWord, view::ld32(c + kStateWord) & ~kCharacterChange);
        view::st16(pc, c + kRequestedAction, view::ld16u(c + kResetAction));
        call(bridge, kActionUpdate, c);
    }
    call(bridge, kControlStep, c);
    view::st16(pc, gs::player_record(side_of(d)) + kFighterX, view::ld16u(c + kX));
    const uint32_t action = call(bridge, kInputAction, c) & 0xffff;
    if (action != kNone) {
        if (call(bridge, kDescriptorFlags, view::ld32(c + kDescriptor)) & 0x2020) {
            view::st16(pc, c + kRequestedOverride, action);
        } else {
            view::st16(pc, c + kRequestedAction, action);
            call(bridge, kActionUpdate, c);
        }
    }
    return call(bridge, kTailStep, c);
}

uint32_t uni_8c075952(uint32_t actor, const UniSec4Calls* bridge) {
    return call(bridge, kStatusBitStep, actor);
}

uint32_t uni_8c0a3a18(UniSec4Regs* regs) {
    constexpr uint32_t pc = 0x8c0a3a18;
    uint32_t* r = regs->r;
    const uint32_t d = r[4];
    const uint32_t side = side_of(d);
    const uint32_t slot = slot_of(d);
    r[15] -= 20;
    view::st32(pc, r[15] + 16, d);
    view::st16(pc, r[15] + 2, 0);
    view::st32(pc, r[15] + 12, side);
    view::st32(pc, r[15] + 8, slot);
    const uint32_t health = view::ld16s(team_slot(d) + kTeamHealth);
    view::st16(pc, r[15] + 2, health);
    r[0] = health;
    r[1] = slot * kTeamSlotSize;
    r[2] = kTeamSlots;
    r[3] = gs::kPlayerRecordSize;
    regs->macl = side * gs::kPlayerRecordSize;
    regs->t = (slot >> 27) & 1;
    r[15] += 20;
    regs->cycles += 30;
    regs->pc = regs->pr;
    return r[0];
}

uint32_t uni_8c0bcf8c(UniSec4Regs* regs, const UniSec4Calls* bridge) {
    constexpr uint32_t pc = 0x8c0bcf8c;
    constexpr uint32_t kReturn = 0x8c0bcfa8;
    if (!bridge || !bridge->invoke_regs)
        throw std::logic_error("external-parameter element 0x8c0bcf8c: no call table");
    uint32_t* r = regs->r;
    r[15] -= 4;
    view::st32(pc, r[15], regs->pr);
    r[15] -= 16;
    view::st32(pc, r[15] + 12, r[4]);
    r[2] = r[15] + 10;
    view::st16(pc, r[2], r[5]);
    r[3] = r[15] + 9;
    view::st8(pc, r[3], r[6]);
    r[5] = 1;
    r[4] = r[0] = view::ld16s(r[15] + 10);
    regs->cycles += 14;
    regs->pr = kReturn;
    regs->pc = kReturn - 4;
    bridge->invoke_regs(bridge->user, kExternalEntryRoutine, regs);
    if (regs->pc != kReturn) return r[0];  // the callee left non-locally
    view::st32(pc, r[15] + 4, r[0]);
    regs->t = r[0] == 0;
    regs->cycles += 3;
    if (r[0] == 0) {
        regs->cycles += 1 + 5;
    } else {
        r[0] = 2 * view::ld8u(r[15] + 9);
        r[3] = view::ld32(r[15] + 4);
        r[2] = view::ld16s(r[3] + r[0]);
        view::st16(pc, r[15], r[2]);
        r[1] = 0x100;
        const bool low = (view::ld32(r[15] + 12) & 0x100) == 0;
        regs->t = low;
        regs->cycles += 10;
        if (low) {
            regs->cycles += 1 + 5;
            r[0] = r[2] & 0xff;
        } else {
            regs->cycles += 7;
            r[0] = (r[2] >> 8) & 0xff;
        }
    }
    r[15] += 16;
    regs->pr = view::ld32(r[15]);
    r[15] += 4;
    regs->pc = regs->pr;
    return r[0];
}

}  // extern "C"
