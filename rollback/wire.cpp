#include "rollback/wire.h"

#include <cstring>
#include <type_traits>

namespace Roll {
namespace {

class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
  template <typename T>
  void Int(T value) {
    auto v = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void Array(const std::vector<uint8_t>& bytes) {
    Int<uint32_t>(static_cast<uint32_t>(bytes.size()));
    out_.insert(out_.end(), bytes.begin(), bytes.end());
  }

 private:
  std::vector<uint8_t>& out_;
};

class Reader {
 public:
  Reader(const uint8_t* bytes, size_t length) : bytes_(bytes), length_(length) {}
  template <typename T>
  bool Int(T& value) {
    if (length_ - pos_ < sizeof(T)) return false;
    std::make_unsigned_t<T> v = 0;
    for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<std::make_unsigned_t<T>>(bytes_[pos_ + i]) << (8 * i);
    value = static_cast<T>(v);
    pos_ += sizeof(T);
    return true;
  }
  bool Array(std::vector<uint8_t>& out) {
    uint32_t n = 0;
    if (!Int(n) || n > kMaxWireArray || length_ - pos_ < n) return false;
    out.assign(bytes_ + pos_, bytes_ + pos_ + n);
    pos_ += n;
    return true;
  }

 private:
  const uint8_t* bytes_;
  size_t length_;
  size_t pos_ = 0;
};

struct BodyWriter {
  Writer& w;
  void operator()(const InputMsg& m) {
    w.Int(m.start_frame);
    w.Int(m.input_count);
    w.Int(m.data_size);
    w.Int(m.compressed);
    w.Array(m.data);
  }
  void operator()(const InputAckMsg& m) {
    w.Int(m.ack_frame);
    w.Int(m.frame_advantage);
  }
  void operator()(const SyncMsg& m) { w.Int(m.magic); }
  void operator()(const SessionHealthMsg& m) {
    w.Int(m.frame);
    w.Int(m.checksum);
  }
  void operator()(const NetworkHealthMsg& m) {
    w.Int(m.send_time);
    w.Int(m.is_reply);
  }
  void operator()(const DisconnectMsg&) {}
  void operator()(const DisconnectClaimMsg& m) {
    w.Int(m.handle);
    w.Int(m.start_frame);
    w.Int(m.last_frame);
    w.Array(m.inputs);
  }
  void operator()(const SpectatorStateMsg& m) {
    w.Int(m.frame);
    w.Int(m.total_size);
    w.Int(m.offset);
    w.Array(m.chunk);
  }
  void operator()(const SpectatorStateAckMsg& m) { w.Int(m.frame); }
};

struct BodyReader {
  Reader& r;
  bool operator()(InputMsg& m) {
    return r.Int(m.start_frame) && r.Int(m.input_count) && r.Int(m.data_size) && r.Int(m.compressed) &&
           r.Array(m.data);
  }
  bool operator()(InputAckMsg& m) { return r.Int(m.ack_frame) && r.Int(m.frame_advantage); }
  bool operator()(SyncMsg& m) { return r.Int(m.magic); }
  bool operator()(SessionHealthMsg& m) { return r.Int(m.frame) && r.Int(m.checksum); }
  bool operator()(NetworkHealthMsg& m) { return r.Int(m.send_time) && r.Int(m.is_reply); }
  bool operator()(DisconnectMsg&) { return true; }
  bool operator()(DisconnectClaimMsg& m) {
    return r.Int(m.handle) && r.Int(m.start_frame) && r.Int(m.last_frame) && r.Array(m.inputs);
  }
  bool operator()(SpectatorStateMsg& m) {
    return r.Int(m.frame) && r.Int(m.total_size) && r.Int(m.offset) && r.Array(m.chunk);
  }
  bool operator()(SpectatorStateAckMsg& m) { return r.Int(m.frame); }
};

template <size_t... I>
MsgBody MakeBody(size_t kind, std::index_sequence<I...>) {
  MsgBody body;
  ((kind == I ? (body.template emplace<I>(), 0) : 0), ...);
  return body;
}

}  // namespace

void EncodePacket(const NetPacket& packet, std::vector<uint8_t>& out) {
  out.clear();
  Writer w(out);
  w.Int(packet.type);
  w.Int(packet.magic);
  w.Int(static_cast<uint8_t>(packet.body.index()));
  std::visit(BodyWriter{w}, packet.body);
}

bool DecodePacket(const uint8_t* bytes, size_t length, NetPacket& packet) {
  if (length < 4) return false;  // type, magic and the body-kind byte at least
  Reader r(bytes, length);
  uint8_t kind = 0;
  r.Int(packet.type);
  r.Int(packet.magic);
  r.Int(kind);
  if (kind >= std::variant_size_v<MsgBody>) return false;
  packet.body = MakeBody(kind, std::make_index_sequence<std::variant_size_v<MsgBody>>{});
  return std::visit(BodyReader{r}, packet.body);
}

}  // namespace Roll
