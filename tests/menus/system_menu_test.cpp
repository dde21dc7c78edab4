// The system menu's model: rows per page, values, text entry, confirm-twice rows, codes.

#include <gtest/gtest.h>

#include "render/system_menu.h"

namespace orvex::render {
namespace {

SystemMenu opened_menu() {
    SystemMenu m;
    m.open(SystemSettings{}, false);
    return m;
}

void go_to_row(SystemMenu& m, int32_t row) {
    const auto rows = m.visible_rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == row) m.cursor = int32_t(i);
    ASSERT_EQ(m.current_row(), row);
}

TEST(SystemMenuTest, CursorWrapsAndMovesBySteps) {
    SystemMenu m = opened_menu();
    const int32_t count = int32_t(m.visible_rows().size());
    m.move(-1);
    EXPECT_EQ(m.cursor, count - 1);
    m.page = SystemMenu::kOverlay;  // five rows and BACK
    m.cursor = 4;
    m.move(3);
    EXPECT_EQ(m.cursor, 1);
}

TEST(SystemMenuTest, ClampsCyclesAndExclusions) {
    SystemMenu m = opened_menu();
    m.page = SystemMenu::kSystem;
    go_to_row(m, 12);
    m.adjust(-1);
    EXPECT_EQ(m.settings.scale, 1u);
    go_to_row(m, 19);
    m.adjust(1);
    EXPECT_EQ(m.settings.volume, 10u);
    EXPECT_EQ(m.row_value(19), "< 100% >");
    go_to_row(m, 13);
    const char* filters[] = {"< SHARP+ >", "< SMOOTH >", "< SHARP >"};
    for (const char* f : filters) {
        m.adjust(1);
        EXPECT_EQ(m.row_value(13), f);
    }
    m.settings.run_ahead = true;
    EXPECT_EQ(m.row_value(17), "< 1 FRAME >");
    go_to_row(m, 17);
    m.adjust(-1);
    EXPECT_FALSE(m.settings.run_ahead);

    m.page = SystemMenu::kCheats;
    m.settings.time_stop = true;
    go_to_row(m, 32);
    m.adjust(1);
    EXPECT_EQ(m.settings.round_time, 10u);
    EXPECT_FALSE(m.settings.time_stop);
    m.settings.round_time = 60;
    m.adjust(1);
    EXPECT_EQ(m.settings.round_time, 0u);
    m.adjust(-1);
    EXPECT_EQ(m.settings.round_time, 60u);
    m.settings.round_time = 45;  // not in the list: counts as OFF
    m.adjust(1);
    EXPECT_EQ(m.settings.round_time, 10u);
    go_to_row(m, 33);
    m.activate();
    EXPECT_TRUE(m.settings.time_stop);
    EXPECT_EQ(m.settings.round_time, 0u);
    go_to_row(m, 25);
    EXPECT_EQ(m.activate(), 1);
    EXPECT_EQ(m.row_value(25), "< INFINITE >");
    EXPECT_EQ(m.activate(), 1);
    EXPECT_EQ(m.row_value(25), "< 1 HIT >");
    EXPECT_TRUE(m.settings.p1_ko);
    EXPECT_FALSE(m.settings.p1_health);
    EXPECT_TRUE(m.changed);
}

TEST(SystemMenuTest, NetplayDelayAndWindow) {
    SystemMenu m = opened_menu();
    m.page = SystemMenu::kNetplay;
    go_to_row(m, 39);
    EXPECT_EQ(m.row_value(39), "< AUTO (PING) >");
    m.adjust(-1);
    EXPECT_EQ(m.settings.net_delay, 7u);
    m.adjust(1);
    EXPECT_EQ(m.settings.net_delay, 0u);
    m.settings.net_delay = 6;
    m.adjust(1);
    EXPECT_EQ(m.settings.net_delay, 6u);
    go_to_row(m, 40);
    m.settings.net_window = 4;
    m.adjust(-1);
    EXPECT_EQ(m.settings.net_window, 4u);
    go_to_row(m, 41);
    EXPECT_EQ(m.row_label(41), "WAIT FOR PLAYER 2");
    EXPECT_EQ(m.activate(), 8);
    go_to_row(m, 37);
    m.adjust(1);  // join mode: CONNECT needs an address
    EXPECT_EQ(m.current_row(), 37);
    go_to_row(m, 41);
    EXPECT_EQ(m.activate(), 0);

    // A session runs: the row edits the running session's delay.
    NetMenuStatus running;
    running.state = 2;
    running.local_delay = 2;
    m.set_net_status(running);
    EXPECT_EQ(m.cursor, 0);
    go_to_row(m, 39);
    EXPECT_EQ(m.adjust(1), 11);
    EXPECT_EQ(m.net.local_delay, 3);
}

TEST(SystemMenuTest, ConfirmTwice) {
    SystemMenu m = opened_menu();
    go_to_row(m, 22);
    EXPECT_EQ(m.activate(), 0);
    EXPECT_EQ(m.row_value(22), "PRESS AGAIN TO CONFIRM");
    m.move(1);
    m.move(-1);
    EXPECT_EQ(m.activate(), 0);  // movement dropped the arm
    EXPECT_EQ(m.activate(), 2);
    go_to_row(m, 23);
    EXPECT_EQ(m.activate(), 0);
    go_to_row(m, 22);
    EXPECT_EQ(m.activate(), 0);  // the arm moves to this row
    EXPECT_EQ(m.activate(), 2);
}

TEST(SystemMenuTest, PadEntryOfNameAndAddress) {
    SystemMenu m = opened_menu();
    m.page = SystemMenu::kNetplay;
    go_to_row(m, 49);
    EXPECT_EQ(m.activate(), 0);
    EXPECT_EQ(m.settings.net_name, "A");
    m.move(-1);
    EXPECT_EQ(m.settings.net_name, "B");
    EXPECT_EQ(m.row_value(49), "(B)");
    m.adjust(1);
    EXPECT_EQ(m.settings.net_name, "B ");
    m.move(1);  // down on a space gives the bar
    EXPECT_EQ(m.settings.net_name, "B|");
    m.name_cursor = 23;
    m.adjust(1);
    EXPECT_EQ(m.name_cursor, 23u);
    m.settings.net_name = "  AB  ";
    EXPECT_EQ(m.activate(), 1);
    EXPECT_EQ(m.settings.net_name, "AB");

    m.settings.net_join = true;
    go_to_row(m, 38);
    EXPECT_EQ(m.row_value(38), "TYPE IT OR PRESS ENTER");
    EXPECT_EQ(m.activate(), 0);
    EXPECT_EQ(m.settings.net_address, kExampleAddress);
    EXPECT_EQ(m.ip_cursor, 10u);
    m.adjust(1);
    EXPECT_EQ(m.settings.net_address, std::string(kExampleAddress) + "2");
    m.settings.net_address = "10 .0";
    EXPECT_EQ(m.back(), 1);
    EXPECT_EQ(m.settings.net_address, "10.0");
}

TEST(SystemMenuTest, TypedText) {
    SystemMenu m = opened_menu();
    m.page = SystemMenu::kNetplay;
    m.settings.net_join = true;
    go_to_row(m, 38);
    EXPECT_TRUE(m.on_text_row());
    m.type_text("abc:12");
    EXPECT_EQ(m.settings.net_address, "ABC:12");
    m.type_text(std::string("\x16") + "xy");
    EXPECT_EQ(m.settings.net_address, "XY");
    m.type_text("\b");
    EXPECT_EQ(m.settings.net_address, "X");
    m.type_text(std::string(30, '1'));
    EXPECT_EQ(m.settings.net_address.size(), 21u);
    go_to_row(m, 49);
    m.type_text(" z");
    EXPECT_EQ(m.settings.net_name, "Z");
    m.type_text(std::string(30, 'Q'));
    EXPECT_EQ(m.settings.net_name.size(), 24u);
}

TEST(SystemMenuTest, BackAndPages) {
    SystemMenu m = opened_menu();
    EXPECT_EQ(m.back(), 3);
    go_to_row(m, 3);
    m.activate();
    EXPECT_EQ(m.page, SystemMenu::kCheats);
    EXPECT_EQ(m.back(), 0);
    EXPECT_EQ(m.current_row(), 3);
    m.page = SystemMenu::kPadTest;
    m.pad_test_local = true;
    EXPECT_EQ(m.back(), 12);
    m.page = SystemMenu::kPadTest;
    EXPECT_EQ(m.back(), 0);
    EXPECT_EQ(m.page, SystemMenu::kNetplay);
    EXPECT_EQ(m.current_row(), 48);
}

TEST(SystemMenuTest, ReplayPages) {
    SystemMenu m = opened_menu();
    m.replay_rows.resize(25, SystemMenu::ReplayRow{"D", "V", "1", "2"});
    go_to_row(m, 56);
    m.activate();
    EXPECT_EQ(m.page, SystemMenu::kReplays);
    EXPECT_EQ(m.cursor, 1);
    m.adjust(1);
    m.adjust(1);
    EXPECT_EQ(m.replay_page, 2);
    EXPECT_EQ(m.adjust(1), 0);
    EXPECT_EQ(m.replay_page, 2);
    EXPECT_EQ(m.visible_rows().size(), 7u);  // 57, five replays, BACK
    m.cursor = 2;
    EXPECT_EQ(m.activate(), 13);
    EXPECT_EQ(m.replay_pick, 21);
    m.open_replays(-5);
    EXPECT_EQ(m.replay_page, 0);
    m.open_replays(13);
    EXPECT_EQ(m.replay_page, 1);
    EXPECT_EQ(m.current_row(), 61);
}

TEST(SystemMenuTest, HostListKeepsTheCursorAndRefusesOtherVersions) {
    SystemMenu m = opened_menu();
    m.page = SystemMenu::kNetplay;
    m.settings.net_join = true;
    NetMenuStatus status;
    status.hosts = {{"ann", "10.0.0.2", true}, {"bob@home", "10.0.0.3", false}};
    m.set_net_status(status);
    go_to_row(m, 45);
    EXPECT_EQ(m.row_label(45), "BOBHOME");
    EXPECT_EQ(m.row_value(45), "10.0.0.3 OTHER VER");
    EXPECT_EQ(m.activate(), 0);
    go_to_row(m, 44);
    EXPECT_EQ(m.row_label(44), "ANN");
    status.hosts.insert(status.hosts.begin(), NetFoundHost{"new", "10.0.0.9", true});
    m.set_net_status(status);  // the list grows under the cursor: it stays on row 44
    EXPECT_EQ(m.current_row(), 44);
    EXPECT_EQ(m.activate(), 8);
    EXPECT_EQ(m.settings.net_address, "10.0.0.9");
}

}  // namespace
}  // namespace orvex::render
