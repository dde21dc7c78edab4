#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <string>
#include <vector>

#include "port/net/datagram.h"

// The lobby's UDP endpoint: an IPv4 and an IPv6 socket on one port, and socket addresses.
namespace tavun::net {

struct Addr {
    sockaddr_storage storage{};
    int len = 0;  // 16 for IPv4, 28 for IPv6, 0 for none
    int family() const { return len ? storage.ss_family : AF_UNSPEC; }
    const sockaddr* sa() const { return reinterpret_cast<const sockaddr*>(&storage); }
    const sockaddr_in& v4() const { return *reinterpret_cast<const sockaddr_in*>(&storage); }
    const sockaddr_in6& v6() const { return *reinterpret_cast<const sockaddr_in6*>(&storage); }
    std::uint16_t port() const;
};

Addr addr_from(const sockaddr_in& a);
Addr addr_from(const sockaddr_in6& a);
// Same family, address and port.
bool same_addr(const Addr& a, const Addr& b);

std::string addr_text(const Addr& a);         // "1.2.3.4:5" or "[::1]:5"
std::string addr_text(const sockaddr_in& a);  // "1.2.3.4:5"
std::string families_text(const std::vector<Addr>& list);  // "%u IPv4, %u IPv6"

// The log line for a UDP port that another program holds.
std::string port_busy_text(std::uint16_t port);

// "1.2.3.4:5" or "[v6]:5" with a port that is not 0.
bool parse_endpoint(const std::string& text, Addr& out);

// Not the unspecified address, not a broadcast and not a multicast address.
bool is_unicast(const Addr& a);

// A sender on this computer or on a network it sits on: loopback, private (10/8, 172.16/12,
// 192.168/16, fc00::/7), link-local, or inside the subnet of one of the interfaces.
bool is_local_sender(const Addr& a);

class Socket {
public:
    Socket() = default;
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // A UDP socket of the family bound to the wildcard address on port, closed on exec, with a
    // 1 MiB receive buffer (IPv6 only for AF_INET6). No address reuse, so a busy port fails
    // and no other local program can bind it to take our datagrams. The handle, or -1.
    static int open_one(int family, std::uint16_t port);

    // The IPv4 socket (required) and, unless port is 0, the IPv6 socket (optional).
    bool open(std::uint16_t port);
    void close();

    // To the peer, when there is one, subject to the TAVUN_LOBBY_LOSS drop test.
    void send(const Writer& w);
    // Straight to an address, never dropped.
    void send_to(const Addr& to, const Writer& w) const;

    // Waits up to ms for a lobby datagram. Its length, or 0 for nothing, an error, or a
    // datagram that is short or lacks the magic (which is consumed).
    std::uint32_t recv(std::uint8_t* buf, int size, int ms, Addr* from);

    int fd[2] = {-1, -1};  // IPv4, IPv6
    Addr peer;
    bool has_peer = false;
};

}  // namespace tavun::net
