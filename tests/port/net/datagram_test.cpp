#include <gtest/gtest.h>

#include <cstring>

#include "port/net/datagram.h"

using namespace tavun::net;

namespace {

std::vector<std::uint8_t> bytes_of(const Writer& w) { return w.bytes; }

TEST(NetDatagram, SizesAndHeadersOfEveryKind) {
    std::uint8_t data[480] = {};
    Hello hello;
    hello.name = "ana";
    Accept accept;
    accept.name = "bob";
    DiscoverReply reply;
    reply.name = "lan host";
    struct Case {
        Type type;
        std::vector<std::uint8_t> bytes;
        std::size_t size;
    } cases[] = {
        {Type::Hello, bytes_of(build_hello(hello)), 25 + 3},
        {Type::Accept, bytes_of(build_accept(accept)), 43 + 3},
        {Type::Reject, bytes_of(build_reject(2)), 6},
        {Type::Chunk, bytes_of(build_chunk(1, data, 480)), 491},
        {Type::Missing, bytes_of(build_missing({1, 2, 3})), 7 + 12},
        {Type::Received, bytes_of(build_received(5)), 13},
        {Type::Start, bytes_of(build_start(3, true)), 7},
        {Type::StartAck, msg(Type::StartAck), 5},
        {Type::Discover, bytes_of(build_discover()), 7},
        {Type::DiscoverReply, bytes_of(build_discover_reply(reply)), 26 + 8},
        {Type::Ping, bytes_of(build_ping(1, 2.5)), 17},
        {Type::Punch, msg(Type::Punch), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        ASSERT_EQ(c.bytes.size(), c.size);
        EXPECT_EQ(std::memcmp(c.bytes.data(), "TUN1", 4), 0);
        EXPECT_EQ(c.bytes[4], std::uint8_t(c.type));
    }
    std::vector<std::uint8_t> ping = build_ping(9, 1.0).bytes;
    std::vector<std::uint8_t> pong = build_pong(ping.data(), ping.size()).bytes;
    ASSERT_EQ(pong.size(), 17u);
    EXPECT_EQ(pong[4], std::uint8_t(Type::Pong));
    EXPECT_TRUE(std::equal(ping.begin() + 5, ping.end(), pong.begin() + 5));
}

TEST(NetDatagram, ReaderPastTheEndGivesZeroAndKeepsPosition) {
    std::vector<std::uint8_t> d = {'T', 'U', 'N', '1', 7, 0x34, 0x12, 0x99};
    Reader r(d.data(), d.size());
    EXPECT_EQ(r.u16(), 0x1234);
    EXPECT_EQ(r.u32(), 0u);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.pos, 7u);
    EXPECT_EQ(r.u8(), 0x99);  // later reads still run
}

TEST(NetDatagram, HelloAndAcceptRoundTrip) {
    Hello h;
    h.exe = 0x1122334455667788ull;
    h.data = 0x99aabbccddeeff00ull;
    h.delay = 4;
    h.name = "  jose-luis.|x  ";
    std::vector<std::uint8_t> b = build_hello(h).bytes;
    Hello back;
    ASSERT_TRUE(read_hello(b.data(), b.size(), back));
    EXPECT_EQ(back.version, 7);
    EXPECT_EQ(back.exe, h.exe);
    EXPECT_EQ(back.data, h.data);
    EXPECT_EQ(back.delay, 4);
    EXPECT_EQ(back.name, "JOSE-LUIS.|X");
    // Cut anywhere: refused.
    for (std::size_t n = 5; n < b.size(); ++n) EXPECT_FALSE(read_hello(b.data(), n, back)) << n;

    Accept a;
    a.exe = 1;
    a.data = 2;
    a.window = 8;
    a.test = true;
    a.lengths[0] = 131072;
    a.lengths[1] = 100;
    a.packed_size = 2000;
    a.packets = 5;
    a.name = "host";
    b = build_accept(a).bytes;
    Accept ab;
    ASSERT_TRUE(read_accept(b.data(), b.size(), ab));
    EXPECT_EQ(ab.window, 8);
    EXPECT_TRUE(ab.test);
    EXPECT_EQ(ab.lengths[0], 131072u);
    EXPECT_EQ(ab.lengths[1], 100u);
    EXPECT_EQ(ab.packed_size, 2000u);
    EXPECT_EQ(ab.packets, 5u);
    EXPECT_EQ(ab.name, "HOST");
    b[24] = 7;  // any non-zero test flag reads as set
    ASSERT_TRUE(read_accept(b.data(), b.size(), ab));
    EXPECT_TRUE(ab.test);
}

TEST(NetDatagram, AcceptWithOneFileShiftsFieldsAndIsRefused) {
    Accept a;
    a.file_count = 1;
    a.lengths[0] = 10;
    a.packed_size = 12;
    a.packets = 1;
    std::vector<std::uint8_t> b = build_accept(a).bytes;
    EXPECT_EQ(b.size(), 39u);
    Accept back;
    EXPECT_FALSE(read_accept(b.data(), b.size(), back));
    EXPECT_EQ(back.lengths[0], 10u);
    EXPECT_EQ(back.packed_size, 12u);
    EXPECT_EQ(back.packets, 1u);
}

TEST(NetDatagram, NamesPastTheEnd) {
    // Length byte promises more than remains: empty name, ok stays true.
    std::vector<std::uint8_t> d = {'T', 'U', 'N', '1', 1, 5, 'A', 'B'};
    Reader r(d.data(), d.size());
    EXPECT_EQ(get_name(r), "");
    EXPECT_TRUE(r.ok);
    // No length byte at all: empty name, ok cleared.
    Reader r2(d.data(), 5);
    EXPECT_EQ(get_name(r2), "");
    EXPECT_FALSE(r2.ok);
    // put_name cleans.
    Writer w(Type::Hello);
    put_name(w, std::string(30, 'a'));
    EXPECT_EQ(w.bytes[5], 24);
}

TEST(NetDatagram, ChunkMissingReceivedStartReject) {
    std::uint8_t payload[3] = {1, 2, 3};
    std::vector<std::uint8_t> b = build_chunk(7, payload, 3).bytes;
    std::uint32_t index;
    const std::uint8_t* bytes;
    std::uint16_t count;
    ASSERT_TRUE(read_chunk(b.data(), b.size(), index, bytes, count));
    EXPECT_EQ(index, 7u);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(bytes[2], 3);
    EXPECT_FALSE(read_chunk(b.data(), b.size() - 1, index, bytes, count));
    EXPECT_FALSE(read_chunk(b.data(), 10, index, bytes, count));

    std::vector<std::uint32_t> many(100);
    for (std::uint32_t i = 0; i < 100; ++i) many[i] = i;
    b = build_missing(many).bytes;
    EXPECT_EQ(b.size(), 7u + 4 * 64);
    EXPECT_EQ(read_missing(b.data(), b.size()).size(), 64u);
    // An index cut in the middle ends the list.
    EXPECT_EQ(read_missing(b.data(), 7 + 4 * 3 + 2), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_TRUE(read_missing(b.data(), 6).empty());

    std::uint64_t fp = 0;
    b = build_received(0xabcdef).bytes;
    ASSERT_TRUE(read_received(b.data(), b.size(), fp));
    EXPECT_EQ(fp, 0xabcdefu);
    EXPECT_FALSE(read_received(b.data(), 12, fp));

    b = build_start(11, true).bytes;
    StartFields f = read_start(b.data(), b.size());
    EXPECT_TRUE(f.has_delay && f.has_flag && f.flag);
    EXPECT_EQ(f.delay, 11);
    f = read_start(b.data(), 6);
    EXPECT_TRUE(f.has_delay);
    EXPECT_FALSE(f.has_flag);

    b = build_reject(3).bytes;
    EXPECT_EQ(read_reject(b.data(), b.size()), 3);
    EXPECT_EQ(read_reject(b.data(), 5), 0);
}

TEST(NetDatagram, DiscoverReplyNameRawOutCleanedInAndCutRepliesRefused) {
    DiscoverReply m;
    m.exe = 5;
    m.data = 6;
    m.port = 7001;
    m.name = "my-pc.local_name_that_is_far_too_long_for_anything";
    std::vector<std::uint8_t> b = build_discover_reply(m).bytes;
    EXPECT_EQ(b.size(), 26u + 32);
    DiscoverReply back;
    ASSERT_TRUE(read_discover_reply(b.data(), b.size(), back));
    EXPECT_EQ(back.port, 7001);
    EXPECT_EQ(back.exe, 5u);
    EXPECT_EQ(back.name, "MY-PC.LOCALNAMETHATISFAR");  // cleaned on the way in
    EXPECT_FALSE(read_discover_reply(b.data(), b.size() - 1, back));
    EXPECT_FALSE(read_discover_reply(b.data(), 25, back));
}

TEST(NetDatagram, PingCarriesSequenceAndTime) {
    std::vector<std::uint8_t> b = build_ping(3, 12345.25).bytes;
    std::uint32_t seq;
    double ms;
    ASSERT_TRUE(read_ping(b.data(), b.size(), seq, ms));
    EXPECT_EQ(seq, 3u);
    EXPECT_EQ(ms, 12345.25);
    // Little-endian binary64 from offset 9.
    double expect = 12345.25;
    EXPECT_EQ(std::memcmp(b.data() + 9, &expect, 8), 0);
}

}  // namespace
