// The device wiring from a folder of prepared chip images: the cartridge and G1 DMA answer guest
// reads with the chip words, the BIOS flash with its save file and seed, the switches that leave
// devices out, and the per-run reset of the developer hooks.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "port/wiring/register_devices.h"
#include "port/dev/hooks.h"
#include "port/wiring/state.h"
#include "runtime/guest_calls.h"
#include "runtime/machine/system.h"
#include "tests/port/scoped_env.h"
#include "tests/port/temp_folder.h"
#include "tests/port/wiring_rig.h"
#include "port/input/pad.h"
#include "port/state/hash.h"

namespace {

using orvex::u16;
using orvex::u32;
using tavun::kFiles;

constexpr u32 kMprOffset = 0x2000;
constexpr u32 kChipSize = 0x4000;

// A chip's bytes: its index in the high nibble of every word, the word number below it.
std::string chip_bytes(u32 chip) {
    std::string bytes(kChipSize, '\0');
    for (u32 w = 0; w < kChipSize / 2; ++w) {
        const u16 v = static_cast<u16>(chip << 12 | (w & 0x0FFF));
        bytes[2 * w] = static_cast<char>(v);
        bytes[2 * w + 1] = static_cast<char>(v >> 8);
    }
    if (chip == 0) {
        std::memcpy(bytes.data() + 0x58, &kMprOffset, 4);  // where the mask-ROM area starts
        // File 0 of the mask-ROM file table starts where mask ROM 1 does.
        const u32 file0 = 0x02000000 - kMprOffset;
        std::memcpy(bytes.data() + kMprOffset + 8, &file0, 4);
    }
    return bytes;
}

u16 chip_word(u32 chip, u32 byte_offset) {
    if (chip == 0 && (byte_offset == 0x58 || byte_offset == 0x5A)) return static_cast<u16>(kMprOffset >> (byte_offset == 0x5A ? 16 : 0));
    return static_cast<u16>(chip << 12 | ((byte_offset / 2) & 0x0FFF));
}

class Wiring : public ::testing::Test {
protected:
    Wiring()
        : env{{"TAVUN_NO_FLASH", nullptr},       {"TAVUN_NO_CART", nullptr},      {"TAVUN_AW_BIOS", nullptr},
              {"TAVUN_NET", nullptr},            {"TAVUN_FLASH_TRACE", nullptr},  {"TAVUN_CART_TRACE", nullptr},
              {"TAVUN_ENTRY_TRACE", nullptr},    {"TAVUN_READ_WATCH", nullptr},   {"TAVUN_MMIO_WRITE_WATCH", nullptr},
              {"TAVUN_TA_LIST_TRACE", nullptr},  {"TAVUN_TA_LIST_FRAMES", nullptr}, {"TAVUN_TASK_TRACE", nullptr},
              {"TAVUN_C_FUNCS", nullptr}} {
        env.set("TAVUN_DECRYPTED_DIR", chips_dir().c_str());
        env.set("TAVUN_SAVE_DIR", save_dir().c_str());
        tavun::release_state();
    }
    ~Wiring() override {
        tavun::release_state();
        orvex::sh4::guest_call_hook = nullptr;
        orvex::sh4::guest_call_return_hook = nullptr;
    }

    std::string chips_dir() const { return (folder.path() / "chips").string(); }
    std::string save_dir() const { return (folder.path() / "saves").string(); }
    void write_chips(u32 count) {
        for (u32 i = 0; i < count; ++i) folder.write(folder.path() / "chips" / kFiles[i].name, chip_bytes(i));
    }

    // A word read through the cartridge's PIO register at a byte address of the image: the bank
    // first (the mask-ROM area is banked in 128 MiB steps), then the word offset inside it.
    static u16 pio_word(orvex::System& m, u32 address) {
        m.memory.write32(0xA05F7004, 0x007F);
        m.memory.write32(0xA05F7000, 0xFFFF);
        m.memory.write32(0xA05F7080, address >> 27);
        const u32 word = (address & 0x07FFFFFF) / 2;
        m.memory.write32(0xA05F7004, word >> 16);
        m.memory.write32(0xA05F7000, word & 0xFFFF);
        return m.memory.read16(0xA05F7080);
    }

