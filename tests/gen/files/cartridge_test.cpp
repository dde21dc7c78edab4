// The file API end to end over the translated cart I/O driver, on a synthetic cartridge read
// through the machine's own cartridge and G1 DMA models. Start-up loads the directory; files are
// opened by name and read synchronously (buffered) and asynchronously (direct) with polls, seek,
// stop and close.
#include <memory>
#include <string>

#include "gen/records/cart_io.h"
#include "gen/records/device_layer.h"
#include "gen/tavun_part_01/file_open.h"
#include "gen/tavun_part_01/file_system.h"
#include "gen/tavun_part_01/file_transfer.h"
#include "gen/tavun_part_03/device_objects.h"
#include "gen/tavun_part_03/device_open.h"
#include "gen/tavun_part_03/device_paths.h"
#include "gen/tavun_part_03/device_registry.h"
#include "port/cart/cart.h"
#include "port/cart/g1_dma.h"
#include "port/cart/rom_image.h"
#include "tests/gen/files/files_test.h"

namespace orvex::gen::test {
namespace {

using namespace file_api;
namespace cio = cart_io;
using tavun::AwCart;
using tavun::G1Dma;

constexpr u32 kDataBase = 0x10000;
constexpr u32 kName = 0x8c300000;
constexpr u32 kBuffer = 0x8c400000;
// The mask-ROM area starts after a program area, as on a real board; the image names it at
// byte 88. File starts in the directory count from here.
constexpr u32 kMaskRom = 0x100000;

// The cartridge and the G1 DMA channel behind the fixture's register window. The channel writes
// into a machine memory of its own; each look at SB_GDST lets one step of the transfer pass
// and carries the bytes written so far into the fixture's RAM.
class CartridgeModel : public DeviceModel {
public:
    explicit CartridgeModel(const tavun::RomImage& image) : cart(image, nullptr) {}

    u64 read(u32 address, u32 size) override {
        if (in(address, AwCart::kBase, AwCart::kEnd)) return cart.read(address, size);
        if (in(address, G1Dma::kBase, G1Dma::kEnd)) return g1.read(address, size);
        return 0;
    }
    void write(u32 address, u32 size, u64 value) override {
        if (in(address, AwCart::kBase, AwCart::kEnd)) cart.write(address, u32(value), size);
        if (in(address, G1Dma::kBase, G1Dma::kEnd)) g1.write(address, u32(value), size);
    }
    void step(FixtureMemory& mem) {
        if (!g1.reg(G1Dma::kStart)) return;
        const u32 from = g1.reg(G1Dma::kCurrent);
        scheduler.advance_to(scheduler.now + G1Dma::kStepBytes * G1Dma::kCyclesPerByte);
        for (u32 a = from; a < g1.reg(G1Dma::kCurrent); ++a) mem.put8(0x80000000 | a, machine.read8(a));
    }

