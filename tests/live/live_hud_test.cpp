// The netplay status for the menu and the heads-up display, against a scripted session.

#include <cstring>

#include <lodepng.h>

#include "app/live_net.h"
#include "port/net/netplay.h"
#include "tests/live/live_rig.h"

namespace {

TavunNetStatus g_session;
bool g_session_on = false;

// The session these tests pretend to run.
bool scripted_status(TavunNetStatus& status) {
    status = g_session_on ? g_session : TavunNetStatus{};
    return g_session_on;
}

}  // namespace

namespace orvex::test {
namespace {

class LiveHudTest : public LiveRig {
protected:
    void SetUp() override {
        LiveRig::SetUp();
        g_net_status_source = scripted_status;
        g_session = TavunNetStatus{};
        g_session_on = true;
        g_session.started = 1;
        g_session.local_player = 1;
        std::strcpy(g_session.local_name, "ANN");
        std::strcpy(g_session.rival_name, "BOB");
        std::strcpy(g_session.peer, "192.168.1.9:7000");
        g_session.ping_ms = 35;
        g_session.local_delay = 2;
        g_session.rival_delay = 2;
        g_session.window = 6;
    }
    void TearDown() override {
        g_session_on = false;
        g_net_status_source = tavun_net_status;
        LiveRig::TearDown();
    }
};

// Rows of the image where any pixel differs from the background.
std::pair<int, int> drawn_rows(const std::vector<std::uint32_t>& img, std::uint32_t w,
                               std::uint32_t bg) {
    int first = -1, last = -1;
    for (size_t i = 0; i < img.size(); ++i) {
        if (img[i] == bg) continue;
        const int row = int(i / w);
        if (first < 0) first = row;
        last = row;
    }
    return {first, last};
}

TEST_F(LiveHudTest, MenuStatusOfARunningSession) {
    f2();
    const render::NetMenuStatus& net = live->system_menu.net;
    EXPECT_EQ(net.state, 2);
    EXPECT_EQ(net.line1, "P1 ANN  VS  P2 BOB (192.168.1.9:7000)");
    EXPECT_EQ(net.line2, "PING 35 MS  DELAY YOU 2 / RIVAL 2  ROLLBACK 6");
    EXPECT_EQ(net.line3, "CHEATS OFF ONLINE, BOARD TEST/SERVICE OFF");
    std::strcpy(g_session.peer, "172.32.0.1:7000");
    g_session.peer_gone = 1;
    g_session.gone_reason = 2;
    poll();
    EXPECT_EQ(net.line1, "P1 ANN  VS  P2 BOB (INTERNET)");
    EXPECT_EQ(net.line3, "BOB LEFT THE MATCH");
}

TEST_F(LiveHudTest, StatusLineGeometry) {
    // Frame-rate counter on: "35MS D2 RB0" after the rate, ending at x = 590 on 640 pixels.
    live->fps_shown = true;
    live->fps = 60;
    live->speed = 1;
    live->settings.net_names = false;
    const std::uint32_t bg = 0xff808080;  // grey, so the translucent black box shows
    std::vector<std::uint32_t> img(640 * 480, bg);
    live->draw_net_hud(img.data(), 640, 480);
    const auto [top, bottom] = drawn_rows(img, 640, bg);
    EXPECT_EQ(top, 469);
    EXPECT_EQ(bottom, 477);
    int right = 0;
    for (std::uint32_t y = 469; y < 478; ++y)
        for (std::uint32_t x = 0; x < 640; ++x)
            if (img[y * 640 + x] != bg) right = std::max<int>(right, int(x));
    EXPECT_EQ(right, 589);

    // A seven-digit desync frame would start left of 356: the short text shows instead.
    live->fps_shown = false;
    g_session.desync = 1;
    g_session.desync_frame = 1234567;
    std::vector<std::uint32_t> desync(640 * 480, bg);
    live->draw_net_hud(desync.data(), 640, 480);
    int left = 640;
    for (size_t i = 0; i < desync.size(); ++i)
        if (desync[i] != bg) left = std::min<int>(left, int(i % 640));
    EXPECT_EQ(left, 590 - 36 - 1);  // "DESYNC" is 36 pixels, its box one more to the left
}

TEST_F(LiveHudTest, PeerGoneNoticeGolden) {
    g_session.peer_gone = 1;
    g_session.gone_reason = 3;
    g_session.score1 = 2;
    std::vector<std::uint32_t> img(640 * 480);
    for (size_t i = 0; i < img.size(); ++i) img[i] = ((i % 640) / 40 + (i / 640) / 40) & 1
                                                           ? 0xff3060a0 : 0xff40a040;
    live->draw_net_hud(img.data(), 640, 480);
    const std::string path = std::string(ORVEX_LIVE_GOLDEN_DIR) + "/net_peer_gone.png";
    std::vector<unsigned char> rgba(img.size() * 4);
    for (size_t i = 0; i < img.size(); ++i)
        for (int c = 0; c < 4; ++c) rgba[i * 4 + c] = (img[i] >> (8 * c)) & 0xff;
    if (std::getenv("ORVEX_UPDATE_GOLDEN")) {
        ASSERT_EQ(lodepng::encode(path, rgba, 640, 480), 0u);
        FAIL() << "golden image written: " << path;
    }
    std::vector<unsigned char> expected;
    unsigned w = 0, h = 0;
    ASSERT_EQ(lodepng::decode(expected, w, h, path), 0u);
    EXPECT_TRUE(expected == rgba);
}

TEST_F(LiveHudTest, LeaveKeysWhenThePeerHasGone) {
    // With the peer gone and no menu open, Enter leaves netplay: the session is told goodbye
    // and the environment loses the session before the relaunch is tried.
    g_session.peer_gone = 1;
    ::setenv("TAVUN_RESTART_COUNT", "10", 1);  // the relaunch refuses: the test goes on
    ::testing::internal::CaptureStderr();
    enter();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("tavun red: no se pudo relanzar sin red"), std::string::npos) << err;
    EXPECT_STREQ(std::getenv("TAVUN_SAVE_DIR"), "saves");
    ::unsetenv("TAVUN_RESTART_COUNT");
}

}  // namespace
}  // namespace orvex::test
