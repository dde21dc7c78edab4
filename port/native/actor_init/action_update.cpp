#include "port/native/actor_init/action_update.h"

#include <initializer_list>
#include <stdexcept>

#include "port/native/actor_context/actor_context.h"
#include "port/native/actor_init/actor_init.h"
#include "port/native/probe_notes.h"
#include "port/native/ram_view.h"

namespace view = tavun::view;
using std::uint32_t;

namespace {

constexpr uint32_t kDescriptor = 0xdc;
constexpr uint32_t kCharId = 0xea;
constexpr uint32_t kAction = 0xec;
constexpr uint32_t kPreviousAction = 0xee;
constexpr uint32_t kRequestedAction = 0xf0;
constexpr uint32_t kVariant = 0xf7;
constexpr uint32_t kAnimData = 0x200;
constexpr uint32_t kActionCategory = 0x204;
constexpr uint32_t kStateFlags270 = 0x270;
constexpr uint32_t kBoxRefresh = 0x39f;
constexpr uint32_t kActionByte = 0x3ec;
constexpr uint32_t kStateFlags490 = 0x490;
constexpr uint32_t kActionFlags498 = 0x498;
constexpr uint32_t kStateWord49c = 0x49c;
constexpr uint32_t kStateWord4a0 = 0x4a0;
constexpr uint32_t kShared4da = 0x4da;
constexpr uint32_t kAttributeBits = 0x4ea;

constexpr uint32_t kFighters = 0x8300;
constexpr uint32_t kProjectiles = 0x600c00;
constexpr uint32_t kEffects = 0x1803000;

constexpr uint32_t kDataRowIndex = 0x8c35b058;
constexpr uint32_t kCharData = 0x8c35b1d8;
constexpr uint32_t kCharDataSize = 152;

constexpr uint32_t kActionDataEntry = 0x8c0bc976;
constexpr uint32_t kAnimationEntry = 0x8c0bcc3a;
constexpr uint32_t kNone = 0xffff;

constexpr uint32_t kProjectileUpdate = 0x8c06eae4;
constexpr uint32_t kEffectUpdate = 0x8c06eddc;

uint32_t char_data(uint32_t selector) {
    return kCharData + kCharDataSize * view::ld8u(kDataRowIndex + (selector & 0xffff));
}

// The look-up frame's descriptor, selector, variant and row, then the table word of the
// descriptor's class at `fighter` or `projectile` in the character's record (none: kept).
void fill_frame(uint32_t pc, uint32_t frame, uint32_t d, uint32_t s, uint32_t v,
                uint32_t fighter, uint32_t projectile) {
    view::st32(pc, frame + 0x0c, d);
    view::st16(pc, frame + 0x0a, s);
    view::st8(pc, frame + 0x09, v);
    view::st8(pc, frame + 0x08, view::ld8u(kDataRowIndex + (s & 0xffff)));
    const uint32_t record = char_data(s);
    if (d & kFighters) view::st32(pc, frame + 0x04, view::ld32(record + fighter));
    if (d & kProjectiles) view::st32(pc, frame + 0x04, view::ld32(record + projectile));
}

// The entry of `table` for variant v (the first entry when it is none); stored at frame +0x02.
uint32_t entry_of(uint32_t pc, uint32_t frame, uint32_t table, uint32_t v) {
    uint32_t e = view::ld16u(table + 2 * (v & 0xff));
    if (e == kNone) e = view::ld16u(table);
    view::st16(pc, frame + 0x02, e);
    return table + view::ld16u(frame + 0x02);
}

// A look-up through the bridge: natively into the bridge's look-up frame when it names one,
// else the guest routine with three arguments.
uint32_t look_up(const UniSec4Calls* bridge, uint32_t target, uint32_t d, uint32_t s, uint32_t v) {
    if (!bridge) throw std::logic_error("actor action update: no call table for the look-up");
    const uint32_t frame = bridge->native_frames[1];
    if (frame != 0)
        return target == kActionDataEntry ? uni_8c0bc976(d, s, v, frame) : uni_8c0bcc3a(d, s, v, frame);
    if (!bridge->invoke) throw std::logic_error("actor action update: no guest call slot");
    return bridge->invoke(bridge->user, target, 3, d, s, v);
}

// Steps shared by both updates: the fighter's cycles, the action-data look-up, the switch to
// the requested action. Answers the new action.
uint32_t switch_action(uint32_t pc, uint32_t a, const UniSec4Calls* bridge) {
    const uint32_t next = view::ld16u(a + kRequestedAction);
    const uint32_t d = view::ld32(a + kDescriptor);
    uni_8c0a3806(d);
    look_up(bridge, kActionDataEntry, d, view::ld16s(a + kCharId), view::ld8s(a + kVariant));
    uni_action_refresh_byte(a);
    uni_action_retain_state_flags(a);
    uni_8c095d36(a);
    view::st16(pc, a + kPreviousAction, view::ld16u(a + kAction));
    view::st16(pc, a + kAction, next);
    for (uint32_t off : {0xf0u, 0xf2u, 0xf4u}) view::st16(pc, a + off, kNone);
    uni_action_mark_changed(a);
    return next;
}

void add16(uint32_t pc, uint32_t address, uint32_t amount) {
    view::st16(pc, address, view::ld16u(address) + amount);
}

}  // namespace

