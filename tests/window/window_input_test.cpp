// Window input through the scripted desktop: keys, typed text and paste, hotkeys, the escape
// prompt, gamepads added and removed, coin taps and the menu combination, pad controls through
// the bindings, and binding capture.

#include <gtest/gtest.h>

#include "platform/sdl_fake.h"
#include "render/vk/window.h"

namespace orvex::render::vk {
namespace {

namespace p = orvex::platform;
using P = PadControl;

constexpr u64 kFrameNs = 16'666'667;  // 60 Hz

class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake().now_ns = 10'000'000'000;
        window.refresh_devices();
        window.set_bindings(Bindings::defaults());
    }

    p::FakePlatform& fake() { return scope.fake; }
    bool poll() {
        fake().advance_ns(kFrameNs);
        return window.poll();
    }
    void tap_key(int scancode, int32_t key, u16 mod = 0) {
        fake().key(scancode, key, true, mod);
        fake().key(scancode, key, false, mod);
    }
    void button(p::GamepadId id, int b, bool down) { fake().pad_button(id, b, down); }

    p::FakePlatformScope scope;  // outlives the window
    Window window;
};

TEST_F(WindowInputTest, KeysDriveDesktopControlsAndPlayerOnePad) {
    fake().key(p::kScancodeZ, 'z', true);
    poll();
    EXPECT_TRUE(window.held(Control::A));
    EXPECT_TRUE(window.pressed(Control::A));
    EXPECT_TRUE(window.pad_held(P::a, 0));
    EXPECT_TRUE(window.pad_pressed(P::a, 0));
    EXPECT_EQ(window.pad_value(P::a, 0), 1.0f);
    EXPECT_FALSE(window.pad_held(P::a, 1));
    poll();
    EXPECT_TRUE(window.held(Control::A));
    EXPECT_FALSE(window.pressed(Control::A));
    EXPECT_FALSE(window.pad_pressed(P::a, 0));
    fake().key(p::kScancodeZ, 'z', false);
    poll();
    EXPECT_FALSE(window.held(Control::A));
    EXPECT_FALSE(window.pad_held(P::a, 0));

    // Player 2's keyboard set: U is their a.
    fake().key(p::scancode_from_name("U"), 'u', true);
    poll();
    EXPECT_TRUE(window.pad_held(P::a, 1));
    EXPECT_FALSE(window.pad_held(P::a, 0));

    // A missing keyboard state reads as nothing held.
    fake().keyboard_missing = true;
    poll();
    EXPECT_FALSE(window.pad_held(P::a, 1));
}

TEST_F(WindowInputTest, TypedTextFromKeyCodes) {
    struct Case {
        int32_t key;
        u16 mod;
        const char* text;
    };
    const Case cases[] = {
        {'7', 0, "7"},           {'7', p::kModLShift, ""}, {p::kKeyKp0, 0, "0"},
        {p::kKeyKp1 + 4, 0, "5"}, {p::kKeyBackspace, 0, "\b"}, {',', 0, "."},
        {'.', 0, "."},           {p::kKeyKpPeriod, 0, "."}, {':', 0, ":"},
        {';', p::kModLShift, ":"}, {';', 0, ""},           {'q', 0, "Q"},
        {'q', p::kModLShift, "Q"}, {'q', p::kModLCtrl, ""}, {'q', p::kModRAlt, ""},
        {' ', 0, " "},           {'-', 0, "-"},            {p::kKeyKpMinus, 0, "-"},
        {'/', 0, ""},
    };
    for (const Case& c : cases) {
        fake().key(p::kScancodeUnknown, c.key, true, c.mod);
        poll();
        EXPECT_EQ(window.text, c.text) << "key " << c.key << " mod " << c.mod;
    }
    // Text input events add only "|"; the text is emptied at every poll.
    fake().text_input("a|b|");
    poll();
    EXPECT_EQ(window.text, "||");
    poll();
    EXPECT_EQ(window.text, "");
}

TEST_F(WindowInputTest, PasteReplacesTheFieldWithTheCleanedClipboard) {
    const std::string marker(1, kReplaceMarker);
    struct Case {
        const char* clipboard;
        std::string text;
    };
    const Case cases[] = {
        {"192.168.1.20:7000", marker + "192.168.1.20:7000"},
        {"Ab-9|x y", marker + "Ab-9|x y"},
        {"a_b!c\nd\te", marker + "abcde"},
        {"0123456789ABCDEFGHIJKLMNOP", marker + "0123456789ABCDEFGHIJKLMN"},  // 24 at most
        {"", ""},                                                          // nothing pasted
        {"!!!", ""},
    };
    for (const Case& c : cases) {
        fake().clipboard = c.clipboard;
        fake().key(p::kScancodeV, 'v', true, p::kModLCtrl);
        poll();
        EXPECT_EQ(window.text, c.text) << "clipboard " << c.clipboard;
    }
}

