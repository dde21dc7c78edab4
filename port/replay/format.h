#pragma once

// Replay files (".tur"): one recorded fight as its start state (a portable snapshot, raw-deflated
// in the file), the button words of both players per input step and a sampled RAM hash per frame
// point. Replay files travel between players, so the reader treats every byte as untrusted: sizes
// are checked against the bytes present and fixed caps before anything is allocated.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct TavunReplayFile {
    bool net = false;
    std::vector<std::pair<std::string, std::string>> meta;  // in file order
    std::vector<std::uint8_t> state;                        // start state, uncompressed
    std::vector<std::uint8_t> input_snap;                   // local: 12 bytes
    std::vector<std::uint8_t> cheat_state;                  // local: 80 bytes
    std::uint64_t first_vblank = 0;                         // local
    std::uint64_t begin_frame = 0;                          // netplay
    std::vector<std::uint32_t> inputs;                      // p1 bits 0-15, p2 bits 16-31, active-low
    std::vector<std::uint32_t> hashes;                      // 0 = not recorded
};

inline constexpr std::uint32_t kTavunReplayMagic = 0x50525554;  // "TURP" in file order
inline constexpr std::uint32_t kTavunReplayVersion = 1;
inline constexpr std::size_t kTavunReplayMetaWindow = 4096;  // bytes read for the metadata only
// Caps on what a file may make the reader allocate.
inline constexpr std::uint64_t kTavunReplayMaxFile = 256ull << 20;
inline constexpr std::uint64_t kTavunReplayMaxState = 128ull << 20;
inline constexpr std::size_t kTavunInputSnapBytes = 12;

// Stores the file whole under path + ".tmp", then renames it over path. On false the error is
// Spanish and an existing file at path is untouched.
bool tavun_replay_write_file(const std::string& path, const TavunReplayFile& file, std::string& error);
// Reads a file; with meta_only just the header and metadata from the first 4096 bytes (the other
// fields are left as they were). On false the error is Spanish and `file` is unchanged.
bool tavun_replay_read_file(const std::string& path, TavunReplayFile& file, bool meta_only, std::string& error);
// The same on bytes already in memory.
bool tavun_replay_parse(const std::uint8_t* data, std::size_t size, TavunReplayFile& file, bool meta_only,
                        std::string& error);
// The file image that tavun_replay_write_file stores; false when the state cannot be compressed.
bool tavun_replay_serialise(const TavunReplayFile& file, std::vector<std::uint8_t>& out, std::string& error);

// The value of the first pair with this key, or "".
std::string meta_of(const TavunReplayFile& file, const std::string& key);

// The 32-bit hash of every sixteenth page of main RAM from first_page on; never 0.
std::uint32_t tavun_replay_ram_hash(const std::uint8_t* ram, std::int64_t seed, std::uint32_t first_page);

// Raw deflate at the fastest level; 0 on failure or when the output would not fit.
std::size_t tavun_deflate(const std::uint8_t* src, std::size_t n, std::uint8_t* dst, std::size_t capacity);
std::size_t tavun_deflate_bound(std::size_t n);
// Raw inflate of a whole stream; the bytes written when the stream ends within capacity, else 0.
std::size_t tavun_inflate(const std::uint8_t* src, std::size_t n, std::uint8_t* dst, std::size_t capacity);

