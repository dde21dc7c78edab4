#pragma once

// The objects of one run, declared in the order they are created: destroying the record
// releases them in reverse order, also when set-up stops half way.

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/run_options.h"
#include "app/serial_capture.h"
#include "app/system_settings.h"
#include "audio/sink.h"
#include "devices/aica.h"
#include "devices/g2_dma.h"
#include "devices/gdrom_disc.h"
#include "devices/hle_bios.h"
#include "devices/maple_bus.h"
#include "devices/maple_devices.h"
#include "devices/pvr_core.h"
#include "devices/rtc.h"
#include "devices/sysblock.h"
#include "runtime/crosscheck.h"
#include "runtime/game_config.h"
#include "runtime/machine/system.h"
#include "runtime/sh4_dmac.h"

struct FileClose {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using OutputFile = std::unique_ptr<std::FILE, FileClose>;

// One CPU sample of the sampler event.
struct CpuSample {
    orvex::u64 cycles;
    orvex::u32 pc, r15, r10, sr, pr;
};

// Leaves the runtime without hooks once the machine that served as its hooks is gone.
struct HooksRelease {
    ~HooksRelease();
};

// The sink of the run that is playing sound now, or null.
extern orvex::audio::Sink* g_live_sink;

struct RunState {
    std::string program;  // the program name the run was started with
    RunOptions options;
    orvex::render::SystemSettings settings;
    orvex::translator::GameConfig config;
    std::unique_ptr<orvex::gdrom::Disc> disc;
    std::vector<orvex::u8> image;
    std::unique_ptr<orvex::System> machine;
    HooksRelease hooks_release;
    std::unique_ptr<orvex::hle::Bios> bios;
    std::vector<orvex::u8> flash_file;
    std::vector<orvex::u8> boot_baseline;
    std::unique_ptr<orvex::pvr::Core> pvr;
    std::unique_ptr<orvex::sh4::Dmac> dmac;
    std::unique_ptr<orvex::holly::SysBlock> sysblock;
    std::unique_ptr<orvex::holly::G2Dma> g2dma;
    std::shared_ptr<orvex::System*> flash_machine;  // the machine while it exists, then null
    std::function<void()> save_flash;
    std::vector<std::unique_ptr<orvex::mem::MmioHandler>> placeholders;
    SerialCapture* serial = nullptr;  // one of the placeholders
    std::unique_ptr<orvex::maple::Bus> bus;
    orvex::maple::Controller* controller = nullptr;  // owned by the bus or the board pads
    orvex::maple::MemoryCard* card = nullptr;        // owned by the bus
    std::vector<std::pair<orvex::u64, orvex::u16>> presses;
    std::unique_ptr<orvex::aica::Aica> aica;
    std::unique_ptr<orvex::audio::Sink> sink;
    std::unique_ptr<orvex::aica::Rtc> rtc;
    std::vector<orvex::s16> recording;
    std::unordered_map<orvex::u32, orvex::u64> arm_pc_histogram;
    std::vector<CpuSample> samples;
    int watchdog_event = -1;
    int sampler_event = -1;
    OutputFile write_hash;
    OutputFile write_log;
    std::unique_ptr<orvex::devinterp::Replay> replay_check;

    bool ta_seen = false;
    bool unmapped_seen = false;
    bool stop_on_unmapped = false;
    bool audio_on = false;    // sound goes to the open sink
    bool sound_opened = false;
    std::chrono::steady_clock::time_point start;
    std::string flash_path;  // the console flash file in use, empty when none

    ~RunState();
};
