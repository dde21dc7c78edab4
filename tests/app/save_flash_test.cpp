#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/run_hooks.h"
#include "devices/console_flash.h"
#include "tests/app/capture.h"

namespace {

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct FlashRun {
    RunState run;
    // One folder per test: ctest runs the tests of this file side by side.
    std::string dir = ::testing::TempDir() + "/save_flash_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
    FlashRun() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        run.machine = std::make_unique<orvex::System>();
        run.flash_machine = std::make_shared<orvex::System*>(run.machine.get());
        for (orvex::u32 i = 0; i < orvex::hle::Flash::kSize; ++i)
            run.machine->memory.flash[i] = static_cast<orvex::u8>(i * 3);
    }
    std::string image() const {
        return std::string(reinterpret_cast<const char*>(run.machine->memory.flash.get()),
                           orvex::hle::Flash::kSize);
    }
};

TEST(SaveFlash, ReplacesTheFileInOneStep) {
    FlashRun f;
    const std::string path = f.dir + "/console.bin";
    std::ofstream(path) << "an older image";
    f.run.options.flash = path;
    f.run.options.flash_persist = true;
    testing::internal::CaptureStderr();
    make_save_flash(f.run)();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tavun flash: guardada en " + path + "\n");
    EXPECT_EQ(file_text(path), f.image());
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(SaveFlash, AFailedWriteKeepsTheOldFile) {
    FlashRun f;
    const std::string path = f.dir + "/console.bin";
    std::ofstream(path) << "an older image";
    std::filesystem::create_directory(path + ".tmp");  // the temporary name cannot be created
    f.run.options.dump_flash = path;
    testing::internal::CaptureStderr();
    make_save_flash(f.run)();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(file_text(path), "an older image");
}

TEST(SaveFlash, NothingOnceTheRunReleasedItsMachine) {
    FlashRun f;
    f.run.options.dump_flash = f.dir + "/console.bin";
    const auto save = make_save_flash(f.run);  // kept as the before-restart callable
    *f.run.flash_machine = nullptr;
    testing::internal::CaptureStderr();
    save();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(std::filesystem::exists(f.run.options.dump_flash));
}

TEST(SaveFlash, NothingWithoutADumpOrPersistence) {
    FlashRun f;
    f.run.options.flash = f.dir + "/console.bin";  // loaded from, but not to be written back
    testing::internal::CaptureStderr();
    make_save_flash(f.run)();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(std::filesystem::exists(f.run.options.flash));
}

}  // namespace
