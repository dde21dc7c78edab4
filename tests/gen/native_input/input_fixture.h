#pragma once

// The input state the input batch's tests share: an actor, the input records of its channel
// with both histories filled, and the cases' common shape.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/guest_calls.h"
#include "tests/gen/kit/differential.h"

namespace orvex::gen::test {

inline constexpr u32 kFighter = 0x8c3c0000, kPartner = 0x8c3c4000;
inline constexpr u32 kInputRecords = 0x8c21408c, kInputRecordSize = 558;

inline u32 input_record(u32 channel) { return kInputRecords + kInputRecordSize * channel; }

// Both histories of `channel`: the first with head `first_head`, the second with head
// `second_head` and the held words of `held` (newest first, older slots filled by a pattern), and
// the command frame count.
inline void fill_histories(FixtureMemory& mem, u32 channel, u16 first_head, u16 second_head,
                           const std::vector<u16>& held, u16 frame_count) {
    const u32 rec = input_record(channel);
    for (u32 i = 0; i < 0x0c; i += 2) mem.put16(rec + i, u16(0x1111 * (i + 1)));
    mem.put16(rec + 0x1a, first_head);
    mem.put16(rec + 0x11c, second_head);
    for (u32 k = 0; k < 64; ++k) {
        mem.put16(rec + 0x1c + 4 * k, u16(0x20 + k));
        mem.put16(rec + 0x1e + 4 * k, u16(((k * 0x2b) & 0x0f) | (((k * 7) & 0x3f) << 8)));
        mem.put16(rec + 0x11e + 4 * k, u16(0x40 + k));
        mem.put16(rec + 0x120 + 4 * k, u16(((k * 5) & 0x0f) | (((k * 11) & 0x3f) << 8)));
    }
    for (u32 d = 0; d < held.size(); ++d) mem.put16(rec + 0x120 + 4 * ((second_head - d) & 63), held[d]);
    mem.put16(rec + 0x21e, frame_count);
    for (u32 i = 0; i < 4; ++i) mem.put16(rec + 0x224 + 2 * i, 0x7777);
}

// A field of a record: its offset, value and size in bytes.
struct Field {
    u32 offset;
    u32 value;
    int size = 4;
};
inline void put_fields(FixtureMemory& mem, u32 base, const std::vector<Field>& fields) {
    for (const Field& f : fields) {
        if (f.size == 1) mem.put8(base + f.offset, u8(f.value));
        else if (f.size == 2) mem.put16(base + f.offset, u16(f.value));
        else mem.put32(base + f.offset, f.value);
    }
}

// Recognisable values in r0-r14 before a call.
inline void mark_registers(sh4::Ctx& ctx) {
    for (int i = 0; i < 15; ++i) ctx.r[i] = 0xa0a00000u + u32(i);
}

inline DifferentialCase native_case(std::string name, u32 address, sh4::GuestFn native,
                                    std::function<void(FixtureMemory&, sh4::Ctx&, CalleeStubs&)> state) {
    DifferentialCase c;
    c.name = std::move(name);
    c.address = address;
    c.twin = sh4::find_function(address, nullptr);
    c.native = native;
    c.state = std::move(state);
    return c;
}

// The native run of a case (fast-write base set): its registers, calls and changed bytes.
inline DifferentialRun native_run(const DifferentialCase& c) { return run_differential(c, true, FastWrite::set); }

// The little-endian `size`-byte word at `a` after `run`, given its value before.
inline u32 word_after(const DifferentialRun& run, u32 a, u32 before, u32 size) {
    u32 v = before;
    for (const ByteChange& b : run.ram) {
        if (b.address < a || b.address >= a + size) continue;
        const u32 shift = 8 * (b.address - a);
        v = (v & ~(0xffu << shift)) | (u32(b.after) << shift);
    }
    return v;
}

inline void expect_all_same(const std::vector<DifferentialCase>& cases) {
    for (const DifferentialCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.twin, nullptr);
        EXPECT_TRUE(expect_same_as_twin(c));
    }
}

}  // namespace orvex::gen::test
