// Every menu page drawn over a small checked picture and compared with its golden image.

#include <gtest/gtest.h>

#include "render/draw.h"
#include "render/input_menu.h"
#include "render/system_menu.h"
#include "tests/menus/golden.h"

namespace orvex::render {
namespace {

using testing::Image;

// A 320x240 picture of coloured squares, so the dimming shows.
Image picture() {
    Image img(320, 240, 0);
    for (uint32_t y = 0; y < 240; ++y)
        for (uint32_t x = 0; x < 320; ++x)
            img.pixels[y * 320 + x] = ((x / 20 + y / 20) & 1) ? 0xff3060a0 : 0xff40a040;
    return img;
}

void expect_page(const SystemMenu& m, const std::string& name) {
    Image img = picture();
    m.draw(img.data(), img.width, img.width, img.height);
    testing::expect_golden(img, name);
}

SystemMenu menu_on(int32_t page) {
    SystemMenu m;
    m.open(SystemSettings{}, false);
    m.page = page;
    return m;
}

TEST(MenuGoldenTest, MainPageWithVersionAndUpdate) {
    SystemMenu m = menu_on(SystemMenu::kMain);
    m.set_version("9.9.1", "9.9.2");
    m.update_ready = true;
    m.cursor = 6;  // the update row
    expect_page(m, "page_main");
}

TEST(MenuGoldenTest, SystemPage) {
    SystemMenu m = menu_on(SystemMenu::kSystem);
    m.settings.filter_sharp_plus = true;
    m.settings.volume = 7;
    m.cursor = 2;
    expect_page(m, "page_system");
}

TEST(MenuGoldenTest, CheatsPage) {
    SystemMenu m = menu_on(SystemMenu::kCheats);
    m.settings.stage = 3;
    m.settings.p2_ko = true;
    m.settings.judge = 2;
    m.cursor = 14;  // JUDGEMENT
    expect_page(m, "page_cheats");
}

TEST(MenuGoldenTest, NetplayJoinWithHostsAndStatus) {
    SystemMenu m = menu_on(SystemMenu::kNetplay);
    m.settings.net_join = true;
    m.settings.net_name = "ANN";
    m.settings.recent_addresses[0] = "10.0.0.7";
    m.settings.recent_names[0] = "BOB";
    m.settings.recent_count = 1;
    NetMenuStatus status;
    status.line1 = "GAMES ON YOUR NETWORK: CHOOSE ONE AND PRESS ENTER";
    status.line2 = "CTRL+V PASTES AN IP";
    status.hosts = {{"carl", "10.0.0.2", true}, {"dora", "10.0.0.3:7001", false}};
    m.set_net_status(status);
    m.cursor = 2;
    expect_page(m, "page_netplay_join");
}

TEST(MenuGoldenTest, NetplaySessionRunning) {
    SystemMenu m = menu_on(SystemMenu::kNetplay);
    NetMenuStatus status;
    status.state = 2;
    status.local_delay = 2;
    status.line1 = "P1 ANN  VS  P2 BOB (192.168.1.9:7000)";
    status.line2 = "PING 35 MS  DELAY YOU 2 / RIVAL 2  ROLLBACK 6";
    status.line3 = "CHEATS OFF ONLINE, BOARD TEST/SERVICE OFF";
    m.set_net_status(status);
    expect_page(m, "page_netplay_online");
}

TEST(MenuGoldenTest, OverlayPage) {
    SystemMenu m = menu_on(SystemMenu::kOverlay);
    m.settings.net_full_stats = true;
    expect_page(m, "page_overlay");
}

TEST(MenuGoldenTest, ReplaysPage) {
    SystemMenu m = menu_on(SystemMenu::kReplays);
    for (int i = 0; i < 12; ++i)
        m.replay_rows.push_back({"2026-12-0" + std::to_string(i % 9 + 1) + " VS",
                                 "ANN VS BOB", "KYO IORI TERRY", "RYU KEN CHUN"});
    m.cursor = 2;
    expect_page(m, "page_replays");
    SystemMenu empty = menu_on(SystemMenu::kReplays);
    expect_page(empty, "page_replays_empty");
}

TEST(MenuGoldenTest, ControllerTestPage) {
    SystemMenu m = menu_on(SystemMenu::kPadTest);
    m.pad_test_local = true;
    m.pad_test_player = 1;
    m.pad_buttons = static_cast<uint16_t>(~(0x0040 | 0x0080 | 0x0010 | 0x0004));
    m.hold_progress = 0.5f;
    expect_page(m, "page_pad_test");
    m.set_remap(5, "B LK: KEY X");
    m.hold_progress = 0;
    expect_page(m, "page_pad_remap");
}

TEST(MenuGoldenTest, ControllersMenu) {
    InputMenu m;
    m.open_with(Bindings::defaults(), {"KEYBOARD", "ARCADE STICK"});
    m.cursor = 8;
    m.capturing = true;
    Image img = picture();
    m.draw(img.data(), img.width, img.width, img.height, {"KEYBOARD", "ARCADE STICK"});
    testing::expect_golden(img, "controllers");
}

TEST(MenuGoldenTest, MenuInTheTextLayer) {
    // The layer at twice the logical size, as a 640x480 window over a 320x240 guest image.
    SystemMenu m = menu_on(SystemMenu::kMain);
    Image layer(640, 480, 0);
    begin_layer(layer.data(), 640, 480, 320, 240);
    m.draw(layer.data(), 320, 320, 240);
    end_layer();
    testing::expect_golden(layer, "layer_main");
}

}  // namespace
}  // namespace orvex::render