TEST_F(WindowInputTest, HotkeysAndAltEnter) {
    fake().key(p::kScancodeF11, p::keycode_from_scancode(p::kScancodeF11), true);
    poll();
    EXPECT_TRUE(window.pressed(Control::Fullscreen));
    EXPECT_FALSE(window.pressed(Control::Capture));
    EXPECT_TRUE(window.held(Control::Capture));  // held follows F11
    fake().key(p::kScancodeF11, p::keycode_from_scancode(p::kScancodeF11), false);
    poll();
    EXPECT_FALSE(window.pressed(Control::Fullscreen));

    fake().key(p::kScancodeF11, p::keycode_from_scancode(p::kScancodeF11), true, p::kModLCtrl);
    poll();
    EXPECT_TRUE(window.pressed(Control::Capture));
    EXPECT_FALSE(window.pressed(Control::Fullscreen));
    fake().key(p::kScancodeF11, p::keycode_from_scancode(p::kScancodeF11), false);

    // F8 presses Overlay only on its key-down event, not while held.
    fake().key(p::kScancodeF8, p::keycode_from_scancode(p::kScancodeF8), true);
    poll();
    EXPECT_TRUE(window.pressed(Control::Overlay));
    poll();
    EXPECT_FALSE(window.pressed(Control::Overlay));
    EXPECT_TRUE(window.held(Control::Overlay));
    fake().key(p::kScancodeF8, p::keycode_from_scancode(p::kScancodeF8), false);

    // Alt+Enter: fullscreen, and Return stays dead until released.
    fake().key(p::kScancodeReturn, p::kKeyReturn, true, p::kModLAlt);
    poll();
    EXPECT_TRUE(window.pressed(Control::Fullscreen));
    EXPECT_FALSE(window.held(Control::Start));
    EXPECT_FALSE(window.pad_held(P::start, 0));
    poll();
    EXPECT_FALSE(window.held(Control::Start));
    fake().key(p::kScancodeReturn, p::kKeyReturn, false);
    poll();
    fake().key(p::kScancodeReturn, p::kKeyReturn, true);
    poll();
    EXPECT_TRUE(window.pressed(Control::Start));
    EXPECT_TRUE(window.pad_pressed(P::start, 0));

    // A repeated F11 is no request.
    fake().key(p::kScancodeF11, p::keycode_from_scancode(p::kScancodeF11), true, 0, true);
    poll();
    EXPECT_FALSE(window.pressed(Control::Fullscreen));
}

TEST_F(WindowInputTest, EscapeTwiceWithinTwoSecondsQuits) {
    tap_key(p::kScancodeEscape, p::kKeyEscape);
    EXPECT_TRUE(poll());
    EXPECT_TRUE(window.quit_prompt());
    fake().advance_ms(2001);
    EXPECT_FALSE(window.quit_prompt());
    tap_key(p::kScancodeEscape, p::kKeyEscape);  // too late: the prompt starts again
    EXPECT_TRUE(poll());
    EXPECT_TRUE(window.quit_prompt());
    fake().advance_ms(1900);
    tap_key(p::kScancodeEscape, p::kKeyEscape);
    EXPECT_FALSE(poll());
    EXPECT_FALSE(window.running);
    EXPECT_FALSE(poll());  // for good

    // With a menu open Escape does not prompt.
    Window other;
    other.escape_enabled = false;
    tap_key(p::kScancodeEscape, p::kKeyEscape);
    tap_key(p::kScancodeEscape, p::kKeyEscape);
    EXPECT_TRUE(other.poll());
    EXPECT_FALSE(other.quit_prompt());
}

TEST_F(WindowInputTest, QuitAndCloseRequestsStopTheWindow) {
    for (p::EventType type : {p::EventType::quit, p::EventType::window_close_requested}) {
        Window w;
        p::Event e;
        e.type = type;
        fake().push_event(e);
        EXPECT_FALSE(w.poll());
    }
}

TEST_F(WindowInputTest, FullscreenFollowsWindowEvents) {
    p::Event e;
    e.type = p::EventType::window_enter_fullscreen;
    fake().push_event(e);
    poll();
    EXPECT_TRUE(window.is_fullscreen);
    e.type = p::EventType::window_leave_fullscreen;
    fake().push_event(e);
    poll();
    EXPECT_FALSE(window.is_fullscreen);
}

