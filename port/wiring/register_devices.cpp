#include "port/wiring/register_devices.h"

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <vector>

#include "port/dev/probes.h"
#include "port/dev/ta_list/trace.h"
#include "port/dev/traces.h"
#include "port/native/override_selection.h"
#include "port/dev/versus.h"
#include "port/wiring/env.h"
#include "port/dev/hooks.h"
#include "port/wiring/probes.h"
#include "port/wiring/state.h"
#include "runtime/machine/system.h"

namespace tavun {

namespace {

using orvex::System;

// A trace log named by a variable: "-" is standard error, anything else a file opened as text.
// Returns whether a log was opened that the caller must close.
bool open_text_log(const std::string& value, std::FILE*& log) {
    if (value == "-") {
        log = stderr;
        return false;
    }
    log = std::fopen(value.c_str(), "w");
    return log != nullptr;
}

void register_cart(State& st, System& machine) {
    const std::string dir = env::value("TAVUN_DECRYPTED_DIR").value_or(kDefaultDecryptedDir);
    // The previous cartridge reads the previous image until it is gone.
    st.release_cart();
    st.image = std::make_unique<FileRomImage>(kCartImageSize);
    std::string error;
    if (!st.image->map_file(dir + "/" + kFiles[0].name, kFiles[0].address, &error)) {
        std::fprintf(stderr, "tavun cart: %s (TAVUN_DECRYPTED_DIR=%s); sin cartucho\n", error.c_str(),
                     dir.c_str());
        st.image.reset();
        return;
    }
    for (std::size_t i = 1; i < std::size(kFiles); ++i) {
        if (!st.image->map_file(dir + "/" + kFiles[i].name, kFiles[i].address, &error)) {
            std::fprintf(stderr, "tavun cart: aviso, %s (esa mask ROM leera ceros)\n", error.c_str());
        }
    }
    if (const auto trace = env::value("TAVUN_CART_TRACE")) {
        st.cart_log_owned = open_text_log(*trace, st.cart_log);
    }
    st.cart = std::make_unique<AwCart>(*st.image, st.cart_log);
    st.g1 = std::make_unique<G1Dma>(machine.scheduler, machine.holly_intc, machine.memory, st.cart.get());
    machine.memory.map_mmio(AwCart::kBase, AwCart::kEnd, st.cart.get());
    machine.memory.map_mmio(G1Dma::kBase, G1Dma::kEnd, st.g1.get());
    std::printf("tavun cart: Atomiswave cart mapped (%s, mpr_offset=%08x)\n", dir.c_str(),
                st.cart->state.mpr_offset);
}

}  // namespace

void register_flash(State& st, System& machine) {
    const std::string dir = env::value("TAVUN_SAVE_DIR").value_or(kDefaultSaveDir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);

    // The previous chip is saved to its file and destroyed.
    st.release_flash();
    st.flash = std::make_unique<AmdFlash>();
    AmdFlash& chip = *st.flash;
    chip.state.busy_reads = 3;
    chip.path = dir + "/aw_bios_flash.bin";

    const char* status = "erased (0xFF)";
    if (chip.load()) {
        status = "loaded from save";
    } else if (const auto seed = env::value("TAVUN_AW_BIOS")) {
        if (std::FILE* f = std::fopen(seed->c_str(), "rb")) {
            std::vector<std::uint8_t> bytes(AmdFlash::kSize);
            if (std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size()) {
                std::copy(bytes.begin(), bytes.end(), chip.state.data);
                chip.state.dirty = 1;
                status = "seeded from TAVUN_AW_BIOS";
            }
            std::fclose(f);
        }
    }
    if (env::given("TAVUN_NET")) chip.path.clear();

    if (const auto trace = env::value("TAVUN_FLASH_TRACE")) {
        st.flash_log_owned = open_text_log(*trace, st.flash_log);
        chip.trace = st.flash_log;
        orvex::sh4::Ctx* ctx = &machine.ctx;
        chip.pc_source = [ctx] { return ctx->pc; };
    }
    st.flash_device = std::make_unique<AwFlashDevice>(&chip);
    machine.memory.map_mmio(0x00000000, 0x00020000, st.flash_device.get());
    std::printf("tavun flash: AMD BIOS flash at 0xA0000000 (%s/aw_bios_flash.bin, %s)\n", dir.c_str(), status);
}

}  // namespace tavun

void tavun_register_devices(orvex::System& machine) {
    using namespace tavun;
    register_state_teardown();
    // Nothing of an earlier run may stay reachable from the process-wide hooks.
    hooks::begin_run();
    State& st = state();
    if (st.flash) st.flash->pc_source = nullptr;
    if (st.board) {
        st.board->flags = nullptr;
        st.board->clock = nullptr;
    }

    tavun_configure_manual_functions();
    tavun_versus_init();
    tavun_install_uni_probe(machine);
    tavun_install_launch_trace(machine);
    tavun_install_entry_trace(machine);
    tavun_install_read_watch(machine);
    tavun_install_mmio_watch(machine);
    tavun_install_ta_list_trace(machine);
    read_task_trace_settings();
    start_task_trace(machine);

    tavun_install_text_probe(machine);
    if (!env::enabled("TAVUN_NO_FLASH")) register_flash(st, machine);
    if (!env::enabled("TAVUN_NO_CART")) register_cart(st, machine);
}
