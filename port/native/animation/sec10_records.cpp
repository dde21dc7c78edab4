#include "port/native/animation/sec10_records.h"

#include <array>
#include <optional>
#include <stdexcept>

#include "port/native/animation/record_write.h"
#include "port/native/ram_view.h"

namespace view = tavun::view;
using std::uint32_t;
using namespace tavun::animation;

namespace {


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

// Stores through the RAM view with one store pc.
struct ViewStores {
    uint32_t pc;
    void st8(uint32_t a, uint32_t v) { view::st8(pc, a, v); }
    void st16(uint32_t a, uint32_t v) { view::st16(pc, a, v); }
    uint32_t ld16(uint32_t a) { return view::ld16u(a); }
};

template <class Make>
uint32_t record_op(uint32_t pc, uint32_t length, uint32_t operands, uint32_t record, uint32_t flag,
                   Make make) {
    if (applies(flag)) {
        ViewStores out{pc};
        write_record(out, record, make(operands));
    }
    return length;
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
    const uint32_t op[3] = {word(ops, 0), width >= 4 ? word(ops, 1) : 0,
                            width >= 6 ? word(ops, 2) : 0};
    return kind2_write(op, width);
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