TEST_F(WindowInputTest, GamepadsAddedAndRemoved) {
    EXPECT_EQ(window.device_names, std::vector<std::string>{"KEYBOARD"});
    const p::GamepadId one = fake().add_pad("Pad One");
    const p::GamepadId two = fake().add_pad("");
    testing::internal::CaptureStderr();
    poll();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "mando conectado: Pad One\nmando conectado: (sin nombre)\n");
    EXPECT_EQ(window.device_names, (std::vector<std::string>{"KEYBOARD", "Pad One", "GAMEPAD"}));

    // First pad serves player 1, second player 2.
    button(one, p::kButtonSouth, true);
    button(two, p::kButtonEast, true);
    poll();
    EXPECT_TRUE(window.pad_held(P::a, 0));
    EXPECT_TRUE(window.pad_held(P::b, 1));
    EXPECT_FALSE(window.pad_held(P::b, 0));
    EXPECT_TRUE(window.held(Control::A));  // desktop controls read every pad
    EXPECT_TRUE(window.held(Control::B));
    EXPECT_TRUE(window.held(Control::Escape));

    // Unplugging the first pad: the second becomes player 1's and no state stays held.
    fake().remove_pad(one);
    testing::internal::CaptureStderr();
    poll();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "mando desconectado: Pad One\n");
    EXPECT_EQ(window.device_names, (std::vector<std::string>{"KEYBOARD", "GAMEPAD"}));
    EXPECT_FALSE(window.pad_held(P::a, 0));
    EXPECT_TRUE(window.pad_held(P::b, 0));
    EXPECT_FALSE(window.pad_held(P::b, 1));
}

TEST_F(WindowInputTest, StickAxesThroughTheDeadZone) {
    const p::GamepadId id = fake().add_pad("pad");
    poll();
    struct Case {
        int deadzone;
        int16_t value;
        float stick_left;
        float stick_right;
    };
    const Case cases[] = {
        {20, 0, 0, 0},          {20, 6553, 0, 0},         {20, 32767, 0, 1},
        {20, -32768, 1, 0},     {20, 19660, 0, 0.5f},     {0, 16384, 0, 16384 / 32767.0f},
        {100, 32767, 0, 0},     {100, -32768, 0, 0},
    };
    for (const Case& c : cases) {
        Bindings b = Bindings::defaults();
        b.deadzone = c.deadzone;
        window.set_bindings(b);
        fake().pad_axis(id, p::kAxisLeftX, c.value);
        poll();
        EXPECT_NEAR(window.pad_value(P::stick_left, 0), c.stick_left, 1e-4)
            << c.deadzone << " " << c.value;
        EXPECT_NEAR(window.pad_value(P::stick_right, 0), c.stick_right, 1e-4)
            << c.deadzone << " " << c.value;
        EXPECT_EQ(window.pad_held(P::stick_right, 0), c.stick_right > 0);
    }
}

TEST_F(WindowInputTest, TriggerKeyRampsUpOverNinePolls) {
    poll();
    fake().key(p::kScancodeQ, 'q', true);
    for (int i = 1; i <= 8; ++i) {
        poll();
        EXPECT_NEAR(window.pad_value(P::ltrigger, 0), i / 9.0f, 1e-4) << "poll " << i;
    }
    poll();
    EXPECT_EQ(window.pad_value(P::ltrigger, 0), 1.0f);
    fake().key(p::kScancodeQ, 'q', false);
    poll();
    EXPECT_EQ(window.pad_value(P::ltrigger, 0), 0.0f);

    // Without the ramp the key gives full travel at once.
    Bindings b = Bindings::defaults();
    b.trigger_ramp = false;
    window.set_bindings(b);
    fake().key(p::kScancodeQ, 'q', true);
    poll();
    EXPECT_EQ(window.pad_value(P::ltrigger, 0), 1.0f);
}

// Coin per poll for player 1 over a number of polls.
std::string coin_trace(Window& w, int polls) {
    std::string s;
    for (int i = 0; i < polls; ++i) {
        w.poll();
        s += w.pad_held(P::coin, 0) ? '#' : '.';
    }
    return s;
}

