#pragma once

// Shared layout of the step-sequence tests: an actor, a sequence written into guest memory, a
// check table whose entries are made-up addresses, and the two check lists read back.

#include <vector>

#include "gen/records/step_sequence.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

inline constexpr u32 kActor = 0x8c530000, kLinked = 0x8c540000, kSequence = 0x8c560000;
inline constexpr u32 kAnimationRequest = 0x8c0825e4, kListsClear = 0x8c0aae3e,
                     kRecordAdd = 0x8c0abf18;
// Check k of the table is the made-up routine kChecks + 0x10 * k.
inline constexpr u32 kChecks = 0x8c5f0000;

class SequenceTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 k = 0; k < 17; ++k) mem.put32(step_sequence::kCheckTable + 4 * k, kChecks + 0x10 * k);
        stubs.stub(kAnimationRequest);
        stubs.stub(kRecordAdd);
        // The list clear empties both lists, as the game's routine does.
        StubResult clear;
        clear.action = [](sh4::Ctx& c, Memory& m) {
            m.write8(c.r[4] + step_sequence::kList1, 0);
            m.write8(c.r[4] + step_sequence::kList2, 0);
        };
        stubs.stub(kListsClear, clear);
    }
    void put_sequence(const std::vector<u16>& halfwords) {
        for (std::size_t i = 0; i < halfwords.size(); ++i) mem.put16(kSequence + 2 * u32(i), halfwords[i]);
        mem.put32(kActor + step_sequence::kCursor, kSequence);
    }
    // The table entries of a list, as check numbers.
    std::vector<u32> list(u32 which) const {
        std::vector<u32> out;
        const u32 base = kActor + which;
        for (u32 i = 0; i < mem.get8(base); ++i) out.push_back((mem.get32(base + 4 + 4 * i) - kChecks) / 0x10);
        return out;
    }
};

}  // namespace orvex::gen::test
