// Throughput of the tile-accelerator input paths: store-queue flushes into the FIFO, channel-2
// DMA of whole display lists, and the parser alone. Printed as plain figures.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "devices/holly_intc.h"
#include "devices/pvr_core.h"
#include "devices/spg.h"
#include "devices/sysblock.h"
#include "runtime/dc_memory.h"
#include "runtime/scheduler.h"
#include "runtime/sh4_dmac.h"
#include "runtime/sh4_intc.h"

namespace {

using namespace orvex;
using Clock = std::chrono::steady_clock;

constexpr u32 kFrameBlocks = 4096;  // 128 KiB of parameters per frame
constexpr u32 kFrames = 200;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void report(const char* what, u64 blocks, double seconds) {
    std::printf("%-36s %8.1f M blocks/s  %8.1f MiB/s\n", what, blocks / seconds / 1e6,
                blocks * 32.0 / seconds / (1 << 20));
}

// One frame of triangle strips: a 32-byte header and 32-byte vertices, an end of list now and then.
void fill_frame(u32* words) {
    for (u32 b = 0; b < kFrameBlocks; ++b) {
        u32 pcw = 0xE0000000;  // vertex
        if (b % 64 == 0) pcw = 0x80000000;  // polygon header
        if (b % 1024 == 1023) pcw = 0;      // end of list
        words[8 * b] = pcw;
        for (u32 k = 1; k < 8; ++k) words[8 * b + k] = b * 8 + k;
    }
}

}  // namespace

int main() {
    sched::Scheduler scheduler;
    sh4::Intc sh4_intc;
    holly::Intc intc{sh4_intc};
    pvr::Spg spg{scheduler, intc};
    mem::DcMemory memory;
    pvr::Core core{scheduler, intc, spg, memory};
    sh4::Dmac dmac{memory};
    holly::SysBlock sysblock{dmac, intc, memory, core};
    memory.map_mmio(pvr::Core::kRegBase, pvr::Core::kRegEnd, &core);
    memory.map_mmio(pvr::Core::kFifoBase, pvr::Core::kFifoEnd, &core);
    memory.map_p4(sh4::Dmac::kBase, sh4::Dmac::kEnd, &dmac);
    memory.map_mmio(holly::SysBlock::kBase, holly::SysBlock::kEnd, &sysblock);

    static u32 frame[8 * kFrameBlocks];
    fill_frame(frame);

    memory.qacr[0] = memory.qacr[1] = 0x10;
    auto start = Clock::now();
    for (u32 f = 0; f < kFrames; ++f) {
        memory.write32(pvr::Core::kTaListInit, 0x80000000);
        for (u32 b = 0; b < kFrameBlocks; ++b) {
            const u32 sq = 0xE0000000 + 32 * (b & 1);
            for (u32 k = 0; k < 8; ++k) memory.sq_write32(sq + 4 * k, frame[8 * b + k]);
            memory.sq_flush(sq);
        }
    }
    report("store-queue flushes into the FIFO", u64{kFrames} * kFrameBlocks, seconds_since(start));

    std::memcpy(memory.ram.get() + 0x100000, frame, sizeof frame);
    start = Clock::now();
    for (u32 f = 0; f < kFrames; ++f) {
        memory.write32(pvr::Core::kTaListInit, 0x80000000);
        memory.write32(sh4::Dmac::kDmaor, 0x8201);
        memory.write32(sh4::Dmac::kBase + 0x20, 0x0C100000);
        memory.write32(holly::SysBlock::kC2dstat, 0x10000000);
        memory.write32(holly::SysBlock::kC2dlen, sizeof frame);
        memory.write32(holly::SysBlock::kC2dst, 1);
    }
    report("channel-2 DMA of whole frames", u64{kFrames} * kFrameBlocks, seconds_since(start));

    pvr::Ta ta;
    start = Clock::now();
    for (u32 f = 0; f < kFrames; ++f) {
        ta.reset();
        for (u32 b = 0; b < kFrameBlocks; ++b) ta.feed(frame + 8 * b);
    }
    report("parser alone", u64{kFrames} * kFrameBlocks, seconds_since(start));
    std::printf("(%llu blocks fed, %zu words in the last stream)\n",
                static_cast<unsigned long long>(ta.blocks + core.ta.blocks), ta.stream.size());
    return 0;
}