TEST_F(WindowInputTest, BackTapsInsertCoinPulses) {
    const p::GamepadId id = fake().add_pad("pad");
    poll();
    for (int i = 0; i < 3; ++i) {
        button(id, p::kButtonBack, true);
        button(id, p::kButtonBack, false);
    }
    EXPECT_EQ(coin_trace(window, 24), "####...####...####......");
    EXPECT_FALSE(window.held(Control::Escape));  // Back is never a desktop button

    // At most 16 taps are queued.
    for (int i = 0; i < 20; ++i) {
        button(id, p::kButtonBack, true);
        button(id, p::kButtonBack, false);
    }
    const std::string trace = coin_trace(window, 16 * 7 + 10);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), '#'), 16 * 4);

    // No taps while a menu is open.
    window.escape_enabled = false;
    button(id, p::kButtonBack, true);
    button(id, p::kButtonBack, false);
    EXPECT_EQ(coin_trace(window, 2), "..");
    window.escape_enabled = true;
    EXPECT_EQ(coin_trace(window, 8), "........");
}

TEST_F(WindowInputTest, BackWithRightShoulderOpensTheMenu) {
    const p::GamepadId id = fake().add_pad("pad");
    poll();
    button(id, p::kButtonBack, true);
    button(id, p::kButtonRightShoulder, true);
    poll();
    EXPECT_TRUE(window.pressed(Control::Menu));
    EXPECT_FALSE(window.pad_held(P::c, 0));  // the shoulder is part of the combination
    poll();
    EXPECT_FALSE(window.pressed(Control::Menu));
    button(id, p::kButtonBack, false);
    EXPECT_EQ(coin_trace(window, 8), "........");  // no coin
    EXPECT_FALSE(window.pad_held(P::c, 0));  // still suppressed until released
    button(id, p::kButtonRightShoulder, false);
    poll();
    button(id, p::kButtonRightShoulder, true);
    poll();
    EXPECT_TRUE(window.pad_held(P::c, 0));
    button(id, p::kButtonRightShoulder, false);

    // Back with Start: no coin, no menu, Start suppressed.
    button(id, p::kButtonBack, true);
    button(id, p::kButtonStart, true);
    poll();
    EXPECT_FALSE(window.pressed(Control::Menu));
    EXPECT_FALSE(window.held(Control::Start));
    EXPECT_FALSE(window.pad_held(P::start, 0));
    button(id, p::kButtonBack, false);
    button(id, p::kButtonStart, false);
    EXPECT_EQ(coin_trace(window, 8), "........");
}

TEST_F(WindowInputTest, FocusLossClearsCombinationsAndReturnSuppression) {
    const p::GamepadId id = fake().add_pad("pad");
    poll();
    button(id, p::kButtonBack, true);
    fake().key(p::kScancodeReturn, p::kKeyReturn, true, p::kModLAlt);
    poll();
    EXPECT_TRUE(window.return_suppressed);
    p::Event e;
    e.type = p::EventType::window_focus_lost;
    fake().push_event(e);
    poll();
    EXPECT_FALSE(window.return_suppressed);
    EXPECT_FALSE(window.combos[0].back_held);
    EXPECT_TRUE(window.held(Control::Start));  // Return is still down
}

TEST_F(WindowInputTest, ServiceOnF2MovesToNine) {
    Bindings b = Bindings::defaults();
    b.keyboard[static_cast<int>(P::service)] = Binding{Binding::key, "F2", 1};
    window.set_bindings(b);
    EXPECT_EQ(window.bindings.keyboard[static_cast<int>(P::service)].name, "9");
    fake().key(p::kScancode9, '9', true);
    poll();
    EXPECT_TRUE(window.pad_held(P::service, 0));
    fake().key(p::kScancode9, '9', false);
    fake().key(p::kScancodeF2, p::keycode_from_scancode(p::kScancodeF2), true);
    poll();
    EXPECT_FALSE(window.pad_held(P::service, 0));
    EXPECT_TRUE(window.pressed(Control::Menu));
}

TEST_F(WindowInputTest, UnknownNamesStayUnbound) {
    Bindings b;
    b.keyboard[0] = Binding{Binding::key, "NoSuchKey", 1};
    b.gamepad[0] = Binding{Binding::button, "nosuchbutton", 1};
    b.gamepad[1] = Binding{Binding::axis, "nosuchaxis", -1};
    b.gamepad[2] = Binding{Binding::key, "Z", 1};  // keys do not count in a gamepad set
    b.keyboard[3] = Binding{Binding::button, "a", 1};
    b.gamepad[4] = Binding{Binding::axis, "lefty", -1};
    window.set_bindings(b);
    for (int s = 0; s < 4; ++s) {
        for (int c = 0; c < kPadControlCount; ++c) {
            if (s == 1 && c == 4) continue;
            EXPECT_EQ(window.resolved[s][c].kind, 0) << s << " " << c;
        }
    }
    EXPECT_EQ(window.resolved[1][4].kind, Binding::axis);
    EXPECT_EQ(window.resolved[1][4].code, p::kAxisLeftY);
    EXPECT_EQ(window.resolved[1][4].direction, -1);
}

