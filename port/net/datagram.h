#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Lobby datagrams: the magic "TUN1", a kind byte and a little-endian payload.
namespace tavun::net {

constexpr std::uint16_t kProtocolVersion = 7;
constexpr std::uint32_t kPacketSize = 480;  // save bytes per Chunk
constexpr std::size_t kMaxMissing = 64;     // indices per Missing

enum class Type : std::uint8_t {
    Hello = 1, Accept, Reject, Chunk, Missing, Received, Start, StartAck,
    Discover, DiscoverReply, Ping, Pong, Punch,
};

// "TUN1" and the kind byte.
std::vector<std::uint8_t> msg(Type t);

struct Writer {
    std::vector<std::uint8_t> bytes;
    Writer() = default;
    explicit Writer(Type t) : bytes(msg(t)) {}
    void u8(std::uint8_t v) { bytes.push_back(v); }
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void u64(std::uint64_t v);
    void f64(double v);
    void raw(const std::uint8_t* data, std::size_t n) { bytes.insert(bytes.end(), data, data + n); }
};

// A cursor over one received datagram, starting after the kind byte. A read past the end gives
// 0, keeps the position and clears ok.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos = 5;
    bool ok = true;
    Reader(const std::uint8_t* d, std::size_t n) : data(d), size(n) {}
    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::uint64_t u64();
    double f64();

private:
    std::uint64_t take(std::size_t width);
};

// A cleaned name as a length byte and its bytes.
void put_name(Writer& w, const std::string& name);
// The name at the cursor, cleaned; empty when the length byte is missing (ok cleared) or the
// bytes it promises are not all there (ok untouched, position after the length byte).
std::string get_name(Reader& r);

// The kind of a datagram already checked for its magic, 0 when too short.
inline std::uint8_t kind_of(const std::uint8_t* data, std::size_t n) { return n >= 5 ? data[4] : 0; }

struct Hello {
    std::uint16_t version = kProtocolVersion;
    std::uint64_t exe = 0, data = 0;
    std::uint8_t delay = 0;
    std::string name;
};
Writer build_hello(const Hello& m);
// False when any field or the name is cut off.
bool read_hello(const std::uint8_t* data, std::size_t n, Hello& m);

struct Accept {
    std::uint16_t version = kProtocolVersion;
    std::uint64_t exe = 0, data = 0;
    std::uint8_t window = 0;
    bool test = false;
    std::uint8_t file_count = 2;
    std::uint32_t lengths[2] = {0, 0};
    std::uint32_t packed_size = 0;
    std::uint32_t packets = 0;
    std::string name;
};
Writer build_accept(const Accept& m);
// Reads the fields the file count says are there. False unless the reader was still ok after
// the name's length byte and the file count is 2.
bool read_accept(const std::uint8_t* data, std::size_t n, Accept& m);

Writer build_reject(std::uint8_t reason);
std::uint8_t read_reject(const std::uint8_t* data, std::size_t n);  // 0 when missing

Writer build_chunk(std::uint32_t index, const std::uint8_t* bytes, std::uint16_t count);
// False when the header or any announced byte is missing.
bool read_chunk(const std::uint8_t* data, std::size_t n, std::uint32_t& index,
                const std::uint8_t*& bytes, std::uint16_t& count);

Writer build_missing(const std::vector<std::uint32_t>& indices);
// The listed indices, stopping at the first that is not all there.
std::vector<std::uint32_t> read_missing(const std::uint8_t* data, std::size_t n);

Writer build_received(std::uint64_t fingerprint);
bool read_received(const std::uint8_t* data, std::size_t n, std::uint64_t& fingerprint);

Writer build_start(std::uint8_t delay, bool use_boot_state);
struct StartFields {
    bool has_delay = false;
    std::uint8_t delay = 0;
    bool has_flag = false;
    bool flag = false;
};
StartFields read_start(const std::uint8_t* data, std::size_t n);

Writer build_discover();

struct DiscoverReply {
    std::uint16_t version = kProtocolVersion;
    std::uint64_t exe = 0, data = 0;
    std::uint16_t port = 0;
    std::string name;
};
// The name goes out as given, cut to 32 bytes.
Writer build_discover_reply(const DiscoverReply& m);
// False when a field or any byte of the name is missing; the name comes back cleaned.
bool read_discover_reply(const std::uint8_t* data, std::size_t n, DiscoverReply& m);

Writer build_ping(std::uint32_t sequence, double sent_ms);
bool read_ping(const std::uint8_t* data, std::size_t n, std::uint32_t& sequence, double& sent_ms);
// Echoes the Ping payload.
Writer build_pong(const std::uint8_t* ping, std::size_t n);

}  // namespace tavun::net
