#pragma once

// The set-up shared by the sound-file handler tests: a player record, the program image's
// identifiers and byte sample table, a memcmp stub that compares, and a builder of big-endian
// file bytes.

#include <cstring>
#include <string_view>
#include <vector>

#include "gen/records/sound_file_player.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

namespace fp = sound::file_player;

inline constexpr u32 kRecord = fp::kTable + 2 * fp::kRecordSize;
inline constexpr u32 kFile = 0x8c300000;
inline constexpr u32 kMemcmp = 0x8c1065bc;
inline constexpr u32 kMemset = 0x8c0fc8a0;
inline constexpr u32 kUdiv = 0x8c0fc2cc;
inline constexpr u32 kSdiv = 0x8c0fc218;
inline constexpr u32 kFormatChunkText = 0x8c10e000;
inline constexpr u32 kDataChunkText = 0x8c10e008;

// File bytes, numbers big-endian.
class FileBytes {
public:
    FileBytes& text(std::string_view s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    FileBytes& be16(u32 v) { return raw({u8(v >> 8), u8(v)}); }
    FileBytes& be32(u32 v) { return raw({u8(v >> 24), u8(v >> 16), u8(v >> 8), u8(v)}); }
    FileBytes& raw(std::vector<u8> more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    FileBytes& zeros(std::size_t n) {
        bytes.resize(bytes.size() + n, 0);
        return *this;
    }
    std::vector<u8> bytes;
};

class SoundFileTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put_bytes(0x8c10d1bc, {'F', 'O', 'R', 'M'});
        mem.put_bytes(0x8c10d1c4, {'A', 'I', 'F', 'F'});
        mem.put_bytes(0x8c10d1cc, {'.', 's', 'n', 'd'});
        mem.put_bytes(0x8c10d1d4, {'.', 's', 'd', 0});
        mem.put_bytes(0x8c10d1d8, {'U', 'H', 'D', 'R'});
        mem.put_bytes(0x8c10d1e0, {'R', 'I', 'F', 'F'});
        mem.put_bytes(0x8c10d1f0, {'W', 'A', 'V', 'E'});
        mem.put_bytes(kFormatChunkText, {'f', 'm', 't', ' '});
        mem.put_bytes(kDataChunkText, {'d', 'a', 't', 'a'});
        mem.put32(0x8c12239c, kFormatChunkText);
        mem.put32(0x8c1223a4, kDataChunkText);
        for (u32 i = 0; i < 256; ++i) mem.put16(fp::kByteSampleTable + 2 * i, u16(0x1000 + i * 3));
        StubResult compare;
        compare.action = [](sh4::Ctx& c, Memory& m) {
            c.r[0] = 0;
            for (u32 i = 0; i < c.r[6]; ++i) {
                const int d = int(m.read8(c.r[4] + i)) - int(m.read8(c.r[5] + i));
                if (d != 0) {
                    c.r[0] = u32(d);
                    break;
                }
            }
        };
        stubs.stub(kMemcmp, compare);
    }
    // A file image: the bytes given, then a filler that no parser may take for a header.
    void put_file(const std::vector<u8>& bytes, u32 size = 4096) {
        std::vector<u8> image(size + 64, 0xee);
        std::memcpy(image.data(), bytes.data(), std::min<std::size_t>(bytes.size(), image.size()));
        mem.put_bytes(kFile, image);
    }
    // Stores outside the stack.
    std::vector<StoreRecord> data_stores() const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 0x1000 || s.address >= kStackTop) out.push_back(s);
        return out;
    }
};

}  // namespace orvex::gen::test
