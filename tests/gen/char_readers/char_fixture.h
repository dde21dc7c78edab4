#pragma once

// A loaded character laid out by hand: selector 5 has row 3, and its CharDataRecord fields
// point into a data area the tests fill.

#include "gen/records/char_data.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

class CharFixture : public GuestTest {
protected:
    static constexpr u32 kSelector = 5;
    static constexpr u32 kRow = 3;
    static constexpr u32 kRecord = char_data::kRecords + char_data::kRecordSize * kRow;
    static constexpr u32 kData = 0x8c300000;  // the character's loaded data

    void SetUp() override {
        GuestTest::SetUp();
        for (u32 s = 0; s < 128; ++s) mem.put8(char_data::kDataRowIndex + s, 0xff);
        mem.put8(char_data::kDataRowIndex + kSelector, kRow);
    }
    // Field `offset` of the record points to `address`.
    void field(u32 offset, u32 address) { mem.put32(kRecord + offset, address); }
    // u16 offsets from `table`.
    void offsets(u32 table, std::initializer_list<u16> values) {
        u32 i = 0;
        for (u16 v : values) mem.put16(table + 2 * i++, v);
    }
    u32 call(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
};

}  // namespace orvex::gen::test
