#pragma once

#include <cstdio>
#include <memory>

#include "port/cart/cart.h"
#include "port/cart/bios_flash.h"
#include "port/cart/board_io.h"
#include "port/cart/g1_dma.h"
#include "port/cart/rom_image.h"
#include "port/wiring/scripted_presses.h"
#include "runtime/mmio.h"

namespace tavun {

// The devices of the game port's wiring, owned for the whole process: each run's wiring replaces
// the previous run's devices, and the exit teardown reports on the last ones.
struct State {
    std::unique_ptr<FileRomImage> image;
    std::FILE* cart_log = nullptr;
    bool cart_log_owned = false;
    std::unique_ptr<AwCart> cart;
    std::unique_ptr<G1Dma> g1;
    std::unique_ptr<AmdFlash> flash;
    std::unique_ptr<AwFlashDevice> flash_device;
    std::unique_ptr<AwBoard> board;
    orvex::mem::NullRegion null_region;
    ButtonScript p2_script;
    std::FILE* flash_log = nullptr;
    bool flash_log_owned = false;

    State() = default;
    ~State();  // the exit report: statistics on standard error, logs closed, devices released
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Releases the cartridge and its G1 DMA engine (the cartridge writes its summary to its log),
    // then the cartridge log, then the image they read.
    void release_cart();
    // Releases the flash adapter, the flash chip (which saves once more) and the flash log.
    void release_flash();
};

// The process's State, created on first use.
State& state();
// Registers the exit teardown of the State once per process.
void register_state_teardown();
// Runs the teardown now (the State is created afresh on the next use). Used at exit and by tests.
void release_state();

// Closes a log unless it is standard error or not owned.
void close_log(std::FILE*& log, bool& owned);

}  // namespace tavun
