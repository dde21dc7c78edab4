#include <gtest/gtest.h>

#include <arpa/inet.h>

#include "port/net/stun.h"

using namespace tavun::net;
using Bytes = std::vector<std::uint8_t>;

namespace {

void put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
}
void put32(Bytes& b, std::uint32_t v) {
    put16(b, static_cast<std::uint16_t>(v >> 16));
    put16(b, static_cast<std::uint16_t>(v));
}

// An address attribute: family 1 or 2, XOR form when x.
Bytes address_attr(bool x, std::uint8_t family, std::uint16_t port, std::uint32_t ip) {
    Bytes a;
    put16(a, x ? 0x0020 : 0x0001);
    put16(a, 8);
    a.push_back(0);
    a.push_back(family);
    put16(a, x ? port ^ 0x2112 : port);
    put32(a, x ? ip ^ 0x2112A442 : ip);
    return a;
}

Bytes response(const StunTxid& id, const std::vector<Bytes>& attrs, std::uint8_t type_low = 0x01) {
    Bytes body;
    for (const Bytes& a : attrs) body.insert(body.end(), a.begin(), a.end());
    Bytes m = {0x01, type_low};
    put16(m, static_cast<std::uint16_t>(body.size()));
    put32(m, 0x2112A442);
    m.insert(m.end(), id.begin(), id.end());
    m.insert(m.end(), body.begin(), body.end());
    return m;
}

std::string text_of(const sockaddr_in& a) {
    char t[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, &a.sin_addr, t, sizeof t);
    return std::string(t) + ":" + std::to_string(ntohs(a.sin_port));
}

TEST(NetStun, RequestLayout) {
    StunTxid id = stun_txid();
    auto r = stun_request(id);
    EXPECT_EQ(r[0], 0x00);
    EXPECT_EQ(r[1], 0x01);
    EXPECT_EQ(r[2] | r[3], 0);
    EXPECT_EQ(r[4], 0x21);
    EXPECT_EQ(r[7], 0x42);
    EXPECT_TRUE(std::equal(id.begin(), id.end(), r.begin() + 8));
    EXPECT_NE(stun_txid(), id);  // drawn afresh
}

TEST(NetStun, ParsingResponses) {
    StunTxid id = stun_txid(), other = stun_txid();
    const std::uint32_t ip = 0xC6336407;  // 198.51.100.7
    sockaddr_in out{};
    struct Case {
        const char* what;
        Bytes msg;
        bool ok;
        const char* addr;
    } cases[] = {
        {"xor", response(id, {address_attr(true, 1, 40000, ip)}), true, "198.51.100.7:40000"},
        {"plain", response(id, {address_attr(false, 1, 5, ip)}), true, "198.51.100.7:5"},
        {"xor wins after plain", response(id, {address_attr(false, 1, 5, 1), address_attr(true, 1, 6, ip)}),
         true, "198.51.100.7:6"},
        {"xor wins before plain", response(id, {address_attr(true, 1, 6, ip), address_attr(false, 1, 5, 1)}),
         true, "198.51.100.7:6"},
        {"ipv6 only", response(id, {address_attr(true, 2, 6, ip)}), false, ""},
        {"other transaction", response(other, {address_attr(true, 1, 6, ip)}), false, ""},
        {"error response", response(id, {address_attr(true, 1, 6, ip)}, 0x11), false, ""},
        {"no attributes", response(id, {}), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(stun_parse(c.msg.data(), c.msg.size(), id, out), c.ok);
        if (c.ok) EXPECT_EQ(text_of(out), c.addr);
    }
    // An attribute running past the received bytes is not read.
    Bytes cut = response(id, {address_attr(true, 1, 6, ip)});
    EXPECT_FALSE(stun_parse(cut.data(), cut.size() - 1, id, out));
    // Odd-length attributes are padded before the next one.
    Bytes odd;
    put16(odd, 0x8022);
    put16(odd, 3);
    odd.insert(odd.end(), {'a', 'b', 'c', 0});
    Bytes padded = response(id, {odd, address_attr(true, 1, 9, ip)});
    ASSERT_TRUE(stun_parse(padded.data(), padded.size(), id, out));
    EXPECT_EQ(text_of(out), "198.51.100.7:9");
}

}  // namespace