    // Selects file 0 of the mask-ROM file table and lets G1 DMA copy its first 64 bytes to RAM.
    static std::vector<u16> dma_file0(orvex::System& m) {
        for (u32 b = 0; b < 64; b += 4) m.memory.write32(0x8C200000 + b, 0xEEEEEEEE);
        m.memory.write32(0xA05F7004, 0x007F);  // bank 0
        m.memory.write32(0xA05F7000, 0xFFFF);
        m.memory.write32(0xA05F7080, 0);
        m.memory.write32(0xA05F7010, 0);
        m.memory.write32(0xA05F7014, 0);
        m.memory.write32(0xA05F7018, 0);
        m.memory.write32(0xA05F7404, 0x0C200000);
        m.memory.write32(0xA05F7408, 64);
        m.memory.write32(0xA05F7414, 1);
        m.memory.write32(0xA05F7418, 1);
        m.scheduler.advance_to(m.scheduler.now + 100000);
        std::vector<u16> words;
        for (u32 b = 0; b < 64; b += 2) words.push_back(m.memory.read16(0x8C200000 + b));
        return words;
    }

    // Runs the wiring and returns what it printed on standard output and standard error.
    std::pair<std::string, std::string> wire(orvex::System& m) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        tavun_register_devices(m);
        std::string err = testing::internal::GetCapturedStderr();
        return {testing::internal::GetCapturedStdout(), err};
    }

    TempFolder folder;
    ScopedEnv env;
};

TEST_F(Wiring, GuestReadsReachEveryChipThroughTheCartridge) {
    write_chips(8);
    orvex::System m;
    const auto [out, err] = wire(m);
    EXPECT_NE(out.find("tavun cart: Atomiswave cart mapped (" + chips_dir() + ", mpr_offset=00002000)\n"),
              std::string::npos);
    EXPECT_EQ(err.find("aviso"), std::string::npos);
    for (u32 i = 0; i < 8; ++i) {
        for (u32 offset : {0x0u, 0x102u, kChipSize - 2}) {
            EXPECT_EQ(pio_word(m, kFiles[i].address + offset), chip_word(i, offset)) << kFiles[i].name << " +" << offset;
        }
    }
    EXPECT_EQ(pio_word(m, 0x08000000), 0) << "no chip between mask ROMs 3 and 4";
    EXPECT_EQ(pio_word(m, 0x10000000), 0);
    EXPECT_EQ(m.memory.decode(0xA05F7400).handler, tavun::state().g1.get());

    // G1 DMA pulls program-area words into main RAM.
    const u32 word = 0x200 / 2;
    m.memory.write32(0xA05F7004, word >> 16);
    m.memory.write32(0xA05F7000, word & 0xFFFF);
    m.memory.write32(0xA05F7404, 0x0C100000);
    m.memory.write32(0xA05F7408, 64);
    m.memory.write32(0xA05F7414, 1);
    m.memory.write32(0xA05F7418, 1);
    m.scheduler.advance_to(m.scheduler.now + 100000);
    for (u32 b = 0; b < 64; b += 2) EXPECT_EQ(m.memory.read16(0x8C100000 + b), chip_word(0, 0x200 + b)) << b;
    // And a mask-ROM file.
    std::vector<u16> expected;
    for (u32 b = 0; b < 64; b += 2) expected.push_back(chip_word(1, b));
    EXPECT_EQ(dma_file0(m), expected);
}

TEST_F(Wiring, OnlyTheProgramChipWarnsForEachMaskRom) {
    write_chips(1);
    orvex::System m;
    const auto [out, err] = wire(m);
    size_t warnings = 0;
    for (size_t at = 0; (at = err.find("tavun cart: aviso, ", at)) != std::string::npos; ++at) ++warnings;
    EXPECT_EQ(warnings, 7u);
    EXPECT_NE(err.find("(esa mask ROM leera ceros)\n"), std::string::npos);
    EXPECT_NE(out.find("Atomiswave cart mapped"), std::string::npos);
    EXPECT_EQ(pio_word(m, 0x02000000 + 4), 0);
    EXPECT_EQ(pio_word(m, 4), chip_word(0, 4));
    EXPECT_EQ(dma_file0(m), std::vector<u16>(32, 0)) << "DMA from a missing mask ROM delivers zero words";
}

