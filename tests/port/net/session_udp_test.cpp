// The UDP adapter of the rollback library on loopback: address texts, both families, bounded
// drains and refused ports.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/port/net/test_util.h"
#include "port/net/udp.h"

namespace {

struct Received {
    std::string from, data;
};

std::vector<Received> receive_all(RollNetAdapter* a, int rounds = 20) {
    std::vector<Received> out;
    for (int r = 0; r < rounds; ++r) {
        int count = 0;
        RollNetResult** list = a->receive_data(&count);
        for (int i = 0; i < count; ++i) {
            out.push_back({std::string(list[i]->addr.data, list[i]->addr.size),
                           std::string(list[i]->data, list[i]->data_len)});
            a->free_data(list[i]->addr.data);
            a->free_data(list[i]->data);
            a->free_data(list[i]);
        }
        if (!out.empty()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return out;
}

void send_text(RollNetAdapter* a, const std::string& to, const std::string& data) {
    std::string addr = to;
    RollNetAddress address{addr.data(), static_cast<std::uint32_t>(addr.size())};
    a->send_data(&address, data.data(), static_cast<int>(data.size()));
}

TEST(NetUdp, SendsToDottedAndBracketedAddressesAndDropsTheRest) {
    const std::uint16_t port = net_test::free_udp_port();
    RollNetAdapter* a = tavun_udp_adapter(port);
    ASSERT_NE(a, nullptr);
    const std::string p = std::to_string(port);
    send_text(a, "127.0.0.1:" + p, "four");
    auto got = receive_all(a);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].data, "four");
    EXPECT_EQ(got[0].from, "127.0.0.1:" + p);
    if (tavun::udp::ipv6_open()) {
        send_text(a, "[::1]:" + p, "six");
        got = receive_all(a);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].from, "[::1]:" + p);
        send_text(a, got[0].from, "back");  // the reported text reaches the sender
        got = receive_all(a);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].data, "back");
    }
    for (const std::string& bad : std::vector<std::string>{"[::1]" + p, "[::1:" + p, "localhost:" + p, ":" + p, p,
                                                           "127.0.0.1:",
                                  "127.0.0.1:70000", "127.0.0.1:0", "127.0.0.1:12x", ""})
        send_text(a, bad, "dropped");
    EXPECT_TRUE(receive_all(a, 5).empty());
}

// Another local program must not share the session's port (and so take the peer's datagrams),
// even when it asks for address reuse; nor may the session share a port held by another.
TEST(NetUdp, NoOtherSocketCanBindTheSessionPort) {
    const std::uint16_t port = net_test::free_udp_port();
    auto bind_reusing = [port](int family) {
        const int s = ::socket(family, SOCK_DGRAM, 0);
        const int on = 1;
        ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (family == AF_INET6) ::setsockopt(s, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
        sockaddr_storage a{};
        socklen_t len;
        if (family == AF_INET6) {
            auto* a6 = reinterpret_cast<sockaddr_in6*>(&a);
            a6->sin6_family = AF_INET6;
            a6->sin6_addr = in6addr_loopback;
            a6->sin6_port = htons(port);
            len = sizeof *a6;
        } else {
            auto* a4 = reinterpret_cast<sockaddr_in*>(&a);
            a4->sin_family = AF_INET;
            a4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a4->sin_port = htons(port);
            len = sizeof *a4;
        }
        const bool bound = ::bind(s, reinterpret_cast<sockaddr*>(&a), len) == 0;
        return std::make_pair(s, bound);
    };
    ASSERT_NE(tavun_udp_adapter(port), nullptr);
    for (int family : {AF_INET, AF_INET6}) {
        if (family == AF_INET6 && !tavun::udp::ipv6_open()) continue;
        auto [s, bound] = bind_reusing(family);
        EXPECT_FALSE(bound) << (family == AF_INET ? "IPv4" : "IPv6");
        ::close(s);
    }
    // Held by another program first: the session cannot open it.
    tavun_udp_adapter(net_test::free_udp_port());
    auto [s, bound] = bind_reusing(AF_INET);
    ASSERT_TRUE(bound);
    EXPECT_EQ(tavun_udp_adapter(port), nullptr);
    ::close(s);
}

TEST(NetUdp, RefusesPortsOutsideTheRange) {
    EXPECT_EQ(tavun_udp_adapter(0), nullptr);
    tavun::udp::Endpoint e;
    for (const char* bad : {"1.2.3.4:65536", "1.2.3.4:-1", "1.2.3.4:0", "[::1]:99999"})
        EXPECT_FALSE(tavun::udp::parse_endpoint(bad, static_cast<std::uint32_t>(std::strlen(bad)), e)) << bad;
    EXPECT_TRUE(tavun::udp::parse_endpoint("1.2.3.4:65535", 13, e));
    EXPECT_EQ(e.port, 65535);
}

TEST(NetUdp, OneReceiveTakesABoundedNumberOfDatagrams) {
    const std::uint16_t port = net_test::free_udp_port();
    RollNetAdapter* a = tavun_udp_adapter(port);
    ASSERT_NE(a, nullptr);
    const int total = tavun::udp::kMaxDrain + 44;
    for (int i = 0; i < total; ++i) send_text(a, "127.0.0.1:" + std::to_string(port), std::to_string(i));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    int count = 0;
    RollNetResult** list = a->receive_data(&count);
    EXPECT_EQ(count, tavun::udp::kMaxDrain);
    for (int i = 0; i < count; ++i) {
        a->free_data(list[i]->addr.data);
        a->free_data(list[i]->data);
        a->free_data(list[i]);
    }
    list = a->receive_data(&count);
    EXPECT_EQ(count, 44);  // the rest waited for the next call
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(std::string(list[i]->data, list[i]->data_len), std::to_string(tavun::udp::kMaxDrain + i));
        a->free_data(list[i]->addr.data);
        a->free_data(list[i]->data);
        a->free_data(list[i]);
    }
}

TEST(NetUdp, AnUnreachablePeerDoesNotStopTheDrain) {
    const std::uint16_t port = net_test::free_udp_port();
    const std::uint16_t closed = net_test::free_udp_port();
    RollNetAdapter* a = tavun_udp_adapter(port);
    ASSERT_NE(a, nullptr);
    send_text(a, "127.0.0.1:" + std::to_string(closed), "nobody");  // draws an ICMP unreachable
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    send_text(a, "127.0.0.1:" + std::to_string(port), "self");
    const auto got = receive_all(a);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].data, "self");
}

}  // namespace
