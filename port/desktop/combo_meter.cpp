#include "port/desktop/combo_meter.h"

namespace {

// Offsets into main RAM. The combo flag is PlayerRecord +0x07 of the attacking player; the
// health values are the TeamSlot healths of the opponent's three slots.
constexpr std::uint32_t kComboFlag[2] = {0x27cbab, 0x27cda3};
constexpr std::uint32_t kOpponentHealth[2][3] = {
    {0x27cea0, 0x27cec0, 0x27cee0},
    {0x27cca8, 0x27ccc8, 0x27cce8},
};
constexpr std::uint16_t kUnusedSlot = 128;  // a health value at least this big is no fighter
constexpr std::int32_t kHoldFrames = 10;
constexpr std::uint8_t kHiddenCombo = 1;

struct Side {
    std::uint32_t base = 0;  // the opponent team's health sum on the last frame without a combo
    std::uint32_t damage = 0;
    std::int32_t hold = 0;
    bool visible = false;
};

std::uint64_t g_frame = ~0ull;
Side g_side[2];

std::uint16_t read16(const std::uint8_t* ram, std::uint32_t offset) {
    return static_cast<std::uint16_t>(ram[offset] | ram[offset + 1] << 8);
}

}  // namespace

void tavun_combo_update(const std::uint8_t* ram, std::uint64_t frame) {
    if (!ram || frame == g_frame) return;
    g_frame = frame;
    for (int s = 0; s < 2; ++s) {
        Side& side = g_side[s];
        std::uint32_t sum = 0;
        for (std::uint32_t offset : kOpponentHealth[s]) {
            const std::uint16_t health = read16(ram, offset);
            sum += health >= kUnusedSlot ? 0 : health;
        }
        const std::uint8_t flag = ram[kComboFlag[s]];
        if (flag != 0) {
            side.damage = sum > side.base ? 0 : side.base - sum;
            side.hold = flag == kHiddenCombo ? 0 : kHoldFrames;
            side.visible = flag != kHiddenCombo;
        } else {
            side.base = sum;
            side.visible = side.hold != 0;
            if (side.hold != 0) --side.hold;
        }
    }
}

int tavun_combo_damage(std::uint32_t side) {
    if (side > 1 || !g_side[side].visible) return -1;
    return static_cast<int>(g_side[side].damage);
}

void tavun_combo_reset() {
    g_frame = ~0ull;
    g_side[0] = Side{};
    g_side[1] = Side{};
}