TEST_F(Wiring, MissingProgramChipMeansNoCartridge) {
    orvex::System m;
    const auto [out, err] = wire(m);
    EXPECT_NE(err.find("tavun cart: " + chips_dir() + "/qv7710p01.fmem1.dec: no se puede abrir (TAVUN_DECRYPTED_DIR=" +
                       chips_dir() + "); sin cartucho\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(out.find("tavun cart:"), std::string::npos);
    EXPECT_EQ(tavun::state().cart, nullptr);
    EXPECT_EQ(tavun::state().image, nullptr);
    EXPECT_EQ(m.memory.decode(0xA05F7000).kind, orvex::mem::DcMemory::Target::Unmapped);
    EXPECT_EQ(m.memory.decode(0xA05F7400).kind, orvex::mem::DcMemory::Target::Unmapped);
}

TEST_F(Wiring, SwitchesThatLeaveDevicesOut) {
    write_chips(1);
    struct Case {
        const char* no_flash;
        const char* no_cart;
        bool flash, cart;
    };
    const Case cases[] = {
        {nullptr, nullptr, true, true}, {"0", "", true, true},  {"", "0", true, true},
        {"1", nullptr, false, true},    {nullptr, "yes", true, false},
    };
    for (const Case& c : cases) {
        tavun::release_state();
        ScopedEnv local{{"TAVUN_NO_FLASH", c.no_flash}, {"TAVUN_NO_CART", c.no_cart}};
        orvex::System m;
        const auto [out, err] = wire(m);
        const std::string label = std::string(c.no_flash ? c.no_flash : "(unset)") + "/" + (c.no_cart ? c.no_cart : "(unset)");
        EXPECT_EQ(out.find("tavun flash: AMD BIOS flash") != std::string::npos, c.flash) << label;
        EXPECT_EQ(tavun::state().flash != nullptr, c.flash) << label;
        EXPECT_EQ(tavun::state().cart != nullptr, c.cart) << label;
        EXPECT_EQ(m.memory.decode(0xA0000000).kind == orvex::mem::DcMemory::Target::Device, c.flash) << label;
    }
}

TEST_F(Wiring, FlashStatusFromSaveSeedOrNothing) {
    const std::string seed_path = (folder.path() / "seed.bin").string();
    const std::string save = save_dir() + "/aw_bios_flash.bin";
    struct Case {
        const char* what;
        int save_size;  // -1 none
        int seed_size;  // -1 none
        const char* status;
        std::uint8_t first_byte;
    };
    const Case cases[] = {
        {"nothing", -1, -1, "erased (0xFF)", 0xFF},
        {"short seed", -1, 100000, "erased (0xFF)", 0xFF},
        {"seed", -1, 0x20000, "seeded from TAVUN_AW_BIOS", 0x5E},
        {"save wins over seed", 0x20000, 0x20000, "loaded from save", 0x5A},
        {"short save falls to the seed", 1000, 0x20000, "seeded from TAVUN_AW_BIOS", 0x5E},
    };
    for (const Case& c : cases) {
        tavun::release_state();
        std::filesystem::remove(save);
        std::filesystem::remove(seed_path);
        if (c.save_size >= 0) folder.write(save, std::string(c.save_size, '\x5A'));
        if (c.seed_size >= 0) folder.write(seed_path, std::string(c.seed_size, '\x5E'));
        ScopedEnv local{{"TAVUN_AW_BIOS", c.seed_size >= 0 ? seed_path.c_str() : nullptr}};
        orvex::System m;
        const auto [out, err] = wire(m);
        EXPECT_NE(out.find("tavun flash: AMD BIOS flash at 0xA0000000 (" + save_dir() + "/aw_bios_flash.bin, " +
                           c.status + ")\n"),
                  std::string::npos)
            << c.what << ": " << out;
        EXPECT_EQ(m.memory.read8(0xA0000123), c.first_byte) << c.what;
        EXPECT_EQ(tavun::state().flash->state.busy_reads, 3u);
    }
}

TEST_F(Wiring, SeedReachesTheSaveFileAtTheNextFlush) {
    const std::string seed_path = (folder.path() / "seed.bin").string();
    folder.write(seed_path, std::string(0x20000, '\x42'));
    env.set("TAVUN_AW_BIOS", seed_path.c_str());
    orvex::System m;
    wire(m);
    testing::internal::CaptureStderr();
    tavun::release_state();  // the exit teardown flushes
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("tavun flash: programs=0 "), std::string::npos);
    EXPECT_EQ(TempFolder::read(save_dir() + "/aw_bios_flash.bin"), std::string(0x20000, '\x42'));
}

TEST_F(Wiring, NetplayRunNeverWritesTheFlashSave) {
    env.set("TAVUN_NET", "client");
    orvex::System m;
    wire(m);
    auto& flash = *tavun::state().flash;
    EXPECT_TRUE(flash.path.empty());
    // The guest programs a byte with the unlock sequence.
    m.memory.write8(0xA0005555, 0xAA);
    m.memory.write8(0xA0002AAA, 0x55);
    m.memory.write8(0xA0005555, 0xA0);
    m.memory.write8(0xA0000010, 0x12);
    testing::internal::CaptureStderr();
    tavun::release_state();
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(std::filesystem::exists(save_dir() + "/aw_bios_flash.bin"));
}

TEST_F(Wiring, FlashTraceLinesCarryTheGuestPc) {
    const std::string trace = (folder.path() / "flash.log").string();
    env.set("TAVUN_NO_CART", "1");
    env.set("TAVUN_FLASH_TRACE", trace.c_str());
    orvex::System m;
    wire(m);
    m.ctx.pc = 0x8C00ABCD;
    m.memory.write8(0xA0000020, 0x33);  // not a command: traced as ignored
    m.memory.write8(0xA0005555, 0xAA);
    m.memory.write8(0xA0002AAA, 0x55);
    m.memory.write8(0xA0005555, 0xA0);
    m.memory.write8(0xA0000010, 0x12);
    testing::internal::CaptureStderr();
    tavun::release_state();  // closes the trace it owns
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("tavun flash: programs=1 "), std::string::npos) << report;
    const std::string text = TempFolder::read(trace);
    EXPECT_EQ(text, "flash ignored addr=00020 val=33 pc=8c00abcd\n");
}

