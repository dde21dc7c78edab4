#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "port/desktop/combo_meter.h"

namespace {

// Guest main RAM with the two players' combo flags and team health values.
class ComboRam {
public:
    ComboRam() : ram_(16u << 20) {}
    const std::uint8_t* data() const { return ram_.data(); }
    void flag(int player, std::uint8_t v) { ram_[player == 1 ? 0x27cbab : 0x27cda3] = v; }
    void health(int player, int slot, std::uint16_t v) {
        std::uint32_t at = (player == 1 ? 0x27cca8 : 0x27cea0) + slot * 32;
        ram_[at] = std::uint8_t(v);
        ram_[at + 1] = std::uint8_t(v >> 8);
    }

private:
    std::vector<std::uint8_t> ram_;
};

class ComboMeter : public testing::Test {
protected:
    void SetUp() override {
        tavun_combo_reset();
        for (int p : {1, 2})
            for (int s = 0; s < 3; ++s) ram.health(p, s, 112);
    }
    void step() { tavun_combo_update(ram.data(), ++frame); }
    ComboRam ram;
    std::uint64_t frame = 0;
};

TEST_F(ComboMeter, ScriptedComboShowsItsDamageAndHoldsIt) {
    // Player 1 hits player 2's fighter: 112 -> 100 -> 90 -> 82 during the combo.
    struct Step {
        std::uint8_t p1_flag;
        std::uint16_t p2_slot0;
        int shown;  // player 1's meter
    };
    const Step script[] = {
        {0, 112, -1}, {2, 100, 12}, {2, 90, 22}, {3, 82, 30},
        // The combo ends: 10 more frames with the total, then nothing.
        {0, 82, 30}, {0, 82, 30}, {0, 82, 30}, {0, 82, 30}, {0, 82, 30},
        {0, 82, 30}, {0, 82, 30}, {0, 82, 30}, {0, 82, 30}, {0, 82, 30}, {0, 82, -1},
        // A new combo measures from the health before it.
        {2, 70, 12},
    };
    for (const Step& s : script) {
        ram.flag(1, s.p1_flag);
        ram.health(2, 0, s.p2_slot0);
        step();
        EXPECT_EQ(tavun_combo_damage(0), s.shown) << "frame " << frame;
        EXPECT_EQ(tavun_combo_damage(1), -1) << "frame " << frame;
    }
}

TEST_F(ComboMeter, UnusedSlotsHealsAndHiddenCombos) {
    // Player 2's meter: player 1's team of 112, 112 and an unused slot sums to 224.
    ram.health(1, 2, 0xffff);
    step();
    ram.flag(2, 5);
    ram.health(1, 0, 100);
    step();
    EXPECT_EQ(tavun_combo_damage(1), 12);  // 224 - 212
    // A heal above the starting sum shows 0.
    ram.health(1, 0, 112);
    ram.health(1, 1, 112);
    ram.health(1, 2, 5);
    step();
    EXPECT_EQ(tavun_combo_damage(1), 0);

    // A combo flagged 1 never shows and cuts the hold of the earlier one short.
    ram.flag(2, 0);
    step();
    EXPECT_EQ(tavun_combo_damage(1), 0);
    ram.flag(2, 1);
    ram.health(1, 0, 50);
    step();
    EXPECT_EQ(tavun_combo_damage(1), -1);
    ram.flag(2, 0);
    step();
    EXPECT_EQ(tavun_combo_damage(1), -1);
}

TEST_F(ComboMeter, RepeatedFramesNullRamAndOtherSides) {
    step();
    ram.flag(1, 2);
    ram.health(2, 1, 100);
    step();
    ASSERT_EQ(tavun_combo_damage(0), 12);
    ram.health(2, 1, 50);
    tavun_combo_update(ram.data(), frame);  // same frame number: nothing changes
    EXPECT_EQ(tavun_combo_damage(0), 12);
    tavun_combo_update(nullptr, frame + 1);
    EXPECT_EQ(tavun_combo_damage(0), 12);
    step();
    EXPECT_EQ(tavun_combo_damage(0), 62);
    EXPECT_EQ(tavun_combo_damage(2), -1);
    EXPECT_EQ(tavun_combo_damage(0xffffffffu), -1);
}

}  // namespace
