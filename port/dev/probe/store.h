#pragma once

#include <cstdint>
#include <cstdio>

#include "port/dev/probe/probe.h"
#include "runtime/ctx.h"

namespace orvex {
class System;
}

// One guest store as the write tracer's probes see it, before it lands: where it goes, what it
// writes, which instruction issued it and the registers of that moment, with bounded reads of main
// RAM around it.
namespace tavun::probe {

inline constexpr std::uint32_t kObjectTable = 0x8c217fd0;
inline constexpr std::uint32_t kObjectSlots = 12;

struct Store {
    Probe& probe;
    orvex::System& machine;
    const orvex::sh4::Ctx& ctx;
    const std::uint8_t* ram;
    std::uint32_t address;  // as the guest issued it
    std::uint64_t value;    // zero-extended
    std::uint32_t width;    // bytes: 1, 2, 4 or 8
    std::uint32_t offset;   // address AND 0xffffff
    std::uint32_t pc;       // the memory's current store pc
    std::uint64_t frame;
    std::uint64_t window_frame;

    std::FILE* file() const { return probe.file; }
    std::uint32_t sp() const { return ctx.r[15]; }
    unsigned long long cycles() const { return ctx.cycles; }

    // The store touches the `bytes` bytes at RAM offset `field`.
    bool overlaps(std::uint32_t field, std::uint32_t bytes) const {
        return std::uint64_t(offset) < std::uint64_t(field) + bytes && std::uint64_t(offset) + width > field;
    }
    // RAM offset `at` lies inside the store's span.
    bool covers(std::uint32_t at) const { return at >= offset && std::uint64_t(at) < std::uint64_t(offset) + width; }
    // The byte of the stored value that lands at RAM offset `at` (which the store covers).
    std::uint8_t byte_at(std::uint32_t at) const { return std::uint8_t(value >> (8 * (at - offset))); }
    // A field of `bytes` (2 or 4) at RAM offset `field` as it will read once the store has landed.
    std::uint32_t after(std::uint32_t field, std::uint32_t bytes) const;
    // The field's content now, before the store (0 past the end of RAM).
    std::uint32_t before(std::uint32_t field, std::uint32_t bytes) const;

    // Values `n` bytes past a guest pointer's RAM offset; 0 when they would run past the end of
    // main RAM (never wrapped round to its start).
    std::uint32_t word(std::uint32_t pointer, std::uint32_t n) const { return before((pointer & 0xffffff) + n, 4); }
    std::uint32_t half(std::uint32_t pointer, std::uint32_t n) const { return before((pointer & 0xffffff) + n, 2); }
    std::uint32_t byte(std::uint32_t pointer, std::uint32_t n) const { return before((pointer & 0xffffff) + n, 1); }
};

// A word whose top byte is 0x8c.
inline bool guest_pointer(std::uint32_t word) { return (word & 0xff000000u) == 0x8c000000u; }
// A guest pointer whose RAM offset is at most `last`.
inline bool pointer_upto(std::uint32_t word, std::uint32_t last) { return guest_pointer(word) && (word & 0xffffff) <= last; }
// A guest pointer from which `bytes` bytes can be read inside main RAM.
inline bool readable(std::uint32_t word, std::uint32_t bytes) {
    return guest_pointer(word) && (word & 0xffffff) + std::uint64_t(bytes) <= 0x1000000;
}

const char* boolean(bool value);
// An object table record the players array reports: readable, facing 0 or 2, and animated from
// RAM or flagged so.
bool active_player(const std::uint8_t* ram, std::uint32_t pointer);
// The "players" array's elements for main RAM as it is now.
void active_players(std::FILE* file, const std::uint8_t* ram);

// The probes, each run for a store inside the window, in the tracer's order.
void generic_write(const Store& s);                // 1
void animation_index(const Store& s);              // 2
void action_state(const Store& s);                 // 3
void scene_and_requests(const Store& s);           // 4
void team_resources(const Store& s);               // 5
void watch_words(const Store& s);                  // 6
void live_object_byte(const Store& s);             // 7
void function_entry_snapshot(const Store& s);      // 8
void selector_actor_fields(const Store& s);        // 9
void action_selector(const Store& s);              // 10
void external_parameter(const Store& s);           // 11
void collision_arguments(const Store& s);          // 12
void combat_counters(const Store& s);              // 13
void distance_predicate(const Store& s);           // 14
void damage_and_accumulators(const Store& s);      // 15

}  // namespace tavun::probe