TEST_F(Wiring, RestartReplacesDevicesAndClosesTheOldCartLog) {
    write_chips(1);
    const std::string log1 = (folder.path() / "cart1.log").string();
    env.set("TAVUN_CART_TRACE", log1.c_str());
    {
        orvex::System m;
        wire(m);
        pio_word(m, 0x10);
    }
    const std::string log2 = (folder.path() / "cart2.log").string();
    env.set("TAVUN_CART_TRACE", log2.c_str());
    orvex::System m2;
    wire(m2);
    ASSERT_NE(tavun::state().cart.get(), nullptr);
    EXPECT_EQ(tavun::state().cart->log, tavun::state().cart_log);
    EXPECT_EQ(pio_word(m2, 6), chip_word(0, 6));
    const std::string old_log = TempFolder::read(log1);
    EXPECT_NE(old_log.find("AWCART summary dmas=0 bytes=0 past_end=0 bank3=0 pio_reads=1"), std::string::npos) << old_log;
}

TEST_F(Wiring, InProcessRestartWiresEverythingAfresh) {
    write_chips(1);
    const std::string hash1 = (folder.path() / "hash1.txt").string();
    const std::string hash2 = (folder.path() / "hash2.txt").string();
    const std::string flow = (folder.path() / "flow.txt").string();
    ScopedEnv local{{"TAVUN_STATE_HASH", hash1.c_str()}, {"TAVUN_ARCADE_FLOW_TRACE", flow.c_str()},
                    {"TAVUN_POINT_HEALTH", "1:0:5"}, {"TAVUN_PRESS_P2", "lp@0"}, {"TAVUN_NO_INPUT", nullptr},
                    {"TAVUN_NO_PAD", nullptr}, {"TAVUN_NET", nullptr}};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
        WiringRig run;
        tavun_register_devices(run.machine);
        run.attach();
        run.machine.scheduler.advance_to(400000);
        tavun_state_hash_vblank(run.machine);
    }  // the run releases its bus before its machine
    EXPECT_EQ(g_p1_state, nullptr);
    local.set("TAVUN_STATE_HASH", hash2.c_str());
    WiringRig run;
    tavun_register_devices(run.machine);
    run.attach();
    run.machine.scheduler.advance_to(400000);
    tavun_state_hash_vblank(run.machine);
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(g_p1_state, &run.controller->state);
    EXPECT_EQ(TempFolder::read(hash1).substr(0, 28), "# frame ram vram cpu aram\n0 ") << "closed complete";
    EXPECT_EQ(tavun::state().p2_script.presses.size(), 2u) << "each run appends its script";
    const auto answer = run.transfer(1, 9, {0x01000000}, 4);
    EXPECT_EQ(answer[2] & 0xFFFF, 0xFFFBu);
    run.controller->state.buttons = 0xF7FF;
    EXPECT_EQ(tavun::state().board->flags(), 1);
    EXPECT_EQ(pio_word(run.machine, 6), chip_word(0, 6));
    tavun::close_state_hash();
}