extern "C" {

void uni_8c06eae4(uint32_t a, const UniSec4Calls* bridge) {
    constexpr uint32_t pc = kProjectileUpdate;
    const uint32_t d = view::ld32(a + kDescriptor);
    const uint32_t fighter_context = uni_8c0a377a(d);
    const uint32_t f = fighter_context ? view::ld32(fighter_context + 0x10) : 0;
    const uint32_t opponent_context = uni_descriptor_opponent_context(d);
    const uint32_t o = opponent_context ? view::ld32(opponent_context + 0x10) : 0;
    const uint32_t next = switch_action(pc, a, bridge);

    const uint32_t selector = view::ld16u(a + kCharId);
    const uint32_t variant = view::ld8u(a + kVariant);
    const uint32_t row = uni_8c0bd116(d, selector, variant, next, 1);
    if (f) add16(pc, f + kShared4da, uni_8c0bcfee(selector, row, 10));
    if (o) add16(pc, o + kShared4da, uni_8c0bcfee(selector, row, 12));

    const uint32_t j = uni_8c0bd116(d, selector, variant, next, 0);
    uint32_t w = view::ld32(a + kStateWord49c) & ~0xc00u;
    if (j & 1) w |= 0x400;
    if (j & 2) w |= 0x800;
    view::st32(pc, a + kStateWord49c, w);
    view::st8(pc, a + kAttributeBits, j >> 5);
    view::st32(pc, a + kStateFlags490, (view::ld32(a + kStateFlags490) & ~1u) | ((j >> 3) & 1));
    view::st32(pc, a + kStateFlags490, view::ld32(a + kStateFlags490) | 2);

    if (view::ld32(a + kStateWord4a0) & 0x20) view::st8(pc, a + kActionByte, view::ld8u(f + kActionByte));
    view::st32(pc, a + kStateWord4a0, view::ld32(a + kStateWord4a0) & ~0x20u);

    const uint32_t score = uni_8c0bcfee(view::ld16u(f + kCharId), row, 14);
    const uint32_t side = (view::ld32(f + kDescriptor) >> 2) & 3;
    uni_8c0a5e94(side, score * 100);

    uni_8c079176(a, next, bridge);
}

void uni_8c06eddc(uint32_t a, const UniSec4Calls* bridge) {
    constexpr uint32_t pc = kEffectUpdate;
    switch_action(pc, a, bridge);
    uni_action_clear_state_bit(a, 1);
    uni_action_clear_state_bit(a, 2);
    view::st8(pc, a + kActionByte, 0);
}

uint32_t uni_8c0bc976(uint32_t d, uint32_t s, uint32_t v, uint32_t frame) {
    constexpr uint32_t pc = kActionDataEntry;
    fill_frame(pc, frame, d, s, v, 0x2c, 0x34);
    if (d & kEffects) view::st32(pc, frame + 0x04, view::ld32(char_data(s) + 0x3c));
    const uint32_t table = view::ld32(frame + 0x04);
    const uint32_t result = entry_of(pc, frame, table, v);
    if (tavun_sec4_lookup_trace)
        tavun_sec4_lookup_trace(d, s, v, view::ld32(frame + 0x0c), table, view::ld8u(frame + 0x08),
                                result, view::ld16u(table));
    return result;
}

uint32_t uni_8c0bcc3a(uint32_t d, uint32_t s, uint32_t v, uint32_t frame) {
    constexpr uint32_t pc = kAnimationEntry;
    fill_frame(pc, frame, d, s, v, 0x60, 0x64);
    if (d & kEffects) {
        if (tavun_sec4_lookup_trace)
            tavun_sec4_lookup_trace(d, s, v, view::ld32(frame + 0x0c), view::ld32(frame + 0x04),
                                    view::ld8u(frame + 0x08), 0, 0);
        return 0;
    }
    const uint32_t table = view::ld32(frame + 0x04);
    if (table == 0) return 0;
    return entry_of(pc, frame, table, v);
}

void uni_8c079176(uint32_t a, uint32_t action, const UniSec4Calls* bridge) {
    constexpr uint32_t pc = 0x8c079176;
    const uint32_t d = view::ld32(a + kDescriptor);
    const uint32_t table = look_up(bridge, kAnimationEntry, d, view::ld16u(a + kCharId),
                                   view::ld8u(a + kVariant));
    view::st32(pc, a + kAnimData, 0);
    view::st8(pc, a + kActionCategory, 0);
    if (tavun_anim_load_trace)
        tavun_anim_load_trace(a, action, table, d, view::ld16u(a + kCharId), view::ld8u(a + kVariant));
    action &= 0xffff;
    if (table != 0 && action < view::ld16u(table)) {
        const uint32_t data = table + view::ld16u(table + 2 + 2 * action);
        view::st32(pc, a + kAnimData, data);
        view::st8(pc, a + kActionCategory, view::ld8u(data));
    }
    view::st32(pc, a + kActionFlags498, view::ld32(a + kActionFlags498) | 0x80);
}

uint32_t uni_action_refresh_byte(uint32_t a) {
    const uint32_t v = view::ld8u(a + kBoxRefresh) | 0x3f;
    view::st8(0x8c06eae4, a + kBoxRefresh, v);
    return v;
}
uint32_t uni_action_retain_state_flags(uint32_t a) {
    const uint32_t v = view::ld32(a + kStateFlags270) & 0x600;
    view::st32(0x8c06eae4, a + kStateFlags270, v);
    return v;
}
uint32_t uni_action_mark_changed(uint32_t a) {
    const uint32_t v = view::ld32(a + kActionFlags498) | 0x20;
    view::st32(0x8c06eae4, a + kActionFlags498, v);
    return v;
}
uint32_t uni_action_clear_state_bit(uint32_t a, uint32_t mask) {
    const uint32_t v = view::ld32(a + kStateFlags490) & ~mask;
    view::st32(0x8c06eddc, a + kStateFlags490, v);
    return v;
}

}  // extern "C"
