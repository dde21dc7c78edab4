// Netplay helpers of the window: match codes, lobby requests, address and server checks, the
// recent hosts, peer-gone texts; version comparison of the update check.

#include <gtest/gtest.h>

#include "app/live.h"
#include "app/live_net.h"
#include "app/live_update.h"

namespace {

using orvex::render::SystemSettings;

TEST(LiveNetTest, MatchCodes) {
    struct Case {
        const char* typed;
        const char* code;
    };
    const Case cases[] = {{"abc-123", "ABC123"}, {"AB C1 23", "ABC123"}, {"123456", ""},
                          {"ABCDEFG", ""},        {"10.0.0.1", ""},       {"ab:123", ""},
                          {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(match_code_of(c.typed), c.code) << c.typed;
}

TEST(LiveNetTest, LobbyRequests) {
    SystemSettings s;
    s.net_name = "player";
    std::string error;
    EXPECT_EQ(net_request_for(s, error), "host,port=7000,delay=auto,window=6,name=PLAYER");
    s.net_join = true;
    s.net_address = "abc-123";
    EXPECT_EQ(net_request_for(s, error), "join=code:ABC123,port=7000,delay=2,name=PLAYER");
    s.net_address = "192.168.1.9";
    EXPECT_EQ(net_request_for(s, error), "join=192.168.1.9:7000,port=7000,delay=2,name=PLAYER");
    s.net_address = "192.168.1.9:7100";
    EXPECT_EQ(net_request_for(s, error), "join=192.168.1.9:7100,port=7000,delay=2,name=PLAYER");
    s.net_address = "fe80::1";
    EXPECT_EQ(net_request_for(s, error), "join=fe80::1,port=7000,delay=2,name=PLAYER");
    // A stored address that would smuggle keys into the request is refused.
    s.net_address = "1.2.3.4,test=1";
    EXPECT_EQ(net_request_for(s, error), "");
    EXPECT_EQ(error, "NOT AN ADDRESS OR A MATCH CODE");
}

TEST(LiveNetTest, AddressesAndServers) {
    for (const char* good : {"10.0.0.1", "host-1.lan:7000", "[::1]:7000", "fe80::1"})
        EXPECT_TRUE(join_address_valid(good)) << good;
    for (const char* bad : {"", "a b", "1.2.3.4:0", "1.2.3.4:99999", "x:", "-x", "a,b", "a=b"})
        EXPECT_FALSE(join_address_valid(bad)) << bad;
    EXPECT_TRUE(match_server_allowed("https://match.example/api"));
    EXPECT_FALSE(match_server_allowed("http://match.example"));
    EXPECT_FALSE(match_server_allowed("http://127.0.0.1:8080"));
    g_allow_loopback_match_server = true;
    EXPECT_TRUE(match_server_allowed("http://127.0.0.1:8080"));
    EXPECT_FALSE(match_server_allowed("http://127.0.0.10:8080"));
    EXPECT_FALSE(match_server_allowed("http://evil.example"));
    g_allow_loopback_match_server = false;
}

TEST(LiveNetTest, RecentHosts) {
    SystemSettings s;
    EXPECT_EQ(them_name("p=2,them=Bob!,port=7000"), "BOB");
    EXPECT_EQ(them_name("them=,x=1"), "");
    remember_recent(s, "10.0.0.1", "ANN");
    remember_recent(s, "10.0.0.2", "");
    remember_recent(s, "10.0.0.1", "");  // again: once, at the front, keeping its name
    ASSERT_EQ(s.recent_count, 2);
    EXPECT_EQ(s.recent_addresses[0], "10.0.0.1");
    EXPECT_EQ(s.recent_names[0], "ANN");
    for (int i = 3; i <= 7; ++i) remember_recent(s, "10.0.0." + std::to_string(i), "");
    EXPECT_EQ(s.recent_count, 5);
    EXPECT_EQ(s.recent_addresses[0], "10.0.0.7");
    EXPECT_EQ(s.recent_addresses[4], "10.0.0.3");
}

TEST(LiveNetTest, PeerGoneTexts) {
    EXPECT_EQ(Live::net_gone_text(2, ""), "OPPONENT LEFT THE MATCH");
    EXPECT_EQ(Live::net_gone_text(3, "BOB"), "BOB CLOSED THE GAME");
    EXPECT_EQ(Live::net_gone_text(1, "BOB"), "CONNECTION LOST");
    EXPECT_EQ(Live::net_gone_text(2, nullptr), "OPPONENT LEFT THE MATCH");
}

TEST(LiveUpdateTest, VersionComparison) {
    struct Case {
        const char* tag;
        bool newer;
    };
    const Case cases[] = {{"9.9.1", false}, {"v9.9.1", false}, {"9.9.1-rc1", false},
                          {"9.9.2", true},  {"v9.10", true},   {"10", true},
                          {"9.9", false},   {"9.8.9", false},  {"release", false},
                          {"99999999999999999999.1", true}};
    for (const Case& c : cases) EXPECT_EQ(version_newer(c.tag, "9.9.1"), c.newer) << c.tag;
    EXPECT_EQ(version_numbers("9..1"), (std::vector<std::int64_t>{9, 0, 1}));
    EXPECT_EQ(version_numbers("9.9.1-beta2"), (std::vector<std::int64_t>{9, 9, 1}));
}

}  // namespace