TEST_F(Wiring, DeveloperHooksAreLayeredOncePerRun) {
    const std::string trace = (folder.path() / "entry.txt").string();
    env.set("TAVUN_ENTRY_TRACE", trace.c_str());
    env.set("TAVUN_NO_FLASH", "1");
    env.set("TAVUN_NO_CART", "1");
    int outside_calls = 0;
    orvex::sh4::guest_call_hook = [&](orvex::sh4::Ctx&, orvex::Memory&, u32) { ++outside_calls; };

    auto first = std::make_unique<orvex::System>();
    wire(*first);
    EXPECT_EQ(tavun::hooks::call_layers(), 1);
    // Someone wraps the first run's layer; the restart cannot peel it any more.
    auto wrapped = orvex::sh4::guest_call_hook;
    int wrapper_calls = 0;
    orvex::sh4::guest_call_hook = [&, wrapped](orvex::sh4::Ctx& c, orvex::Memory& mem, u32 t) {
        ++wrapper_calls;
        wrapped(c, mem, t);
    };
    first.reset();  // the first run's machine is gone

    orvex::System second;
    wire(second);
    EXPECT_EQ(tavun::hooks::call_layers(), 1);
    orvex::sh4::guest_call_hook(second.ctx, second.memory, 0x8C079B32);
    EXPECT_EQ(wrapper_calls, 1);
    EXPECT_EQ(outside_calls, 1) << "the hook below every layer still runs, once";

    // A run without the trace peels its layer and leaves the rest alone.
    env.set("TAVUN_ENTRY_TRACE", nullptr);
    orvex::System third;
    wire(third);
    EXPECT_EQ(tavun::hooks::call_layers(), 0);
    orvex::sh4::guest_call_hook(third.ctx, third.memory, 0x8C001000);
    EXPECT_EQ(outside_calls, 2);
    first.reset();
    std::fflush(nullptr);
    const std::string text = TempFolder::read(trace);
    EXPECT_EQ(text, R"({"kind":"entry","frame":0,"target":2349308722,"r4":0,"r5":0,"r6":0,"pr":0,"scene":0,"selector":0})"
                    "\n");
}

TEST_F(Wiring, TraceSettingsThatAreRefused) {
    env.set("TAVUN_NO_FLASH", "1");
    env.set("TAVUN_NO_CART", "1");
    env.set("TAVUN_TA_LIST_TRACE", (folder.path() / "ta.txt").c_str());
    for (const char* frames : {"10:5", "10:20x", "10", "", "a:b"}) {
        ScopedEnv local{{"TAVUN_TA_LIST_FRAMES", frames}};
        orvex::System m;
        const auto [out, err] = wire(m);
        EXPECT_NE(err.find("ta list trace: requires TAVUN_TA_LIST_FRAMES=first:last\n"), std::string::npos) << frames;
        EXPECT_EQ(tavun::hooks::call_layers(), 0);
        EXPECT_FALSE(m.memory.on_sq_flush);
    }
    {
        ScopedEnv local{{"TAVUN_TA_LIST_FRAMES", "3:9"}, {"TAVUN_TA_LIST_RESOLVE", ""}};
        orvex::System m;
        const auto [out, err] = wire(m);
        EXPECT_EQ(err.find("ta list trace"), std::string::npos);
        EXPECT_EQ(tavun::hooks::call_layers(), 1);
        EXPECT_EQ(tavun::hooks::return_layers(), 1);
        EXPECT_TRUE(m.memory.on_sq_flush);
        EXPECT_TRUE(m.memory.on_ram_write);
    }
    {
        ScopedEnv local{{"TAVUN_TA_LIST_TRACE", nullptr}, {"TAVUN_READ_WATCH", ""}, {"TAVUN_MMIO_WRITE_WATCH", "0"}};
        orvex::System m;
        wire(m);
        EXPECT_TRUE(m.memory.on_ram_read) << "set, even empty, is enough";
        ASSERT_TRUE(m.memory.on_device_write);
        testing::internal::CaptureStderr();
        m.memory.on_device_write(0xA05F9000, 1, 4);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "mmiowatch: write32 0xa05f9000 = 0x00000001 at pc 0x00000000 pr 0x00000000 frame 0\n");
    }
    {
        ScopedEnv local{{"TAVUN_TA_LIST_FRAMES", "3:9"}, {"TAVUN_TA_LIST_TRACE", "/nonexistent/dir/ta.txt"},
                        {"TAVUN_ENTRY_TRACE", "/nonexistent/dir/entry.txt"},
                        {"TAVUN_TASK_TRACE", "/nonexistent/dir/tasks.txt"}};
        orvex::System m;
        const auto [out, err] = wire(m);
        EXPECT_NE(err.find("ta list trace: cannot open /nonexistent/dir/ta.txt\n"), std::string::npos);
        EXPECT_NE(err.find("tavun entry: cannot open /nonexistent/dir/entry.txt\n"), std::string::npos);
        EXPECT_NE(err.find("tavun tasks: cannot open /nonexistent/dir/tasks.txt\n"), std::string::npos);
        EXPECT_EQ(tavun::hooks::call_layers(), 0);
    }
}

}  // namespace
