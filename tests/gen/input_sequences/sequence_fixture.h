#pragma once

// A channel's change log, the direction code table and input sequences laid out in guest
// memory for the sequence matcher's tests.

#include <utility>
#include <vector>

#include "gen/records/command.h"
#include "gen/records/input.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

class SequenceTest : public GuestTest {
protected:
    static constexpr u32 kChannel = 3;
    static constexpr u32 kHead = 20;

    struct Step {
        u16 word, mask, value;
    };
    // An ordinary step testing the direction code `code`, with its window and hold.
    static Step direction(u16 code, u16 window, u16 hold = 0) {
        return {u16(window | hold << 5), 0x00ff, code};
    }
    static Step sub_step() { return {0x4000, 0, 0}; }

    void SetUp() override {
        GuestTest::SetUp();
        // Direction codes: the single directions 1, 2, 4, 8 and the diagonals 5, 9, 6, 10 get
        // one bit each; every other value has none.
        const std::pair<u8, u8> codes[] = {{1, 1}, {2, 2}, {4, 4}, {8, 8}, {5, 16}, {9, 32}, {6, 64}, {10, 128}};
        for (u32 d = 0; d < 16; ++d) mem.put16(command::kDirectionCodeTable + 2 * d, 0xee00);
        for (auto [d, code] : codes) mem.put8(command::kDirectionCodeTable + 2 * d, code);
        stubs.allow(0x8c0fc658);  // the byte copy
        stubs.allow(0x8c07a1d0);  // the channel hook of the log scan
        for (u32 fn : {0x8c07e536u, 0x8c07e806u, 0x8c07f4dcu, 0x8c07a834u}) stubs.allow(fn);
    }

    u32 record() const { return input::live_record(kChannel); }
    // The change log from the newest entry back, with the head at kHead.
    void log(const std::vector<std::pair<u16, u16>>& newest_first) {
        mem.put16(record() + input::kChangeHead, kHead);
        for (u32 i = 0; i < 64; ++i) put_entry(i, 1, 0);
        for (u32 i = 0; i < newest_first.size(); ++i)
            put_entry((kHead - i + 64) % 64, newest_first[i].first, newest_first[i].second);
    }
    void put_entry(u32 slot, u16 frames, u16 state) {
        mem.put16(record() + input::kChangeLog + 4 * slot, frames);
        mem.put16(record() + input::kChangeLog + 4 * slot + 2, state);
    }
    void sequence(u32 at, const std::vector<Step>& steps) {
        mem.put16(at, u16(steps.size()));
        for (u32 j = 0; j < steps.size(); ++j) {
            mem.put16(at + 2 + 6 * j, steps[j].word);
            mem.put16(at + 4 + 6 * j, steps[j].mask);
            mem.put16(at + 6 + 6 * j, steps[j].value);
        }
    }
};

}  // namespace orvex::gen::test
