#pragma once

// The fixture of the C library's formatted output and decimal arithmetic: the program image's
// tables placed in fixture memory, every callee run translated.

#include <cstring>
#include <string>
#include <vector>

#include "gen/records/libc_print.h"
#include "tests/gen/kit/guest_test.h"
#include "tests/gen/libc/decimal_tables.h"

namespace orvex::gen::test {

class LibcTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.set_strict(false);
        place_tables();
    }

    void place_tables() {
        // The block moves' entry tables.
        for (u32 n = 0; n <= 64; n += 4) {
            mem.put32(0x8c0fc554 + n, 0x8c0fc512 + 64 - n);
            mem.put32(0x8c0fc5f4 + n, 0x8c0fc5ee - n);
        }
        for (u32 c = '0'; c <= '9'; ++c) mem.put8(print::kCtypeTable + c, print::kCtypeDigit);
        mem.put8(print::kCtypeTable + 'a', 0x02);  // other classes: never a digit
        for (u32 i = 0; i < 17; ++i)
            for (u32 b = 0; b < 8; ++b)
                mem.put8(decimal::kDigitDivisorTable + 8 * i + b, tables::kDigitDivisors[i][b]);
        for (u32 i = 0; i < 28; ++i)
            for (u32 b = 0; b < 8; ++b) mem.put8(decimal::kPow5Table + 8 * i + b, tables::kPow5[i][b]);
        for (u32 k = 0; k < 8; ++k) {
            for (u32 b = 0; b < 8; ++b) {
                mem.put8(decimal::kPow10PosMant + 8 * k + b, tables::kPow10PosMant[k][b]);
                mem.put8(decimal::kPow10NegMant + 8 * k + b, tables::kPow10NegMant[k][b]);
            }
            mem.put16(decimal::kPow10PosExp + 2 * k, u16(tables::kPow10PosExp[k]));
            mem.put16(decimal::kPow10NegExp + 2 * k, u16(tables::kPow10NegExp[k]));
        }
        const double factor = 0.30102999566398119521;  // log10(2)
        u64 bits;
        std::memcpy(&bits, &factor, 8);
        mem.put32(decimal::kExponentFactor, u32(bits >> 32));
        mem.put32(decimal::kExponentFactor + 4, u32(bits));
        for (u32 a : {decimal::kFrexpZero, decimal::kModfZero, decimal::kModfSignZero,
                      decimal::kFloatConvZero})
            mem.put32(a, 0);
    }

    static u32 fbits(float v) {
        u32 b;
        std::memcpy(&b, &v, 4);
        return b;
    }
    void set_double(unsigned n, double v) {
        u64 b;
        std::memcpy(&b, &v, 8);
        ctx.fr[n] = from_bits(u32(b >> 32));
        ctx.fr[n + 1] = from_bits(u32(b));
    }
    double get_double(unsigned n) const {
        u64 b = (u64(bits(ctx.fr[n])) << 32) | bits(ctx.fr[n + 1]);
        double v;
        std::memcpy(&v, &b, 8);
        return v;
    }
    static float from_bits(u32 b) {
        float v;
        std::memcpy(&v, &b, 4);
        return v;
    }
    static u32 bits(float v) { return fbits(v); }
};

}  // namespace orvex::gen::test
