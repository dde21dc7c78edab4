// The controllers menu's model: rows, player and device, dead zone, capture rules, reset.

#include <gtest/gtest.h>

#include "render/input_menu.h"

namespace orvex::render {
namespace {

using P = PadControl;

int32_t row_of(const InputMenu& m, PadControl control) {
    for (int32_t row = 0; row < m.row_count(); ++row) {
        PadControl c;
        if (m.on_binding(row, c) && c == control) return row;
    }
    return -1;
}

TEST(InputMenuTest, OpensOnTheFirstPadAndWraps) {
    InputMenu m;
    m.open_with(Bindings::defaults(), {"KEYBOARD"});
    EXPECT_EQ(m.device, 0);
    EXPECT_EQ(m.cursor, 5);
    m.cursor = 0;
    m.move(-1);
    EXPECT_EQ(m.cursor, 20);
    m.move(1);
    EXPECT_EQ(m.cursor, 0);

    m.open_with(Bindings::defaults(), {"KEYBOARD", "PAD ONE"});
    EXPECT_EQ(m.device, 1);
    m.cursor = 0;
    m.adjust(1, 2);  // player 2 has no pad: keyboard
    EXPECT_EQ(m.player, 1u);
    EXPECT_EQ(m.device, 0);
    m.cursor = 1;
    m.adjust(1, 2);
    EXPECT_EQ(m.device_name({"KEYBOARD", "PAD ONE"}), "GAMEPAD 2");
    EXPECT_FALSE(m.changed);
}

TEST(InputMenuTest, DeadZoneAndTriggerRamp) {
    InputMenu m;
    m.open_with(Bindings::defaults(), {"KEYBOARD"});
    m.cursor = 2;
    m.bindings.deadzone = 90;
    m.adjust(1, 1);
    EXPECT_EQ(m.bindings.deadzone, 90);
    m.bindings.deadzone = 0;
    m.adjust(-1, 1);
    EXPECT_EQ(m.bindings.deadzone, 0);
    m.adjust(1, 1);
    EXPECT_EQ(m.bindings.deadzone, 5);
    m.cursor = 3;
    m.adjust(-1, 1);
    EXPECT_FALSE(m.bindings.trigger_ramp);
    EXPECT_EQ(m.activate(), 2u);
    EXPECT_TRUE(m.bindings.trigger_ramp);
}

TEST(InputMenuTest, CaptureMovesAnInputAndDeleteUnbinds) {
    InputMenu m;
    m.open_with(Bindings::defaults(), {"KEYBOARD"});
    m.cursor = row_of(m, P::b);
    EXPECT_EQ(m.activate(), 0u);
    EXPECT_TRUE(m.capturing);
    m.move(1);  // ignored while capturing
    m.apply_capture(Binding{Binding::key, "Z", 1}, false);
    EXPECT_EQ(m.bindings.keyboard[int(P::b)].name, "Z");
    EXPECT_EQ(m.bindings.keyboard[int(P::a)].label(), "--");
    EXPECT_EQ(m.bindings.keyboard2, Bindings::defaults().keyboard2);

    // Axes are told apart by direction.
    m.device = 1;
    m.cursor = row_of(m, P::dpad_left);
    m.bindings.gamepad[int(P::dpad_right)] = Binding{Binding::axis, "leftx", 1};
    m.activate();
    m.apply_capture(Binding{Binding::axis, "leftx", -1}, false);
    EXPECT_EQ(m.bindings.gamepad[int(P::dpad_right)], (Binding{Binding::axis, "leftx", 1}));

    // Escape keeps the binding; Delete (kind 0) unbinds it.
    m.activate();
    m.back();
    EXPECT_FALSE(m.capturing);
    EXPECT_TRUE(m.open);
    m.activate();
    m.apply_capture(Binding{}, false);
    EXPECT_EQ(m.bindings.gamepad[int(P::dpad_left)], Binding{});
}

TEST(InputMenuTest, ResetAndCodes) {
    InputMenu m;
    m.open_with(Bindings{}, {"KEYBOARD"});
    m.cursor = 0;
    m.adjust(1, 1);  // player 2, keyboard
    m.cursor = 6 + m.binding_count();
    EXPECT_EQ(m.activate(), 2u);
    EXPECT_EQ(m.bindings.keyboard2, Bindings::defaults().keyboard2);
    EXPECT_EQ(m.bindings.keyboard, Bindings{}.keyboard);
    m.cursor = 6 + m.binding_count() + 1;
    EXPECT_EQ(m.activate(), 1u);
    m.cursor = 4;
    EXPECT_EQ(m.activate(), 3u);
    m.cursor = 5;
    EXPECT_EQ(m.activate(), 4u);
}

}  // namespace
}  // namespace orvex::render
