#include "port/native/animation/sec10_records.h"

#include <array>
#include <optional>
#include <stdexcept>

#include "port/native/ram_view.h"

namespace view = tavun::view;
using std::uint32_t;

namespace {

constexpr uint32_t kCode = 0x00;
constexpr uint32_t kKind = 0x01;
constexpr uint32_t kLevel1 = 0x02;
constexpr uint32_t kLevel2 = 0x03;
constexpr uint32_t kLevelNow = 0x04;
constexpr uint32_t kSpare = 0x05;
constexpr uint32_t kWords[] = {0x06, 0x08, 0x0a, 0x0c, 0x0e};

constexpr uint32_t kOperationTable = 0x8c12a850;  // 16 handler addresses
constexpr uint32_t kKind0Operation = 0x8c084e96;

bool applies(uint32_t flag) { return (flag & 0xff) == 1; }
uint32_t word(uint32_t operands, uint32_t index) { return view::ld16u(operands + 2 * index); }
uint32_t hi(uint32_t u) { return (u >> 8) & 0xff; }
uint32_t lo(uint32_t u) { return u & 0xff; }

// Packed words of the kind-1 operations.
uint32_t packed_a(uint32_t u) {
    uint32_t x = (u >> 5) & 0xff80;
    return (x & 0x400) ? x | 0xfc00 : x;
}
uint32_t packed_b(uint32_t u) {
    uint32_t x = (u << 3) & 0x7f80;
    return (x & 0x400) ? x | 0xfc00 : x;
}
uint32_t packed_c(uint32_t u) {
    uint32_t x = (u >> 6) & 0xffc0;
    return (x & 0x200) ? x | 0xfe00 : x;
}
uint32_t packed_d(uint32_t u) {
    uint32_t x = (u << 2) & 0x3fc0;
    return (x & 0x200) ? x | 0xfe00 : x;
}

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

void write_record(uint32_t pc, uint32_t record, const RecordWrite& w) {
    view::st8(pc, record + kKind, w.kind);
    view::st8(pc, record + kLevel1, w.level1);
    view::st8(pc, record + kLevel2, w.level2);
    if (!w.choose_level) view::st8(pc, record + kLevelNow, w.level_now);
    if (!w.keep_fifth) view::st16(pc, record + kWords[4], w.words[4]);
    for (int i = 0; i < 4; ++i) {
        if (w.packed[i]) view::st16(pc, record + kWords[i], 0);
        view::st16(pc, record + kWords[i], w.words[i]);
    }
    if (w.choose_level) {
        const bool negative = view::ld16u(record + kWords[0]) & 0x8000;
        view::st8(pc, record + kLevelNow, negative ? w.level2 : w.level1);
    }
}

template <class Make>
uint32_t record_op(uint32_t pc, uint32_t length, uint32_t operands, uint32_t record, uint32_t flag,
                   Make make) {
    if (applies(flag)) write_record(pc, record, make(operands));
    return length;
}

RecordWrite fixed(uint32_t kind, uint32_t l1, uint32_t l2, uint32_t now, uint32_t first = 0) {
    RecordWrite w{kind, l1, l2, now};
    w.words[0] = first;
    return w;
}

RecordWrite kind1(uint32_t ops, int width) {
    const uint32_t op0 = word(ops, 0);
    RecordWrite w{1, hi(op0), lo(op0), 255};
    if (width >= 4) {
        const uint32_t op1 = word(ops, 1);
        w.words[0] = packed_a(op1);
        w.words[1] = packed_b(op1);
        w.packed[0] = w.packed[1] = true;
    }
    if (width >= 6) {
        const uint32_t op2 = word(ops, 2);
        w.words[2] = packed_c(op2);
        w.words[3] = packed_d(op2);
        w.packed[2] = w.packed[3] = true;
    }
    return w;
}

RecordWrite kind2(uint32_t ops, int width) {
    const uint32_t b = view::ld8u(ops);
    RecordWrite w{2, b, b, b};
    if (width == 2) w.keep_fifth = true;
    if (width >= 4) w.words[0] = word(ops, 1);
    if (width >= 6) w.words[2] = word(ops, 2);
    return w;
}

RecordWrite kind3(uint32_t ops, int width) {
    const uint32_t op0 = word(ops, 0);
    RecordWrite w{3, hi(op0), lo(op0), 0};
    w.choose_level = true;
    w.words[0] = word(ops, 1);
    if (width >= 6) w.words[2] = word(ops, 2);
    return w;
}

}  // namespace

