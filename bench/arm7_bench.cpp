// ARM7 interpreter speed: instructions per host second on loops of data processing, loads and
// stores, block transfers and multiplies, run in the 512-cycle slices of the sample tick. Real
// time needs about 3.75 million instructions per guest second (44,100 ticks of ~85 instructions).

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "arm7_program_arm7_loops.h"
#include "devices/arm7.h"

using namespace orvex;

namespace {

class BenchBus : public aica::ArmBus {
public:
    std::vector<u8> ram = std::vector<u8>(0x200000, 0);
    u8* aram() override { return ram.data(); }
    u32 arm_reg_read(u32, u32) override { return 0; }
    void arm_reg_write(u32, u32, u32) override {}
};

constexpr double kRealTimeNeed = 3.75e6;
constexpr int kTicks = 44100 * 20;  // twenty guest seconds of sample ticks

void bench(const char* label) {
    BenchBus bus;
    const auto& program = arm7_programs::karm7_loops;
    std::memcpy(bus.ram.data(), program.image, program.size);
    aica::Arm7 core(bus);
    core.reset();
    core.set_enabled(true);
    core.pc = program.label(label);

    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kTicks; ++i) core.run(512);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double per_second = core.steps / seconds;
    std::printf("arm7 %-16s %10.1f M instructions/s  (%6.1fx real time, %.2f guest s in %.3f s)\n",
                label, per_second / 1e6, per_second / kRealTimeNeed, kTicks / 44100.0, seconds);
}

}  // namespace

int main() {
    for (const char* loop : {"data_processing", "loads_stores", "block_transfers", "multiplies"})
        bench(loop);
    return 0;
}