TEST_F(WindowInputTest, CaptureWithEachFilter) {
    const p::GamepadId id = fake().add_pad("pad");
    poll();
    Binding b;
    bool cancelled = true;

    // Any: a key.
    window.begin_capture(Window::CaptureFilter::Any);
    EXPECT_FALSE(window.take_capture(b, cancelled));
    fake().key(p::kScancodeX, 'x', true);
    poll();
    EXPECT_TRUE(window.held(Control::B));
    ASSERT_TRUE(window.take_capture(b, cancelled));
    EXPECT_EQ(b, (Binding{Binding::key, "X", 1}));
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(window.take_capture(b, cancelled));  // only once
    fake().key(p::kScancodeX, 'x', false);

    // Gamepad filter: keys other than Escape and Delete do nothing.
    window.begin_capture(Window::CaptureFilter::Gamepad);
    fake().key(p::kScancodeZ, 'z', true);
    poll();
    EXPECT_FALSE(window.take_capture(b, cancelled));
    EXPECT_FALSE(window.pad_held(P::a, 0));  // nothing feeds the game while capturing
    EXPECT_TRUE(window.held(Control::A));     // desktop controls still follow the keyboard
    fake().key(p::kScancodeZ, 'z', false);
    fake().pad_axis(id, p::kAxisLeftY, 20000);  // not beyond the threshold
    fake().pad_axis(id, p::kAxisLeftY, -20000);
    poll();
    EXPECT_FALSE(window.take_capture(b, cancelled));
    fake().pad_axis(id, p::kAxisLeftX, -20001);
    poll();
    ASSERT_TRUE(window.take_capture(b, cancelled));
    EXPECT_EQ(b, (Binding{Binding::axis, "leftx", -1}));

    window.begin_capture(Window::CaptureFilter::Gamepad);
    button(id, p::kButtonDpadUp, true);
    poll();
    ASSERT_TRUE(window.take_capture(b, cancelled));
    EXPECT_EQ(b, (Binding{Binding::button, "dpup", 1}));
    button(id, p::kButtonDpadUp, false);

    window.begin_capture(Window::CaptureFilter::Gamepad);
    tap_key(p::kScancodeDelete, p::kKeyDelete);
    poll();
    ASSERT_TRUE(window.take_capture(b, cancelled));
    EXPECT_EQ(b, Binding{});
    EXPECT_FALSE(cancelled);

    // Escape cancels, and neither prompts nor counts as a hotkey.
    window.begin_capture(Window::CaptureFilter::Gamepad);
    tap_key(p::kScancodeEscape, p::kKeyEscape);
    poll();
    ASSERT_TRUE(window.take_capture(b, cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(window.quit_prompt());

    // Keyboard filter ignores pads.
    window.begin_capture(Window::CaptureFilter::Keyboard);
    button(id, p::kButtonSouth, true);
    fake().pad_axis(id, p::kAxisLeftX, 32767);
    poll();
    EXPECT_FALSE(window.take_capture(b, cancelled));
    button(id, p::kButtonSouth, false);

    // A key without a name cancels.
    fake().key(300, 0, true);
    poll();
    ASSERT_TRUE(window.take_capture(b, cancelled));
    EXPECT_TRUE(cancelled);

    // The key that ends a capture is not also a hotkey in the same poll.
    window.begin_capture(Window::CaptureFilter::Any);
    fake().key(p::kScancodeF11, p::keycode_from_scancode(p::kScancodeF11), true);
    fake().key(p::kScancodeF8, p::keycode_from_scancode(p::kScancodeF8), true);
    poll();
    ASSERT_TRUE(window.take_capture(b, cancelled));
    EXPECT_EQ(b.name, "F11");
    EXPECT_FALSE(window.pressed(Control::Fullscreen));
    EXPECT_FALSE(window.pressed(Control::Overlay));

    // Cancelling drops a result not yet taken.
    window.begin_capture(Window::CaptureFilter::Any);
    tap_key(p::kScancodeA, 'a');
    poll();
    window.cancel_capture();
    EXPECT_FALSE(window.take_capture(b, cancelled));
}

TEST_F(WindowInputTest, PreferencePathAndClipboard) {
    EXPECT_EQ(default_bindings_path(), "/tmp/fake-pref/bindings.txt");
    fake().pref_path.clear();
    EXPECT_EQ(default_bindings_path(), "");
    EXPECT_TRUE(window.set_clipboard("CODE-1"));
    EXPECT_EQ(fake().clipboard, "CODE-1");
}

}  // namespace
}  // namespace orvex::render::vk
