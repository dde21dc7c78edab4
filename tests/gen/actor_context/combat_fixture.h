#pragma once

// Two loaded characters for the damage pipeline: attacker selector 5 (row 3) and receiver
// selector 6 (row 4), each with an external-parameter table whose section 0 holds the hit
// parameters and section 1 the coefficients; the literal-pool constants, the bucket table and
// the word-copy entry table of the program image.

#include "gen/records/actor_context.h"
#include "gen/records/char_data.h"
#include "gen/records/libc.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

class CombatFixture : public GuestTest {
protected:
    static constexpr u32 kAttacker = 5;
    static constexpr u32 kReceiverSel = 6;
    static constexpr u32 table(u32 selector) { return 0x8c300000 + 0x1000 * selector; }
    static constexpr u32 record(u32 selector, u32 r) { return table(selector) + 0x100 + 18 * r; }
    static constexpr u32 coefficients(u32 selector) { return table(selector) + 0x800; }
    static constexpr u32 kSeed = 0x8c1327ec;

    void SetUp() override {
        GuestTest::SetUp();
        for (u32 callee : {0x8c0bcee8u, 0x8c0bcf20u, 0x8c0bcfeeu, 0x8c0bcf8cu, 0x8c0a500cu,
                           0x8c0a5148u, 0x8c0a5190u, 0x8c0a522cu, 0x8c0a52cau, 0x8c0a3a18u,
                           0x8c0fc4f4u, 0x8c0fc8b8u, 0x8c0a5378u, 0x8c0a5464u, 0x8c0a54e8u,
                           0x8c0a557cu, 0x8c0a3806u, 0x8c0a377au, 0x8c022be0u})
            stubs.allow(callee);
        for (u32 s = 0; s < 128; ++s) mem.put8(char_data::kDataRowIndex + s, 0xff);
        character(kAttacker, 3);
        character(kReceiverSel, 4);
        mem.put_float(0x8c0a511c, 1.25f);
        mem.put_float(0x8c0a5120, 1.125f);
        mem.put_float(0x8c0a5124, 1.5f);
        mem.put_float(0x8c0a52ac, 100.0f);
        mem.put_float(0x8c0a5324, 112.0f);
        mem.put_float(0x8c0a5328, 100.0f);
        mem.put_float(0x8c0a53ec, 9.0f / 32768.0f);
        mem.put_float(0x8c0a545c, 100.0f);
        mem.put_float(0x8c0a54dc, 50.0f);   // guard divisor
        mem.put_float(0x8c0a5560, 200.0f);  // stun divisor
        buckets({{75.0f, 0.5f}, {50.0f, 0.75f}, {25.0f, 1.25f}});
        for (u32 n = 0; n <= 64; n += 4)
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
    }
    void character(u32 selector, u32 row) {
        mem.put8(char_data::kDataRowIndex + selector, u8(row));
        mem.put32(char_data::record_at(row) + char_data::kParam, table(selector));
        mem.put16(table(selector), 0x100);
        mem.put16(table(selector) + 2, 0x800);
    }
    void buckets(std::initializer_list<std::pair<float, float>> entries) {
        u32 i = 0;
        for (auto [threshold, factor] : entries) {
            mem.put_float(0x8c111494 + 8 * i, threshold);
            mem.put_float(0x8c111494 + 8 * i + 4, factor);
            ++i;
        }
    }
    // Column c of record r of the attacker.
    void column(u32 r, u32 c, u32 value) {
        if (c <= 13)
            mem.put8(record(kAttacker, r) + (c ^ 1), u8(value));
        else
            mem.put16(record(kAttacker, r) + (c == 14 ? 14 : 16), u16(value));
    }
    // A seed whose next draw of rand() is `draw`.
    static u32 seed_for(u32 draw) {
        u32 inverse = 1103515245u;  // Newton's iteration for the inverse modulo 2^32
        for (int i = 0; i < 5; ++i) inverse *= 2 - 1103515245u * inverse;
        return ((draw << 16) - 12345u) * inverse;
    }
};

}  // namespace orvex::gen::test
