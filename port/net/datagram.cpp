#include "port/net/datagram.h"

#include <cstring>

#include "port/net/request.h"

namespace tavun::net {

std::vector<std::uint8_t> msg(Type t) {
    return {'T', 'U', 'N', '1', static_cast<std::uint8_t>(t)};
}

void Writer::u16(std::uint16_t v) {
    for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Writer::u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Writer::u64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Writer::f64(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    u64(bits);
}

std::uint64_t Reader::take(std::size_t width) {
    if (pos > size || size - pos < width) {
        ok = false;
        return 0;
    }
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < width; ++i) v |= std::uint64_t(data[pos + i]) << (8 * i);
    pos += width;
    return v;
}
std::uint8_t Reader::u8() { return static_cast<std::uint8_t>(take(1)); }
std::uint16_t Reader::u16() { return static_cast<std::uint16_t>(take(2)); }
std::uint32_t Reader::u32() { return static_cast<std::uint32_t>(take(4)); }
std::uint64_t Reader::u64() { return take(8); }
double Reader::f64() {
    std::uint64_t bits = take(8);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

void put_name(Writer& w, const std::string& name) {
    std::string clean = clean_name(name);
    w.u8(static_cast<std::uint8_t>(clean.size()));
    w.raw(reinterpret_cast<const std::uint8_t*>(clean.data()), clean.size());
}

std::string get_name(Reader& r) {
    bool was_ok = r.ok;
    std::uint8_t n = r.u8();
    if (!r.ok || !was_ok) return {};
    if (r.size - r.pos < n) return {};
    std::string raw(reinterpret_cast<const char*>(r.data + r.pos), n);
    r.pos += n;
    return clean_name(raw);
}

Writer build_hello(const Hello& m) {
    Writer w(Type::Hello);
    w.u16(m.version);
    w.u64(m.exe);
    w.u64(m.data);
    w.u8(m.delay);
    put_name(w, m.name);
    return w;
}

bool read_hello(const std::uint8_t* data, std::size_t n, Hello& m) {
    Reader r(data, n);
    m.version = r.u16();
    m.exe = r.u64();
    m.data = r.u64();
    m.delay = r.u8();
    if (!r.ok || r.pos >= n || n - r.pos - 1 < data[r.pos]) return false;
    m.name = get_name(r);
    return r.ok;
}

Writer build_accept(const Accept& m) {
    Writer w(Type::Accept);
    w.u16(m.version);
    w.u64(m.exe);
    w.u64(m.data);
    w.u8(m.window);
    w.u8(m.test ? 1 : 0);
    w.u8(m.file_count);
    for (int i = 0; i < m.file_count && i < 2; ++i) w.u32(m.lengths[i]);
    w.u32(m.packed_size);
    w.u32(m.packets);
    put_name(w, m.name);
    return w;
}

bool read_accept(const std::uint8_t* data, std::size_t n, Accept& m) {
    Reader r(data, n);
    m.version = r.u16();
    m.exe = r.u64();
    m.data = r.u64();
    m.window = r.u8();
    m.test = r.u8() != 0;
    m.file_count = r.u8();
    m.lengths[0] = m.lengths[1] = 0;
    for (int i = 0; i < m.file_count && i < 2; ++i) m.lengths[i] = r.u32();
    m.packed_size = r.u32();
    m.packets = r.u32();
    m.name = get_name(r);
    return r.ok && m.file_count == 2;
}

Writer build_reject(std::uint8_t reason) {
    Writer w(Type::Reject);
    w.u8(reason);
    return w;
}

std::uint8_t read_reject(const std::uint8_t* data, std::size_t n) {
    Reader r(data, n);
    return r.u8();
}

Writer build_chunk(std::uint32_t index, const std::uint8_t* bytes, std::uint16_t count) {
    Writer w(Type::Chunk);
    w.u32(index);
    w.u16(count);
    w.raw(bytes, count);
    return w;
}

bool read_chunk(const std::uint8_t* data, std::size_t n, std::uint32_t& index,
                const std::uint8_t*& bytes, std::uint16_t& count) {
    Reader r(data, n);
    index = r.u32();
    count = r.u16();
    if (!r.ok || n - r.pos < count) return false;
    bytes = data + r.pos;
    return true;
}

Writer build_missing(const std::vector<std::uint32_t>& indices) {
    Writer w(Type::Missing);
    std::size_t count = indices.size() < kMaxMissing ? indices.size() : kMaxMissing;
    w.u16(static_cast<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i) w.u32(indices[i]);
    return w;
}

std::vector<std::uint32_t> read_missing(const std::uint8_t* data, std::size_t n) {
    std::vector<std::uint32_t> out;
    Reader r(data, n);
    std::uint16_t count = r.u16();
    for (std::uint16_t i = 0; r.ok && i < count; ++i) {
        std::uint32_t index = r.u32();
        if (r.ok) out.push_back(index);
    }
    return out;
}

Writer build_received(std::uint64_t fingerprint) {
    Writer w(Type::Received);
    w.u64(fingerprint);
    return w;
}

bool read_received(const std::uint8_t* data, std::size_t n, std::uint64_t& fingerprint) {
    Reader r(data, n);
    fingerprint = r.u64();
    return r.ok;
}

Writer build_start(std::uint8_t delay, bool use_boot_state) {
    Writer w(Type::Start);
    w.u8(delay);
    w.u8(use_boot_state ? 1 : 0);
    return w;
}

StartFields read_start(const std::uint8_t* data, std::size_t n) {
    StartFields f;
    if (n > 5) {
        f.has_delay = true;
        f.delay = data[5];
    }
    if (n > 6) {
        f.has_flag = true;
        f.flag = data[6] != 0;
    }
    return f;
}

Writer build_discover() {
    Writer w(Type::Discover);
    w.u16(kProtocolVersion);
    return w;
}

Writer build_discover_reply(const DiscoverReply& m) {
    Writer w(Type::DiscoverReply);
    w.u16(m.version);
    w.u64(m.exe);
    w.u64(m.data);
    w.u16(m.port);
    std::string name = m.name.substr(0, 32);
    w.u8(static_cast<std::uint8_t>(name.size()));
    w.raw(reinterpret_cast<const std::uint8_t*>(name.data()), name.size());
    return w;
}

bool read_discover_reply(const std::uint8_t* data, std::size_t n, DiscoverReply& m) {
    if (n < 26 || n < 26u + data[25]) return false;
    Reader r(data, n);
    m.version = r.u16();
    m.exe = r.u64();
    m.data = r.u64();
    m.port = r.u16();
    m.name = get_name(r);
    return r.ok;
}

Writer build_ping(std::uint32_t sequence, double sent_ms) {
    Writer w(Type::Ping);
    w.u32(sequence);
    w.f64(sent_ms);
    return w;
}

bool read_ping(const std::uint8_t* data, std::size_t n, std::uint32_t& sequence, double& sent_ms) {
    Reader r(data, n);
    sequence = r.u32();
    sent_ms = r.f64();
    return r.ok;
}

Writer build_pong(const std::uint8_t* ping, std::size_t n) {
    Writer w(Type::Pong);
    if (n > 5) w.raw(ping + 5, n - 5);
    return w;
}

}  // namespace tavun::net
