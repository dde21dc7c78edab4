#pragma once

#include <cstdint>
#include <string>

// Sampling another thread's instruction pointer by signal: the sampled thread's handler hands the
// interrupted instruction pointer to a recorder that must be async-signal-safe (no allocation, no
// lock). Also the module lookup of a sampled address.
namespace orvex::platform {

using SampleRecorder = void (*)(std::uint64_t instruction_pointer);

// A thread that can be sampled, taken by that thread itself; installs the handler, which passes
// each interrupted instruction pointer to `recorder`.
struct SampleTarget {
    unsigned long thread = 0;  // pthread_t
    bool valid = false;
};
SampleTarget sample_current_thread(SampleRecorder recorder);
// Signals the target; false when the signal could not be sent.
bool request_sample(const SampleTarget& target);

// Sleeps for the given microseconds on the monotonic clock (resumed when interrupted).
void sleep_microseconds(std::uint64_t microseconds);
// True when the monotonic clock resolves a microsecond or better.
bool high_resolution_clock();

// The loaded module (executable or shared library) holding an address.
struct ModuleInfo {
    std::uint64_t base = 0;  // 0 when the address is in no module
    std::string path;
};
ModuleInfo module_at(std::uint64_t address);

}  // namespace orvex::platform
