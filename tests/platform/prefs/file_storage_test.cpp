#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/file_storage.h"
#include "platform/prefs/prefs.h"
#include "prefs_test_support.h"
#include "support/case_name.h"

namespace sb {
namespace {

using test::PrefsFolderTest;
using test::ReadBytes;
using test::WriteBytes;
namespace fs = std::filesystem;

using FileStoreTest = PrefsFolderTest;

TEST_F(FileStoreTest, CrashBetweenTempWriteAndRenameKeepsTheOldContent) {
    const fs::path file = folder_ / "prefs.json";
    const fs::path temp = folder_ / "prefs.json.tmp";
    {
        Preferences prefs(MakeFileStorage(file));
        prefs.SetInt("level", 3);
        prefs.SetString("digest", "old");
    }
    {
        auto storage = std::make_unique<FileStorage>(file);
        FileStorage& dying = *storage;
        Preferences prefs(std::move(storage));
        dying.StopBeforeRenameForTest();
        EXPECT_FALSE(prefs.SetInt("level", 4));
        // The temp file is whole: only the rename is missing.
        ASSERT_TRUE(fs::exists(temp));
        EXPECT_EQ(ReadBytes(temp), prefs.ToText());
    }

    LogCapture log;
    Preferences prefs(MakeFileStorage(file));
    EXPECT_EQ(prefs.GetInt("level"), 3);
    EXPECT_EQ(prefs.GetString("digest"), "old");
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_TRUE(log.Contains(temp.string()));
    EXPECT_TRUE(AsideFiles().empty());

    EXPECT_TRUE(prefs.SetInt("level", 5));
    EXPECT_EQ(Preferences(MakeFileStorage(file)).GetInt("level"), 5);
}

// A store kept elsewhere (a synced folder) and linked into place: writes go to the link's target,
// through a temp file beside the target, and the link stays a link.
TEST_F(FileStoreTest, ALinkedStoreIsWrittenThroughToItsTarget) {
    const struct {
        const char* name;
        fs::path linkTo;  // what the link holds, relative to the test's folder unless absolute
        fs::path target;  // where the store really lives, under the test's folder
    } cases[] = {
        {"relative link", "real/saved.json", "real/saved.json"},
        {"absolute link", "", "real/saved.json"},  // filled in below with the absolute path
        {"link to a link", "real/hop.json", "real/saved.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "real");
        const fs::path link = folder_ / "prefs.json";
        const fs::path target = folder_ / c.target;
        {
            Preferences old(MakeFileStorage(target));
            ASSERT_TRUE(old.SetInt("level", 3));
            ASSERT_TRUE(old.SetString("digest", "old"));
        }
        if (c.linkTo == "real/hop.json") fs::create_symlink("saved.json", folder_ / "real/hop.json");
        fs::create_symlink(c.linkTo.empty() ? target : c.linkTo, link);

        {
            Preferences prefs(MakeFileStorage(link));
            EXPECT_EQ(prefs.GetInt("level"), 3) << "read through the link";
            EXPECT_TRUE(prefs.SetInt("level", 4));
            EXPECT_TRUE(prefs.SetString("digest", "new"));
        }
        EXPECT_TRUE(fs::is_symlink(link)) << "the link was replaced by a file";
        Preferences atTarget(MakeFileStorage(target));
        EXPECT_EQ(atTarget.GetInt("level"), 4);
        EXPECT_EQ(atTarget.GetString("digest"), "new");
        EXPECT_FALSE(fs::exists(folder_ / "prefs.json.tmp"));
        EXPECT_FALSE(fs::exists(folder_ / "real/saved.json.tmp"));
    }
}

// The temp file is written beside the target, so the rename that ends a write stays in one folder,
// and an unfinished write is tidied away there.
TEST_F(FileStoreTest, ALinkedStoresUnfinishedWriteLiesBesideTheTarget) {
    fs::create_directories(folder_ / "real");
    const fs::path link = folder_ / "prefs.json";
    const fs::path target = folder_ / "real/saved.json";
    fs::create_symlink("real/saved.json", link);
    {
        Preferences prefs(MakeFileStorage(link));
        ASSERT_TRUE(prefs.SetInt("level", 3));
    }
    {
        auto storage = std::make_unique<FileStorage>(link);
        FileStorage& dying = *storage;
        Preferences prefs(std::move(storage));
        dying.StopBeforeRenameForTest();
        EXPECT_FALSE(prefs.SetInt("level", 4));
        EXPECT_TRUE(fs::exists(folder_ / "real/saved.json.tmp"));
        EXPECT_FALSE(fs::exists(folder_ / "prefs.json.tmp"));
    }
    LogCapture log;
    Preferences prefs(MakeFileStorage(link));
    EXPECT_EQ(prefs.GetInt("level"), 3);
    EXPECT_FALSE(fs::exists(folder_ / "real/saved.json.tmp"));
    EXPECT_TRUE(fs::is_symlink(link));
}

// A link whose target is gone is written through too: the target is made again in its folder, as
// saving through a link usually does. A target folder that is gone is not made: the write fails
// and says where, and the link is left as it is.
TEST_F(FileStoreTest, ADanglingLinkMakesItsTargetOnlyInAFolderThatExists) {
    const fs::path link = folder_ / "prefs.json";
    fs::create_directories(folder_ / "real");
    fs::create_symlink("real/saved.json", link);
    {
        Preferences prefs(MakeFileStorage(link));
        EXPECT_FALSE(prefs.HasKey("level"));
        EXPECT_TRUE(prefs.SetInt("level", 2));
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Preferences(MakeFileStorage(folder_ / "real/saved.json")).GetInt("level"), 2);

    const fs::path lost = folder_ / "lost.json";
    fs::create_symlink("unplugged/saved.json", lost);
    LogCapture log;
    Preferences prefs(MakeFileStorage(lost));
    EXPECT_FALSE(prefs.SetInt("level", 5));
    EXPECT_TRUE(log.Contains(lost.string())) << test::Joined(log);
    EXPECT_TRUE(log.Contains("unplugged")) << test::Joined(log);
    EXPECT_EQ(prefs.GetInt("level"), 5) << "the value still lasts the run";
    EXPECT_TRUE(fs::is_symlink(lost));
    EXPECT_FALSE(fs::exists(folder_ / "unplugged"));
}

// An unusable target is moved aside in its own folder; the link stays and leads to the fresh store.
TEST_F(FileStoreTest, ALinkedStoreThatCannotBeReadIsSetAsideAtTheTarget) {
    fs::create_directories(folder_ / "real");
    const fs::path link = folder_ / "prefs.json";
    WriteBytes(folder_ / "real/saved.json", "junk");
    fs::create_symlink("real/saved.json", link);
    LogCapture log;
    Preferences prefs(MakeFileStorage(link));
    EXPECT_TRUE(prefs.SetInt("level", 1));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(AsideFiles().empty()) << "the link was moved aside";
    const fs::path real = folder_ / "real";
    const auto kept = [&] {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(real))
            if (entry.path().filename().string().rfind("saved.json.corrupt-", 0) == 0) found.push_back(entry.path());
        return found;
    }();
    ASSERT_EQ(kept.size(), 1u) << test::Joined(log);
    EXPECT_EQ(ReadBytes(kept[0]), "junk");
    EXPECT_EQ(Preferences(MakeFileStorage(folder_ / "real/saved.json")).GetInt("level"), 1);
}

struct WriteFault {
    const char* name;
    std::function<fs::path(const fs::path& folder)> arrange;  // returns the store's path
    std::vector<std::string> osErrors;  // any of these (C libraries differ on the parent-is-a-file case)
    std::function<void(const fs::path& folder)> clear;
    friend void PrintTo(const WriteFault& c, std::ostream* os) { *os << c.name; }
};

class WriteFailureTest : public PrefsFolderTest, public ::testing::WithParamInterface<WriteFault> {};

// Tests may run as root, where permissions stop nothing: the faults are made of the files' shapes.
TEST_P(WriteFailureTest, IsReportedAndLoggedAndKeepsValuesInMemory) {
    const WriteFault& fault = GetParam();
    const fs::path file = fault.arrange(folder_);
    const std::string before = fs::exists(file) ? ReadBytes(file) : "";

    LogCapture log;
    Preferences prefs(MakeFileStorage(file));
    EXPECT_FALSE(prefs.SetInt("level", 9));
    EXPECT_FALSE(prefs.SetString("digest", "new"));
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains(file.string())) << test::Joined(log);
    bool namesTheCause = false;
    for (const auto& error : fault.osErrors) namesTheCause = namesTheCause || log.Contains(error);
    EXPECT_TRUE(namesTheCause) << test::Joined(log);
    EXPECT_EQ(prefs.GetInt("level"), 9);
    EXPECT_EQ(prefs.GetString("digest"), "new");
    EXPECT_EQ(fs::exists(file) ? ReadBytes(file) : "", before) << "a failed write changed the file";

