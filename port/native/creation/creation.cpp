#include "port/native/creation/creation.h"

#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>

#include "port/native/actor_context/actor_context.h"
#include "port/native/actor_init/action_update.h"
#include "port/native/actor_init/actor_init.h"
#include "port/native/animation/sec10_records.h"
#include "port/native/ram_view.h"
#include "port/native/tasks/task_system.h"

namespace view = tavun::view;
using std::uint32_t;

namespace {

// ActorRecord.
constexpr uint32_t kX = 0x00, kY = 0x02;
constexpr uint32_t kCreationValue = 0x04;
constexpr uint32_t kCreationKind = 0x08;
constexpr uint32_t kDrift = 0x48;  // two u32 cleared by placement
constexpr uint32_t kFacing = 0x8c;
constexpr uint32_t kScaleX = 0x90, kScaleY = 0x94;
constexpr uint32_t kDescriptor = 0xdc;
constexpr uint32_t kSecondDescriptor = 0xe4;
constexpr uint32_t kCharId = 0xea;
constexpr uint32_t kRequestedAction = 0xf0;
constexpr uint32_t kCellRecord = 0x28c;
constexpr uint32_t kBlocks = 0x29c;
constexpr uint32_t kBlockSize = 40;
constexpr uint32_t kCreationOffsetX = 0x3f0, kCreationOffsetY = 0x3f4;
constexpr uint32_t kScriptByte = 0x438;
constexpr uint32_t kStateWord4a0 = 0x4a0;
constexpr uint32_t kRunningTask = 0x5dc;
constexpr uint32_t kProjectileFlags = 0x5e0;
constexpr uint32_t kDescriptorOverride = 0x5e2;
constexpr uint32_t kSlotIndex = 0x5e4;
constexpr uint32_t kPlaceX = 0x5ec, kPlaceY = 0x5ee;
constexpr uint32_t kProjectileByte = 0x5f0;
constexpr uint32_t kParentIndex = 0x5f1;
constexpr uint32_t kOwner = 0x5f4;
constexpr uint32_t kTaskWork = 0x10;  // TaskRecord: its ActorRecord
constexpr uint32_t kActorSize = 1548;

// Descriptor classes.
constexpr uint32_t kControllers = 0x300;
constexpr uint32_t kObjectOwners = 0x1e08000;
constexpr uint32_t kCreatedClasses = 0x1e03c00;

// Guest data and routines.
constexpr uint32_t kCreationRows = 0x8c217f2c;
constexpr uint32_t kCounters = 0x8c217f45;
constexpr uint32_t kOffsets = 0x8c12aae4;
constexpr uint32_t kStepFactor = 0x8c08d268;
constexpr uint32_t kObjectCount = 0x8c217fcc;
constexpr uint32_t kObjectTable = 0x8c217fd0;
constexpr uint32_t kObjectCapacity = 128;
constexpr uint32_t kPlayerRecords = 0x8c27cba4;
constexpr uint32_t kPlayerRecordSize = 0x1f8;
constexpr uint32_t kFighterContexts = 0x68;
constexpr uint32_t kParentContexts = 0x98;
constexpr uint32_t kProjectileSlots = 0xb0;
constexpr uint32_t kProjectilePartners = 0xd0;
constexpr uint32_t kProjectileListsA = 0x8c12c0f4, kProjectileListsB = 0x8c12c104;
constexpr uint32_t kEffectName = 0x8c111628, kTaskAName = 0x8c111618, kTaskBName = 0x8c111620;
constexpr uint32_t kOwnerValueStep = 0x8c0b0e08;
constexpr uint32_t kDefaultTable = 0x8c12f154;
constexpr uint32_t kScriptRunner = 0x8c096074, kProjectileHandler = 0x8c095aa0;
constexpr uint32_t kCreateEffect = 0x8c0967f0;
constexpr uint32_t kStopLoop = 0x8c0950ee;
constexpr uint32_t kSec10Dispatch = 0x8c084e28;
constexpr uint32_t kProjectileUpdate = 0x8c06eae4, kEffectUpdate = 0x8c06eddc;

uint32_t side_of(uint32_t d) { return (d >> 2) & 3; }
uint32_t slot_of(uint32_t d) { return (d >> 4) & 3; }
uint32_t cell_of(uint32_t side, uint32_t slot) { return (side * 3 + slot) * 6 + 2; }
uint32_t player(uint32_t side) { return kPlayerRecords + kPlayerRecordSize * side; }
uint32_t sext16(uint32_t v) { return uint32_t(std::int32_t(std::int16_t(v))); }
uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }
float f32(uint32_t address) { return std::bit_cast<float>(view::ld32(address)); }
uint32_t actor_of(uint32_t task) { return view::ld32(task + kTaskWork); }

