// UDP adapter of the rollback library: see udp.h.
#include "port/net/udp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "port/net/socket.h"

namespace {

int g_s4 = -1;
int g_s6 = -1;
std::uint8_t g_buf[65536];
std::vector<RollNetResult*> g_results;

// The lobby's socket rules (no address reuse, so no other local program can share the port),
// and receives that never wait.
int open_one(int family, std::uint16_t port) {
    const int s = tavun::net::Socket::open_one(family, port);
    if (s >= 0) ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL) | O_NONBLOCK);
    return s;
}

// The decimal port after an address; 0 (refused) unless it is a plain number in 1..65535.
std::uint16_t parse_port(const std::string& digits) {
    if (digits.empty() || digits.size() > 5) return 0;
    for (char c : digits)
        if (c < '0' || c > '9') return 0;
    const long v = std::atol(digits.c_str());
    return (v >= 1 && v <= 65535) ? static_cast<std::uint16_t>(v) : 0;
}

void udp_send(RollNetAddress* to, const char* data, int length) {
    if (!to || !to->data || length < 0) return;
    tavun::udp::Endpoint e;
    if (!tavun::udp::parse_endpoint(to->data, to->size, e)) return;
    if (e.family == AF_INET6) {
        if (g_s6 < 0) return;
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        std::memcpy(&a.sin6_addr, e.addr, 16);
        a.sin6_port = htons(e.port);
        ::sendto(g_s6, data, static_cast<std::size_t>(length), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    } else {
        if (g_s4 < 0) return;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        std::memcpy(&a.sin_addr, e.addr, 4);
        a.sin_port = htons(e.port);
        ::sendto(g_s4, data, static_cast<std::size_t>(length), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
}

void drain(int s) {
    if (s < 0) return;
    // Every attempt counts toward the bound, so neither a flood of datagrams nor of unreachable
    // replies keeps the caller here.
    for (int attempt = 0; attempt < tavun::udp::kMaxDrain; ++attempt) {
        sockaddr_storage from{};
        socklen_t from_len = sizeof from;
        const ssize_t n = ::recvfrom(s, g_buf, sizeof g_buf, 0, reinterpret_cast<sockaddr*>(&from), &from_len);
        if (n < 0) {
            if (errno == ECONNREFUSED || errno == EINTR) continue;  // an ICMP unreachable reply
            return;
        }
        char host[INET6_ADDRSTRLEN] = {};
        std::string text;
        if (from.ss_family == AF_INET6) {
            const auto* a = reinterpret_cast<const sockaddr_in6*>(&from);
            ::inet_ntop(AF_INET6, &a->sin6_addr, host, sizeof host);
            text = std::string("[") + host + "]:" + std::to_string(ntohs(a->sin6_port));
        } else {
            const auto* a = reinterpret_cast<const sockaddr_in*>(&from);
            ::inet_ntop(AF_INET, &a->sin_addr, host, sizeof host);
            text = std::string(host) + ":" + std::to_string(ntohs(a->sin_port));
        }
        auto* r = static_cast<RollNetResult*>(std::malloc(sizeof(RollNetResult)));
        char* addr = static_cast<char*>(std::malloc(text.size()));
        char* bytes = static_cast<char*>(std::malloc(n > 0 ? static_cast<std::size_t>(n) : 1));
        if (!r || !addr || !bytes) {
            std::free(r);
            std::free(addr);
            std::free(bytes);
            return;
        }
        std::memcpy(addr, text.data(), text.size());
        if (n > 0) std::memcpy(bytes, g_buf, static_cast<std::size_t>(n));
        r->addr.data = addr;
        r->addr.size = static_cast<std::uint32_t>(text.size());
        r->data_len = static_cast<std::uint32_t>(n);
        r->data = bytes;
        g_results.push_back(r);
    }
}

RollNetResult** udp_receive(int* count) {
    g_results.clear();
    drain(g_s4);
    drain(g_s6);
    if (count) *count = static_cast<int>(g_results.size());
    return g_results.data();
}

void udp_free(void* block) { std::free(block); }

RollNetAdapter g_adapter{udp_send, udp_receive, udp_free};

}  // namespace

namespace tavun::udp {

bool parse_endpoint(const char* text, std::uint32_t length, Endpoint& out) {
    if (!text || length == 0) return false;
    const std::string s(text, length);
    if (s[0] == '[') {
        const std::size_t close = s.find(']');
        if (close == std::string::npos || close + 1 >= s.size() || s[close + 1] != ':') return false;
        if (::inet_pton(AF_INET6, s.substr(1, close - 1).c_str(), out.addr) != 1) return false;
        out.family = AF_INET6;
        out.port = parse_port(s.substr(close + 2));
    } else {
        const std::size_t colon = s.rfind(':');
        if (colon == std::string::npos || colon == 0) return false;
        if (::inet_pton(AF_INET, s.substr(0, colon).c_str(), out.addr) != 1) return false;
        out.family = AF_INET;
        out.port = parse_port(s.substr(colon + 1));
    }
    return out.port != 0;
}

bool same_endpoint(const Endpoint& a, const Endpoint& b) {
    if (a.family != b.family || a.port != b.port) return false;
    return std::memcmp(a.addr, b.addr, a.family == AF_INET6 ? 16 : 4) == 0;
}

bool ipv6_open() { return g_s6 >= 0; }

}  // namespace tavun::udp

RollNetAdapter* tavun_udp_adapter(std::uint16_t port) {
    if (g_s4 >= 0) ::close(g_s4);
    if (g_s6 >= 0) ::close(g_s6);
    g_s4 = g_s6 = -1;
    if (port == 0) return nullptr;
    g_s4 = open_one(AF_INET, port);
    if (g_s4 < 0) return nullptr;
    g_s6 = open_one(AF_INET6, port);
    return &g_adapter;
}