    sched::Scheduler scheduler;
    sh4::Intc sh4_intc;
    holly::Intc holly_intc{sh4_intc};
    mem::DcMemory machine;
    AwCart cart;
    G1Dma g1{scheduler, holly_intc, machine, &cart};

private:
    static bool in(u32 address, u32 lo, u32 hi) {
        const u32 a = address & 0x1fffffff;
        return a >= lo && a < hi;
    }
};

u8 data_byte(u32 offset) { return u8(offset * 7 + (offset >> 8)); }

class Cartridge : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        stubs.stub(cio::kCacheBeforeDma);
        stubs.stub(cio::kCacheLinesBeforeDma);
        stubs.stub(0x8c0390fc, returns(1));  // the interrupt registry: the service is called here
        mem.put_string(cio::kHeaderText, "SYNTHETIC-CART-1");
        const std::vector<std::pair<std::string, u32>> files = {
            {"FIRST.BIN", 100}, {"SECOND.DAT", 5000}, {"DATA", 0x40000}, {"SOUND/BGM01.STR", 10000}};
        rom.assign(kMaskRom + kDataBase + 0x40000, 0);
        for (int i = 0; i < 4; ++i) rom[88 + i] = u8(kMaskRom >> (8 * i));
        const std::string signature = "SYNTHETIC-CART-1";
        std::copy(signature.begin(), signature.end(), rom.begin() + kMaskRom);
        put(16, u32(files.size()));
        for (u32 k = 0; k < files.size(); ++k) {
            const u32 block = 64 * (k + 1);
            put(block + kBlockStart, k == 2 ? kDataBase : kDataBase + 0x8000 * (k + 1));
            put(block + kBlockLength, files[k].second);
            std::copy(files[k].first.begin(), files[k].first.end(), rom.begin() + kMaskRom + block + kBlockName);
        }
        for (u32 o = kDataBase; kMaskRom + o < rom.size(); ++o) rom[kMaskRom + o] = data_byte(o);
        image.add(0, rom.data(), u32(rom.size()), "synthetic");
        model = std::make_unique<CartridgeModel>(image);
        mem.add_device_model(0x005f7000, 0x005f8000, *model);
        hooks.on_poll_at(0x8c03f374, [this](sh4::Ctx&, Memory&) { model->step(mem); });
        ctx.deadline = 0;
        hooks.poll_every_check = true;
        hooks.poll_budget = 2000000;
    }
    // A word of the mask-ROM area.
    void put(u32 at, u32 v) {
        for (int i = 0; i < 4; ++i) rom[kMaskRom + at + i] = u8(v >> (8 * i));
    }
    u32 go(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        EXPECT_TRUE(call(fn, r4, r5, r6, r7));
        return ctx.r[0];
    }
    u32 open(const std::string& name) {
        mem.put_string(kName, name);
        return go(fn_8c020168, kName, 0);
    }
    std::vector<u8> file_bytes(u32 start, u32 n) const {
        std::vector<u8> out;
        for (u32 i = 0; i < n; ++i) out.push_back(data_byte(start + i));
        return out;
    }
    std::vector<u8> rom;
    tavun::SegmentRomImage image{kMaskRom + kDataBase + 0x40000};
    std::unique_ptr<CartridgeModel> model;
};

TEST_F(Cartridge, StartUpOpenReadSeekStopClose) {
    ASSERT_EQ(go(fn_8c01fe6c, kFiles, kWork, 2048, kDirectory), 0u);
    EXPECT_EQ(mem.get32(kDirectory + kDirEntryCount), 4u);
    EXPECT_EQ(mem.get_string(entry(3) + kEntryName), "SOUND/BGM01.STR");
    EXPECT_EQ(mem.get32(entry(3) + kEntryStart), kDataBase + 0x20000);
    EXPECT_EQ(mem.get32(cio::kStarted), cio::kStartedMark);

    const u32 obj = open("sound/bgm01.str");
    ASSERT_EQ(obj, object(1));
    EXPECT_EQ(go(fn_8c020b00, obj, kBuffer - 4), 1u);
    EXPECT_EQ(mem.get32(kBuffer - 4), 5u);

    // A synchronous read into an unaligned buffer goes through the work area.
    EXPECT_EQ(go(fn_8c02071a, obj, 2, kBuffer + 3), 0u);
    EXPECT_EQ(mem.get_bytes(kBuffer + 3, 4096), file_bytes(kDataBase + 0x20000, 4096));
    EXPECT_EQ(field(1, kObjState), kComplete);
    EXPECT_EQ(field(1, kObjTransferCount), 4096u);
    EXPECT_EQ(go(fn_8c020660, obj), 2u);

    // Seek back to sector 1, then an asynchronous read polled to its end.
    EXPECT_EQ(go(fn_8c0208b8, obj, 1, 0), 0u);
    EXPECT_EQ(go(fn_8c0209a0, obj, 1, kBuffer + 0x10000), 1u);
    EXPECT_EQ(field(1, kObjState), kReading);
    u32 services = 0;
    while (go(fn_8c02084c, obj) == kReading && services < 20) {
        go(fn_8c020152);
        ++services;
    }
    EXPECT_EQ(field(1, kObjState), kComplete);
    EXPECT_GE(services, 2u);
    EXPECT_EQ(mem.get_bytes(kBuffer + 0x10000, 2048), file_bytes(kDataBase + 0x20000 + 2048, 2048));

    // A stop with nothing queued, a read past the file end, then close.
    EXPECT_EQ(go(fn_8c020a20, obj), 0u);
    EXPECT_EQ(go(fn_8c0208b8, obj, 6, 0), kErrSeekRange);
    EXPECT_EQ(field(1, kObjState), kFailed);
    EXPECT_EQ(go(fn_8c0208b8, obj, 4, 0), 0u);
    EXPECT_EQ(go(fn_8c02071a, obj, 2, kBuffer + 0x20000), 0u);
    EXPECT_EQ(field(1, kObjTransferCount), (10000u - 4 * 2048 + 31) & ~31u) << "cut at the file end, rounded up to 32";
    go(fn_8c020450, obj);
    EXPECT_EQ(field(1, kObjCartHandle), 0u);
    EXPECT_EQ(open("SOUND/BGM01.STR"), object(1)) << "the handle is free again";
    EXPECT_EQ(open("missing"), 0u);
    EXPECT_EQ(model->cart.unhandled_r + model->cart.unhandled_w, 0u) << "only registers the cartridge has";
    EXPECT_EQ(model->cart.past_end, 0u);
}

