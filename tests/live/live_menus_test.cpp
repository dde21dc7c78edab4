// The menus driven by synthetic keys and pad buttons through the scripted desktop.

#include "tests/live/live_rig.h"

namespace orvex::test {
namespace {

using render::PadControl;

using LiveMenusTest = LiveRig;

TEST_F(LiveMenusTest, F2OpensTheMenuAndAChangedSettingIsSaved) {
    f2();
    ASSERT_TRUE(live->system_menu.opened);
    EXPECT_FALSE(live->window.escape_enabled);
    down();      // SYSTEM
    enter();
    ASSERT_EQ(live->system_menu.page, render::SystemMenu::kSystem);
    down(9);     // FPS COUNTER
    ASSERT_EQ(live->system_menu.current_row(), 18);
    right();
    EXPECT_TRUE(live->fps_shown);
    EXPECT_TRUE(live->settings.fps);
    EXPECT_TRUE(live->settings_dirty);
    escape();    // back to the main page: the change is saved
    EXPECT_EQ(live->system_menu.page, render::SystemMenu::kMain);
    EXPECT_FALSE(live->settings_dirty);
    const std::string text = read_file(dir / "settings.txt");
    EXPECT_NE(text.find("\nfps=on\n"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.txt.tmp"));
    escape();    // page 0: closes the menu
    EXPECT_FALSE(live->system_menu.opened);
    poll();      // Escape is up: it quits again
    EXPECT_TRUE(live->window.escape_enabled);
}

TEST_F(LiveMenusTest, ControllersMenuBindsAKeyAndSavesOnClose) {
    f2();
    down(2);  // CONTROLLERS
    enter();
    ASSERT_TRUE(live->controllers_menu.open);
    EXPECT_EQ(live->controllers_menu.cursor, 5);
    down();   // START
    enter();
    ASSERT_TRUE(live->controllers_menu.capturing);
    f2();     // does not close the menu: the awaited key is F2 itself
    EXPECT_TRUE(live->controllers_menu.open);
    EXPECT_TRUE(live->system_menu.opened);
    EXPECT_EQ(live->window.bindings.keyboard[int(PadControl::start)].text(), "key:F2");
    enter();
    ASSERT_TRUE(live->controllers_menu.capturing);
    tap_named("K");
    EXPECT_FALSE(live->controllers_menu.capturing);
    EXPECT_EQ(live->window.bindings.keyboard[int(PadControl::start)].text(), "key:K");
    EXPECT_TRUE(live->bindings_dirty);
    escape();  // closes the controllers menu and saves
    EXPECT_FALSE(live->controllers_menu.open);
    EXPECT_NE(read_file(dir / "bindings.txt").find("start = key:K\n"), std::string::npos);
    EXPECT_FALSE(live->bindings_dirty);
}

TEST_F(LiveMenusTest, TypingZIntoTheNameDoesNotActivateTheRow) {
    f2();
    down(4);  // NETPLAY
    enter();
    ASSERT_EQ(live->system_menu.page, render::SystemMenu::kNetplay);
    ASSERT_EQ(live->system_menu.current_row(), 49);
    tap(p::kScancodeZ, 'z');
    EXPECT_EQ(live->system_menu.settings.net_name, "Z");
    EXPECT_FALSE(live->system_menu.name_editing);
    EXPECT_EQ(live->system_menu.net.line1.rfind("YOUR IP: ", 0), 0u);
}

TEST_F(LiveMenusTest, GamepadDrivesTheMenu) {
    const p::GamepadId pad = fake().add_pad("test pad");
    poll();
    f2();
    fake().pad_button(pad, p::kButtonDpadDown, true);
    poll();
    fake().pad_button(pad, p::kButtonDpadDown, false);
    poll();
    fake().pad_button(pad, p::kButtonSouth, true);
    poll();
    fake().pad_button(pad, p::kButtonSouth, false);
    poll();
    EXPECT_EQ(live->system_menu.page, render::SystemMenu::kSystem);
    fake().pad_button(pad, p::kButtonEast, true);  // east is Escape: back to the main page
    poll();
    fake().pad_button(pad, p::kButtonEast, false);
    poll();
    EXPECT_EQ(live->system_menu.page, render::SystemMenu::kMain);
}

TEST_F(LiveMenusTest, ControlsReadRawAndTheButtonThatClosedAMenuIsLatched) {
    maple::ControllerState state;
    live->read_controls_raw(state, 0);
    EXPECT_EQ(state.buttons, 0xFFFF);
    EXPECT_EQ(state.axes[0], 0x80);
    EXPECT_EQ(state.axes[1], 0x80);
    EXPECT_EQ(state.triggers[0], 0);
    EXPECT_EQ(state.triggers[1], 0);

    f2();
    fake().key(p::kScancodeZ, 'z', true);  // LP held while the menu closes
    poll();
    escape();
    EXPECT_FALSE(live->system_menu.opened);
    EXPECT_EQ(live->menu_release_mask[0], 0x0004);
    fake().key(p::kScancodeZ, 'z', false);
}

TEST_F(LiveMenusTest, BoardTestClosesTheMenuAndHoldsTest) {
    f2();
    down();  // SYSTEM
    enter();
    down(11);  // BOARD TEST
    ASSERT_EQ(live->system_menu.current_row(), 20);
    enter();
    enter();
    EXPECT_FALSE(live->system_menu.opened);
    EXPECT_GT(live->board_test_until, live_now_ns());
    EXPECT_LE(live->board_test_until, live_now_ns() + 400'000'000);
}

TEST_F(LiveMenusTest, QuickRemapFromTheControllersMenu) {
    f2();
    down(2);
    enter();      // controllers menu on QUICK REMAP
    enter();      // starts the remap on the controller test page
    ASSERT_EQ(live->system_menu.page, render::SystemMenu::kPadTest);
    ASSERT_EQ(live->remap_step, 0);
    EXPECT_EQ(live->system_menu.remap_prompt, "RELEASE ALL BUTTONS");
    fake().advance_ms(250);
    poll();       // released: the capture starts
    tap_named("F5");
    EXPECT_EQ(live->remap_step, 0);
    EXPECT_EQ(live->system_menu.remap_prompt, "F KEYS ARE RESERVED, TRY ANOTHER");
    tap_named("J");
    EXPECT_EQ(live->remap_step, 1);
    EXPECT_EQ(live->system_menu.remap_prompt, "A LP: KEY J");
    EXPECT_EQ(live->window.bindings.keyboard[int(PadControl::a)].name, "J");
    for (int step = 1; step < 7; ++step) {
        fake().advance_ms(250);
        poll();
        escape();  // skipped
    }
    EXPECT_EQ(live->remap_step, -1);
    EXPECT_EQ(live->system_menu.remap_prompt, "REMAP SAVED. COIN: SKIPPED");
    EXPECT_NE(read_file(dir / "bindings.txt").find("a = key:J\n"), std::string::npos);
}

}  // namespace
}  // namespace orvex::test

namespace orvex::test {
namespace {

using LivePassTest = LiveRig;

TEST_F(LivePassTest, FrameRateWindowAfterHalfASecond) {
    poll();  // starts the window
    const std::uint64_t cycles0 = frame * 3'333'333;
    live->presented_frames += 30;
    fake().advance_ms(500);
    ASSERT_TRUE(live->present_poll(frame, cycles0 + 100'000'000));
    EXPECT_NEAR(live->fps, 60.0, 0.01);
    EXPECT_NEAR(live->speed, 1.0, 0.01);
}

TEST_F(LivePassTest, HoldingStartTwoSecondsStartsTheQuickRemap) {
    f2();
    down(2);  // CONTROLLERS
    enter();
    live->controllers_menu.move(-1);  // TEST CONTROLLER
    enter();
    ASSERT_EQ(live->system_menu.page, render::SystemMenu::kPadTest);
    auto hold_return = [&](int ms) {
        fake().key(p::kScancodeReturn, p::kKeyReturn, true);
        for (int t = 0; t < ms; t += 100) {
            fake().advance_ms(100);
            live->present_poll(++frame, 0);
        }
        fake().key(p::kScancodeReturn, p::kKeyReturn, false);
        poll();
    };
    hold_return(1900);
    EXPECT_EQ(live->remap_step, -1);
    EXPECT_EQ(live->system_menu.hold_progress, 0.0f);  // let go: the count restarts
    hold_return(2200);
    EXPECT_EQ(live->remap_step, 0);
    EXPECT_EQ(live->system_menu.remap_prompt, "RELEASE ALL BUTTONS");

    // Escape held 1.2 s leaves the page back to the controllers menu, on TEST CONTROLLER.
    live->remap_stop("REMAP STOPPED");
    fake().key(p::kScancodeEscape, p::kKeyEscape, true);
    for (int t = 0; t < 1400; t += 100) {
        fake().advance_ms(100);
        live->present_poll(++frame, 0);
    }
    fake().key(p::kScancodeEscape, p::kKeyEscape, false);
    poll();
    EXPECT_TRUE(live->controllers_menu.open);
    EXPECT_EQ(live->controllers_menu.cursor, 4);
}

}  // namespace
}  // namespace orvex::test

namespace orvex::test {
namespace {

using LiveNetplayTest = LiveRig;

TEST_F(LiveNetplayTest, ABadJoinAddressNeverReachesTheLobby) {
    live->settings.net_join = true;
    live->settings.net_address = "1.2.3.4,test=1";  // as a damaged settings file could hold
    f2();
    down(4);  // NETPLAY
    enter();
    const auto rows = live->system_menu.visible_rows();
    const auto connect = std::find(rows.begin(), rows.end(), 41);
    ASSERT_NE(connect, rows.end());
    live->system_menu.cursor = std::int32_t(connect - rows.begin());
    enter();
    EXPECT_EQ(live->net_state.load(), 3);
    EXPECT_FALSE(live->lobby_thread.joinable());
    EXPECT_EQ(live->system_menu.net.line1, "COULD NOT CONNECT:");
    EXPECT_EQ(live->system_menu.net.line2, "NOT AN ADDRESS OR A MATCH CODE");
}

}  // namespace
}  // namespace orvex::test
