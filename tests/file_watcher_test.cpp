// The watcher against real files: the ways editors save, by inotify and by comparing states.
#include "file_watcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "scratch_files.h"

namespace {

void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

struct Edit {
    const char* what;
    std::function<void(const std::string& path)> apply;
};

// Each edit leaves a file of another size, since polling cannot tell two writes of one size
// within a timestamp tick apart.
const std::vector<Edit> edits = {
    {"rewritten in place", [](const std::string& path) { write_file(path, "set_pixel 1 1\n"); }},
    {"a new file renamed over it",
     [](const std::string& path) {
         write_file(path + ".new", "set_pixel 22 22\n");
         ASSERT_EQ(std::rename((path + ".new").c_str(), path.c_str()), 0);
     }},
    {"deleted and made again",
     [](const std::string& path) {
         ASSERT_EQ(unlink(path.c_str()), 0);
         write_file(path, "set_pixel 333 333\n");
     }},
};

class FileWatcherTest : public ::testing::TestWithParam<FileWatcher::Method> {
  protected:
    void SetUp() override {
        // Tests may run side by side, so each has its own folder.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '.');
        folder_ = fresh_folder(TEST_OUTPUT_DIR, "file_watcher." + name);
        ASSERT_FALSE(folder_.empty());
        path_ = folder_ + "/watched.scene";
        write_file(path_, "# first\n");
    }

    std::string folder_;
    std::string path_;
};

TEST_P(FileWatcherTest, SeesEveryWayOfSaving) {
    FileWatcher watcher(path_, GetParam());
    EXPECT_EQ(watcher.uses_inotify(), GetParam() == FileWatcher::Method::inotify_or_polling);
    EXPECT_FALSE(watcher.changed()) << "nothing was written yet";
    for (const Edit& edit : edits) {
        edit.apply(path_);
        EXPECT_TRUE(watcher.changed()) << edit.what;
        EXPECT_FALSE(watcher.changed()) << edit.what << ": reported again with no new write";
    }
}

TEST_P(FileWatcherTest, IgnoresOtherFilesInTheFolder) {
    FileWatcher watcher(path_, GetParam());
    write_file(folder_ + "/other.scene", "set_pixel 1 1\n");
    write_file(path_ + "~", "set_pixel 1 1\n");
    EXPECT_FALSE(watcher.changed());
}

TEST_P(FileWatcherTest, SeesTheFileGoAndComeBack) {
    FileWatcher watcher(path_, GetParam());
    ASSERT_EQ(unlink(path_.c_str()), 0);
    EXPECT_TRUE(watcher.changed());
    EXPECT_FALSE(watcher.changed());
    write_file(path_, "set_pixel 4444 4444\n");
    EXPECT_TRUE(watcher.changed());
}

INSTANTIATE_TEST_SUITE_P(Methods, FileWatcherTest,
                         ::testing::Values(FileWatcher::Method::inotify_or_polling,
                                           FileWatcher::Method::polling),
                         [](const ::testing::TestParamInfo<FileWatcher::Method>& method) {
                             return method.param == FileWatcher::Method::polling ? "polling"
                                                                                 : "inotify";
                         });

// Without its folder there is nothing to watch yet; the watcher polls until the file appears.
TEST(FileWatcher, AFileInAFolderStillToBeMadeIsPolled) {
    const std::string folder = fresh_folder(TEST_OUTPUT_DIR, "file_watcher_late") + "/later";
    FileWatcher watcher(folder + "/scene.scene");
    EXPECT_FALSE(watcher.uses_inotify());
    EXPECT_FALSE(watcher.changed());
    ASSERT_EQ(std::system(("mkdir -p " + shell_quoted(folder)).c_str()), 0);
    write_file(folder + "/scene.scene", "set_pixel 1 1\n");
    EXPECT_TRUE(watcher.changed());
}

// When the watched folder itself goes, the watcher falls back to polling and keeps answering.
TEST(FileWatcher, KeepsWorkingWhenTheFolderIsRemoved) {
    const std::string folder = fresh_folder(TEST_OUTPUT_DIR, "file_watcher_gone");
    const std::string path = folder + "/scene.scene";
    write_file(path, "x\n");
    FileWatcher watcher(path);
    ASSERT_TRUE(watcher.uses_inotify());
    ASSERT_EQ(std::system(("rm -rf " + shell_quoted(folder)).c_str()), 0);
    EXPECT_TRUE(watcher.changed());
    ASSERT_EQ(std::system(("mkdir -p " + shell_quoted(folder)).c_str()), 0);
    write_file(path, "set_pixel 1 1\n");
    EXPECT_TRUE(watcher.changed());
    EXPECT_FALSE(watcher.uses_inotify());
}

}  // namespace
