#pragma once

// What each extra-channel operation writes into one channel of an ExtraChannelBlock, shared by
// the value-level and register-level forms: the members' operand counts and lengths, the write
// each builds from its operand words (sign-extended), and the common store order.

#include <cstdint>
#include <optional>

namespace tavun::animation {

using std::uint32_t;

// Channel fields (first channel; the second is 4 bytes further, the mode byte 1 and the bound
// 2 bytes further).
inline constexpr uint32_t kVelocity = 0x18;
inline constexpr uint32_t kAcceleration = 0x20;
inline constexpr uint32_t kImpulse = 0x28;
inline constexpr uint32_t kMode = 0x30;
inline constexpr uint32_t kDamping = 0x34;
inline constexpr uint32_t kFlagged = 0x40;
inline constexpr uint32_t kBound = 0x58;
inline constexpr uint32_t kTravel = 0x5c;

inline constexpr uint32_t kModeAccelerate = 1;
inline constexpr uint32_t kModeDamped = 2;
inline constexpr uint32_t kModeFlag4 = 4;
inline constexpr uint32_t kModeFlag8 = 8;
inline constexpr uint32_t kModeOscillate = 16;

// Auxiliary record fields.
inline constexpr uint32_t kAuxScale = 0x00;
inline constexpr uint32_t kAuxWord8 = 0x08;
inline constexpr uint32_t kAuxWord10 = 0x10;
inline constexpr uint32_t kFloatOne = 0x3f800000;

// Channel index 0 or 1 for selector 1 or 2 (low byte), none otherwise.
inline std::optional<uint32_t> channel_of(uint32_t selector) {
    const uint32_t s = selector & 0xff;
    if (s == 1 || s == 2) return s - 1;
    return std::nullopt;
}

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

// The stores in the common order through `out` (st8, st16, st32 of address and value).
template <class Stores>
void write_channel(Stores& out, uint32_t block, uint32_t channel, const ChannelWrite& w) {
    const uint32_t k = 4 * channel;
    out.st32(block + kImpulse + k, w.impulse);
    if (w.velocity) out.st32(block + kVelocity + k, *w.velocity);
    out.st32(block + kAcceleration + k, w.acceleration);
    out.st32(block + kFlagged + (w.flagged_first_channel ? 0 : k), w.flagged);
    out.st32(block + kDamping + k, w.damping);
    out.st8(block + kMode + channel, w.mode);
    if (w.bound) {
        out.st16(block + kBound + 2 * channel, *w.bound);
        out.st32(block + kTravel + k, 0);
    }
}

// A channel operation whose write depends only on its operand words (all but the relative one).
struct ChannelMember {
    uint32_t address;
    uint32_t length;    // operand bytes
    uint32_t operands;  // words read
    ChannelWrite (*make)(const uint32_t* op);
};

inline constexpr ChannelMember kResetChannel{
    0x8c083966, 0, 0, [](const uint32_t*) { return ChannelWrite{}; }};
inline constexpr ChannelMember kRawChannel16{
    0x8c0839e8, 2, 1, [](const uint32_t* op) { return ChannelWrite{.impulse = op[0]}; }};
inline constexpr ChannelMember kScaledChannel256{
    0x8c083a70, 2, 1, [](const uint32_t* op) { return ChannelWrite{.velocity = op[0] << 8}; }};
inline constexpr ChannelMember kScaledPair16{0x8c083afc, 4, 2, [](const uint32_t* op) {
    return ChannelWrite{.velocity = op[0] << 8, .acceleration = op[1] << 4};
}};
inline constexpr ChannelMember kScaledChannel16{0x8c083b9c, 2, 1, [](const uint32_t* op) {
    return ChannelWrite{.velocity = std::nullopt,
                        .acceleration = op[0] << 4,
                        .flagged_first_channel = true};
}};
inline constexpr ChannelMember kFlag4Channel16{0x8c083cf2, 2, 1, [](const uint32_t* op) {
    return ChannelWrite{.flagged = op[0], .mode = kModeFlag4};
}};
inline constexpr ChannelMember kFlag8Channel16{0x8c083d80, 2, 1, [](const uint32_t* op) {
    return ChannelWrite{.flagged = op[0], .mode = kModeFlag8};
}};
inline constexpr ChannelMember kShiftRight8Channel16{0x8c083e0e, 2, 1, [](const uint32_t* op) {
    return ChannelWrite{.impulse = uint32_t(std::int32_t(op[0]) >> 8)};
}};
inline constexpr ChannelMember kFlag16Pair16{0x8c083ea4, 4, 2, [](const uint32_t* op) {
    return ChannelWrite{.velocity = op[0] << 8,
                        .mode = kModeOscillate,
                        .bound = uint32_t(std::int32_t(op[1]) >> 8)};
}};
inline constexpr ChannelMember kFlag16Triplet16{0x8c083f64, 6, 3, [](const uint32_t* op) {
    return ChannelWrite{.velocity = op[0] << 8,
                        .acceleration = op[1] << 4,
                        .mode = kModeOscillate,
                        .bound = uint32_t(std::int32_t(op[2]) >> 8)};
}};

// The relative member's fixed part: velocity op0 << 8, damping op1 (unsigned) × 2, mode 2.
inline ChannelWrite relative_write(uint32_t op0, uint32_t op1) {
    return ChannelWrite{.velocity = op0 << 8, .damping = (op1 & 0xffff) * 2, .mode = kModeDamped};
}

}  // namespace tavun::animation
