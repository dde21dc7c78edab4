// Per-frame cost of collecting (and resetting) the dirty pages of a 16 MiB watched buffer with
// 500 pages written per frame, for each write-watch method.
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/write_watch.h"

using namespace orvex::platform;

namespace {

using Clock = std::chrono::steady_clock;

double us(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void run(WriteWatchMethod method) {
    constexpr std::size_t kPages = 4096;  // 16 MiB, main RAM
    constexpr std::size_t kDirtyPerFrame = 500;
    constexpr int kFrames = 300;
    auto* base = static_cast<unsigned char*>(write_watch_alloc(kPages * kWriteWatchPage, method));
    if (!base) {
        std::printf("  %-26s not available\n", write_watch_method_name(method));
        return;
    }
    std::vector<std::size_t> pages;
    pages.reserve(kPages);
    Clock::duration writing{}, collecting{};
    std::size_t reported = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        const auto t0 = Clock::now();
        for (std::size_t i = 0; i < kDirtyPerFrame; ++i) {
            const std::size_t page = (i * 8 + std::size_t(frame)) % kPages;  // spread out
            base[page * kWriteWatchPage + 64] += 1;
        }
        const auto t1 = Clock::now();
        pages.clear();
        write_watch_get(base, pages, true);
        const auto t2 = Clock::now();
        writing += t1 - t0;
        collecting += t2 - t1;
        reported += pages.size();
    }
    std::printf("  %-26s collect+reset %8.1f us/frame, first writes %8.1f us/frame "
                "(%zu pages/frame)\n",
                write_watch_method_name(method), us(collecting) / kFrames, us(writing) / kFrames,
                reported / kFrames);
    write_watch_free(base);
}

}  // namespace

int main() {
    std::printf("write watching (process uses %s)\n", write_watch_method_name(write_watch_method()));
    run(WriteWatchMethod::UffdPagemap);
    run(WriteWatchMethod::Mprotect);
    return 0;
}
