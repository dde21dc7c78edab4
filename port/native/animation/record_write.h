#pragma once

// What a section-10 record operation stores, shared by the value-level and register-level
// forms: the Sec10Record fields, the write an operation builds, and the store order.

#include <array>
#include <cstdint>

namespace tavun::animation {

using std::uint32_t;

inline constexpr uint32_t kCode = 0x00;
inline constexpr uint32_t kKind = 0x01;
inline constexpr uint32_t kLevel1 = 0x02;
inline constexpr uint32_t kLevel2 = 0x03;
inline constexpr uint32_t kLevelNow = 0x04;
inline constexpr uint32_t kSpare = 0x05;
inline constexpr uint32_t kWords[] = {0x06, 0x08, 0x0a, 0x0c, 0x0e};

// What one operation stores: the kind, three levels (the current one possibly chosen by the
// sign of the first word), the five words (+0x0e possibly kept), and which words are packed
// (stored as 0 first, then their value).
struct RecordWrite {
    uint32_t kind;
    uint32_t level1, level2, level_now;
    std::array<uint32_t, 5> words{};  // +0x06, +0x08, +0x0a, +0x0c, +0x0e
    bool choose_level = false;        // kind 3 with operands: level_now stored last
    bool keep_fifth = false;
    std::array<bool, 4> packed{};
};

// The stores in their order through `out` (st8, st16, and ld16 for the chosen level).
template <class Stores>
void write_record(Stores& out, uint32_t record, const RecordWrite& w) {
    out.st8(record + kKind, w.kind);
    out.st8(record + kLevel1, w.level1);
    out.st8(record + kLevel2, w.level2);
    if (!w.choose_level) out.st8(record + kLevelNow, w.level_now);
    if (!w.keep_fifth) out.st16(record + kWords[4], w.words[4]);
    for (int i = 0; i < 4; ++i) {
        if (w.packed[i]) out.st16(record + kWords[i], 0);
        out.st16(record + kWords[i], w.words[i]);
    }
    if (w.choose_level) {
        const bool negative = out.ld16(record + kWords[0]) & 0x8000;
        out.st8(record + kLevelNow, negative ? w.level2 : w.level1);
    }
}

inline RecordWrite fixed(uint32_t kind, uint32_t l1, uint32_t l2, uint32_t now,
                         uint32_t first = 0) {
    RecordWrite w{kind, l1, l2, now};
    w.words[0] = first;
    return w;
}

// Kind 2 from its operand words (op[0]'s low byte is every level): width 2 keeps +0x0e.
inline RecordWrite kind2_write(const uint32_t* op, int width) {
    const uint32_t b = op[0] & 0xff;
    RecordWrite w{2, b, b, b};
    if (width == 2) w.keep_fifth = true;
    if (width >= 4) w.words[0] = op[1] & 0xffff;
    if (width >= 6) w.words[2] = op[2] & 0xffff;
    return w;
}

}  // namespace tavun::animation
