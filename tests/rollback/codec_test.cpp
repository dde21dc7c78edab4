// Run-length and delta codecs, and the datagram encoding.
#include <gtest/gtest.h>

#include "rollback/compression.h"
#include "rollback/wire.h"

using namespace Roll;
using Bytes = std::vector<uint8_t>;

namespace {

TEST(Compression, RunLengthCases) {
  EXPECT_EQ(Compression::RLEEncode(Bytes{0, 0, 0, 7}.data(), 4), (Bytes{3, 0, 1, 7}));
  Bytes many(300, 9);
  EXPECT_EQ(Compression::RLEEncode(many.data(), many.size()), (Bytes{255, 9, 45, 9}));
  EXPECT_TRUE(Compression::RLEEncode(nullptr, 0).empty());
  Bytes odd = {2, 0x41, 0, 0x42, 3};
  EXPECT_EQ(Compression::RLEDecode(odd.data(), odd.size()), (Bytes{0x41, 0x41}));
  Bytes round = {1, 2, 2, 2, 0, 0, 5};
  auto enc = Compression::RLEEncode(round.data(), round.size());
  EXPECT_EQ(Compression::RLEDecode(enc.data(), enc.size()), round);
}

TEST(Compression, DecodingStopsAtTheExpectedLength) {
  Bytes bomb;
  for (int i = 0; i < 1000; ++i) bomb.insert(bomb.end(), {255, 1});
  EXPECT_EQ(Compression::RLEDecode(bomb.data(), bomb.size(), 10).size(), 10u);
  EXPECT_EQ(Compression::RLEDecode(bomb.data(), bomb.size()).size(), 255000u);
}

TEST(Compression, DeltaCases) {
  Bytes plain = {1, 0, 1, 0, 1, 0, 3, 0};
  auto delta = Compression::DeltaEncode(plain.data(), plain.size(), 2);
  EXPECT_EQ(delta, (Bytes{1, 0, 0, 0, 0, 0, 2, 0}));
  EXPECT_EQ(Compression::DeltaDecode(delta.data(), delta.size(), 2), plain);
  EXPECT_EQ(Compression::DeltaDecode(plain.data(), plain.size(), 50), plain);
  EXPECT_TRUE(Compression::DeltaDecode(nullptr, 0, 2).empty());
  EXPECT_EQ(Compression::DeltaDecode(plain.data(), plain.size(), 0), plain);
}

Bytes Encode(uint8_t type, uint16_t magic, MsgBody body) {
  Bytes out;
  EncodePacket(NetPacket{type, magic, std::move(body)}, out);
  return out;
}

TEST(Wire, KnownLayouts) {
  EXPECT_EQ(Encode(3, 0x1234, InputAckMsg{100, -2}), (Bytes{3, 0x34, 0x12, 1, 100, 0, 0, 0, 0xFE}));
  EXPECT_EQ(Encode(8, 0xBEEF, DisconnectMsg{}), (Bytes{8, 0xEF, 0xBE, 5}));
  EXPECT_EQ(Encode(4, 0, SyncMsg{0x0102}).size(), 6u);
  EXPECT_EQ(Encode(6, 1, SessionHealthMsg{5, 0xAABBCCDD}), (Bytes{6, 1, 0, 3, 5, 0, 0, 0, 0xDD, 0xCC, 0xBB, 0xAA}));
  EXPECT_EQ(Encode(7, 1, NetworkHealthMsg{1, 1}).size(), 13u);
  EXPECT_EQ(Encode(11, 1, SpectatorStateAckMsg{9}).size(), 8u);
  // Ten equal inputs 01 00 from frame 10: delta and run-length make 01 01 13 00.
  InputMsg msg{10, 10, 4, 1, {1, 1, 0x13, 0}};
  EXPECT_EQ(Encode(1, 0x0201, msg), (Bytes{1, 1, 2, 0, 10, 0, 0, 0, 10, 0, 4, 0, 1, 4, 0, 0, 0, 1, 1, 0x13, 0}));
}

TEST(Wire, RoundTripsEveryBody) {
  std::vector<MsgBody> bodies = {InputMsg{-5, 3, 2, 0, {9, 8}},   InputAckMsg{7, -3},
                                 SyncMsg{42},                      SessionHealthMsg{3, 4},
                                 NetworkHealthMsg{1ull << 40, 1}, DisconnectMsg{},
                                 DisconnectClaimMsg{1, 2, 3, {4}}, SpectatorStateMsg{1, 2, 0, {7, 7}},
                                 SpectatorStateAckMsg{12}};
  for (const auto& body : bodies) {
    Bytes bytes = Encode(9, 77, body);
    NetPacket back;
    ASSERT_TRUE(DecodePacket(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.body.index(), body.index());
    EXPECT_EQ(back.magic, 77);
    Bytes again;
    EncodePacket(back, again);
    EXPECT_EQ(again, bytes);
  }
}

TEST(Wire, RejectsMalformedDatagrams) {
  NetPacket p;
  struct Case {
    const char* what;
    Bytes bytes;
    bool ok;
  };
  Bytes big_ok = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0x00, 0x00, 0x01, 0x00};
  big_ok.resize(big_ok.size() + 0x10000);
  Bytes big_bad = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0x01, 0x00, 0x01, 0x00};
  big_bad.resize(big_bad.size() + 0x10001);
  const Case cases[] = {
      {"empty", {}, false},
      {"two bytes", {1, 2}, false},
      {"no kind byte", {1, 2, 3}, false},
      {"kind above 8", {1, 0, 0, 9}, false},
      {"disconnect", {8, 1, 2, 5}, true},
      {"short ack", {3, 0, 0, 1, 100, 0, 0, 0}, false},
      {"array past end", {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 5, 0, 0, 0, 1}, false},
      {"array of 65536", big_ok, true},
      {"array of 65537", big_bad, false},
      {"trailing bytes", {8, 1, 2, 5, 99, 99}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodePacket(c.bytes.data(), c.bytes.size(), p), c.ok) << c.what;
}

}  // namespace