const UniSec4Calls& need(const UniSec4Calls* bridge, const char* what) {
    if (!bridge) throw std::logic_error(std::string("creation chain: no call table for ") + what);
    return *bridge;
}

uint32_t invoke(const UniSec4Calls* bridge, uint32_t target, uint32_t a0 = 0) {
    const UniSec4Calls& b = need(bridge, "a guest call");
    if (!b.invoke) throw std::logic_error("creation chain: no guest call slot");
    return b.invoke(b.user, target, 1, a0, 0, 0);
}

// FTRC: truncation toward zero, saturating; NaN gives 0x80000000.
uint32_t truncate(float v) {
    if (std::isnan(v) || v <= -2147483648.0f) return 0x80000000;
    if (v >= 2147483648.0f) return 0x7fffffff;
    return uint32_t(std::int32_t(v));
}

// An operand halfword (unsigned) times the actor's scale, truncated, low 16 bits sign-extended.
uint32_t scaled_offset(uint32_t halfword, uint32_t scale) {
    return sext16(truncate(float(halfword) * f32(scale)));
}

// The cell record: its number and the other fields cleared.
void set_cell(uint32_t pc, uint32_t a, uint32_t cell) {
    view::st8(pc, a + kCellRecord + 0x0c, cell);
    for (uint32_t off = 0; off < 12; off += 2) view::st16(pc, a + kCellRecord + off, 0);
    view::st8(pc, a + kCellRecord + 0x0d, 0);
    view::st8(pc, a + kCellRecord + 0x0e, 0);
}

// The placement step the allocators inline.
void place(uint32_t a, uint32_t o) {
    if (a != 0 && o != 0) uni_8c0b1370(a, o);
}

uint32_t class_bits(uint32_t owner_descriptor, uint32_t kind, bool flag) {
    if (owner_descriptor & kObjectOwners) {
        if (kind == 0) return flag ? 0x1000000 : 0x800000;
        return flag ? 0x400000 : 0x200000;
    }
    if (kind == 0) return flag ? 0x2000 : 0x1000;
    return flag ? 0x800 : 0x400;
}

void action_update(const UniSec4Calls* bridge, uint32_t target, uint32_t a) {
    if (bridge && bridge->native_frames[1] != 0) {
        if (target == kProjectileUpdate) uni_8c06eae4(a, bridge);
        else uni_8c06eddc(a, bridge);
        return;
    }
    invoke(bridge, target, a);
}

}  // namespace

