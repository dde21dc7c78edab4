#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orvex {
class System;
namespace hle {
class Bios;
}
namespace pvr {
class Core;
}
namespace maple {
class Bus;
class Controller;
class MemoryCard;
}  // namespace maple
namespace aica {
class Aica;
}
namespace holly {
class G2Dma;
class SysBlock;
}  // namespace holly
namespace sh4 {
class Dmac;
}
}  // namespace orvex

// What the end-of-run report reads: the stopped machine and its devices.
struct EndReportInputs {
    orvex::System& machine;  // not const: the Holly registers are read through the address map
    const orvex::hle::Bios& bios;
    const orvex::pvr::Core& pvr;
    const char* stop_reason;
    double host_seconds;
    std::span<const std::uint8_t> image;  // the program image as loaded
    std::uint32_t link_address;
    const orvex::maple::Bus& bus;
    const orvex::maple::Controller& controller;  // player 1's
    const orvex::maple::MemoryCard* card;        // null when no card is attached
    const orvex::aica::Aica& aica;
    const orvex::holly::G2Dma& g2dma;
    const orvex::holly::SysBlock& sysblock;
    const orvex::sh4::Dmac& dmac;
};

// The end-of-run report: why the run stopped, how far guest time got and how fast, interrupt
// and exception activity, BIOS calls, graphics, Maple, DMA and sound traffic, the Holly
// interrupt registers, the image bytes the guest changed, call targets without translated code
// and unmapped accesses.
std::string end_report_text(const EndReportInputs& in);

// Parts of the report about the program image, also used on their own.
// Ranges of image bytes that differ in RAM (bytes at most 8 apart join one range).
std::string end_report_changed_image(const std::uint8_t* ram, std::span<const std::uint8_t> image,
                                     std::uint32_t link_address);
// Where the 32 RAM bytes at an untranslated target came from in the image, if anywhere.
std::string end_report_image_match(const std::uint8_t* ram, std::span<const std::uint8_t> image,
                                   std::uint32_t link_address, std::uint32_t target);
