#include "port/native/animation/extra_channel.h"

#include "port/native/animation/channel_write.h"
#include "port/native/ram_view.h"

namespace view = tavun::view;
using namespace tavun::animation;
using std::uint32_t;

namespace {

uint32_t operand(uint32_t operands, uint32_t index) { return view::ld16s(operands + 2 * index); }

// Stores through the RAM view with one store pc.
struct ViewStores {
    uint32_t pc;
    void st8(uint32_t a, uint32_t v) { view::st8(pc, a, v); }
    void st16(uint32_t a, uint32_t v) { view::st16(pc, a, v); }
    void st32(uint32_t a, uint32_t v) { view::st32(pc, a, v); }
};

// The common shape: a fixed length, and for selector 1 or 2 the member's write.
uint32_t channel_op(const ChannelMember& m, uint32_t operands, uint32_t block, uint32_t selector) {
    if (const auto channel = channel_of(selector)) {
        uint32_t op[3] = {};
        for (uint32_t i = 0; i < m.operands; ++i) op[i] = operand(operands, i);
        ViewStores out{m.address};
        write_channel(out, block, *channel, m.make(op));
    }
    return m.length;
}

}  // namespace

extern "C" {

uint32_t uni_extra_noop(uint32_t, uint32_t, uint32_t) { return 0; }

uint32_t uni_extra_reset_channel(uint32_t operands, uint32_t block, uint32_t selector) {
    return channel_op(kResetChannel, operands, block, selector);
}
uint32_t uni_extra_raw_channel16(uint32_t operands, uint32_t block, uint32_t selector) {
    return channel_op(kRawChannel16, operands, block, selector);
}
uint32_t uni_extra_scaled_channel256(uint32_t operands, uint32_t block, uint32_t selector) {
    return channel_op(kScaledChannel256, operands, block, selector);
}
uint32_t uni_extra_scaled_pair16(uint32_t operands, uint32_t block, uint32_t selector) {
    return channel_op(kScaledPair16, operands, block, selector);
}
uint32_t uni_extra_scaled_channel16(uint32_t operands, uint32_t block, uint32_t selector) {
    return channel_op(kScaledChannel16, operands, block, selector);
}

uint32_t uni_extra_scaled_pair_relative(uint32_t operands, uint32_t block, uint32_t selector) {
    constexpr uint32_t pc = 0x8c083c20;
    const auto channel = channel_of(selector);
    if (!channel) return 4;
    ViewStores out{pc};
    write_channel(out, block, *channel, relative_write(operand(operands, 0), operand(operands, 1)));
    const uint32_t velocity = block + kVelocity + 4 * *channel;
    view::st32(pc, velocity, uni_extra_multiply_parts(view::ld32(velocity),
                                                      view::ld32(block + kDamping + 4 * *channel)));
    return 4;
}

uint32_t uni_extra_flag4_channel16(uint32_t operands, uint32_t block, uint32_t selector) {
    return channel_op(kFlag4Channel16, operands, block, selector);
}
uint32_t uni_extra_flag8_channel16(uint32_t operands, uint32_t block, uint32_t selector) {
    return channel_op(kFlag8Channel16, operands, block, selector);
}
uint32_t uni_extra_shift_right8_channel16(uint32_t operands, uint32_t block, uint32_t selector) {
    return channel_op(kShiftRight8Channel16, operands, block, selector);
}
uint32_t uni_extra_flag16_pair16(uint32_t operands, uint32_t block, uint32_t selector) {
    return channel_op(kFlag16Pair16, operands, block, selector);
}
uint32_t uni_extra_flag16_triplet16(uint32_t operands, uint32_t block, uint32_t selector) {
    return channel_op(kFlag16Triplet16, operands, block, selector);
}

uint32_t uni_extra_aux_noop(uint32_t, uint32_t, uint32_t) { return 0; }

uint32_t uni_extra_aux_reset_float1(uint32_t, uint32_t record, uint32_t selector) {
    constexpr uint32_t pc = 0x8c084c2e;
    if (const auto channel = channel_of(selector)) {
        const uint32_t k = 4 * *channel;
        view::st32(pc, record + kAuxScale + k, kFloatOne);
        view::st32(pc, record + kAuxWord8 + k, 0);
        view::st32(pc, record + kAuxWord10 + k, 0);
    }
    return 0;
}

uint32_t uni_extra_aux_pair_scaled4(uint32_t operands, uint32_t record, uint32_t selector) {
    constexpr uint32_t pc = 0x8c084d02;
    if (const auto channel = channel_of(selector)) {
        const uint32_t k = 4 * *channel;
        view::st32(pc, record + kAuxWord8 + k, operand(operands, 0) << 2);
        view::st32(pc, record + kAuxWord10 + k, operand(operands, 1) << 2);
    }
    return 4;
}

uint32_t uni_extra_multiply_parts(uint32_t v, uint32_t f) {
    const uint32_t high = f * uint32_t(int32_t(v) >> 16);
    const uint32_t low = f * (v & 0xff);
    const uint32_t middle = f * ((v >> 8) & 0xff);
    return high + (low >> 16) + (middle >> 8);
}

}  // extern "C"
