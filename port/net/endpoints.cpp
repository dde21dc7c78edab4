#include "port/net/endpoints.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <cstring>
#include <sstream>

#include "port/net/http.h"
#include "port/net/lobby.h"
#include "port/net/request.h"
#include "port/net/stun.h"

namespace tavun::net {

namespace {

// Public addresses used only to let the system pick the outgoing interface: a datagram socket
// is connected to them and nothing is ever sent.
constexpr const char* kRouteProbeV4 = "192.0.2.1";
constexpr const char* kRouteProbeV6 = "2001:db8::1";

// The local address the system would send from towards addr, or nothing.
bool outgoing_address(int family, const char* addr, sockaddr_storage& local) {
    int fd = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_storage target{};
    socklen_t target_len;
    if (family == AF_INET) {
        auto* a = reinterpret_cast<sockaddr_in*>(&target);
        a->sin_family = AF_INET;
        a->sin_port = htons(53);
        ::inet_pton(AF_INET, addr, &a->sin_addr);
        target_len = sizeof(sockaddr_in);
    } else {
        auto* a = reinterpret_cast<sockaddr_in6*>(&target);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(53);
        ::inet_pton(AF_INET6, addr, &a->sin6_addr);
        target_len = sizeof(sockaddr_in6);
    }
    socklen_t len = sizeof local;
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&target), target_len) == 0 &&
              ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

std::string nat_word() {
    if (!g_stun.answered) return "unknown";
    if (g_stun.direct) return "open";
    if (!g_stun.both_answered) return "unknown";
    return g_stun.same_mapping ? "cone" : "symmetric";
}

std::string own_endpoints_form(const Socket& socket, std::uint16_t port, std::string& v6_out) {
    std::string candidates;
    sockaddr_storage local{};
    if (outgoing_address(AF_INET, kRouteProbeV4, local)) {
        const auto& a = reinterpret_cast<const sockaddr_in&>(local);
        if (a.sin_addr.s_addr != 0) {
            char text[INET_ADDRSTRLEN] = {};
            ::inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
            candidates = text;
        }
    }
    candidates += " " + tavun_net_local_ips();
    std::string lan;
    std::istringstream tokens(candidates);
    for (std::string token; tokens >> token;) {
        in_addr parsed{};
        if (::inet_pton(AF_INET, token.c_str(), &parsed) != 1 || token.rfind("127.", 0) == 0)
            continue;
        std::string item = token + ":" + std::to_string(port);
        bool present = false;
        for (std::size_t at = 0; at <= lan.size();) {
            std::size_t comma = lan.find(',', at);
            if (comma == std::string::npos) comma = lan.size();
            present |= lan.compare(at, comma - at, item) == 0 && comma > at;
            at = comma + 1;
        }
        if (present) continue;
        if (!lan.empty()) lan += ",";
        lan += item;
    }
    std::string pub = g_stun.answered ? addr_text(g_stun.public_addr) : "";
    v6_out.clear();
    if (socket.fd[1] >= 0 && outgoing_address(AF_INET6, kRouteProbeV6, local)) {
        const auto& a = reinterpret_cast<const sockaddr_in6&>(local);
        if ((a.sin6_addr.s6_addr[0] & 0xE0) == 0x20) {
            char text[INET6_ADDRSTRLEN] = {};
            ::inet_ntop(AF_INET6, &a.sin6_addr, text, sizeof text);
            v6_out = "[" + std::string(text) + "]:" + std::to_string(port);
        }
    }
    return "lan=" + tavun_http_escape(lan) + "&pub=" + tavun_http_escape(pub) +
           "&v6=" + tavun_http_escape(v6_out) + "&nat=" + nat_word();
}

}  // namespace tavun::net
