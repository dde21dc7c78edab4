#include "port/dev/profiler/sampler.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/sample_signal.h"

namespace tavun::host_sampler {

namespace {

using u64 = std::uint64_t;
using Clock = std::chrono::steady_clock;
using ull = unsigned long long;

struct Sample {
    u64 microseconds, frame, rip;
};

struct FrameTime {
    u64 frame, cycles, nanoseconds;
};

// The process-wide record. The lists are never emptied: each stop writes everything recorded
// since the process began.
struct Sampler {
    std::atomic<bool> stop{false};
    volatile u64 frame = 0;  // written by the main thread, read by its own signal handler
    std::thread thread;
    orvex::platform::SampleTarget main_thread;
    std::string samples_path;
    std::unique_ptr<Sample[]> samples;  // kMaxSamples reserved at the first start
    std::atomic<std::size_t> sample_count{0};
    std::string frame_times_path;
    std::vector<FrameTime> frame_times;
    Clock::time_point frame_times_start;
    Clock::time_point thread_start;
    u64 errors = 0;
    bool high_resolution_timer = false;
    Backend backend;

    ~Sampler() {
        stop.store(true, std::memory_order_release);
        if (thread.joinable()) thread.join();
    }
};

Sampler sampler;

Backend system_backend() {
    return {orvex::platform::sleep_microseconds, [] { return orvex::platform::request_sample(sampler.main_thread); },
            orvex::platform::high_resolution_clock};
}

void run_thread() {
    const Backend& b = sampler.backend;
    sampler.high_resolution_timer = b.high_resolution();
    sampler.thread_start = Clock::now();
    std::uint32_t x = kSeed;
    while (!sampler.stop.load(std::memory_order_acquire)) {
        if (sampler.sample_count.load() >= kMaxSamples) break;
        b.wait(next_interval(x));
        if (sampler.stop.load(std::memory_order_acquire)) break;
        if (!b.interrupt()) ++sampler.errors;
    }
}

// The module file path between double quotes, each quote inside doubled.
std::string quoted(const std::string& path) {
    std::string out = "\"";
    for (char c : path) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

void write_frame_times() {
    std::FILE* f = std::fopen(sampler.frame_times_path.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "host frame times: cannot write %s\n", sampler.frame_times_path.c_str());
        return;
    }
    std::fputs("frame,cycles,host_nanoseconds\n", f);
    for (const FrameTime& t : sampler.frame_times)
        std::fprintf(f, "%llu,%llu,%llu\n", ull(t.frame), ull(t.cycles), ull(t.nanoseconds));
    const bool failed = std::ferror(f) != 0;
    const bool close_failed = std::fclose(f) != 0;
    std::printf("host frame times: frames=%zu write_error=%u output=%s\n", sampler.frame_times.size(),
                unsigned(failed || close_failed), sampler.frame_times_path.c_str());
}

void write_samples() {
    const std::size_t count = sampler.sample_count.load();
    std::FILE* f = std::fopen(sampler.samples_path.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "host sampler: cannot write %s\n", sampler.samples_path.c_str());
        return;
    }
    std::fputs("microseconds,frame,rip,module_base,module\n", f);
    for (std::size_t i = 0; i < count; ++i) {
        const Sample& s = sampler.samples[i];
        const orvex::platform::ModuleInfo module = orvex::platform::module_at(s.rip);
        std::fprintf(f, "%llu,%llu,%llx,%llx,%s\n", ull(s.microseconds), ull(s.frame), ull(s.rip), ull(module.base),
                     quoted(module.path).c_str());
    }
    std::fclose(f);
    std::printf("host sampler: samples=%zu errors=%llu high_resolution_timer=%u output=%s\n", count,
                ull(sampler.errors), unsigned(sampler.high_resolution_timer), sampler.samples_path.c_str());
}

std::string variable(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

std::uint32_t next_interval(std::uint32_t& x) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x % 2001 + 2000;
}

Backend use_backend(Backend backend) {
    Backend previous = std::move(sampler.backend);
    sampler.backend = backend.wait ? std::move(backend) : system_backend();
    return previous;
}

void clear() {
    sampler.sample_count.store(0);
    sampler.frame_times.clear();
    sampler.errors = 0;
}

void record_sample(std::uint64_t rip) {
    const std::size_t i = sampler.sample_count.load(std::memory_order_relaxed);
    if (i >= kMaxSamples || !sampler.samples) return;
    const auto elapsed = Clock::now() - sampler.thread_start;
    sampler.samples[i] = {u64(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()), sampler.frame,
                          rip};
    sampler.sample_count.store(i + 1, std::memory_order_release);
}

}  // namespace tavun::host_sampler

using tavun::host_sampler::sampler;

void tavun_host_sample_start() {
    namespace hs = tavun::host_sampler;
    // The paths are this run's own: a run without the variables writes nowhere, not to the files
    // of an earlier run.
    sampler.frame_times_path = hs::variable("TAVUN_HOST_FRAME_TIMES");
    if (!sampler.frame_times_path.empty()) {
        sampler.frame_times.reserve(8192);
        sampler.frame_times_start = hs::Clock::now();
    }
    sampler.samples_path = hs::variable("TAVUN_HOST_SAMPLES");
    if (sampler.samples_path.empty()) return;
    if (!sampler.samples) sampler.samples = std::make_unique<hs::Sample[]>(hs::kMaxSamples);
    if (!sampler.backend.wait) sampler.backend = hs::system_backend();
    sampler.main_thread = orvex::platform::sample_current_thread(hs::record_sample);
    if (!sampler.main_thread.valid) {
        std::fprintf(stderr, "host sampler: OpenThread failed: %lu\n", static_cast<unsigned long>(errno));
        return;
    }
    // Each run samples: a stop flag left from an earlier run would end the thread at once.
    sampler.stop.store(false, std::memory_order_release);
    sampler.thread = std::thread(hs::run_thread);
}

void tavun_host_sample_frame(std::uint64_t frame) { sampler.frame = frame; }

void tavun_host_frame_time(std::uint64_t frame, std::uint64_t cycles) {
    if (sampler.frame_times_path.empty() || sampler.frame_times.size() > tavun::host_sampler::kMaxFrameTimes) return;
    const auto elapsed = tavun::host_sampler::Clock::now() - sampler.frame_times_start;
    sampler.frame_times.push_back(
        {frame, cycles, std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count())});
}

void tavun_host_sample_stop() {
    if (sampler.thread.joinable()) {
        sampler.stop.store(true, std::memory_order_release);
        sampler.thread.join();
    }
    if (!sampler.frame_times_path.empty()) tavun::host_sampler::write_frame_times();
    if (!sampler.samples_path.empty() && sampler.sample_count.load() > 0) tavun::host_sampler::write_samples();
}
