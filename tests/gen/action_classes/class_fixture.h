#pragma once

// A character with a class table laid out by hand: selector 5 has CharDataRecord row 3, whose
// class_table points at kTable; class sets, class bytes and rule lists are built per test.

#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

#include "gen/records/action_class.h"
#include "gen/records/char_data.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

class ClassFixture : public GuestTest {
protected:
    static constexpr u32 kSelector = 5;
    static constexpr u32 kRow = 3;
    static constexpr u32 kRecord = char_data::kRecords + char_data::kRecordSize * kRow;
    static constexpr u32 kTable = 0x8c300000;
    static constexpr u32 kKeyCount = 100;  // actions 0 to 19

    void SetUp() override {
        GuestTest::SetUp();
        for (u32 s = 0; s < 128; ++s) mem.put8(char_data::kDataRowIndex + s, 0xff);
        mem.put8(char_data::kDataRowIndex + kSelector, kRow);
        mem.put32(kRecord + char_data::kClass, kTable);
        // Class code of index i: 0x11 * i, so index 9 and up are negative bytes.
        for (u32 i = 0; i < action_class::kClassCodeCount; ++i)
            mem.put8(action_class::kClassCodeTable + i, u8(0x11 * i));
        stubs.allow(0x8c0fc658);  // the byte block move
        stubs.allow(0x8c0bca26);  // the class table read
    }
    void set_offset(u32 variant, u16 offset) { mem.put16(kTable + 2 * variant, offset); }
    // An empty class set at kTable + offset: class bytes 0, every rule list empty.
    u32 make_set(u32 offset) {
        const u32 set = kTable + offset;
        mem.put16(set + action_class::kClassBytesOffset, 4);
        mem.put16(set + action_class::kRuleOffsetsOffset, 4 + kKeyCount);
        for (u32 k = 0; k < kKeyCount; ++k) mem.put8(set + 4 + k, 0);
        lists_[set] = 4 + 3 * kKeyCount + 2;  // after the rule-offset array, even
        mem.put16(set + lists_[set], action_class::kEndOfRules);
        for (u32 k = 0; k < kKeyCount; ++k) rule_offset(set, k, u16(lists_[set]));
        lists_[set] += 2;
        return set;
    }
    void class_byte(u32 set, u32 key, u8 b) { mem.put8(set + 4 + key, b); }
    void rule_offset(u32 set, u32 key, u16 offset) { mem.put16(set + 4 + kKeyCount + 2 * key, offset); }
    // The rule list of `key`: (target, conditions) pairs, then the terminator.
    void rules(u32 set, u32 key, const std::vector<std::pair<u16, u16>>& list) {
        u32 at = lists_[set];
        rule_offset(set, key, u16(at));
        for (auto [target, conditions] : list) {
            mem.put16(set + at, target);
            mem.put16(set + at + 2, conditions);
            at += 4;
        }
        mem.put16(set + at, action_class::kEndOfRules);
        lists_[set] = at + 2;
    }

private:
    std::map<u32, u32> lists_;
};

}  // namespace orvex::gen::test
