#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/env.h"
#include "platform/replace_file.h"
#include "temp_folder.h"

namespace {

TEST(Environment, ChangedOnlyFromTheMainThread) {
    ASSERT_TRUE(orvex::platform::on_main_thread());
    EXPECT_TRUE(orvex::platform::env_set("TAVUN_TEST_VALUE", "uno"));
    EXPECT_EQ(orvex::platform::env_get("TAVUN_TEST_VALUE"), "uno");

    bool set_from_side = true;
    std::optional<std::string> seen_from_side;
    std::thread side([&] {
        set_from_side = orvex::platform::env_set("TAVUN_TEST_VALUE", "dos");
        seen_from_side = orvex::platform::env_get("TAVUN_TEST_VALUE");
    });
    side.join();
    EXPECT_FALSE(set_from_side);
    EXPECT_EQ(seen_from_side, "uno");

    EXPECT_TRUE(orvex::platform::env_set("TAVUN_TEST_VALUE", ""));
    EXPECT_EQ(orvex::platform::env_get("TAVUN_TEST_VALUE"), "");  // set but empty
    ::unsetenv("TAVUN_TEST_VALUE");
    EXPECT_EQ(orvex::platform::env_get("TAVUN_TEST_VALUE"), std::nullopt);
}

TEST(ReplaceFile, WholeFileReplacedOrLeftAlone) {
    TempFolder dir;
    const std::string path = (dir.path() / "f.txt").string();
    dir.write(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_TRUE(orvex::platform::replace_file_contents(path, path + ".tmp", "new"));
    EXPECT_EQ(TempFolder::read(path), "new");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // The temporary name in a folder that does not exist: nothing changes.
    EXPECT_FALSE(orvex::platform::replace_file_contents(path, path + "/no/such.tmp", "x"));
    EXPECT_EQ(TempFolder::read(path), "new");
    // The target cannot be replaced (a non-empty folder): the temporary file is removed.
    const std::string folder = (dir.path() / "sub").string();
    dir.write(folder + "/inside", "1");
    EXPECT_FALSE(orvex::platform::replace_file_contents(folder, folder + ".tmp", "x"));
    EXPECT_FALSE(std::filesystem::exists(folder + ".tmp"));
}

}  // namespace
