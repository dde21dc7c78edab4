// The bindings text: the exact factory text, reading it back, and every message for bad lines.

#include <gtest/gtest.h>

#include "render/bindings.h"

namespace orvex::render {
namespace {

using P = PadControl;

const char* kFactoryText =
    "# orvex-recomp input bindings. Rewritten whenever they change in the UI.\n"
    "# Physical inputs are SDL's own names, so this file survives an SDL upgrade.\n"
    "version = 1\n"
    "deadzone = 20\n"
    "trigger_ramp = 1\n"
    "\n[keyboard]\n"
    "a = key:Z\nb = key:X\nx = key:A\ny = key:S\nstart = key:Return\n"
    "dpad_up = key:Up\ndpad_down = key:Down\ndpad_left = key:Left\ndpad_right = key:Right\n"
    "c = key:C\ncoin = key:5\nservice = \ntest = \n"
    "\n[gamepad]\n"
    "a = button:a\nb = button:b\nx = button:x\ny = button:y\nstart = button:start\n"
    "dpad_up = button:dpup\ndpad_down = button:dpdown\ndpad_left = button:dpleft\n"
    "dpad_right = button:dpright\nc = button:rightshoulder\ncoin = button:leftshoulder\n"
    "service = \ntest = \n"
    "\n[keyboard2]\n"
    "a = key:U\nb = key:O\nx = key:N\ny = key:M\nstart = key:2\n"
    "dpad_up = key:I\ndpad_down = key:K\ndpad_left = key:J\ndpad_right = key:L\n"
    "c = key:P\ncoin = key:6\nservice = \ntest = \n"
    "\n[gamepad2]\n"
    "a = button:a\nb = button:b\nx = button:x\ny = button:y\nstart = button:start\n"
    "dpad_up = button:dpup\ndpad_down = button:dpdown\ndpad_left = button:dpleft\n"
    "dpad_right = button:dpright\nc = button:rightshoulder\ncoin = button:leftshoulder\n"
    "service = \ntest = \n";

TEST(BindingsTextTest, FactoryTextIsExact) {
    EXPECT_EQ(Bindings::defaults().to_text(), kFactoryText);
    std::string messages;
    const Bindings back = Bindings::from_text(kFactoryText, &messages);
    EXPECT_EQ(messages, "");
    EXPECT_EQ(back.to_text(), kFactoryText);
    EXPECT_EQ(back.keyboard, Bindings::defaults().keyboard);
}

TEST(BindingsTextTest, RoundTripKeepsVisibleControlsAndResetsHiddenOnes) {
    Bindings b = Bindings::defaults();
    b.deadzone = 35;
    b.trigger_ramp = false;
    b.keyboard[int(P::a)] = Binding{};                                 // unbound
    b.gamepad2[int(P::dpad_left)] = Binding{Binding::axis, "leftx", -1};
    b.keyboard2[int(P::service)] = Binding{Binding::key, "Keypad :", 1};  // colon in the name
    b.gamepad[int(P::ltrigger)] = Binding{Binding::button, "a", 1};    // hidden: not kept
    const Bindings back = Bindings::from_text(b.to_text(), nullptr);
    EXPECT_EQ(back.deadzone, 35);
    EXPECT_FALSE(back.trigger_ramp);
    EXPECT_EQ(back.keyboard[int(P::a)], Binding{});
    EXPECT_EQ(back.gamepad2[int(P::dpad_left)], (Binding{Binding::axis, "leftx", -1}));
    EXPECT_EQ(back.keyboard2[int(P::service)], (Binding{Binding::key, "Keypad :", 1}));
    EXPECT_EQ(back.gamepad[int(P::ltrigger)], Bindings::defaults().gamepad[int(P::ltrigger)]);
    EXPECT_NE(b.to_text().find("dpad_left = axis:leftx-\n"), std::string::npos);
}

TEST(BindingsTextTest, BadLinesAreReportedAndSkipped) {
    struct Case {
        const char* text;
        const char* messages;
    };
    const Case cases[] = {
        {"", ""},
        {"[Keyboard]\na = key:Q\n",
         "line 1: unknown section [Keyboard]\nline 2: unknown setting a\n"},
        {"[ keyboard ]\na = key:Q\n", ""},
        {"[keyboard]\njunk\n", "line 2: not a setting\n"},
        {"deadzone = abc\n", "line 1: deadzone is not a number: abc\n"},
        {"deadzone = 99999999999\n", "line 1: deadzone is not a number: 99999999999\n"},
        {"colour = red\n", "line 1: unknown setting colour\n"},
        {"[gamepad]\nturbo = button:a\n", "line 2: unknown control turbo\n"},
        {"[gamepad]\na = axis:leftx\nb = axis:+\nx = pad:a\ny = key:\n",
         "line 2: cannot read binding axis:leftx\nline 3: cannot read binding axis:+\n"
         "line 4: cannot read binding pad:a\nline 5: cannot read binding key:\n"},
        {"[gamepad]\nltrigger = button:a\n", ""},
        {"# comment\n\n[keyboard2]\r\nfoo = key:A\r\n", "line 4: unknown control foo\n"},
        {"a = key:Q", "line 1: unknown setting a\n"},
    };
    for (const Case& c : cases) {
        std::string messages;
        Bindings::from_text(c.text, &messages);
        EXPECT_EQ(messages, c.messages) << c.text;
    }
}

TEST(BindingsTextTest, ValuesOfTheTopLevelSettings) {
    struct Case {
        const char* text;
        int deadzone;
        bool ramp;
    };
    const Case cases[] = {
        {"deadzone = 150", 90, true}, {"deadzone = -5", 0, true},
        {"deadzone = 12abc", 12, true}, {"trigger_ramp = false", 20, true},
        {"trigger_ramp = 0", 20, false}, {"trigger_ramp =", 20, true},
    };
    for (const Case& c : cases) {
        const Bindings b = Bindings::from_text(c.text, nullptr);
        EXPECT_EQ(b.deadzone, c.deadzone) << c.text;
        EXPECT_EQ(b.trigger_ramp, c.ramp) << c.text;
    }
    // A later line wins; an empty value unbinds; the controls are case-sensitive keys.
    const Bindings b = Bindings::from_text("[keyboard]\na = key:Q\na = key:W\nb =\n", nullptr);
    EXPECT_EQ(b.keyboard[int(P::a)].name, "W");
    EXPECT_EQ(b.keyboard[int(P::b)], Binding{});
    PadControl control = P::test;
    EXPECT_FALSE(pad_control_from_key("A", control));
    EXPECT_EQ(control, P::test);
    EXPECT_TRUE(pad_control_from_key("dpad_up", control));
    EXPECT_EQ(control, P::dpad_up);
}

TEST(BindingsTextTest, ParseTextAndLabel) {
    Binding out{Binding::key, "keep", 1};
    EXPECT_FALSE(Binding::parse("nocolon", out));
    EXPECT_EQ(out.name, "keep");
    EXPECT_FALSE(Binding::parse("key:", out));
    EXPECT_EQ(out.name, "keep");
    EXPECT_FALSE(Binding::parse("axis:lefty", out));
    EXPECT_EQ(out, Binding{});  // reset before the refusal
    ASSERT_TRUE(Binding::parse("axis:righttrigger+", out));
    EXPECT_EQ(out, (Binding{Binding::axis, "righttrigger", 1}));
    EXPECT_EQ(out.text(), "axis:righttrigger+");

    EXPECT_EQ(Binding{}.label(), "--");
    EXPECT_EQ((Binding{Binding::axis, "leftx", -1}).label(), "LEFTX -");
    EXPECT_EQ((Binding{Binding::button, "dpup", 1}).label(), "DPUP");
    EXPECT_EQ((Binding{Binding::key, "Return", 1}).label(), "RETURN");
    EXPECT_EQ(Binding{}.text(), "");
}

}  // namespace
}  // namespace orvex::render
