#include "port/cart/board_io.h"

namespace tavun {

namespace {

using u32 = std::uint32_t;
using u64 = std::uint64_t;

constexpr u32 kCoins = 0x280;
constexpr u32 kMapleDevs = 0x284;
constexpr u32 kConstant = 0x288;
constexpr u32 kOutput = 0x28C;

}  // namespace

u32 AwBoard::read_coins() {
    if (state.pending_zero == 1) {
        state.pending_zero = 0;
        return 0;
    }
    const std::uint8_t held = flags ? flags() : 0;
    const u64 now = clock ? clock() : 0;
    const u64 stamp = now ? now : 1;  // a stamp is never 0, which means released
    u32 result = 0x0F;
    for (int n = 0; n < 4; ++n) {
        const u32 mask = 1u << n;
        if (!(held & mask)) {
            state.held_since[n] = 0;
            continue;
        }
        const u64 since = state.held_since[n];
        if (since == 0) {
            state.held_since[n] = stamp;
            ++coin_pulses;
            result &= ~mask;
        } else if (now - since < kPulseCycles) {
            result &= ~mask;
        }
    }
    return result;
}

u32 AwBoard::read(u32 address, u32) {
    switch (address & 0x7FF) {
    case kCoins:
        ++coin_reads;
        return read_coins();
    case kMapleDevs:
        return state.maple_devs;
    case kConstant:
        return 0;
    case kOutput:
        return state.output;
    default:
        ++unhandled_reads;
        return 0xFF;
    }
}

void AwBoard::write(u32 address, u32 value, u32) {
    switch (address & 0x7FF) {
    case kMapleDevs:
        state.maple_devs = static_cast<std::uint8_t>(value & 0xF0);
        break;
    case kConstant:
        break;
    case kOutput:
        state.output = static_cast<std::uint8_t>(value);
        break;
    default:  // the coin register included
        ++unhandled_writes;
        break;
    }
}

}  // namespace tavun
