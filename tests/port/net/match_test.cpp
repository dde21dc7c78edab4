#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <chrono>
#include <thread>

#include "port/net/http.h"
#include "port/net/lobby.h"
#include "port/net/match.h"
#include "port/net/request.h"
#include "tests/port/http_test_server.h"

using namespace tavun::net;

namespace {

std::string reply_head(int code, std::size_t length) {
    return "HTTP/1.1 " + std::to_string(code) + " X\r\nContent-Length: " + std::to_string(length) +
           "\r\nConnection: close\r\n\r\n";
}

void answer(HttpConnection& c, int code, const std::string& body) {
    c.send(reply_head(code, body.size()) + body);
}

bool wait_for(const std::function<bool()>& done, int ms) {
    for (int waited = 0; waited < ms; waited += 10) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

TEST(NetMatch, ReplyEndpointsKeepValidUnicastOnce) {
    auto list = reply_endpoints(
        "name=x\nlan=10.0.0.5:7000,10.0.0.5:7000,garbage,10.0.0.6:0,0.0.0.0:7000,255.255.255.255:7000,"
        "224.0.0.251:7000\npub=203.0.113.4:5555\nv6=[2001:db8::7]:7000,[ff02::1]:7000,[::]:7000,[::1]7000\n");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(addr_text(list[0]), "10.0.0.5:7000");
    EXPECT_EQ(addr_text(list[1]), "203.0.113.4:5555");
    EXPECT_EQ(addr_text(list[2]), "[2001:db8::7]:7000");
    std::string many = "lan=";
    for (int i = 1; i <= 40; ++i) many += "10.0.1." + std::to_string(i) + ":7000,";
    EXPECT_EQ(reply_endpoints(many).size(), kMaxEndpoints);
    EXPECT_EQ(tavun::reply_get("nickname=x\nname=y", "name"), "y");
    EXPECT_EQ(tavun::reply_get("name", "name"), "");
}

TEST(NetMatch, TokensAndBase) {
    EXPECT_TRUE(is_safe_token("a9_Z-.x"));
    for (const char* bad : {"", "a b", "a&b", "tok\r", "x/y", "a=b"}) EXPECT_FALSE(is_safe_token(bad)) << bad;
    EXPECT_FALSE(is_safe_token(std::string(129, 'a')));
}

TEST(NetMatch, ResolveGivesIpv4WithDefaultPort) {
    sockaddr_in out{};
    ASSERT_TRUE(resolve("127.0.0.1", out));
    EXPECT_EQ(ntohs(out.sin_port), 7000);
    ASSERT_TRUE(resolve("127.0.0.1:7005", out));
    EXPECT_EQ(ntohs(out.sin_port), 7005);
    EXPECT_FALSE(resolve("[::1]:7000", out));
}

TEST(NetMatch, RegistrationPollsReRegistersAndCloses) {
    std::atomic<int> hosts{0}, polls{0};
    TestHttpServer server([&](const HttpRequest& r, HttpConnection& c) {
        if (r.target == "/v1/host") {
            int n = ++hosts;
            answer(c, 200, n == 1 ? "code=ABCDEF\r\ntoken=tok_1\r\n" : "code=GHJKLM\ntoken=tok_2\n");
        } else if (r.target.rfind("/v1/poll?", 0) == 0) {
            int n = ++polls;
            if (n <= 2)
                answer(c, 200, "state=matched\nname=guest one\nlan=10.0.0.9:7000\npub=\nv6=\n");
            else if (n == 3)
                answer(c, 410, "error=gone\n");
            else
                answer(c, 200, "state=waiting\n");
        } else {
            answer(c, 200, "ok=1\n");
        }
    });
    auto reg = std::make_shared<HostReg>();
    HostRegistration registration;
    registration.start(reg, server.base(), "name=HOST&ver=t7-x");
    ASSERT_TRUE(wait_for([&] { return tavun_net_lobby_internet() == "INTERNET CODE: ABC-DEF"; }, 3000));
    ASSERT_TRUE(wait_for([&] { return hosts == 2; }, 8000));
    ASSERT_TRUE(wait_for([&] { return tavun_net_lobby_internet() == "INTERNET CODE: GHJ-KLM"; }, 2000));
    registration.stop();
    {
        std::lock_guard<std::mutex> lock(reg->mutex);
        EXPECT_EQ(reg->generation, 1u);  // the same lists twice count once
        EXPECT_EQ(reg->guest_name, "GUEST ONE");
        ASSERT_EQ(reg->guest_endpoints.size(), 1u);
        EXPECT_EQ(addr_text(reg->guest_endpoints[0]), "10.0.0.9:7000");
    }
    auto requests = server.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().body, "name=HOST&ver=t7-x");
    EXPECT_EQ(requests[1].target, "/v1/poll?code=ABCDEF&token=tok_1");  // carriage return dropped
    EXPECT_EQ(requests.back().target, "/v1/close");
    EXPECT_EQ(requests.back().body, "code=GHJKLM&token=tok_2");
}

TEST(NetMatch, UnsafeRepliesGiveNoCodeAndStopEndsTheWaitQuickly) {
    TestHttpServer server([&](const HttpRequest&, HttpConnection& c) {
        answer(c, 200, "code=ABC0EF\ntoken=fine\n");
    });
    auto reg = std::make_shared<HostReg>();
    HostRegistration registration;
    registration.start(reg, server.base(), "name=HOST");
    ASSERT_TRUE(wait_for([&] {
        return tavun_net_lobby_internet() == "INTERNET: MATCH SERVER UNAVAILABLE, RETRYING";
    }, 3000));
    auto before = std::chrono::steady_clock::now();
    registration.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);  // no close without a code
}

}  // namespace
