#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <type_traits>
#include <utility>

#include "port/cart/rom_image.h"
#include "runtime/mmio.h"

namespace tavun {

// Where a DMA engine pulls its bytes from.
class DmaSource {
public:
    virtual ~DmaSource() = default;
    // A transfer of `len` bytes to guest address `dest` is starting.
    virtual void dma_begin(std::uint32_t dest, std::uint32_t len) = 0;
    // Copies the next bytes of the transfer into `buffer`, at most `max`; 0 when nothing is left.
    virtual std::uint32_t dma_read(std::uint8_t* buffer, std::uint32_t max) = 0;
};

// The cartridge's register block at 0x005F7000: the guest selects a program-area offset (EPR), a
// mask-ROM record or file (MPR) or a bank, then reads words through the PIO register or lets the
// G1 DMA engine pull blocks from here. An optional log traces what the guest asked for.
class AwCart : public orvex::mem::MmioHandler, public DmaSource {
public:
    enum Mode : std::uint32_t { EPR = 0, MPR_RECORD = 1, MPR_FILE = 2 };

    // The whole machine state of the cartridge, saved verbatim in snapshots.
    struct State {
        std::uint32_t mpr_offset;  // where the mask-ROM area starts, read from the image
        std::uint32_t bank;        // 0-3
        std::uint32_t epr;         // program-area word offset
        std::uint32_t foff;        // MPR file offset in words
        std::uint16_t rec;         // MPR record index
        std::uint16_t first;       // MPR first-file index
        std::uint32_t dma;         // read pointer, a byte address in the image
        std::uint32_t limit;       // byte address where DMA delivery stops
        std::uint32_t mode;        // Mode the pointer was last computed in
        std::uint32_t start;       // the pointer at the last DMA start
    };
    static_assert(sizeof(State) == 36);
    static_assert(std::has_unique_object_representations_v<State>);

    struct Seen {
        std::uint64_t count = 0;  // DMA starts
        std::uint64_t bytes = 0;  // requested lengths
        std::uint32_t a = 0;      // first-file index (MPR_FILE) or record index (MPR_RECORD)
        std::uint32_t b = 0;      // file offset (MPR_FILE) or EPR offset (EPR)
    };

    static constexpr std::uint32_t kBase = 0x005F7000;
    static constexpr std::uint32_t kEnd = 0x005F7100;
    static constexpr std::uint32_t kBankSize = 0x08000000;

    AwCart(const RomImage& image, std::FILE* log);
    ~AwCart() override;  // prints the summary to the log
    AwCart(const AwCart&) = delete;
    AwCart& operator=(const AwCart&) = delete;

    std::uint32_t read(std::uint32_t address, std::uint32_t size) override;
    void write(std::uint32_t address, std::uint32_t value, std::uint32_t size) override;
    void dma_begin(std::uint32_t dest, std::uint32_t len) override;
    std::uint32_t dma_read(std::uint8_t* buffer, std::uint32_t max) override;

    void recalc(Mode mode);
    void log_unhandled(bool write, std::uint32_t address, std::uint32_t size, std::uint32_t data);
    // The image word at a word index, wrapping at the image size.
    std::uint16_t word(std::uint32_t index) const;

    std::uint64_t dmas = 0;
    std::uint64_t bytes = 0;
    std::uint64_t past_end = 0;
    std::uint64_t unhandled_r = 0;
    std::uint64_t unhandled_w = 0;
    std::uint64_t pio_reads = 0;
    std::uint64_t bank3 = 0;
    const RomImage& image;
    std::FILE* log;  // not owned; may be null
    State state{};
    std::map<std::pair<int, std::uint32_t>, Seen> seen;  // DMA starts by (mode, pointer)
    std::map<std::uint32_t, std::uint64_t> unhandled;    // counts by register address

private:
    std::uint32_t pio_read();
};

}  // namespace tavun
