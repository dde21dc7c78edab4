// Write journal, write hash and log, and the write-watched allocation of the large memories.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/write_watch.h"
#include "runtime/dc_memory.h"

namespace orvex::mem {
namespace {

class WriteTracking : public ::testing::Test {
protected:
    std::unique_ptr<DcMemory> m = std::make_unique<DcMemory>();
};

TEST_F(WriteTracking, UndoRestoresTheValueBeforeTheFirstStoreAndRedoReplays) {
    m->write32(0x8C000100, 0x11111111);
    m->write16(0x00200010, 0x2222);
    m->journal_on = true;
    m->write32(0x8C000100, 0xAAAAAAAA);  // A1
    m->write32(0xAC000100, 0xBBBBBBBB);  // A2, same word through another segment
    m->write8(0x8C000101, 0xCC);
    m->write16(0x00220010, 0x3333);      // flash mirror
    m->write64(0x04000008, 0x0102030405060708ull);
    ASSERT_EQ(m->journal.size(), 6u);
    const std::vector<DcMemory::WriteRecord> journal = m->journal;

    // Nothing of the replay reaches the instruments.
    int observed = 0;
    m->on_ram_write = [&](u32, u64, u32) { ++observed; };
    m->hash_writes = true;
    m->undo_journal();
    EXPECT_TRUE(m->journal.empty());
    EXPECT_EQ(m->read32(0x8C000100), 0x11111111u);
    EXPECT_EQ(m->read16(0x00200010), 0x2222u);
    EXPECT_EQ(m->read64(0x04000008), 0u);

    m->journal = journal;
    m->redo_journal();
    EXPECT_EQ(m->journal.size(), 6u);  // redo keeps it
    EXPECT_EQ(m->read32(0x8C000100), 0xBBBBCCBBu);
    EXPECT_EQ(m->read16(0x00200010), 0x3333u);
    EXPECT_EQ(m->read64(0x04000008), 0x0102030405060708ull);
    EXPECT_EQ(observed, 0);
    EXPECT_EQ(m->write_count, 0u);
    EXPECT_EQ(m->journal.size(), 6u);
}

struct NullDevice : MmioHandler {
    u32 read(u32, u32) override { return 0; }
    void write(u32, u32, u32) override { ++writes; }
    int writes = 0;
};

TEST_F(WriteTracking, RecordsNoLongerNamingABufferAreSkipped) {
    m->journal_on = true;
    m->write32(0x00000010, 0x12345678);  // boot area, a buffer while no device covers it
    m->write32(0x8C000000, 0x9ABCDEF0);
    NullDevice flash_chip;
    m->map_mmio(0x00000000, 0x00020000, &flash_chip);
    m->undo_journal();
    EXPECT_EQ(m->read32(0x8C000000), 0u);
    EXPECT_EQ(flash_chip.writes, 0);
    EXPECT_EQ(m->boot[0x10], 0x78);  // left as it was
}

TEST_F(WriteTracking, WriteLogSeesExactlyItsWindow) {
    std::vector<u64> logged;
    m->hash_writes = true;
    m->log_from = 10;
    m->log_to = 12;
    m->on_write_log = [&](u64 n, u32, u64, u32) { logged.push_back(n); };
    for (u32 i = 0; i < 20; ++i) m->write32(0x8C000000 + 4 * i, i);
    EXPECT_EQ(logged, (std::vector<u64>{10, 11}));
    EXPECT_EQ(m->write_count, 20u);
}

TEST_F(WriteTracking, MaskedPointersHashAlikeOnlyAsWords) {
    auto hash_of = [](auto store) {
        DcMemory d;
        d.hash_writes = true;
        d.hash_mask_pointers = true;
        store(d);
        return d.write_hash;
    };
    EXPECT_EQ(hash_of([](DcMemory& d) { d.write32(0x8C000020, 0x8C123456); }),
              hash_of([](DcMemory& d) { d.write32(0x8C000020, 0x0C123456); }));
    EXPECT_NE(hash_of([](DcMemory& d) { d.write16(0x8C000020, 0x8C12); }),
              hash_of([](DcMemory& d) { d.write16(0x8C000020, 0x0C12); }));
    u64 logged_value = 0;
    DcMemory d;
    d.hash_writes = true;
    d.hash_mask_pointers = true;
    d.log_from = 0;
    d.log_to = 1;
    d.on_write_log = [&](u64, u32, u64 v, u32) { logged_value = v; };
    d.write32(0x8C000020, 0xAC000040);
    EXPECT_EQ(logged_value, 0x0C000040u);  // the log shows the value as hashed
}

TEST_F(WriteTracking, LargeMemoriesAreWriteWatched) {
    ASSERT_FALSE(std::getenv("TAVUN_NO_WRITE_WATCH"));
    const platform::WriteWatchMethod method = platform::write_watch_method();
    ASSERT_NE(method, platform::WriteWatchMethod::None);
    for (u8* buffer : {m->ram.get(), m->vram.get(), m->aram.get()})
        EXPECT_EQ(platform::write_watch_method_of(buffer), method);
    EXPECT_TRUE(m->ram.get_deleter().watched);
    EXPECT_TRUE(m->vram.get_deleter().watched);
    EXPECT_TRUE(m->aram.get_deleter().watched);

    std::vector<std::size_t> pages;
    ASSERT_TRUE(platform::write_watch_get(m->ram.get(), pages, true));
    pages.clear();
    m->write32(0x8C003000, 1);
    m->write8(0x8C005001, 1);
    (void)m->read32(0x8C007000);
    m->enable_fast_writes();
    m->write32_at(0x8C000000, 0x8C009004, 7);  // the direct store path is watched as well
    ASSERT_TRUE(platform::write_watch_get(m->ram.get(), pages, false));
    EXPECT_EQ(pages, (std::vector<std::size_t>{3, 5, 9}));
}

TEST(WriteTrackingEnv, NoWriteWatchGivesPlainZeroedMemory) {
    setenv("TAVUN_NO_WRITE_WATCH", "", 1);
    auto m = std::make_unique<DcMemory>();
    unsetenv("TAVUN_NO_WRITE_WATCH");
    for (const DcMemory::TrackedBuffer* b : {&m->ram, &m->vram, &m->aram}) {
        EXPECT_FALSE(b->get_deleter().watched);
        EXPECT_EQ(platform::write_watch_method_of(b->get()), platform::WriteWatchMethod::None);
    }
    for (u32 i = 0; i < kRamSize; i += 4093) ASSERT_EQ(m->ram[i], 0) << i;
    m->write32(0x8C000000, 5);
    EXPECT_EQ(m->read32(0x8C000000), 5u);
}

}  // namespace
}  // namespace orvex::mem
