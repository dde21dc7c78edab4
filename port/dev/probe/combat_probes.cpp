// The write tracer's probes on the combat pipeline: hit parameters, collision box pairs, the team
// health counters, the distance test of normal attacks and each object's damage record and
// accumulators. They have no switch: every store inside the window passes them.

#include "port/dev/probe/store.h"

namespace tavun::probe {

namespace {

using ull = unsigned long long;
using u32 = std::uint32_t;

constexpr u32 kHitParameterFirst = 0x8c0bd064, kHitParameterLast = 0x8c0bd0fe;
constexpr u32 kQueueArgsStore = 0x8c0b4d10, kCallbackArgsStore = 0x8c0b476c;
constexpr u32 kDistanceStore = 0x8c07ff98;
constexpr u32 kFormulaStores[] = {0x8c0a59d2, 0x8c0a59e2, 0x8c0a59f2};
constexpr u32 kTeamSlots = 0x8c27cca0, kPlayerStride = 0x1f8, kSlotStride = 0x20;

struct Field {
    const char* name;
    u32 offset;
};
constexpr Field kCounters[] = {{"health", 0x08}, {"stun", 0x0c}, {"guard", 0x0e}};
constexpr Field kAccumulators[] = {{"health", 0x4a8}, {"stun", 0x4bc}, {"guard", 0x4c4}};

void hex_bytes(std::FILE* file, const std::uint8_t* ram, u32 pointer, u32 count) {
    for (u32 i = 0; i < count; ++i) std::fprintf(file, "%02x", ram[(pointer & 0xffffff) + i]);
}

bool stack_upto(const Store& s, u32 limit) { return guest_pointer(s.sp()) && (s.sp() & 0xffffff) < limit; }

void formula_context(const Store& s) {
    const u32 sp = s.sp();
    const u32 receiver = s.word(sp, 0x38), source = s.word(sp, 0x30);
    std::fprintf(s.file(),
                 ",\"formula_context\":{\"receiver\":%u,\"source_object\":%u,\"mode\":%u,\"parameter_index\":%u,"
                 "\"health_u16\":%u,\"stun_u16\":%u,\"guard_u16\":%u}",
                 receiver, source, s.byte(sp, 0x37), s.word(sp, 0x14), s.half(sp, 0x2a), s.half(sp, 0x28), s.half(sp, 0x26));
    std::fprintf(s.file(), ",\"actor\":%u,\"descriptor\":%u", receiver, source);
    if (!pointer_upto(source, 0xfffe00)) return;
    std::fputs(",\"descriptor_record_window\":\"", s.file());
    hex_bytes(s.file(), s.ram, source + 0xd8, 48);
    std::fputs("\",\"descriptor_head\":\"", s.file());
    hex_bytes(s.file(), s.ram, source, 32);
    std::fputc('"', s.file());
}

void accumulators(const Store& s, u32 p) {
    for (const Field& f : kAccumulators) {
        const u32 field = (p & 0xffffff) + f.offset;
        if (!s.overlaps(field, 2)) continue;
        const u32 old_value = s.before(field, 2);
        if (s.offset == field && (s.value & 0xffff) == old_value) continue;
        std::fprintf(s.file(),
                     "{\"kind\":\"combat_accumulator_write\",\"frame\":%llu,\"pc\":%u,\"pr\":%u,\"object\":%u,\"field\":\"%s\","
                     "\"field_address\":%u,\"old_value\":%u,\"address\":%u,\"size\":%u,\"value\":%llu",
                     ull(s.frame), s.pc, s.ctx.pr, p, f.name, p + f.offset, old_value, s.address, s.width, ull(s.value));
        const bool formula = s.pc == kFormulaStores[0] || s.pc == kFormulaStores[1] || s.pc == kFormulaStores[2];
        if (formula && stack_upto(s, 0xffffc5)) formula_context(s);
        std::fputs("}\n", s.file());
    }
}

}  // namespace

void external_parameter(const Store& s) {
    const u32 sp = s.sp();
    if (s.width != 2 || s.pc < kHitParameterFirst || s.pc > kHitParameterLast || !pointer_upto(sp, 0xffffe8) ||
        s.address != sp + 2) {
        return;
    }
    std::fprintf(s.file(),
                 "{\"kind\":\"external_parameter_result\",\"frame\":%llu,\"pc\":%u,\"selector\":%u,\"record_index\":%u,"
                 "\"field_index\":%u,\"record_address\":%u,\"value_u16\":%u,\"caller_return\":%u}\n",
                 ull(s.frame), s.pc, s.half(sp, 0x12), s.half(sp, 0x10), s.byte(sp, 0x0f), s.word(sp, 8),
                 u32(s.value & 0xffff), s.word(sp, 0x14));
}

void collision_arguments(const Store& s) {
    const char* kind = nullptr;
    u32 box1 = 0, box2 = 0;
    if (s.pc == kQueueArgsStore) {
        if (!stack_upto(s, 0xffffe9)) return;
        kind = "collision_queue_args";
        box1 = s.word(s.sp(), 0x14);
        box2 = s.word(s.sp(), 0x10);
    } else if (s.pc == kCallbackArgsStore) {
        kind = "collision_callback_args";
        box1 = s.ctx.r[4];
        box2 = s.ctx.r[5];
    } else {
        return;
    }
    if (!pointer_upto(box1, 0xfffff6) || !pointer_upto(box2, 0xfffff6)) return;
    std::fprintf(s.file(), "{\"kind\":\"%s\",\"frame\":%llu,\"pc\":%u,\"pr\":%u,\"box1\":%u,\"box2\":%u,\"box1_bytes\":\"", kind,
                 ull(s.frame), s.pc, s.ctx.pr, box1, box2);
    hex_bytes(s.file(), s.ram, box1, 10);
    std::fputs("\",\"box2_bytes\":\"", s.file());
    hex_bytes(s.file(), s.ram, box2, 10);
    std::fputs("\",\"players\":[", s.file());
    active_players(s.file(), s.ram);
    std::fputs("]}\n", s.file());
}

void combat_counters(const Store& s) {
    for (u32 side = 0; side < 2; ++side) {
        for (u32 slot = 0; slot < 3; ++slot) {
            for (const Field& f : kCounters) {
                const u32 address = kTeamSlots + side * kPlayerStride + slot * kSlotStride + f.offset;
                const u32 field = address & 0xffffff;
                if (!s.overlaps(field, 2)) continue;
                std::fprintf(s.file(),
                             "{\"kind\":\"combat_counter_write\",\"frame\":%llu,\"pc\":%u,\"pr\":%u,\"side\":%u,\"slot\":%u,"
                             "\"field\":\"%s\",\"field_address\":%u,\"old_value\":%u,\"address\":%u,\"size\":%u,\"value\":%llu,"
                             "\"r4\":%u,\"r5\":%u,\"r6\":%u,\"r7\":%u}\n",
                             ull(s.frame), s.pc, s.ctx.pr, side, slot, f.name, address, s.before(field, 2), s.address,
                             s.width, ull(s.value), s.ctx.r[4], s.ctx.r[5], s.ctx.r[6], s.ctx.r[7]);
            }
        }
    }
}

void distance_predicate(const Store& s) {
    if (s.pc != kDistanceStore || !stack_upto(s, 0xfffff1)) return;
    const u32 sp = s.sp();
    const u32 table = s.word(sp, 4), column = s.byte(sp, 3);
    if (column >= 4 || !guest_pointer(table) || (table & 0xffffff) >= 0xfffff9) return;
    const u32 threshold = 2 * s.half(table, 2 * column);
    const u32 distance = u32(s.value & 0xffff);
    std::fprintf(s.file(),
                 "{\"kind\":\"distance_predicate\",\"frame\":%llu,\"pc\":%u,\"object\":%u,\"buttons\":%u,\"table\":%u,"
                 "\"column\":%u,\"distance\":%u,\"threshold\":%u,\"far\":%s}\n",
                 ull(s.frame), kDistanceStore, s.word(sp, 0x0c), s.half(sp, 0x0a), table, column, distance, threshold,
                 boolean(distance >= threshold));
}

void damage_and_accumulators(const Store& s) {
    for (u32 i = 0; i < kObjectSlots; ++i) {
        const u32 p = s.word(kObjectTable, 4 * i);
        if (!pointer_upto(p, 0xfffa00)) continue;
        if (s.width == 2 && s.offset == (p & 0xffffff) + 0x442) {
            std::fprintf(s.file(),
                         "{\"kind\":\"damage_record_write\",\"frame\":%llu,\"pc\":%u,\"pr\":%u,\"object\":%u,\"old_value\":%u,"
                         "\"value\":%u,\"actionID\":%u}\n",
                         ull(s.frame), s.pc, s.ctx.pr, p, s.half(p, 0x442), u32(s.value & 0xffff), s.half(p, 0xec));
        }
        accumulators(s, p);
    }
}

}  // namespace tavun::probe
