#include "port/net/socket.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <sys/select.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/env.h"

namespace tavun::net {

std::uint16_t Addr::port() const {
    if (family() == AF_INET) return ntohs(v4().sin_port);
    if (family() == AF_INET6) return ntohs(v6().sin6_port);
    return 0;
}

Addr addr_from(const sockaddr_in& a) {
    Addr out;
    std::memcpy(&out.storage, &a, sizeof a);
    out.len = sizeof a;
    return out;
}

Addr addr_from(const sockaddr_in6& a) {
    Addr out;
    std::memcpy(&out.storage, &a, sizeof a);
    out.len = sizeof a;
    return out;
}

bool same_addr(const Addr& a, const Addr& b) {
    if (a.family() != b.family()) return false;
    if (a.family() == AF_INET)
        return a.v4().sin_port == b.v4().sin_port &&
               a.v4().sin_addr.s_addr == b.v4().sin_addr.s_addr;
    if (a.family() == AF_INET6)
        return a.v6().sin6_port == b.v6().sin6_port &&
               std::memcmp(&a.v6().sin6_addr, &b.v6().sin6_addr, 16) == 0;
    return false;
}

std::string addr_text(const sockaddr_in& a) {
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
    return std::string(text) + ":" + std::to_string(ntohs(a.sin_port));
}

std::string addr_text(const Addr& a) {
    if (a.family() == AF_INET6) {
        char text[INET6_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET6, &a.v6().sin6_addr, text, sizeof text);
        return "[" + std::string(text) + "]:" + std::to_string(ntohs(a.v6().sin6_port));
    }
    return addr_text(a.v4());
}

std::string families_text(const std::vector<Addr>& list) {
    unsigned v4 = 0, v6 = 0;
    for (const Addr& a : list) (a.family() == AF_INET6 ? v6 : v4)++;
    char text[64];
    std::snprintf(text, sizeof text, "%u IPv4, %u IPv6", v4, v6);
    return text;
}

bool parse_endpoint(const std::string& text, Addr& out) {
    std::string host, port_text;
    bool v6 = !text.empty() && text[0] == '[';
    if (v6) {
        std::size_t close = text.find("]:");
        if (close == std::string::npos) return false;
        host = text.substr(1, close - 1);
        port_text = text.substr(close + 2);
    } else {
        std::size_t colon = text.rfind(':');
        if (colon == std::string::npos) return false;
        host = text.substr(0, colon);
        port_text = text.substr(colon + 1);
    }
    if (port_text.empty() || port_text.size() > 5 ||
        port_text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    unsigned long port = std::strtoul(port_text.c_str(), nullptr, 10);
    if (port == 0 || port > 65535) return false;
    if (v6) {
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        a.sin6_port = htons(static_cast<std::uint16_t>(port));
        if (::inet_pton(AF_INET6, host.c_str(), &a.sin6_addr) != 1) return false;
        out = addr_from(a);
    } else {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        if (::inet_pton(AF_INET, host.c_str(), &a.sin_addr) != 1) return false;
        out = addr_from(a);
    }
    return true;
}

bool is_unicast(const Addr& a) {
    if (a.family() == AF_INET) {
        std::uint32_t ip = ntohl(a.v4().sin_addr.s_addr);
        if (ip == 0 || ip == 0xffffffffu) return false;
        if ((ip >> 28) == 0xe) return false;  // 224.0.0.0/4
        return true;
    }
    if (a.family() == AF_INET6) {
        const in6_addr& ip = a.v6().sin6_addr;
        if (IN6_IS_ADDR_UNSPECIFIED(&ip) || IN6_IS_ADDR_MULTICAST(&ip)) return false;
        if (IN6_IS_ADDR_V4MAPPED(&ip)) {
            std::uint32_t v4;
            std::memcpy(&v4, ip.s6_addr + 12, 4);
            v4 = ntohl(v4);
            return v4 != 0 && v4 != 0xffffffffu && (v4 >> 28) != 0xe;
        }
        return true;
    }
    return false;
}

namespace {

bool private_v4(std::uint32_t ip) {
    return (ip >> 24) == 127 || (ip >> 24) == 10 || (ip >> 20) == 0xac1 ||
           (ip >> 16) == 0xc0a8 || (ip >> 16) == 0xa9fe;
}

// Inside the subnet of one of this computer's interfaces.
bool on_local_subnet(const Addr& a) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* it = list; it && !found; it = it->ifa_next) {
        if (!it->ifa_addr || !it->ifa_netmask || it->ifa_addr->sa_family != a.family()) continue;
        if (a.family() == AF_INET) {
            std::uint32_t mask = reinterpret_cast<const sockaddr_in*>(it->ifa_netmask)->sin_addr.s_addr;
            std::uint32_t own = reinterpret_cast<const sockaddr_in*>(it->ifa_addr)->sin_addr.s_addr;
            found = mask != 0 && (own & mask) == (a.v4().sin_addr.s_addr & mask);
        } else {
            const auto* own = reinterpret_cast<const sockaddr_in6*>(it->ifa_addr);
            const auto* mask = reinterpret_cast<const sockaddr_in6*>(it->ifa_netmask);
            bool any_mask = false, match = true;
            for (int i = 0; i < 16; ++i) {
                std::uint8_t m = mask->sin6_addr.s6_addr[i];
                any_mask |= m != 0;
                match &= (own->sin6_addr.s6_addr[i] & m) == (a.v6().sin6_addr.s6_addr[i] & m);
            }
            found = any_mask && match;
        }
    }
    ::freeifaddrs(list);
    return found;
}

}  // namespace

