#include <gtest/gtest.h>

#include <arpa/inet.h>

#include "platform/env.h"
#include "port/net/endpoints.h"
#include "port/net/socket.h"
#include "port/net/stun.h"
#include "tests/port/net/test_util.h"

using namespace tavun::net;

namespace {

Addr v4(const char* ip, std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, ip, &a.sin_addr);
    return addr_from(a);
}

Addr v6(const char* ip, std::uint16_t port) {
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    a.sin6_port = htons(port);
    inet_pton(AF_INET6, ip, &a.sin6_addr);
    return addr_from(a);
}

std::uint16_t bound_port(int fd) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

TEST(NetSocket, AddressTexts) {
    EXPECT_EQ(addr_text(v4("192.168.1.20", 7001)), "192.168.1.20:7001");
    EXPECT_EQ(addr_text(v6("::1", 7000)), "[::1]:7000");
    EXPECT_EQ(families_text({v4("1.2.3.4", 1), v6("::1", 2), v4("5.6.7.8", 3)}), "2 IPv4, 1 IPv6");
    EXPECT_EQ(families_text({}), "0 IPv4, 0 IPv6");
    Addr a;
    ASSERT_TRUE(parse_endpoint("[2001:db8::5]:7000", a));
    EXPECT_EQ(a.family(), AF_INET6);
    EXPECT_EQ(a.len, 28);
    ASSERT_TRUE(parse_endpoint("10.0.0.2:7001", a));
    EXPECT_EQ(a.len, 16);
    for (const char* bad : {"10.0.0.2:0", "10.0.0.2", "host:7000", "[::1]7000", "10.0.0.2:70000", "1.2.3.4:+5"})
        EXPECT_FALSE(parse_endpoint(bad, a)) << bad;
}

TEST(NetSocket, SenderClasses) {
    EXPECT_TRUE(is_unicast(v4("8.8.4.4", 1)));
    EXPECT_FALSE(is_unicast(v4("0.0.0.0", 1)));
    EXPECT_FALSE(is_unicast(v4("255.255.255.255", 1)));
    EXPECT_FALSE(is_unicast(v4("239.1.2.3", 1)));
    EXPECT_FALSE(is_unicast(v6("::", 1)));
    EXPECT_FALSE(is_unicast(v6("ff02::1", 1)));
    for (const char* ip : {"127.0.0.1", "10.1.2.3", "172.16.0.1", "172.31.255.1", "192.168.0.9", "169.254.3.3"})
        EXPECT_TRUE(is_local_sender(v4(ip, 1))) << ip;
    for (const char* ip : {"::1", "fe80::1", "fd00::5"}) EXPECT_TRUE(is_local_sender(v6(ip, 1))) << ip;
    EXPECT_FALSE(is_local_sender(v4("203.0.113.9", 1)));
    EXPECT_FALSE(is_local_sender(v4("172.32.0.1", 1)));
    EXPECT_FALSE(is_local_sender(v6("2001:db8::9", 1)));
}

TEST(NetSocket, ReceiveKeepsOnlyLobbyDatagrams) {
    Socket s;
    ASSERT_TRUE(s.open(0));
    EXPECT_EQ(s.fd[1], -1);  // no IPv6 socket on port 0
    Addr to = v4("127.0.0.1", bound_port(s.fd[0]));
    int raw = Socket::open_one(AF_INET, 0);
    auto send_raw = [&](const std::string& bytes) {
        sendto(raw, bytes.data(), bytes.size(), 0, to.sa(), to.len);
    };
    std::uint8_t buf[2048];
    Addr from;
    send_raw("TUN1");
    EXPECT_EQ(s.recv(buf, sizeof buf, 200, &from), 0u);
    send_raw("XUN1\x05");
    EXPECT_EQ(s.recv(buf, sizeof buf, 200, &from), 0u);
    send_raw(std::string("TUN1\x0d", 5));
    EXPECT_EQ(s.recv(buf, sizeof buf, 200, &from), 5u);
    EXPECT_EQ(from.port(), bound_port(raw));
    EXPECT_EQ(s.recv(buf, sizeof buf, 20, &from), 0u);  // time-out

    ::close(raw);
}

