// The same parameter stream reaches the parser through store-queue flushes, channel-2 DMA and
// single FIFO writes, cut into pieces at odd places; what the parser collects must not depend on
// the path or the cuts.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/devices/gfx_machine.h"
#include "tests/devices/ta_params.h"

namespace orvex::pvr {
namespace {

using holly::Irq;

enum class Path { StoreQueue, Ch2Dma, SingleWrites };

struct Piece {
    Path path;
    u32 blocks;
};

struct Outcome {
    std::vector<u32> stream;
    std::vector<u32> list_ends;
    Ta::ListStats lists[Ta::kListTypes];
    u64 blocks;
    u64 unclassified;
    u32 itp_current;
    u32 istnrm;
};

constexpr u32 kListEndBits = 1u << 7 | 1u << 8 | 1u << 9 | 1u << 10 | 1u << 21;

struct Delivery : orvex::test::GfxMachine {
    std::vector<u32> list_ends;
    u32 queue = 0;

    Delivery() {
        auto raise = core.ta.on_list_end;
        core.ta.on_list_end = [this, raise](u32 t) {
            list_ends.push_back(t);
            raise(t);
        };
        write(0xFF000038, 0x10);  // QACR0 and QACR1: store queues flush to 0x10000000
        write(0xFF00003C, 0x10);
        write(Core::kTaListInit, 0x80000000);
    }

    void by_store_queue(const u32* words, u32 blocks) {
        for (u32 b = 0; b < blocks; ++b, queue ^= 1) {
            const u32 sq = 0xE0000000 + 32 * queue;
            for (u32 k = 0; k < 8; ++k) memory.sq_write32(sq + 4 * k, words[8 * b + k]);
            memory.sq_flush(sq);
        }
    }
    void by_ch2_dma(const u32* words, u32 blocks) {
        const u32 src = 0x0C200000;
        for (u32 i = 0; i < 8 * blocks; ++i) write(src + 4 * i, words[i]);
        ch2(src, 0x10000000, 32 * blocks);
    }
    void by_single_writes(const u32* words, u32 blocks) {
        for (u32 i = 0; i < 8 * blocks; ++i) write(0x10000000 + 4 * (i % 8), words[i]);
    }

    Outcome deliver(const test::Params& p, const std::vector<Piece>& pieces) {
        const u32 total = static_cast<u32>(p.blocks());
        u32 at = 0;
        for (size_t i = 0; at < total; ++i) {
            const Piece& piece = pieces[i % pieces.size()];
            const u32 n = std::min(piece.blocks, total - at);
            const u32* words = &p.words[8 * at];
            switch (piece.path) {
            case Path::StoreQueue: by_store_queue(words, n); break;
            case Path::Ch2Dma: by_ch2_dma(words, n); break;
            case Path::SingleWrites: by_single_writes(words, n); break;
            }
            at += n;
        }
        Outcome o{core.ta.stream, list_ends, {}, core.ta.blocks, core.ta.unclassified,
                  read(Core::kTaItpCurrent), intc.state.istnrm};
        for (u32 t = 0; t < Ta::kListTypes; ++t) o.lists[t] = core.ta.lists[t];
        return o;
    }
};

TEST(TaPaths, SameStreamWhateverThePathAndCuts) {
    const test::Params p = test::every_kind();
    const std::vector<std::vector<Piece>> plans = {
        {{Path::StoreQueue, 1}},
        {{Path::Ch2Dma, 3}, {Path::Ch2Dma, 1}, {Path::Ch2Dma, 5}, {Path::Ch2Dma, 2}},
        {{Path::Ch2Dma, static_cast<u32>(p.blocks())}},
        {{Path::SingleWrites, 1}},
        // Mixed: the cuts fall between the halves of 64-byte headers and vertices.
        {{Path::StoreQueue, 3}, {Path::Ch2Dma, 7}, {Path::SingleWrites, 2}, {Path::Ch2Dma, 1},
         {Path::StoreQueue, 5}},
        {{Path::Ch2Dma, 2}, {Path::SingleWrites, 3}, {Path::StoreQueue, 1}},
    };

    Delivery reference_machine;
    const Outcome reference = reference_machine.deliver(p, plans[0]);
    EXPECT_EQ(reference.stream, p.words);
    EXPECT_EQ(reference.list_ends, (std::vector<u32>{0, 1, 2, 3, 4}));
    EXPECT_EQ(reference.blocks, p.blocks());
    EXPECT_EQ(reference.itp_current, 32 * p.blocks());
    EXPECT_EQ(reference.istnrm & kListEndBits, kListEndBits);
    EXPECT_EQ(reference.lists[0], (Ta::ListStats{4, 0, 0, 10, 16, 1}));

    for (size_t i = 1; i < plans.size(); ++i) {
        SCOPED_TRACE(i);
        Delivery machine;
        const Outcome o = machine.deliver(p, plans[i]);
        EXPECT_EQ(o.stream, reference.stream);
        EXPECT_EQ(o.list_ends, reference.list_ends);
        for (u32 t = 0; t < Ta::kListTypes; ++t) EXPECT_EQ(o.lists[t], reference.lists[t]);
        EXPECT_EQ(o.blocks, reference.blocks);
        EXPECT_EQ(o.unclassified, reference.unclassified);
        EXPECT_EQ(o.itp_current, reference.itp_current);
        EXPECT_EQ(o.istnrm & kListEndBits, kListEndBits);
    }
}

// The stream handed over at render start is the whole stream, across several transfers.
TEST(TaPaths, RenderStartSeesEveryTransfer) {
    const test::Params p = test::every_kind();
    Delivery machine;
    std::vector<u32> handed;
    machine.core.on_render_start = [&](std::span<const u32> s) { handed.assign(s.begin(), s.end()); };
    machine.deliver(p, {{Path::Ch2Dma, 4}, {Path::StoreQueue, 3}});
    machine.write(Core::kStartRender, 1);
    EXPECT_EQ(handed, p.words);
}

}  // namespace
}  // namespace orvex::pvr
