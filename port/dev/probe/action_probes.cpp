// The write tracer's probes on how fighters choose and switch actions: the animation index, the
// action update routines' stack bytes, every fighter's requested action number and the action
// selector with the actors it has met. Stack offsets are those of the routines named by store pc.

#include <algorithm>
#include <map>

#include "port/dev/probe/store.h"

namespace tavun::probe {

namespace {

using ull = unsigned long long;
using u32 = std::uint32_t;

constexpr u32 kAnimationIndexStore = 0x8c083028;
constexpr u32 kFallbackHalfStore = 0x8c080786, kFallbackByteStore = 0x8c08078e;
constexpr u32 kActionUpdateStore = 0x8c06e498, kLinkedUpdateStore = 0x8c06e854;
constexpr u32 kSelectorEntryStore = 0x8c0a4460, kCandidateStore = 0x8c0a4470;
constexpr u32 kStateOffsetConstant = 0x8c0a449a, kSelectorMaskConstant = 0x8c0a449c;
constexpr u32 kFighterContexts = 0x8c27cc0c;  // player 1's fighter_context; a side is 0x1f8 on
constexpr u32 kPlayerStride = 0x1f8;
constexpr u32 kRequestedAction = 0xf0;
constexpr u32 kSelectorBytes[] = {0x4b2, 0x4ce, 0x57d};

void fallback_flags(const Store& s) {
    const bool half = s.width == 2 && s.pc == kFallbackHalfStore;
    const bool byte = s.width == 1 && s.pc == kFallbackByteStore;
    if ((!half && !byte) || !guest_pointer(s.sp()) || (s.sp() & 0xffffff) >= 0xfffff1) return;
    std::fprintf(s.file(),
                 "{\"kind\":\"fallback_flags\",\"frame\":%llu,\"fight_frame\":%llu,\"cycles\":%llu,\"pc\":%u,\"actor\":%u,"
                 "\"value\":%u,\"width\":%u}\n",
                 ull(s.frame), ull(s.window_frame), s.cycles(), s.pc, s.word(s.sp(), 8), u32(s.value), s.width);
}

void state_index_write(const Store& s) {
    if (s.width != 1 || (s.pc != kActionUpdateStore && s.pc != kLinkedUpdateStore)) return;
    const bool sp40 = s.pc == kActionUpdateStore;
    const u32 sp = s.sp();
    if (!guest_pointer(sp) || (sp & 0xffffff) > 0xffffc0 || s.address != sp + (sp40 ? 40u : 20u)) return;
    u32 w30 = 0, w34 = 0, selection = 0;
    bool selection_valid = false;
    if (sp40) {
        w30 = s.word(sp, 0x30);
        w34 = s.word(sp, 0x34);
        if (pointer_upto(w30, 0xffff00)) {
            selection = s.half(w30, kRequestedAction);
            selection_valid = true;
        }
    }
    std::fprintf(s.file(),
                 "{\"kind\":\"state_index_write\",\"frame\":%llu,\"fight_frame\":%llu,\"cycles\":%llu,\"pc\":%u,\"sp\":%u,"
                 "\"layout\":\"%s\",\"index\":%u,\"w18\":%u,\"w20\":%u,\"w30\":%u,\"w34\":%u,\"w38\":%u,\"record\":%u,"
                 "\"selection_base\":%u,\"selection_valid\":%s,\"selection\":%u}\n",
                 ull(s.frame), ull(s.window_frame), s.cycles(), s.pc, sp, sp40 ? "sp40" : "sp20", u32(s.value & 0xff),
                 s.word(sp, 0x18), s.word(sp, 0x20), w30, w34, s.word(sp, 0x38), w34, w30, boolean(selection_valid),
                 selection);
}

// A fighter reached from the object table, for one store.
struct ActionIdHit {
    u32 object = 0;
    u32 descriptor = 0;
    u32 record = 0;
    u32 aliases = 0;
};

void action_id_write(const Store& s) {
    if (s.width > 4) return;
    std::map<u32, ActionIdHit> hits;
    for (u32 i = 0; i < kObjectSlots; ++i) {
        const u32 p = s.word(kObjectTable, 4 * i);
        if (!guest_pointer(p)) continue;
        const u32 d = s.word(p, 0xdc);
        const u32 side = (d >> 2) & 3, slot = (d >> 4) & 3;
        const u32 c = s.word(kFighterContexts, side * kPlayerStride + slot * 4);
        if (!guest_pointer(c)) continue;
        const u32 a = s.word(c, 0x10);
        if (!guest_pointer(a) || !s.overlaps((a & 0xffffff) + kRequestedAction, 2)) continue;
        ActionIdHit& hit = hits[a];
        if (hit.aliases++ == 0) hit = {p, d, c, 1};
    }
    for (const auto& [a, hit] : hits) {
        const u32 field = (a & 0xffffff) + kRequestedAction;
        const u32 old_value = s.before(field, 2), new_value = s.after(field, 2);
        if (old_value == new_value) continue;
        std::fprintf(s.file(),
                     "{\"kind\":\"action_id_write\",\"frame\":%llu,\"fight_frame\":%llu,\"cycles\":%llu,\"pc\":%u,\"object\":%u,"
                     "\"descriptor\":%u,\"record\":%u,\"selection_base\":%u,\"old_value\":%u,\"new_value\":%u,"
                     "\"store_size\":%u,\"aliases\":%u}\n",
                     ull(s.frame), ull(s.window_frame), s.cycles(), s.pc, hit.object, hit.descriptor, hit.record, a,
                     old_value, new_value, s.width, hit.aliases);
    }
}

void candidate_result(const Store& s) {
    if (s.width != 2 || s.pc != kCandidateStore || !guest_pointer(s.sp()) || (s.sp() & 0xffffff) >= 0xffffe9) return;
    std::fprintf(s.file(), "{\"kind\":\"action_candidate_result\",\"frame\":%llu,\"cycles\":%llu,\"actor\":%u,\"stored_index\":%u,\"status\":%u}\n",
                 ull(s.frame), s.cycles(), s.word(s.sp(), 0x10), s.word(s.sp(), 8), u32(s.value & 0xffff));
}

void selector_entry(const Store& s) {
    if (s.width != 1 || s.pc != kSelectorEntryStore || !readable(s.sp() + 0x10, 4)) return;
    const u32 actor = s.word(s.sp(), 0x10);
    if (!guest_pointer(actor) || (actor & 0xffffff) >= 0xfffb65) return;
    const u32 flags_494 = s.word(actor, 0x494);
    const u32 state_offset = s.half(kStateOffsetConstant, 0);
    // The offset comes from guest memory: past the end of RAM the flags read as 0.
    const u32 state_flags = s.word(actor, state_offset);
    const u32 mask = s.word(kSelectorMaskConstant, 0);
    const u32 table_size = (flags_494 & 1) ? 6 : (state_flags & mask) ? 8 : 21;
    auto& actors = s.probe.selector_actors;
    if (std::find(actors.begin(), actors.end(), actor) == actors.end()) actors.push_back(actor);
    std::fprintf(s.file(),
                 "{\"kind\":\"action_selector_entry\",\"frame\":%llu,\"cycles\":%llu,\"actor\":%u,\"action_flags_494\":%u,"
                 "\"state_offset_449a\":%u,\"state_flags\":%u,\"selector_mask_449c\":%u,\"candidate_table_size\":%u,"
                 "\"stored_index\":%u,\"store_addr\":%u,\"store_r1\":%u,\"store_r3\":%u,\"caller_return\":%u}\n",
                 ull(s.frame), s.cycles(), actor, flags_494, state_offset, state_flags, mask, table_size, u32(s.value),
                 s.address, s.ctx.r[1], s.ctx.r[3], s.ctx.pr);
}

}  // namespace

void animation_index(const Store& s) {
    if (!s.probe.index_trace || s.width != 1 || s.pc != kAnimationIndexStore) return;
    const u32 record = s.address < 0x18 ? 0 : s.address - 0x18;
    const u32 active = guest_pointer(record) ? s.byte(record, 0x11) : 0;
    u32 cursor = 0, state_flags = 0;
    if (guest_pointer(s.sp())) {
        cursor = s.word(s.sp(), 0x34);
        const u32 q = s.word(s.sp(), 0x44);
        if (guest_pointer(q)) state_flags = s.word(q, 8);
    }
    std::fprintf(s.file(),
                 "{\"kind\":\"sec10_index\",\"frame\":%llu,\"fight_frame\":%llu,\"cycles\":%llu,\"pc\":%u,\"index\":%u,"
                 "\"record\":%u,\"cursor\":%u,\"r5\":%u,\"active\":%u,\"state_flags\":%u,\"table\":\"%s\"}\n",
                 ull(s.frame), ull(s.window_frame), s.cycles(), kAnimationIndexStore, u32(s.value & 0xff), record, cursor,
                 s.ctx.r[5], active, state_flags, (state_flags & 0x180) ? "sec10" : "extra");
}

void action_state(const Store& s) {
    if (!s.probe.state_index_trace) return;
    fallback_flags(s);
    state_index_write(s);
    action_id_write(s);
}

void selector_actor_fields(const Store& s) {
    if (!s.probe.action_selector_trace || s.width > 8) return;
    for (u32 a : s.probe.selector_actors) {
        const u32 field = (a + 0x48c) & 0xffffff;
        if (!s.overlaps(field, 4)) continue;
        std::fprintf(s.file(),
                     "{\"kind\":\"action_state_flags_write\",\"frame\":%llu,\"cycles\":%llu,\"actor\":%u,\"address\":%u,"
                     "\"size\":%u,\"old_value\":%u,\"new_value\":%u,\"pc\":%u,\"caller_return\":%u}\n",
                     ull(s.frame), s.cycles(), a, s.address, s.width, s.before(field, 4), s.after(field, 4), s.pc,
                     s.ctx.pr);
    }
    for (u32 a : s.probe.selector_actors) {
        for (u32 o : kSelectorBytes) {
            const u32 f = (a + o) & 0xffffff;
            if (!s.covers(f)) continue;
            std::fprintf(s.file(),
                         "{\"kind\":\"selector_actor_byte_write\",\"frame\":%llu,\"cycles\":%llu,\"actor\":%u,\"field_offset\":%u,"
                         "\"address\":%u,\"size\":%u,\"old_value\":%u,\"new_value\":%u,\"pc\":%u,\"caller_return\":%u}\n",
                         ull(s.frame), s.cycles(), a, o, s.address, s.width, s.before(f, 1), u32(s.byte_at(f)), s.pc,
                         s.ctx.pr);
        }
    }
}

void action_selector(const Store& s) {
    if (!s.probe.action_selector_trace) return;
    candidate_result(s);
    selector_entry(s);
}

}  // namespace tavun::probe
