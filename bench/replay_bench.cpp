// Replay costs: the per-frame RAM hash (1 MiB of main RAM), and compressing, storing and reading
// back a start state the size of a full snapshot.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "port/replay/format.h"

namespace {

double ms_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main() {
    auto ram = std::make_unique<std::uint8_t[]>(16u << 20);
    std::uint32_t x = 1;
    for (std::size_t i = 0; i < (16u << 20); ++i) {
        x = x * 1664525u + 1013904223u;
        ram[i] = (i & 0xFFF) < 0x600 ? std::uint8_t(x >> 24) : 0;  // part data, part zero, as RAM is
    }

    constexpr int kHashes = 600;
    auto t0 = std::chrono::steady_clock::now();
    std::uint32_t sink = 0;
    for (int i = 0; i < kHashes; ++i) sink ^= tavun_replay_ram_hash(ram.get(), i, std::uint32_t(i % 16));
    std::printf("ram hash: %.3f ms per frame (%d frames, %08x)\n", ms_since(t0) / kHashes, kHashes, sink);

    TavunReplayFile file;
    file.meta = {{"kind", "cpu"}, {"frames", "3600"}};
    file.state.assign(ram.get(), ram.get() + (16u << 20));
    file.state.resize(27u << 20, 0);  // about a full snapshot
    file.inputs.assign(3600, 0xFFFFFFFFu);
    file.hashes.assign(3600, 1);
    const std::string path = (std::filesystem::temp_directory_path() / "tavun-replay-bench.tur").string();
    std::string error;
    t0 = std::chrono::steady_clock::now();
    if (!tavun_replay_write_file(path, file, error)) {
        std::printf("write failed: %s\n", error.c_str());
        return 1;
    }
    const double write_ms = ms_since(t0);
    const auto size = std::filesystem::file_size(path);
    t0 = std::chrono::steady_clock::now();
    TavunReplayFile back;
    const bool ok = tavun_replay_read_file(path, back, false, error);
    const double read_ms = ms_since(t0);
    std::filesystem::remove(path);
    std::printf("27 MiB start state: write %.1f ms, read %.1f ms, file %.1f MiB%s\n", write_ms, read_ms,
                double(size) / (1 << 20), ok ? "" : " (read failed)");
    return ok ? 0 : 1;
}
