// Names of keys and gamepad inputs, which the bindings text stores.

#include <gtest/gtest.h>

#include "platform/sdl_platform.h"

namespace orvex::platform {
namespace {

TEST(InputNamesTest, KeysRoundTripThroughTheirNames) {
    const struct {
        int scancode;
        const char* name;
    } keys[] = {{kScancodeZ, "Z"},         {kScancodeReturn, "Return"}, {kScancodeUp, "Up"},
                {kScancodeF2, "F2"},       {kScancode9, "9"},           {kScancodeEscape, "Escape"},
                {kScancodeKp0, "Keypad 0"}, {kScancodeDelete, "Delete"}};
    for (const auto& k : keys) {
        EXPECT_EQ(scancode_name(k.scancode), k.name);
        EXPECT_EQ(scancode_from_name(k.name), k.scancode) << k.name;
    }
    EXPECT_EQ(scancode_from_name("NoSuchKey"), 0);
    EXPECT_EQ(scancode_from_name(""), 0);
    EXPECT_EQ(scancode_name(0), "");
    EXPECT_EQ(scancode_name(-1), "");
    EXPECT_EQ(scancode_name(kNumScancodes), "");
}

TEST(InputNamesTest, GamepadButtonsAndAxesByPosition) {
    const struct {
        int button;
        const char* name;
    } buttons[] = {{kButtonSouth, "a"},           {kButtonEast, "b"},
                   {kButtonWest, "x"},            {kButtonNorth, "y"},
                   {kButtonBack, "back"},         {kButtonStart, "start"},
                   {kButtonLeftShoulder, "leftshoulder"}, {kButtonRightShoulder, "rightshoulder"},
                   {kButtonDpadUp, "dpup"},       {kButtonDpadRight, "dpright"}};
    for (const auto& b : buttons) {
        EXPECT_EQ(gamepad_string_for_button(b.button), b.name);
        EXPECT_EQ(gamepad_button_from_string(b.name), b.button) << b.name;
    }
    const struct {
        int axis;
        const char* name;
    } axes[] = {{kAxisLeftX, "leftx"},
                {kAxisLeftY, "lefty"},
                {kAxisLeftTrigger, "lefttrigger"},
                {kAxisRightTrigger, "righttrigger"}};
    for (const auto& a : axes) {
        EXPECT_EQ(gamepad_string_for_axis(a.axis), a.name);
        EXPECT_EQ(gamepad_axis_from_string(a.name), a.axis) << a.name;
    }
    EXPECT_EQ(gamepad_button_from_string("nosuch"), -1);
    EXPECT_EQ(gamepad_axis_from_string(""), -1);
    EXPECT_EQ(gamepad_string_for_button(-1), "");
    EXPECT_EQ(gamepad_string_for_axis(99), "");
}

}  // namespace
}  // namespace orvex::platform
