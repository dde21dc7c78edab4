#include <gtest/gtest.h>

#include <cmath>

#include "platform/env.h"
#include "port/net/codes.h"
#include "port/net/lobby.h"
#include "port/net/request.h"

using namespace tavun::net;

namespace {

Config parsed(const char* text) {
    Config c;
    parse(text, c);
    return c;
}

TEST(NetRequest, Defaults) {
    Config c = parsed("host");
    EXPECT_TRUE(c.host);
    EXPECT_EQ(c.port, 7000);
    EXPECT_EQ(c.delay, 2u);
    EXPECT_EQ(c.window, 6u);
    EXPECT_EQ(c.timeout, 300u);
    EXPECT_FALSE(c.auto_delay);
}

TEST(NetRequest, KeysAndClamps) {
    Config c = parsed("join=192.168.1.9:7001,delay=auto,window=20,timeout=1");
    EXPECT_EQ(c.join, "192.168.1.9:7001");
    EXPECT_TRUE(c.auto_delay);
    EXPECT_EQ(c.delay, 2u);
    EXPECT_EQ(c.window, 12u);
    EXPECT_EQ(c.timeout, 5u);
    EXPECT_EQ(parsed("delay=-3").delay, 0u);
    EXPECT_EQ(parsed("delay=99").delay, 10u);
    EXPECT_EQ(parsed("window=0").window, 1u);
    EXPECT_EQ(parsed("timeout=6").timeout, 6u);
    EXPECT_EQ(parsed("port=65537").port, 1);
    EXPECT_TRUE(parsed("host=0").host);
    EXPECT_FALSE(parsed("HOST").host);
    EXPECT_TRUE(parsed(",,test,").test);
    Config later = parsed("delay=auto,delay=4");
    EXPECT_TRUE(later.auto_delay);
    EXPECT_EQ(later.delay, 4u);
    EXPECT_EQ(parsed("name=  jose-luis.|x  ").name, "JOSE-LUIS.|X");
}

TEST(NetRequest, WantedOnlyForHostOrJoin) {
    const std::pair<const char*, bool> cases[] = {
        {"", false}, {"port=7001", false}, {"join=", false}, {"host", true}, {"join=10.0.0.2", true}};
    for (auto [request, wanted] : cases) {
        orvex::platform::env_set("TAVUN_NET", request);
        EXPECT_EQ(tavun_net_lobby_wanted(), wanted) << request;
    }
    orvex::platform::env_set("TAVUN_NET", "");
}

TEST(NetRequest, CleanName) {
    EXPECT_EQ(clean_name(std::string(30, 'q')), std::string(24, 'Q'));
    EXPECT_EQ(clean_name("\xc3\xb1" "and\xc3\xba"), "AND");
    EXPECT_EQ(clean_name("a,b=c"), "ABC");
    EXPECT_EQ(clean_name("   "), "");
    // Cut at 24 before the trailing spaces go.
    EXPECT_EQ(clean_name(std::string(23, 'A') + "  B"), std::string(23, 'A'));
}

TEST(NetRequest, CancelReportsItsPreviousValue) {
    g_cancel = false;
    EXPECT_FALSE(tavun_net_lobby_cancel());
    EXPECT_TRUE(tavun_net_lobby_cancel());
    g_cancel = false;
}

TEST(NetRequest, StatusCallbackGetsScreenTextsOnly) {
    std::vector<std::string> seen;
    tavun_net_lobby_set_status([&](const std::string& s) { seen.push_back(s); });
    say("SCREEN", "log %d", 1);
    say("", "log only");
    tavun_net_lobby_set_status({});
    say("AFTER", "gone");
    EXPECT_EQ(seen, std::vector<std::string>{"SCREEN"});
}

TEST(NetRequest, LocalIpsNeverListLoopback) {
    std::string ips = tavun_net_local_ips();
    EXPECT_EQ(ips.find("127."), std::string::npos);
    EXPECT_FALSE(ips.empty());
    EXPECT_FALSE(tavun_net_default_name().empty());
}

TEST(NetCodes, SuggestDelay) {
    const double ping[] = {0, 19.9, 20, 33.3, 34, 66.6, 66.7, 100, 101, 133.3, 134, 500, -5, NAN};
    const int delay[] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 1, 1};
    for (std::size_t i = 0; i < std::size(ping); ++i)
        EXPECT_EQ(tavun_net_suggest_delay(ping[i]), delay[i]) << ping[i];
}

TEST(NetCodes, NormaliseCheckAndShow) {
    std::string code;
    for (const char* typed : {"abc-def", "a-b-c-d-e-f", "  ABC DEF  "}) {
        EXPECT_TRUE(normalize_code(typed, code)) << typed;
        EXPECT_EQ(code, "ABCDEF");
    }
    for (const char* typed : {"ABCDE0", "ABCDEFG", "ABC_DEF", "AB", "ABCDEI"})
        EXPECT_FALSE(normalize_code(typed, code)) << typed;
    EXPECT_FALSE(normalize_code(std::string("ABC\0DEF", 7), code));
    EXPECT_TRUE(is_code("XYZ234"));
    EXPECT_FALSE(is_code("xyz234"));
    EXPECT_FALSE(is_code("XYZ23"));
    EXPECT_FALSE(is_code("XYZ2\r4"));
    EXPECT_EQ(pretty_code("ABCDEF"), "ABC-DEF");
    EXPECT_EQ(pretty_code("ABCDE"), "ABCDE");
}

}  // namespace