TEST_F(Cartridge, AStopAbortsAQueuedRead) {
    ASSERT_EQ(go(fn_8c01fe6c, kFiles, kWork, 2048, kDirectory), 0u);
    const u32 obj = open("SECOND.DAT");
    ASSERT_NE(obj, 0u);
    EXPECT_EQ(go(fn_8c0209a0, obj, 2, kBuffer), 2u);
    ctx.sr = 0x40000040;
    EXPECT_EQ(go(fn_8c020a20, obj), 0u);
    EXPECT_EQ(field(1, kObjState), kComplete);
    EXPECT_EQ((ctx.sr >> 4) & 15, 4u);
    EXPECT_EQ(mem.get32(cio::kQueueCount), 0u);
    EXPECT_EQ(model->cart.dmas, 3u) << "only the start-up's block reads moved data";
    EXPECT_EQ(mem.get32(kBuffer), 0u);
}

TEST_F(Cartridge, TheDeviceLayerReachesTheSameFiles) {
    namespace dl = device_layer;
    ASSERT_EQ(go(fn_8c01fe6c, kFiles, kWork, 2048, kDirectory), 0u);
    // The file-API device's method table comes with the program image; its getter returns it.
    const std::pair<u32, u32> methods[] = {{4, 0x8c03c964},  {8, 0x8c03c9c8},  {16, 0x8c03ca26}, {20, 0x8c03cab2},
                                           {24, 0x8c03cad0}, {28, 0x8c03cb02}, {32, 0x8c03cb5c}, {40, 0x8c03cb94},
                                           {44, 0x8c03cbaa}, {68, 0x8c03cc24}, {72, 0x8c03cce6}, {92, 0x8c03c978}};
    for (const auto& [slot, fn] : methods) mem.put32(file_device::kMethods + slot, fn);
    stubs.stub(0x8c03c924, returns(file_device::kMethods));
    go(fn_8c03ceda);
    mem.put_string(kName, "cart");
    go(fn_8c03cf9e, kName, 0x8c03c924);
    go(fn_8c03d18a, kName);
    EXPECT_EQ(mem.get_string(dl::kCurrentName), "CART");

    mem.put_string(kName, "SOUND/BGM01.STR");
    EXPECT_EQ(go(fn_8c03d632, kName), 10000u) << "the size by name, through the current device";
    mem.put_string(kName, "CART:SOUND/BGM01.STR");
    const u32 handle = go(fn_8c03d24e, kName, 0, 0);
    ASSERT_EQ(handle, dl::kSlotTable);
    EXPECT_EQ(go(fn_8c03d4b4, handle, 2, 0), 2u);
    EXPECT_EQ(go(fn_8c03d4ee, handle, 1, kBuffer), 1u);
    u32 services = 0;
    while (go(fn_8c03d5f6, handle) == file_device::kTransferRunning && services < 20) {
        go(fn_8c020152);
        ++services;
    }
    EXPECT_EQ(ctx.r[0], file_device::kTransferDone);
    EXPECT_EQ(mem.get_bytes(kBuffer, 2048), file_bytes(kDataBase + 0x20000 + 2 * 2048, 2048));
    EXPECT_EQ(go(fn_8c03d47a, handle), 3u);
    go(fn_8c03d448, handle);
    EXPECT_EQ(mem.get32(dl::kSlotTable + 4), 0u);
    EXPECT_EQ(field(1, kObjCartHandle), 0u) << "the file API's file is closed too";
}

}  // namespace
}  // namespace orvex::gen::test
