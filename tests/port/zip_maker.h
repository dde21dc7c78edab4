#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Builds small ZIP archives for the tests: stored or deflated entries, an optional comment, and
// knobs to record sizes or a method that do not match the data.
class ZipMaker {
public:
    struct Entry {
        std::string name;
        std::string data;
        std::uint16_t method = 0;  // 0 stored, 8 deflated; others are stored as is
        std::int64_t recorded_size = -1;  // uncompressed size to record, -1 = the real one
        bool as_is = false;               // data is already in its packed form
        std::uint16_t flags = 0;          // general-purpose flags (bit 0: encrypted)
        std::int64_t recorded_crc = -1;   // CRC-32 to record, -1 = the one of data
    };

    void add(std::string name, std::string data, std::uint16_t method = 0, std::int64_t recorded_size = -1) {
        entries_.push_back({std::move(name), std::move(data), method, recorded_size});
    }
    // An entry whose packed bytes are given as they are (for damaged compressed data).
    void add_packed(std::string name, std::string packed, std::uint16_t method, std::uint32_t size,
                    std::int64_t recorded_crc = -1) {
        entries_.push_back({std::move(name), std::move(packed), method, size, true, 0, recorded_crc});
    }
    // An entry with the given general-purpose flags.
    void add_flagged(std::string name, std::string data, std::uint16_t method, std::uint16_t flags) {
        entries_.push_back({std::move(name), std::move(data), method, -1, false, flags});
    }

    // The archive; central_offset tells where its central directory starts.
    std::string build(const std::string& comment = "") {
        std::string out, central;
        for (const Entry& e : entries_) {
            std::string packed = e.method == 8 && !e.as_is ? deflate_raw(e.data) : e.data;
            std::uint32_t crc = e.recorded_crc >= 0
                                    ? static_cast<std::uint32_t>(e.recorded_crc)
                                    : static_cast<std::uint32_t>(crc32(
                                          0, reinterpret_cast<const Bytef*>(e.data.data()),
                                          static_cast<uInt>(e.data.size())));
            std::uint32_t size = e.recorded_size >= 0 ? static_cast<std::uint32_t>(e.recorded_size)
                                                       : static_cast<std::uint32_t>(e.data.size());
            std::uint32_t local_offset = static_cast<std::uint32_t>(out.size());
            put32(out, 0x04034b50);
            put16(out, 20); put16(out, e.flags); put16(out, e.method); put16(out, 0); put16(out, 0);
            put32(out, crc); put32(out, static_cast<std::uint32_t>(packed.size())); put32(out, size);
            put16(out, static_cast<std::uint16_t>(e.name.size())); put16(out, 0);
            out += e.name;
            out += packed;

            put32(central, 0x02014b50);
            put16(central, 20); put16(central, 20); put16(central, e.flags); put16(central, e.method);
            put16(central, 0); put16(central, 0);
            put32(central, crc); put32(central, static_cast<std::uint32_t>(packed.size())); put32(central, size);
            put16(central, static_cast<std::uint16_t>(e.name.size())); put16(central, 0); put16(central, 0);
            put16(central, 0); put16(central, 0); put32(central, 0); put32(central, local_offset);
            central += e.name;
        }
        central_offset = out.size();
        out += central;
        put32(out, 0x06054b50);
        put16(out, 0); put16(out, 0);
        put16(out, static_cast<std::uint16_t>(entries_.size()));
        put16(out, static_cast<std::uint16_t>(entries_.size()));
        put32(out, static_cast<std::uint32_t>(central.size()));
        put32(out, static_cast<std::uint32_t>(central_offset));
        put16(out, static_cast<std::uint16_t>(comment.size()));
        out += comment;
        return out;
    }

    static std::string deflate_raw(const std::string& data) {
        z_stream s{};
        deflateInit2(&s, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        std::string out(deflateBound(&s, static_cast<uLong>(data.size())), '\0');
        s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        s.avail_in = static_cast<uInt>(data.size());
        s.next_out = reinterpret_cast<Bytef*>(out.data());
        s.avail_out = static_cast<uInt>(out.size());
        deflate(&s, Z_FINISH);
        out.resize(s.total_out);
        deflateEnd(&s);
        return out;
    }

    // Raw deflate made of stored blocks: the data lies verbatim in the stream, so a byte of it
    // can be changed without breaking the stream.
    static std::string deflate_stored(const std::string& data) {
        std::string out;
        std::size_t at = 0;
        do {
            const std::size_t n = std::min<std::size_t>(data.size() - at, 0xFFFF);
            out += static_cast<char>(at + n == data.size() ? 1 : 0);  // BFINAL on the last block
            put16(out, static_cast<std::uint16_t>(n));
            put16(out, static_cast<std::uint16_t>(~n));
            out.append(data, at, n);
            at += n;
        } while (at < data.size());
        return out;
    }

    static void put16(std::string& s, std::uint16_t v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>(v >> 8);
    }
    static void put32(std::string& s, std::uint32_t v) {
        put16(s, static_cast<std::uint16_t>(v));
        put16(s, static_cast<std::uint16_t>(v >> 16));
    }

    std::size_t central_offset = 0;

private:
    std::vector<Entry> entries_;
};