    // Once the fault is gone, the next change writes everything kept meanwhile, even if that change
    // sets a value it already holds.
    fault.clear(folder_);
    EXPECT_TRUE(prefs.SetInt("level", 9));
    Preferences reopened(MakeFileStorage(file));
    EXPECT_EQ(reopened.GetInt("level"), 9);
    EXPECT_EQ(reopened.GetString("digest"), "new");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFailureTest,
    ::testing::Values(WriteFault{"ParentIsARegularFile",
                                 [](const fs::path& folder) {
                                     WriteBytes(folder / "blocker", "a file where the folder should be");
                                     return folder / "blocker" / "prefs.json";
                                 },
                                 {std::strerror(ENOTDIR), std::strerror(EEXIST)},
                                 [](const fs::path& folder) { fs::remove(folder / "blocker"); }},
                      WriteFault{"TempNameTakenByAFolder",
                                 [](const fs::path& folder) {
                                     {
                                         Preferences old(MakeFileStorage(folder / "prefs.json"));
                                         old.SetInt("level", 3);
                                     }
                                     fs::create_directories(folder / "prefs.json.tmp" / "not-empty");
                                     return folder / "prefs.json";
                                 },
                                 {std::strerror(EISDIR)},
                                 [](const fs::path& folder) { fs::remove_all(folder / "prefs.json.tmp"); }}),
    CaseName());

}  // namespace
}  // namespace sb
