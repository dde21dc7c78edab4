#pragma once

#include <netinet/in.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "port/net/socket.h"

// A minimal STUN client (binding requests, IPv4 mapped addresses) that judges the NAT in front
// of the lobby socket.
namespace tavun::net {

struct StunResult {
    std::uint8_t probed = 0;
    std::uint8_t answered = 0;
    std::uint8_t same_mapping = 0;
    std::uint8_t both_answered = 0;
    std::uint8_t direct = 0;
    sockaddr_in public_addr{};
    std::string verdict_log;
    std::string verdict_ui = "NOT CHECKED";
};

extern StunResult g_stun;

using StunTxid = std::array<std::uint8_t, 12>;

// The two servers: TAVUN_STUN_SERVERS as "host:port,host:port", else the public defaults;
// "off" gives none.
struct StunServers {
    std::string first, second;
};
StunServers stun_servers();

// A transaction id from the system's random source.
StunTxid stun_txid();

std::array<std::uint8_t, 20> stun_request(const StunTxid& txid);

// A Binding Success Response to txid carrying an IPv4 (XOR-)MAPPED-ADDRESS; the XOR form wins.
bool stun_parse(const std::uint8_t* data, std::size_t n, const StunTxid& txid, sockaddr_in& out);

// Asks both servers over the IPv4 lobby socket (about 1.5 s at most) and fills g_stun.
void stun_probe(Socket& socket);

}  // namespace tavun::net
