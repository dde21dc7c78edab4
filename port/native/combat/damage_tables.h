#pragma once

// The scaled parameter's tables: the factor of each modifier bit (and where the guest keeps it),
// the cycles of each set bit and of each attack kind.

#include <cstdint>

namespace tavun::combat {

// The literal address of modifier bit `bit`'s factor, or 0 for a bit without one.
constexpr std::uint32_t factor_literal(std::uint32_t bit) {
    switch (bit) {
    case 0: return 0x8c0a511c;  // 1.25
    case 2:
    case 11: return 0x8c0a5120;  // 1.125
    case 26: return 0x8c0a5124;  // 1.5
    default: return 0;
    }
}
constexpr float factor_of(std::uint32_t bit) {
    switch (factor_literal(bit)) {
    case 0x8c0a511c: return 1.25f;
    case 0x8c0a5120: return 1.125f;
    case 0x8c0a5124: return 1.5f;
    default: return 0.0f;
    }
}
constexpr std::uint32_t bit_cycles(std::uint32_t bit) {
    switch (bit) {
    case 0: return 14;
    case 2: return 16;
    case 11: return 18;
    case 26: return 20;
    default: return 12;
    }
}
constexpr std::uint32_t kind_cycles(std::uint32_t kind) { return kind <= 3 ? 518 + 2 * kind : 525; }

}  // namespace tavun::combat