extern "C" {

uint32_t uni_script_a002(uint32_t operands, uint32_t actor, uint32_t, const UniSec4Calls* bridge) {
    return uni_script_creation(operands, actor, bridge, 5, kCreateEffect);
}
uint32_t uni_script_a003(uint32_t operands, uint32_t actor, uint32_t, const UniSec4Calls* bridge) {
    return uni_script_creation(operands, actor, bridge, 6, 0x8c096ab0);
}

uint32_t uni_script_creation(uint32_t p, uint32_t s, const UniSec4Calls* bridge, uint32_t n,
                             uint32_t routine) {
    if ((view::ld8u(s + kScriptByte) & 0x02) == 0) return n;
    uint32_t block[7] = {view::ld16s(p), view::ld16s(p + 2), view::ld16s(p + 4),
                         scaled_offset(view::ld16u(p + 6), s + kScaleX),
                         scaled_offset(view::ld16u(p + 8), s + kScaleY)};
    if (n == 6) {
        block[5] = view::ld16s(p + 10);
        block[6] = s;
    } else {
        block[5] = s;
    }
    const UniSec4Calls& b = need(bridge, "the creation routine");
    if (b.native_frames[1] != 0) {
        uni_creation_body(block, bridge, routine == kCreateEffect ? 0 : 1);
    } else {
        if (!b.invoke_many) throw std::logic_error("creation chain: no guest call slot");
        b.invoke_many(b.user, routine, n + 1, block);
    }
    return n;
}

uint32_t uni_8c0967f0(const uint32_t* block, const UniSec4Calls* bridge) {
    return uni_creation_body(block, bridge, 0);
}
uint32_t uni_8c096ab0(const uint32_t* block, const UniSec4Calls* bridge) {
    return uni_creation_body(block, bridge, 1);
}

uint32_t uni_creation_body(const uint32_t* block, const UniSec4Calls* bridge, uint32_t kind) {
    constexpr uint32_t pc = 0x8c0967f0;
    const uint32_t owner = kind == 0 ? block[5] : block[6];
    const uint32_t d = view::ld32(owner + kDescriptor);
    const uint32_t parent =
        (d & kObjectOwners)
            ? view::ld32(player(side_of(d)) + kParentContexts + 4 * view::ld8u(owner + kParentIndex))
            : view::ld32(player(side_of(d)) + kFighterContexts + 4 * slot_of(d));
    const uint32_t classes = class_bits(d, kind, (block[1] & 0xffff) != 0);
    uint32_t task;
    if (kind == 0) {
        const uint32_t alloc[6] = {parent, classes, kScriptRunner, block[3], block[4], owner};
        task = uni_8c0b16d4(alloc, bridge);
    } else {
        const uint32_t alloc[7] = {parent, classes, kProjectileHandler, kScriptRunner,
                                   block[3], block[4], owner};
        task = uni_8c0b13fc(alloc, bridge);
    }
    if (task == 0) return 0;
    const uint32_t a = actor_of(task);
    view::st16(pc, a + kRequestedAction, block[0]);
    view::st32(pc, a + kCreationOffsetX, sext16(block[3]));
    view::st32(pc, a + kCreationOffsetY, sext16(block[4]));
    if (kind == 1) {
        view::st8(pc, a + kProjectileByte, block[5]);
        uni_creation_orientation(a, owner, block[2]);
        view::st32(pc, a + kStateWord4a0, view::ld32(a + kStateWord4a0) | 0x20);
        action_update(bridge, kProjectileUpdate, a);
        view::st8(pc, a + 0x3e8, 0);
        view::st8(pc, a + 0x3e9, view::ld8u(actor_of(parent) + 0x3e8));
    } else {
        uni_creation_orientation(a, owner, block[2]);
        action_update(bridge, kEffectUpdate, a);
    }
    return 1;
}

void uni_creation_orientation(uint32_t a, uint32_t o, uint32_t kind) {
    constexpr uint32_t pc = 0x8c0967f0;
    const uint32_t k = kind & 0xffff;
    if (k > 5) return;
    const bool controlled = view::ld32(o + kDescriptor) & kControllers;
    uint32_t b;
    if (k == 0) b = controlled ? 1 : view::ld8u(o + kCreationKind);
    else if (k == 1) b = controlled ? 0x82 : view::ld8u(o + kCreationKind) | 0x80;
    else b = k + 1;
    view::st8(pc, a + kCreationKind, b);
    view::st32(pc, a + kCreationValue, bits(uni_8c08d170(view::ld32(a + kDescriptor), b)));
}

float uni_8c08d170(uint32_t d, uint32_t kind_byte) {
    const uint32_t kind = kind_byte & 0x7f;
    const uint32_t flag = (kind_byte >> 7) & 1;
    const uint32_t row = uni_creation_offset_row(d, kind);
    const uint32_t n = uni_creation_counter_take(kCounters + 22 * row + 2 * kind + flag);
    const float step = uni_creation_offset_scale(n, uni_creation_offset_factor());
    return uni_creation_offset_combine(flag, uni_creation_offset_base(row, kind), step);
}

uint32_t uni_creation_offset_row(uint32_t d, uint32_t kind) {
    if (kind == 9 || kind == 10) return 0;
    return view::ld8u(kCreationRows + side_of(d) * 3 + slot_of(d));
}

// The increment carries the pc of the guest's counter store.
uint32_t uni_creation_counter_take(uint32_t counter) {
    const uint32_t n = view::ld8u(counter);
    view::st8(0x8c08d1ec, counter, n + 1);
    return n;
}

float uni_creation_offset_factor() { return f32(kStepFactor); }

float uni_creation_offset_base(uint32_t row, uint32_t kind) {
    return f32((kOffsets + 44 * row + 4 * kind) & ~3u);
}

float uni_creation_offset_scale(uint32_t count, float factor) { return float(count) * factor; }

float uni_creation_offset_combine(uint32_t subtract, float base, float step) {
    return subtract ? base - step : base + step;
}

uint32_t uni_8c0b16d4(const uint32_t* block, const UniSec4Calls* bridge) {
    constexpr uint32_t pc = 0x8c0b16d4;
    const uint32_t owner = block[5];
    const uint32_t list = 45 + (owner ? side_of(view::ld32(owner + kDescriptor)) : 0);
    const TaskCreateArgs args{block[2], kEffectName, list, kActorSize, block[0]};
    const uint32_t task = uni_8c079918(&args);
    if (task == 0) return 0;
    const uint32_t a = actor_of(task);
    view::st32(pc, a + kRunningTask, task);
    uni_8c0b0ccc(task, owner, block[1], bridge);
    if (owner) {
        view::st16(pc, a + kPlaceX, block[3]);
        view::st16(pc, a + kPlaceY, block[4]);
        place(a, owner);
    }
    return task;
}

uint32_t uni_8c0b13fc(const uint32_t* block, const UniSec4Calls* bridge) {
    constexpr uint32_t pc = 0x8c0b13fc;
    const uint32_t owner = block[6];
    const uint32_t owner_d = owner ? view::ld32(owner + kDescriptor) : 0;
    const uint32_t side = owner ? side_of(owner_d) : 0;
    if (owner && uni_8c0b114c(owner_d) == 0) return 0;
    const TaskCreateArgs args_a{block[2], kTaskAName, view::ld32(kProjectileListsA + 4 * side),
                                kActorSize, block[0]};
    const uint32_t task_a = uni_8c079918(&args_a);
    const TaskCreateArgs args_b{block[3], kTaskBName, view::ld32(kProjectileListsB + 4 * side), 0,
                                block[0]};
    const uint32_t task_b = task_a ? uni_8c079918(&args_b) : 0;
    if (task_a == 0 || task_b == 0) {
        if (task_a) uni_8c079a54(task_a, bridge);
        return 0;
    }
    // Without an owner the slot index is 0xff and no slot word is written: that index would
    // land in the next PlayerRecord.
    const uint32_t s = owner ? uni_8c0b11a6(owner_d) & 0xff : 0xff;
    if (owner) {
        view::st32(pc, player(side) + kProjectileSlots + 4 * s, task_a);
        view::st32(pc, player(side) + kProjectilePartners + 4 * s, task_b);
    }
    view::st32(pc, task_b + kTaskWork, actor_of(task_a));
    const uint32_t a = actor_of(task_a);
    view::st32(pc, a + kRunningTask, task_b);
    view::st8(pc, a + kSlotIndex, s);
    view::st16(pc, a + kProjectileFlags, 0);
    uni_8c0b0ccc(task_b, owner, block[1], bridge);
    if (!owner) return task_b;
    view::st16(pc, a + kPlaceX, block[4]);
    view::st16(pc, a + kPlaceY, block[5]);
    place(a, owner);
    if (block[0] != 0) {
        const uint32_t parent_d = view::ld32(actor_of(block[0]) + kDescriptor);
        if (((owner_d ^ parent_d) & 0x3f) != 0)
            view::st16(pc, a + kDescriptorOverride, (owner_d & 0x3f) | 0x8000);
    }
    return task_b;
}

uint32_t uni_projectile_slot_read(uint32_t side, uint32_t index) {
    return view::ld32((player(side) + kProjectileSlots + 4 * index) & ~3u);
}

uint32_t uni_8c0b114c(uint32_t d) {
    uint32_t free = 0;
    for (uint32_t i = 0; i < 8; ++i) free += uni_projectile_slot_read(side_of(d), i) == 0;
    return free;
}

uint32_t uni_8c0b11a6(uint32_t d) {
    for (uint32_t i = 0; i < 8; ++i)
        if (uni_projectile_slot_read(side_of(d), i) == 0) return i;
    return 0xffffffff;
}

void uni_8c0b0ccc(uint32_t task, uint32_t o, uint32_t c, const UniSec4Calls* bridge) {
    constexpr uint32_t pc = 0x8c0b0ccc;
    const uint32_t a = actor_of(task);
    if (o == 0) {
        uni_8c07961e(0x10000, 48, a);
        view::st8(pc, a + kParentIndex, 0);
        view::st32(pc, a + kScaleX, bits(2.0f));
        view::st32(pc, a + kScaleY, bits(2.0f));
        view::st8(pc, a + kFacing, 0);
        view::st16(pc, a + kX, 320);
        view::st16(pc, a + kY, 240);
        view::st32(pc, a + kDrift, 0);
        view::st32(pc, a + kDrift + 4, 0);
        view::st8(pc, a + kCreationKind, 9);
        view::st32(pc, a + kCreationValue, bits(uni_8c08d170(0x10000, 9)));
        view::st8(pc, a + kCellRecord + 0x0c, 38);
        view::st32(pc, a + 0xa4, 0);
        view::st32(pc, a + 0xa0, kDefaultTable);
        view::st32(pc, a + 0x9c, 0);
        for (uint32_t off = 0xb4; off <= 0xc0; off += 4) view::st32(pc, a + off, 0x00ffffff);
        for (uint32_t off = 0xc4; off <= 0xd0; off += 4) view::st32(pc, a + off, 0);
        view::st32(pc, a + 0xac, 0);
        view::st8(pc, a + 0xd9, 0);
        view::st32(pc, a + 0xa8, 1);
        for (uint32_t k = 0; k < 3; ++k) uni_8c08da18(a + kBlocks + kBlockSize * k);
        view::st32(pc, a + kOwner, 0);
        return;
    }
    const uint32_t od = view::ld32(o + kDescriptor);
    uni_8c07961e((od & 0x3f) | c, view::ld16s(o + kCharId), a);
    view::st32(pc, a + kSecondDescriptor, (view::ld32(o + kSecondDescriptor) & 0x3f) | c);
    view::st8(pc, a + kParentIndex, view::ld8u(o + kParentIndex));
    view::st32(pc, a + kScaleX, view::ld32(o + kScaleX));
    view::st32(pc, a + kScaleY, view::ld32(o + kScaleY));
    view::st8(pc, a + kFacing, view::ld8u(o + kFacing));
    view::st8(pc, a + kFacing, view::ld8u(a + kFacing) | 0x3c);
    view::st16(pc, a + kX, view::ld16u(o + kX));
    view::st16(pc, a + kY, view::ld16u(o + kY));
    view::st32(pc, a + kDrift, 0);
    view::st32(pc, a + kDrift + 4, 0);
    view::st32(pc, a + kCreationValue, bits(f32(o + kCreationValue) + f32(kOwnerValueStep)));
    view::st8(pc, a + kCreationKind, 1);
    view::st32(pc, a + kCreationValue, bits(uni_8c08d170(view::ld32(a + kDescriptor), 1)));
    view::st16(pc, a + kDescriptorOverride, view::ld16u(o + kDescriptorOverride));
    view::st32(pc, a + 0x9c, view::ld32(o + 0x9c));
    view::st32(pc, a + 0xa0, view::ld32(o + 0xa0));
    view::st32(pc, a + 0xa4, 0);
    view::st32(pc, a + 0xa8, view::ld32(o + 0xa8));
    for (uint32_t off = 0xb4; off <= 0xd0; off += 4) view::st32(pc, a + off, view::ld32(o + off));
    view::st32(pc, a + 0xac, view::ld32(o + 0xac));
    view::st16(pc, a + 0xd4, view::ld16u(o + 0xd4));
    view::st16(pc, a + 0xd6, view::ld16u(o + 0xd6));
    view::st8(pc, a + 0xd8, view::ld8u(o + 0xd8));
    view::st8(pc, a + 0xd9, view::ld8u(o + 0xd9));
    set_cell(pc, a, cell_of(side_of(od), slot_of(od)));
    for (uint32_t k = 0; k < 3; ++k) {
        const uint32_t block = a + kBlocks + kBlockSize * k;
        uni_8c08daae(block, o + kBlocks + kBlockSize * k);
        const uint32_t args[5] = {1, 0, 0, 0, block + 0x18};
        const UniSec4Calls& b = need(bridge, "the section-10 operation");
        if (b.native_frames[0] != 0) {
            uni_8c084e28(args, b.native_frames[0], bridge);
        } else {
            if (!b.invoke_many) throw std::logic_error("creation chain: no guest call slot");
            b.invoke_many(b.user, kSec10Dispatch, 5, args);
        }
    }
    view::st32(pc, a + kOwner, o);
    const uint32_t d = view::ld32(a + kDescriptor);
    uint32_t source = d;
    if ((d & kCreatedClasses) && std::int16_t(view::ld16u(a + kDescriptorOverride)) < 0)
        source = view::ld16u(a + kDescriptorOverride);
    else if (d & kObjectOwners)
        source = view::ld32(uni_8c0a3806(d) + kDescriptor);
    set_cell(pc, a, cell_of(side_of(source), slot_of(source)));
}

uint32_t uni_8c0b1370(uint32_t a, uint32_t o) {
    constexpr uint32_t pc = 0x8c0b1370;
    if (a == 0) return 1;
    if (o == 0) return 0;
    const uint32_t f = view::ld8u(o + kFacing);
    view::st16(pc, a + kX, view::ld16u(o + kX) + uni_placement_orient_word(view::ld16u(a + kPlaceX), f & 2));
    view::st16(pc, a + kY, view::ld16u(o + kY) + uni_placement_orient_word(view::ld16u(a + kPlaceY), f & 1));
    view::st32(pc, a + kDrift, 0);
    view::st32(pc, a + kDrift + 4, 0);
    return 0;
}

uint32_t uni_placement_orient_word(uint32_t offset, uint32_t flag) {
    const uint32_t v = sext16(offset);
    return flag ? v : 0u - v;
}

uint32_t uni_8c08d738(uint32_t d) {
    const uint32_t classes = d & 0xffffff00;
    for (uint32_t bit = 0x100; bit <= 0x1000000; bit <<= 1)
        if (classes == bit) return 0;
    return 1;
}

uint32_t uni_8c08d898(uint32_t a, const UniSec4Calls* bridge) {
    const uint32_t count = view::ld32(kObjectCount);
    if (a == 0 || count >= kObjectCapacity || uni_8c08d738(view::ld32(a + kDescriptor)) != 0) {
        invoke(bridge, kStopLoop);
        return 0;
    }
    view::st32(0x8c08d898, kObjectTable + 4 * count, a);
    view::st32(0x8c08d898, kObjectCount, count + 1);
    return kObjectTable;
}

}  // extern "C"
