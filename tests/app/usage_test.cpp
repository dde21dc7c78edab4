#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/usage.h"

namespace {

std::string usage_text(const char* program) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    usage(program, out);
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

TEST(Usage, FirstLineNamesTheProgram) {
    const std::string text = usage_text("bin/tavun_boot");
    EXPECT_EQ(text.substr(0, text.find('\n')), "usage: bin/tavun_boot [--config GAME.toml] [options]");
}

TEST(Usage, EndsWithTheDevelopmentOptions) {
    const std::string text = usage_text("x");
    const std::string last = "  --framebuffer-writeback  write rendered frames back into video memory\n";
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

}  // namespace