TEST(NetSocket, BusyPortIsDetectedOnBothFamilies) {
    Socket first;
    std::uint16_t port = net_test::free_udp_port();
    ASSERT_TRUE(first.open(port));
    Socket second;
    EXPECT_FALSE(second.open(port));
    if (first.fd[1] >= 0) EXPECT_EQ(Socket::open_one(AF_INET6, port), -1);
}

// What reaches a receiver from a child that runs sends (the drop rate is read once per
// process, so every sender runs in a child of its own).
std::vector<std::uint8_t> kinds_sent_by(const std::function<void(const Addr&)>& sends) {
    Socket receiver;
    EXPECT_TRUE(receiver.open(0));
    Addr to = v4("127.0.0.1", bound_port(receiver.fd[0]));
    pid_t child = net_test::spawn([&] { sends(to); });
    EXPECT_TRUE(net_test::wait_child(child, 5000));
    std::uint8_t buf[64];
    Addr from;
    std::vector<std::uint8_t> kinds;
    while (receiver.recv(buf, sizeof buf, 200, &from)) kinds.push_back(buf[4]);
    return kinds;
}

TEST(NetSocket, SendNeedsAPeerAndASocketOfItsFamily) {
    auto kinds = kinds_sent_by([](const Addr& to) {
        Socket s;
        if (!s.open(0)) return;
        s.peer = to;
        s.send(build_received(1));  // has_peer false: nothing
        s.has_peer = true;
        s.peer = v6("::1", to.port());
        s.send(build_received(2));  // IPv6 peer, no IPv6 socket: nothing
        s.peer = to;
        s.send(Writer(Type::Punch));
    });
    EXPECT_EQ(kinds, std::vector<std::uint8_t>{std::uint8_t(Type::Punch)});
}

TEST(NetSocket, LossDropsPeerTrafficOnly) {
    auto kinds = kinds_sent_by([](const Addr& to) {
        orvex::platform::env_set("TAVUN_LOBBY_LOSS", "100");
        Socket s;
        if (!s.open(0)) return;
        s.peer = to;
        s.has_peer = true;
        for (int i = 0; i < 20; ++i) s.send(build_received(1));
        s.send_to(to, Writer(Type::Punch));
    });
    EXPECT_EQ(kinds, std::vector<std::uint8_t>{std::uint8_t(Type::Punch)});
}

TEST(NetStunProbe, AnswersCountOnlyFromTheServerAsked) {
    net_test::StunResponder good, stray(true);
    Socket s;
    ASSERT_TRUE(s.open(0));
    std::uint16_t own = bound_port(s.fd[0]);

    orvex::platform::env_set("TAVUN_STUN_SERVERS", stray.endpoint() + "," + good.endpoint());
    stun_probe(s);
    EXPECT_GT(stray.answered(), 0);  // it answered, but from elsewhere
    EXPECT_TRUE(g_stun.answered);
    EXPECT_FALSE(g_stun.both_answered);
    EXPECT_EQ(addr_text(g_stun.public_addr), "127.0.0.1:" + std::to_string(own));
    EXPECT_EQ(g_stun.verdict_ui, "NAT NOT CHECKED (ONLY ONE SERVER ANSWERED)");

    net_test::StunResponder second;
    orvex::platform::env_set("TAVUN_STUN_SERVERS", good.endpoint() + "," + second.endpoint());
    stun_probe(s);
    EXPECT_TRUE(g_stun.both_answered);
    EXPECT_TRUE(g_stun.same_mapping);
    EXPECT_EQ(g_stun.verdict_ui, "NAT OK FOR A DIRECT CONNECTION");
    std::string v6;
    std::string form = own_endpoints_form(s, own, v6);
    EXPECT_NE(form.find("&pub=127.0.0.1%3A" + std::to_string(own) + "&v6=&nat=cone"), std::string::npos) << form;
    EXPECT_EQ(form.find("127.0.0.1%3A" + std::to_string(own) + "%2C"), std::string::npos);  // lan skips loopback

    orvex::platform::env_set("TAVUN_STUN_SERVERS", "off");
    stun_probe(s);
    EXPECT_EQ(g_stun.verdict_ui, "NO INTERNET (STUN SERVERS NOT FOUND)");
}

}  // namespace
