#include "port/native/animation/extra_channel.h"

#include <optional>

#include "port/native/ram_view.h"

namespace view = tavun::view;
using std::uint32_t;

namespace {

// Channel fields (first channel; the second is 4 bytes further, the mode byte 1 and the bound
// 2 bytes further).
constexpr uint32_t kVelocity = 0x18;
constexpr uint32_t kAcceleration = 0x20;
constexpr uint32_t kImpulse = 0x28;
constexpr uint32_t kMode = 0x30;
constexpr uint32_t kDamping = 0x34;
constexpr uint32_t kFlagged = 0x40;
constexpr uint32_t kBound = 0x58;
constexpr uint32_t kTravel = 0x5c;

constexpr uint32_t kModeAccelerate = 1;
constexpr uint32_t kModeDamped = 2;
constexpr uint32_t kModeFlag4 = 4;
constexpr uint32_t kModeFlag8 = 8;
constexpr uint32_t kModeOscillate = 16;

// Auxiliary record fields.
constexpr uint32_t kAuxScale = 0x00;
constexpr uint32_t kAuxWord8 = 0x08;
constexpr uint32_t kAuxWord10 = 0x10;
constexpr uint32_t kFloatOne = 0x3f800000;

// Channel index 0 or 1 for selector 1 or 2 (low byte), none otherwise.
std::optional<uint32_t> channel_of(uint32_t selector) {
    const uint32_t s = selector & 0xff;
    if (s == 1 || s == 2) return s - 1;
    return std::nullopt;
}

uint32_t operand(uint32_t operands, uint32_t index) { return view::ld16s(operands + 2 * index); }

// What one channel operation writes; fields left empty are stored as 0, in the common order.
struct ChannelWrite {
    uint32_t impulse = 0;
    std::optional<uint32_t> velocity = 0;  // empty: the velocity is left untouched
    uint32_t acceleration = 0;
    uint32_t flagged = 0;
    bool flagged_first_channel = false;  // +0x40 cleared for both selectors
    uint32_t damping = 0;
    uint32_t mode = kModeAccelerate;
    std::optional<uint32_t> bound;  // mode 16: the oscillation bound, travel cleared
};

void write_channel(uint32_t pc, uint32_t block, uint32_t channel, const ChannelWrite& w) {
    const uint32_t k = 4 * channel;
    view::st32(pc, block + kImpulse + k, w.impulse);
    if (w.velocity) view::st32(pc, block + kVelocity + k, *w.velocity);
    view::st32(pc, block + kAcceleration + k, w.acceleration);
    view::st32(pc, block + kFlagged + (w.flagged_first_channel ? 0 : k), w.flagged);
    view::st32(pc, block + kDamping + k, w.damping);
    view::st8(pc, block + kMode + channel, w.mode);
    if (w.bound) {
        view::st16(pc, block + kBound + 2 * channel, *w.bound);
        view::st32(pc, block + kTravel + k, 0);
    }
}

// The common shape: a fixed length, and for selector 1 or 2 the write `make` builds.
template <class Make>
uint32_t channel_op(uint32_t pc, uint32_t length, uint32_t operands, uint32_t block,
                    uint32_t selector, Make make) {
    if (const auto channel = channel_of(selector)) write_channel(pc, block, *channel, make(operands));
    return length;
}

}  // namespace

extern "C" {

uint32_t uni_extra_noop(uint32_t, uint32_t, uint32_t) { return 0; }

uint32_t uni_extra_reset_channel(uint32_t operands, uint32_t block, uint32_t selector) {
    return channel_op(0x8c083966, 0, operands, block, selector, [](uint32_t) { return ChannelWrite{}; });
}

uint32_t uni_extra_raw_channel16(uint32_t operands, uint32_t block, uint32_t selector) {
    return channel_op(0x8c0839e8, 2, operands, block, selector, [](uint32_t ops) {
        ChannelWrite w;
        w.impulse = operand(ops, 0);
        return w;
    });
}

uint32_t uni_extra_scaled_channel256(uint32_t operands, uint32_t block, uint32_t selector) {
    return channel_op(0x8c083a70, 2, operands, block, selector, [](uint32_t ops) {
        ChannelWrite w;
        w.velocity = operand(ops, 0) << 8;
        return w;
    });
}

uint32_t uni_extra_scaled_pair16(uint32_t operands, uint32_t block, uint32_t selector) {
    return channel_op(0x8c083afc, 4, operands, block, selector, [](uint32_t ops) {
        ChannelWrite w;
        w.velocity = operand(ops, 0) << 8;
        w.acceleration = operand(ops, 1) << 4;
        return w;
    });
}

uint32_t uni_extra_scaled_channel16(uint32_t operands, uint32_t block, uint32_t selector) {
    return channel_op(0x8c083b9c, 2, operands, block, selector, [](uint32_t ops) {
        ChannelWrite w;
        w.velocity.reset();
        w.acceleration = operand(ops, 0) << 4;
        w.flagged_first_channel = true;
        return w;
    });
}

uint32_t uni_extra_scaled_pair_relative(uint32_t operands, uint32_t block, uint32_t selector) {
    constexpr uint32_t pc = 0x8c083c20;
    const auto channel = channel_of(selector);
    if (!channel) return 4;
    ChannelWrite w;
    w.velocity = operand(operands, 0) << 8;
    w.damping = (operand(operands, 1) & 0xffff) * 2;
    w.mode = kModeDamped;
    write_channel(pc, block, *channel, w);
    const uint32_t velocity = block + kVelocity + 4 * *channel;
    view::st32(pc, velocity, uni_extra_multiply_parts(view::ld32(velocity),
                                                      view::ld32(block + kDamping + 4 * *channel)));
    return 4;
}

uint32_t uni_extra_flag4_channel16(uint32_t operands, uint32_t block, uint32_t selector) {
    return channel_op(0x8c083cf2, 2, operands, block, selector, [](uint32_t ops) {
        ChannelWrite w;
        w.flagged = operand(ops, 0);
        w.mode = kModeFlag4;
        return w;
    });
}

uint32_t uni_extra_flag8_channel16(uint32_t operands, uint32_t block, uint32_t selector) {
    return channel_op(0x8c083d80, 2, operands, block, selector, [](uint32_t ops) {
        ChannelWrite w;
        w.flagged = operand(ops, 0);
        w.mode = kModeFlag8;
        return w;
    });
}

uint32_t uni_extra_shift_right8_channel16(uint32_t operands, uint32_t block, uint32_t selector) {
    return channel_op(0x8c083e0e, 2, operands, block, selector, [](uint32_t ops) {
        ChannelWrite w;
        w.impulse = uint32_t(int32_t(operand(ops, 0)) >> 8);
        return w;
    });
}

uint32_t uni_extra_flag16_pair16(uint32_t operands, uint32_t block, uint32_t selector) {
    return channel_op(0x8c083ea4, 4, operands, block, selector, [](uint32_t ops) {
        ChannelWrite w;
        w.velocity = operand(ops, 0) << 8;
        w.mode = kModeOscillate;
        w.bound = uint32_t(int32_t(operand(ops, 1)) >> 8);
        return w;
    });
}

uint32_t uni_extra_flag16_triplet16(uint32_t operands, uint32_t block, uint32_t selector) {
    return channel_op(0x8c083f64, 6, operands, block, selector, [](uint32_t ops) {
        ChannelWrite w;
        w.velocity = operand(ops, 0) << 8;
        w.acceleration = operand(ops, 1) << 4;
        w.mode = kModeOscillate;
        w.bound = uint32_t(int32_t(operand(ops, 2)) >> 8);
        return w;
    });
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
