#include "port/net/stun.h"

#include <arpa/inet.h>
#include <sys/random.h>
#include <sys/select.h>

#include <chrono>
#include <cstring>

#include "platform/env.h"
#include "port/net/match.h"
#include "port/net/request.h"

namespace tavun::net {

StunResult g_stun;

namespace {

constexpr std::uint32_t kCookie = 0x2112A442;

std::uint16_t be16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }
std::uint32_t be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

bool same_v4(const sockaddr_in& a, const sockaddr_in& b) {
    return a.sin_port == b.sin_port && a.sin_addr.s_addr == b.sin_addr.s_addr;
}

double now_s() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

StunServers stun_servers() {
    auto value = orvex::platform::env_get("TAVUN_STUN_SERVERS");
    if (!value || value->empty()) return {"stun.cloudflare.com:3478", "stun.l.google.com:19302"};
    if (*value == "off") return {};
    std::size_t comma = value->find(',');
    if (comma == std::string::npos) return {*value, {}};
    return {value->substr(0, comma), value->substr(comma + 1)};
}

StunTxid stun_txid() {
    StunTxid id{};
    std::size_t got = 0;
    while (got < id.size()) {
        ssize_t n = ::getrandom(id.data() + got, id.size() - got, 0);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    return id;
}

std::array<std::uint8_t, 20> stun_request(const StunTxid& txid) {
    std::array<std::uint8_t, 20> r{0x00, 0x01, 0x00, 0x00, 0x21, 0x12, 0xA4, 0x42};
    std::memcpy(r.data() + 8, txid.data(), 12);
    return r;
}

bool stun_parse(const std::uint8_t* d, std::size_t n, const StunTxid& txid, sockaddr_in& out) {
    if (n < 20 || d[0] != 0x01 || d[1] != 0x01 || be32(d + 4) != kCookie ||
        std::memcmp(d + 8, txid.data(), 12) != 0 || n < 24)
        return false;
    std::size_t length = be16(d + 2);
    if (length < 4) return false;
    std::size_t end = 20 + length;
    bool found = false;
    std::size_t at = 20;
    while (at + 4 <= end && at + 4 <= n) {
        std::uint16_t type = be16(d + at);
        std::size_t alen = be16(d + at + 2);
        const std::uint8_t* v = d + at + 4;
        if (at + 4 + alen > n) break;
        if ((type == 0x0020 || type == 0x0001) && alen >= 8 && v[1] == 1) {
            std::uint16_t port = be16(v + 2);
            std::uint32_t ip = be32(v + 4);
            if (type == 0x0020) {
                port ^= 0x2112;
                ip ^= kCookie;
            }
            out = sockaddr_in{};
            out.sin_family = AF_INET;
            out.sin_port = htons(port);
            out.sin_addr.s_addr = htonl(ip);
            found = true;
            if (type == 0x0020) break;
        }
        at += 4 + ((alen + 3) & ~std::size_t(3));
    }
    return found;
}

void stun_probe(Socket& socket) {
    g_stun = StunResult{};
    g_stun.probed = 1;
    StunServers names = stun_servers();
    sockaddr_in server[2]{};
    bool resolved[2] = {false, false};
    StunTxid txid[2];
    const std::string* name[2] = {&names.first, &names.second};
    for (int s = 0; s < 2; ++s) {
        resolved[s] = !name[s]->empty() && resolve(*name[s], server[s]);
        txid[s] = stun_txid();
    }
    if (!resolved[0] && !resolved[1]) {
        g_stun.verdict_log = "sin internet (no se encontraron los servidores STUN)";
        g_stun.verdict_ui = "NO INTERNET (STUN SERVERS NOT FOUND)";
        return;
    }
    bool answered[2] = {false, false};
    sockaddr_in mapped[2]{};
    double start = now_s(), last_send = -1;
    while (now_s() - start < 1.5 && socket.fd[0] >= 0) {
        if (answered[0] && answered[1]) break;
        if (last_send < 0 || now_s() - last_send > 0.4) {
            last_send = now_s();
            for (int s = 0; s < 2; ++s) {
                if (!resolved[s] || answered[s]) continue;
                auto request = stun_request(txid[s]);
                ::sendto(socket.fd[0], request.data(), request.size(), 0,
                         reinterpret_cast<const sockaddr*>(&server[s]), sizeof server[s]);
            }
        }
        fd_set set;
        FD_ZERO(&set);
        FD_SET(socket.fd[0], &set);
        timeval tv{0, 50000};
        if (::select(socket.fd[0] + 1, &set, nullptr, nullptr, &tv) <= 0) continue;
        std::uint8_t buf[512];
        sockaddr_in from{};
        socklen_t from_len = sizeof from;
        ssize_t n = ::recvfrom(socket.fd[0], buf, sizeof buf, 0,
                               reinterpret_cast<sockaddr*>(&from), &from_len);
        if (n <= 0 || from.sin_family != AF_INET) continue;
        for (int s = 0; s < 2; ++s) {
            // Only the server the request went to can answer it.
            if (!resolved[s] || answered[s] || !same_v4(from, server[s])) continue;
            if (stun_parse(buf, static_cast<std::size_t>(n), txid[s], mapped[s])) {
                answered[s] = true;
                break;
            }
        }
    }
    if (!answered[0] && !answered[1]) {
        g_stun.verdict_log = "sin respuesta de los servidores STUN (sin internet o UDP bloqueado)";
        g_stun.verdict_ui = "NO ANSWER FROM THE STUN SERVERS (NO INTERNET OR UDP BLOCKED)";
        return;
    }
    g_stun.answered = 1;
    g_stun.public_addr = answered[0] ? mapped[0] : mapped[1];
    g_stun.both_answered = answered[0] && answered[1];
    g_stun.same_mapping = g_stun.both_answered && same_v4(mapped[0], mapped[1]);
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &g_stun.public_addr.sin_addr, text, sizeof text);
    for (const std::string& own : local_ipv4_addresses())
        if (own == text) g_stun.direct = 1;
    if (g_stun.direct) {
        g_stun.verdict_log = "conectado directo a internet, sin router (conexion directa posible)";
        g_stun.verdict_ui = "DIRECT INTERNET, NO ROUTER (DIRECT CONNECTION POSSIBLE)";
    } else if (!g_stun.both_answered) {
        g_stun.verdict_log = "NAT sin comprobar (respondio un solo servidor)";
        g_stun.verdict_ui = "NAT NOT CHECKED (ONLY ONE SERVER ANSWERED)";
    } else if (g_stun.same_mapping) {
        g_stun.verdict_log = "NAT compatible con conexion directa";
        g_stun.verdict_ui = "NAT OK FOR A DIRECT CONNECTION";
    } else {
        g_stun.verdict_log = "NAT estricto (simetrico): la conexion directa probablemente no funcione";
        g_stun.verdict_ui = "STRICT NAT (SYMMETRIC): A DIRECT CONNECTION WILL PROBABLY FAIL";
    }
    std::string first = answered[0] ? addr_text(mapped[0]) : "-";
    std::string second = answered[1] ? addr_text(mapped[1]) : "-";
    say("INTERNET: " + g_stun.verdict_ui, "internet: direccion publica %s (Cloudflare %s, Google %s); %s",
        addr_text(g_stun.public_addr).c_str(), first.c_str(), second.c_str(),
        g_stun.verdict_log.c_str());
}

}  // namespace tavun::net
