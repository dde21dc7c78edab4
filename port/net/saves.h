#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "port/net/datagram.h"

// Fingerprints of the program and its data, and the host's save files as the lobby sends them:
// packed with a byte run-length code and cut into packets of kPacketSize bytes.
namespace tavun::net {

constexpr std::uint64_t kFoldBasis = 0xcbf29ce484222325ull;
constexpr std::uint32_t kMaxSaveFile = 4u << 20;  // per file; the flash images are 128 KiB

extern const char* const kSaveFiles[2];  // "aw_bios_flash.bin", "console.bin"

// Folds the file into h in 1 MiB blocks. False, h unchanged, when it cannot be opened.
bool hash_file(const std::string& path, std::uint64_t& h);
// The fold of the running program's own file, 0 when it cannot be read.
std::uint64_t exe_hash();
// The fold of data/*.dec (sorted) and config/extracted/tavun_payload.bin, by name and content.
std::uint64_t data_hash();

std::vector<std::uint8_t> pack_saves(const std::vector<std::uint8_t>& bytes);
// Decodes into out; true when it comes to exactly expected bytes. Stops, false, at a cut
// record or as soon as the output would pass expected.
bool unpack(const std::vector<std::uint8_t>& packed, std::vector<std::uint8_t>& out,
            std::uint64_t expected);

inline std::uint32_t packet_count(std::uint64_t packed_size) {
    return static_cast<std::uint32_t>((packed_size + kPacketSize - 1) / kPacketSize);
}

struct SaveBundle {
    std::vector<std::uint8_t> bytes;  // first file, then second
    std::uint32_t lengths[2] = {0, 0};
    std::vector<std::uint8_t> packed;
    std::uint32_t packets = 0;
};

// Reads both files of folder (a missing one counts as empty) and packs them. False with a
// Spanish reason when a file passes kMaxSaveFile or cannot be read whole.
bool read_saves(const std::string& folder, SaveBundle& out, std::string& reason);

// Writes the files with a non-zero length into folder (created); removes the others.
bool write_saves(const std::string& folder, const std::vector<std::uint8_t>& bytes,
                 const std::uint32_t lengths[2]);

// An announced plan the guest can take: each length within kMaxSaveFile, a packed size that
// the run-length code can produce from that many bytes, and the matching packet count.
bool plan_is_sane(const std::uint32_t lengths[2], std::uint32_t packed_size, std::uint32_t packets);

// The key of the boot-state file for these saves, never 0.
std::uint64_t boot_state_key_of(std::uint64_t exe, std::uint64_t data,
                                const std::vector<std::uint8_t>& bytes, std::uint32_t first_length);

// The host's queue of packets to send, each index at most once in it.
class PacketQueue {
public:
    void reset(std::uint32_t packets);
    void push(std::uint32_t index);  // ignored when out of range or already queued
    void push_all();
    bool empty() const { return queue_.empty(); }
    std::uint32_t pop();

private:
    std::deque<std::uint32_t> queue_;
    std::vector<bool> queued_;
};

// The guest's side of the transfer.
class PacketReceiver {
public:
    void reset(std::uint32_t packed_size, std::uint32_t packets);
    // Stores one Chunk: the index in range and not yet stored, and exactly kPacketSize bytes
    // except for the last packet, which holds the rest.
    bool store(std::uint32_t index, const std::uint8_t* bytes, std::uint16_t count);
    bool complete() const { return stored_ == packets_; }
    std::uint32_t stored() const { return stored_; }
    std::vector<std::uint32_t> missing(std::size_t limit) const;  // lowest first
    const std::vector<std::uint8_t>& buffer() const { return buffer_; }

private:
    std::vector<std::uint8_t> buffer_;
    std::vector<bool> have_;
    std::uint32_t packets_ = 0;
    std::uint32_t stored_ = 0;
};

}  // namespace tavun::net
