#pragma once

// The program's network adapter for the rollback library over plain UDP: one IPv4 and one IPv6
// socket bound to the same local port, peers named by address text ("1.2.3.4:7000" or
// "[::1]:7000"), one datagram per message, no framing or reliability of its own. Main thread only.

#include <cstdint>

#include "rollback/rollnet.h"

// Opens (or reopens) both sockets on the port; null when the port is 0 or cannot be bound for
// IPv4. The IPv6 socket is optional.
RollNetAdapter* tavun_udp_adapter(std::uint16_t port);

namespace tavun::udp {
// At most this many receive attempts are made on each socket per receive call; the rest waits in the
// kernel for the next call.
inline constexpr int kMaxDrain = 256;
// Splits an address text into family, address bytes and port. False for a malformed text or a
// port outside 1..65535.
struct Endpoint {
    int family = 0;
    std::uint8_t addr[16] = {};
    std::uint16_t port = 0;
};
bool parse_endpoint(const char* text, std::uint32_t length, Endpoint& out);
bool same_endpoint(const Endpoint& a, const Endpoint& b);
// True when the IPv6 socket is open (tests).
bool ipv6_open();
}  // namespace tavun::udp
