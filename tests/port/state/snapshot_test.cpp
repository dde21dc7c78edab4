// Machine snapshots on a synthetic machine: round trips, the portable form across processes, and
// hostile streams that must be refused without changing the machine.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "port/state/agree.h"
#include "port/frame/runahead.h"
#include "port/state/stream.h"
#include "tests/port/snapshot_rig.h"
#include "tests/port/temp_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::size_t mark_offset(const char* name) {
    for (const auto& m : tavun::state::g_marks)
        if (std::string(m.name) == name) return m.offset;
    ADD_FAILURE() << "no mark " << name;
    return 0;
}

std::string load_error(SnapshotRig& rig, const Bytes& stream) {
    try {
        tavun_state_load(rig.m, stream);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

class Snapshot : public ::testing::Test {
protected:
    void SetUp() override { tavun::frame::reset_for_tests(); }
    SnapshotRig rig;
};

TEST_F(Snapshot, SaveLoadSaveGivesIdenticalBytes) {
    for (int i = 0; i < 3; ++i) rig.frame_body(40);
    const Bytes a = rig.snapshot();
    ASSERT_GT(a.size(), 26u << 20);
    EXPECT_EQ(0, std::memcmp(a.data(), "1IUT", 4));
    // Run on, then go back: the machine must be exactly where it was.
    for (int i = 0; i < 3; ++i) rig.frame_body(40);
    EXPECT_NE(a, rig.snapshot());
    tavun_state_load(rig.m, a);
    EXPECT_EQ("", SnapshotRig::difference(a, rig.snapshot()));
}

TEST_F(Snapshot, LoadedMachineRunsOnLikeTheOriginal) {
    rig.frame_body();
    const Bytes start = rig.snapshot();
    for (int i = 0; i < 4; ++i) rig.frame_body();
    const Bytes first_run = rig.snapshot();
    tavun_state_load(rig.m, start);
    for (int i = 0; i < 4; ++i) rig.frame_body();
    EXPECT_EQ(first_run, rig.snapshot());
}

TEST_F(Snapshot, RefusedInsideAnExceptionHandler) {
    Bytes out{1, 2, 3};
    rig.m.exception_depth = 1;
    EXPECT_FALSE(tavun_state_save(rig.m, out));
    EXPECT_FALSE(tavun_state_save_portable(rig.m, out));
    EXPECT_EQ(out, (Bytes{1, 2, 3}));
    EXPECT_FALSE(tavun_state_safe_point(rig.m));
    rig.m.exception_depth = 0;
}

TEST_F(Snapshot, SectionsInStreamOrderWithDeviceBlocksOfTheirSizes) {
    const Bytes s = rig.snapshot();
    auto size_of = [&](const char* name) {
        const auto& marks = tavun::state::g_marks;
        for (std::size_t i = 0; i < marks.size(); ++i)
            if (std::string(marks[i].name) == name)
                return (i + 1 < marks.size() ? marks[i + 1].offset : s.size()) - marks[i].offset;
        return std::size_t{0};
    };
    EXPECT_EQ(4u, mark_offset("cpu sh4 ctx"));
    EXPECT_EQ(296u, size_of("cpu sh4 ctx"));
    EXPECT_EQ(24u, size_of("sh4 intc"));
    EXPECT_EQ(112u, size_of("sh4 tmu"));
    EXPECT_EQ(64u, size_of("holly intc"));
    EXPECT_EQ(144u, size_of("spg"));
    EXPECT_EQ(8u * 3 + 4 + 1, size_of("system contadores"));
    EXPECT_EQ(16u << 20, size_of("ram"));
    EXPECT_EQ(336u, size_of("arm7"));
    EXPECT_EQ(720u, size_of("aica dsp"));
    EXPECT_EQ(64u * 248, size_of("aica canales"));
    EXPECT_EQ(16u, size_of("rtc"));
    EXPECT_EQ(336u, size_of("g2 dma"));
    EXPECT_EQ(432u, size_of("sysblock"));
    EXPECT_EQ(160u, size_of("sh4 dmac"));
    EXPECT_EQ(32u + 24 + 8, size_of("maple"));  // registers, counters, no pending replies
    EXPECT_EQ(36u, size_of("cartucho"));
    EXPECT_EQ(336u, size_of("g1 dma"));
    EXPECT_EQ(131072u + 4 + 1 + 1 + 4 + 1 + 4 + 1 + 1 + 4, size_of("flash aw"));
    EXPECT_EQ(35u, size_of("placa aw"));
    // The AICA's own list of saved blocks agrees with the stream.
    std::size_t aica_bytes = 0;
    rig.aica->for_each_snapshot_block([&](const char*, void*, std::size_t n) { aica_bytes += n; });
    EXPECT_EQ(aica_bytes, mark_offset("rtc") - mark_offset("aica regs"));
    EXPECT_STREQ("?", tavun_state_section_at(0));
    EXPECT_STREQ("cpu sh4 ctx", tavun_state_section_at(4));
    EXPECT_STREQ("placa aw", tavun_state_section_at(s.size() - 1));
}

TEST_F(Snapshot, MapleRepliesAndTaWordsTravel) {
    rig.maple->pending.push_back({0x0C001000, {1, 2, 3}});
    rig.maple->pending.push_back({0x0C002000, {}});
    rig.pvr->ta.stream = {7, 8, 9, 10};
    const Bytes s = rig.snapshot();
    rig.maple->pending.clear();
    rig.pvr->ta.stream.clear();
    tavun_state_load(rig.m, s);
    ASSERT_EQ(2u, rig.maple->pending.size());
    EXPECT_EQ(0x0C001000u, rig.maple->pending[0].address);
    EXPECT_EQ((std::vector<orvex::u32>{1, 2, 3}), rig.maple->pending[0].words);
    EXPECT_TRUE(rig.maple->pending[1].words.empty());
    EXPECT_EQ((std::vector<orvex::u32>{7, 8, 9, 10}), rig.pvr->ta.stream);
}

TEST_F(Snapshot, BadStreamsAreRefusedAndChangeNothing) {
    rig.frame_body();
    const Bytes good = rig.snapshot();
    rig.frame_body();
    const Bytes before = rig.snapshot();

    // Truncation: short heads, and a cut at each section boundary and just inside it.
    std::vector<std::size_t> cuts{0, 1, 2, 3, 4, 5, 299, 300, good.size() - 1};
    for (const auto& m : tavun::state::g_marks)
        for (std::size_t d : {0, 1, 7})
            if (m.offset + d < good.size()) cuts.push_back(m.offset + d);
    for (std::size_t cut : cuts) {
        const Bytes head(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ("tavun state: snapshot truncado", load_error(rig, head)) << cut;
    }

    Bytes other = good;
    other[0] = 'X';
    EXPECT_EQ("tavun state: snapshot de otro formato", load_error(rig, other));

    struct Poke {
        const char* section;
        std::size_t offset;
        std::uint8_t value;
        const char* what;
    };
    const Poke pokes[] = {
        {"planificador", 15, 0x7F, "scheduler next"},
        {"sh4 tmu", 3 * 4 + 3 * 4 + 3 * 2 + 2, 64, "tmu shift"},
        {"pvr ta", 5 * 24 + 16, 9, "ta list"},
        {"aica dsp", 176 * 4 + 4, 0, "dsp ring mask"},
        {"cartucho", 4, 7, "cart bank"},
        {"rtc", 4, 2, "rtc write enable"},
        {"system contadores", 24, 1, "exception depth"},
        {"arm7", 12 * 8 + 16 * 4 + 2 * 4 + 22 * 4 + 2 * 4, 2, "bool"},
    };
    for (const auto& p : pokes) {
        Bytes bad = good;
        bad[mark_offset(p.section) + p.offset] = p.value;
        const std::string error = load_error(rig, bad);
        EXPECT_NE(std::string::npos, error.find("fuera de rango")) << p.what << ": " << error;
        EXPECT_NE(std::string::npos, error.find(p.what)) << error;
    }
    EXPECT_EQ(before, rig.snapshot());

    // A machine with another scheduler event cannot take the stream.
    rig.m.scheduler.add("extra", [](orvex::u64, orvex::u64) {});
    const Bytes with_extra = rig.snapshot();
    EXPECT_EQ("tavun state: cambio el numero de eventos", load_error(rig, good));
    EXPECT_EQ(with_extra, rig.snapshot());
}

TEST_F(Snapshot, EveryTruncationOfTheDeviceSectionsIsRefused) {
    // The device part of the stream (no large memories), cut at every length.
    rig.maple->pending.push_back({0x0C001000, {1, 2, 3}});
    rig.pvr->ta.stream = {7, 8, 9};
    const Bytes before = rig.snapshot();
    tavun::state::g_marks.clear();
    Bytes devices;
    tavun::state::save_stream(rig.m, devices, false);
    // Inside the large byte arrays (operand-cache RAM, console flash, AICA registers, board flash)
    // only their edges are cut; everywhere else every length.
    std::vector<std::pair<std::size_t, std::size_t>> skip{
        {mark_offset("ocram") + 8, mark_offset("memoria registros p4/sq") - 8},
        {mark_offset("aica regs") + 8, mark_offset("arm7") - 8},
        {mark_offset("flash aw") + 8, mark_offset("flash aw") + 131072 - 8}};
    std::size_t refused = 0, tried = 0;
    for (std::size_t cut = 0; cut < devices.size(); ++cut) {
        for (const auto& [lo, hi] : skip)
            if (cut >= lo && cut < hi) cut = hi;
        ++tried;
        try {
            tavun::state::load_stream(rig.m, devices.data(), cut, false);
        } catch (const std::runtime_error& e) {
            ++refused;
            if (std::string(e.what()) != "tavun state: snapshot truncado") ADD_FAILURE() << cut << e.what();
        }
    }
    EXPECT_EQ(tried, refused);
    EXPECT_GT(tried, 20000u);
    EXPECT_EQ(before, rig.snapshot());
}

TEST_F(Snapshot, SectionHashesNameEverySection) {
    Bytes s;
    ASSERT_TRUE(tavun_state_save_portable(rig.m, s));
    const std::string text = tavun_state_section_hashes(s);
    EXPECT_EQ(0u, text.find("0 direcciones anuladas;"));
    EXPECT_NE(std::string::npos, text.find(" cpu sh4 ctx="));
    EXPECT_NE(std::string::npos, text.find(" placa aw="));
    // A byte inside a device block does not take part in the agreement hash; one in RAM does.
    const std::uint64_t h = tavun_state_agree_hash(s);
    Bytes in_block = s;
    in_block[mark_offset("sh4 intc")] ^= 1;
    EXPECT_EQ(h, tavun_state_agree_hash(in_block));
    Bytes in_ram = s;
    in_ram[mark_offset("ram") + 100] ^= 1;
    EXPECT_NE(h, tavun_state_agree_hash(in_ram));
}

// The child half of the two-process test: writes a portable snapshot of a fresh rig.
TEST_F(Snapshot, PortableChild) {
    const char* out = std::getenv("TAVUN_TEST_PORTABLE_OUT");
    if (!out) GTEST_SKIP() << "run by PortableSnapshotsOfTwoProcessesAreIdentical";
    for (int i = 0; i < 5; ++i) rig.frame_body();
    Bytes s;
    ASSERT_TRUE(tavun_state_save_portable(rig.m, s));
    std::ofstream(out, std::ios::binary).write(reinterpret_cast<const char*>(s.data()),
                                               static_cast<std::streamsize>(s.size()));
}

TEST_F(Snapshot, PortableSnapshotsOfTwoProcessesAreIdentical) {
    if (std::getenv("TAVUN_TEST_PORTABLE_OUT")) GTEST_SKIP();
    TempFolder dir;
    const std::string path = (dir.path() / "child.state").string();
    // A second process of this test program, with its own addresses for every object.
    std::string self(4096, '\0');
    self.resize(static_cast<std::size_t>(readlink("/proc/self/exe", self.data(), self.size())));
    const std::string command = "TAVUN_TEST_PORTABLE_OUT='" + path + "' '" + self +
                                "' --gtest_filter=Snapshot.PortableChild >/dev/null 2>&1";
    ASSERT_EQ(0, std::system(command.c_str()));
    std::ifstream in(path, std::ios::binary);
    const Bytes theirs{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    // This process goes through an extra load before reaching the same state.
    for (int i = 0; i < 2; ++i) rig.frame_body();
    const Bytes early = rig.snapshot();
    for (int i = 0; i < 3; ++i) rig.frame_body();
    tavun_state_load(rig.m, early);
    for (int i = 0; i < 3; ++i) rig.frame_body();
    Bytes ours;
    ASSERT_TRUE(tavun_state_save_portable(rig.m, ours));
    ASSERT_EQ(theirs.size(), ours.size());
    EXPECT_TRUE(theirs == ours);
    EXPECT_EQ(tavun_state_agree_hash(theirs), tavun_state_agree_hash(ours));

    // And the other process's snapshot loads here.
    rig.frame_body();
    tavun_state_load_portable(rig.m, theirs);
    Bytes again;
    ASSERT_TRUE(tavun_state_save_portable(rig.m, again));
    EXPECT_TRUE(again == ours);
}

TEST(SnapshotResume, ThrowsTheNonLocalReturnToTheFrameEntry) {
    SnapshotRig rig;
    try {
        tavun_state_resume(rig.m, 0x8c023128);
        FAIL();
    } catch (const orvex::sh4::NonLocalReturn& r) {
        EXPECT_EQ(0x8c023128u, r.target());
        EXPECT_EQ(0x8c023128u, rig.m.ctx.pc);
    }
}

}  // namespace

namespace {

struct MysteryDevice : orvex::mem::MmioHandler {
    orvex::u32 read(orvex::u32, orvex::u32) override { return 0; }
    void write(orvex::u32, orvex::u32, orvex::u32) override {}
};
struct SerialCaptureForTest : MysteryDevice {};

TEST(SnapshotRegistry, ListsUnknownDevicesAndSavesRepeatedKindsInOrder) {
    tavun::frame::reset_for_tests();
    SnapshotRig rig;
    MysteryDevice mystery;
    SerialCaptureForTest serial;
    orvex::aica::Rtc second_rtc(rig.m.scheduler, 2000000);
    rig.m.memory.map_mmio(0x00710100, 0x00710200, &second_rtc);
    rig.m.memory.map_mmio(0x01000000, 0x01000100, &mystery);
    rig.m.memory.map_mmio(0x01000100, 0x01000200, &mystery);  // one device, two ranges
    rig.m.memory.map_p4(0xFFE80000, 0xFFE80028, &serial);
    testing::internal::CaptureStderr();
    std::vector<std::uint8_t> s;
    ASSERT_TRUE(tavun_state_save(rig.m, s));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("rtc=2 g2=1")) << err;
    EXPECT_NE(std::string::npos, err.find("desconocidos=1")) << err;
    EXPECT_NE(std::string::npos, err.find("tavun state: SIN GUARDAR: ")) << err;
    EXPECT_NE(std::string::npos, err.find("MysteryDevice")) << err;
    EXPECT_EQ(std::string::npos, err.find("SerialCapture")) << err;
    // Both clocks under one mark, in mapping order.
    const std::size_t rtc = [&] {
        for (const auto& m : tavun::state::g_marks)
            if (std::string(m.name) == "rtc") return m.offset;
        return std::size_t{0};
    }();
    orvex::u32 first = 0, second = 0;
    std::memcpy(&first, s.data() + rtc, 4);
    std::memcpy(&second, s.data() + rtc + 16, 4);
    EXPECT_EQ(rig.rtc->state.seconds, first);
    EXPECT_EQ(second_rtc.state.seconds, second);
    EXPECT_STREQ("g2 dma", tavun_state_section_at(rtc + 32));
    tavun::state::forget(rig.m);
}

}  // namespace