bool is_local_sender(const Addr& a) {
    if (a.family() == AF_INET) {
        if (private_v4(ntohl(a.v4().sin_addr.s_addr))) return true;
    } else if (a.family() == AF_INET6) {
        const in6_addr& ip = a.v6().sin6_addr;
        if (IN6_IS_ADDR_LOOPBACK(&ip) || IN6_IS_ADDR_LINKLOCAL(&ip) || (ip.s6_addr[0] & 0xfe) == 0xfc)
            return true;
        if (IN6_IS_ADDR_V4MAPPED(&ip)) {
            std::uint32_t v4;
            std::memcpy(&v4, ip.s6_addr + 12, 4);
            if (private_v4(ntohl(v4))) return true;
        }
    } else {
        return false;
    }
    return is_unicast(a) && on_local_subnet(a);
}

Socket::~Socket() { close(); }

std::string port_busy_text(std::uint16_t port) {
    return "no se pudo abrir el puerto UDP " + std::to_string(port) +
           " (otro programa o una ventana anterior del juego lo usa: cierra el juego y abrelo de nuevo)";
}

int Socket::open_one(int family, std::uint16_t port) {
    int fd = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (fd < 0) return -1;
    int buffer = 1 << 20;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    int rc;
    if (family == AF_INET6) {
        int one = 1;
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one);
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        a.sin6_addr = in6addr_any;
        a.sin6_port = htons(port);
        rc = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    } else {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        a.sin_port = htons(port);
        rc = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    if (rc != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool Socket::open(std::uint16_t port) {
    close();
    fd[0] = open_one(AF_INET, port);
    if (fd[0] < 0) return false;
    if (port != 0) fd[1] = open_one(AF_INET6, port);
    return true;
}

void Socket::close() {
    for (int& h : fd) {
        if (h >= 0) ::close(h);
        h = -1;
    }
}

namespace {

int loss_percent() {
    static const int loss = [] {
        auto text = orvex::platform::env_get("TAVUN_LOBBY_LOSS");
        return text ? std::atoi(text->c_str()) : 0;
    }();
    return loss;
}

}  // namespace

void Socket::send(const Writer& w) {
    if (!has_peer) return;
    int loss = loss_percent();
    if (loss > 0 && std::rand() % 100 < loss) return;
    send_to(peer, w);
}

void Socket::send_to(const Addr& to, const Writer& w) const {
    int h = to.family() == AF_INET6 ? fd[1] : fd[0];
    if (h < 0 || to.len == 0) return;
    ::sendto(h, w.bytes.data(), w.bytes.size(), 0, to.sa(), static_cast<socklen_t>(to.len));
}

std::uint32_t Socket::recv(std::uint8_t* buf, int size, int ms, Addr* from) {
    if (fd[0] < 0 && fd[1] < 0) return 0;
    fd_set set;
    FD_ZERO(&set);
    int top = -1;
    for (int h : fd) {
        if (h < 0) continue;
        FD_SET(h, &set);
        if (h > top) top = h;
    }
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    if (::select(top + 1, &set, nullptr, nullptr, &tv) <= 0) return 0;
    int h = (fd[0] >= 0 && FD_ISSET(fd[0], &set)) ? fd[0] : fd[1];
    sockaddr_storage source{};
    socklen_t source_len = sizeof source;
    ssize_t n = ::recvfrom(h, buf, static_cast<std::size_t>(size), 0,
                           reinterpret_cast<sockaddr*>(&source), &source_len);
    if (n < 5 || std::memcmp(buf, "TUN1", 4) != 0) return 0;
    if (from) {
        from->storage = source;
        from->len = static_cast<int>(source_len);
    }
    return static_cast<std::uint32_t>(n);
}

}  // namespace tavun::net