extern "C" {

uint32_t uni_sec10_record_nop(uint32_t, uint32_t, uint32_t) { return 0; }

uint32_t uni_sec10_record_type0_w0(uint32_t ops, uint32_t record, uint32_t flag) {
    return record_op(0x8c084e96, 0, ops, record, flag, [](uint32_t) { return fixed(0, 255, 255, 255); });
}
uint32_t uni_sec10_record_type1_w0(uint32_t ops, uint32_t record, uint32_t flag) {
    return record_op(0x8c084ef0, 0, ops, record, flag, [](uint32_t) { return fixed(1, 1, 1, 255); });
}
uint32_t uni_sec10_record_type2_w0(uint32_t ops, uint32_t record, uint32_t flag) {
    return record_op(0x8c084f4a, 0, ops, record, flag, [](uint32_t) { return fixed(2, 128, 128, 128); });
}
uint32_t uni_sec10_record_type3_w0(uint32_t ops, uint32_t record, uint32_t flag) {
    return record_op(0x8c084fa4, 0, ops, record, flag,
                     [](uint32_t) { return fixed(3, 64, 192, 192, 0xf600); });
}
uint32_t uni_sec10_record_type1_w2(uint32_t ops, uint32_t record, uint32_t flag) {
    return record_op(0x8c085000, 2, ops, record, flag, [](uint32_t o) { return kind1(o, 2); });
}
uint32_t uni_sec10_record_type2_w2(uint32_t ops, uint32_t record, uint32_t flag) {
    return record_op(0x8c08506c, 2, ops, record, flag, [](uint32_t o) { return kind2(o, 2); });
}
uint32_t uni_sec10_record_type3_w4(uint32_t ops, uint32_t record, uint32_t flag) {
    return record_op(0x8c0850d0, 4, ops, record, flag, [](uint32_t o) { return kind3(o, 4); });
}
uint32_t uni_sec10_record_type1_w4(uint32_t ops, uint32_t record, uint32_t flag) {
    return record_op(0x8c085160, 4, ops, record, flag, [](uint32_t o) { return kind1(o, 4); });
}
uint32_t uni_sec10_record_type2_w4(uint32_t ops, uint32_t record, uint32_t flag) {
    return record_op(0x8c085234, 4, ops, record, flag, [](uint32_t o) { return kind2(o, 4); });
}
uint32_t uni_sec10_record_type1_w6(uint32_t ops, uint32_t record, uint32_t flag) {
    return record_op(0x8c0852a2, 6, ops, record, flag, [](uint32_t o) { return kind1(o, 6); });
}
uint32_t uni_sec10_record_type2_w6(uint32_t ops, uint32_t record, uint32_t flag) {
    return record_op(0x8c0853d6, 6, ops, record, flag, [](uint32_t o) { return kind2(o, 6); });
}
uint32_t uni_sec10_record_type3_w6(uint32_t ops, uint32_t record, uint32_t flag) {
    return record_op(0x8c08544c, 6, ops, record, flag, [](uint32_t o) { return kind3(o, 6); });
}

uint32_t uni_8c084e96(uint32_t ops, uint32_t record, uint32_t flag) {
    return uni_sec10_record_type0_w0(ops, record, flag);
}
uint32_t uni_descriptor_reset(uint32_t ops, uint32_t record, uint32_t flag) {
    return uni_sec10_record_type0_w0(ops, record, flag);
}
uint32_t uni_descriptor_noop(uint32_t, uint32_t, uint32_t) { return 0; }

uint32_t uni_8c084e28(const uint32_t* args, uint32_t frame, const UniSec4Calls* calls) {
    constexpr uint32_t pc = 0x8c084e28;
    view::st16(pc, frame + 14, args[0]);
    view::st16(pc, frame + 12, args[1]);
    view::st16(pc, frame + 10, args[2]);
    view::st16(pc, frame + 8, args[3]);
    // The guest copies r6's word and then overwrites it with r7's: the operation sees r5, r7.
    view::st16(pc, frame + 0, view::ld16u(frame + 12));
    view::st16(pc, frame + 2, view::ld16u(frame + 10));
    view::st16(pc, frame + 2, view::ld16u(frame + 8));
    const uint32_t record = args[4];
    const uint32_t handler = view::ld32(kOperationTable + 4 * (view::ld16u(frame + 14) & 15));
    if (handler == kKind0Operation) {
        uni_sec10_record_type0_w0(frame, record, 1);
    } else {
        if (!calls || !calls->invoke)
            throw std::logic_error("section-10 dispatch 0x8c084e28: no call table for the operation");
        calls->invoke(calls->user, handler, 0, frame, record, 1);
    }
    return 0xffffffff;
}

uint32_t uni_8c0854e0(uint32_t record) {
    constexpr uint32_t pc = 0x8c0854e0;
    view::st8(pc, record + kCode, 0);
    view::st8(pc, record + kKind, 0);
    for (uint32_t level = kLevel1; level <= kSpare; ++level) view::st8(pc, record + level, 255);
    for (uint32_t w : kWords) view::st16(pc, record + w, 0);
    return 0;
}

}  // extern "C"
