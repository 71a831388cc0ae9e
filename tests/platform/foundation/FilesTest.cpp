/*
 * Runs Files and AppendFile against real files and checks the results, error codes, modes and
 * names left behind. Tests that touch the disk first build a TestEnvironment and work below its
 * sandbox; some also lay a folder beside the sandbox, to show that links do not lead a call out
 * there. Similar calls are put in tables and reduced to a plain success or error, so that one loop
 * can check them all. The hook before the rename is state shared by the whole process and has to
 * be cleared by the test that sets it.
 */
#include "platform/foundation/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

using namespace platform;
using platform::test::TestEnvironment;

namespace {

// Gives the permission bits without the file type. stat follows links, so this must be asked of
// the file itself. EXPECT is used because ASSERT cannot return from a function with a value; after
// a failure the zeroed struct gives mode 0.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

std::string read(const std::string& path) {
    return Files::readText(path).valueOr("<unreadable>");
}

// What a fallible call came to, its value dropped.
template <typename T> Result<void> outcome(const Result<T>& result) {
    // Success becomes an empty Result<void> and an error is passed on whole, which lets calls with
    // different value types share one table.
    if (result.ok()) return {};
    return result.error();
}

} // namespace

TEST(Files, AtomicWriteReplacesTheContentWithTheGivenMode) {
    TestEnvironment env;
    const std::string path = env.sandbox().documents() + "/user.plist";
    ASSERT_TRUE(Files::writeAtomically(path, std::string("old"), 0644).ok());
    // The second write gives a narrower mode than the file already has, so the replaced file's
    // mode must not carry over.
    ASSERT_TRUE(Files::writeAtomically(path, std::string("new content"), 0600).ok());
    EXPECT_EQ(read(path), "new content");
    EXPECT_EQ(modeOf(path), 0600u);
    // No temporary is left beside the file.
    EXPECT_EQ(Files::list(env.sandbox().documents()).value(), std::vector<std::string>{"user.plist"});
}

TEST(Files, AtomicWriteInterruptedBeforeTheRenameLeavesTheOldContent) {
    TestEnvironment env;
    const std::string path = env.sandbox().documents() + "/Error.log";
    ASSERT_TRUE(Files::writeAtomically(path, std::string("old")).ok());
    std::string seenTarget;
    // Runs after the new bytes are written and before they take the target's name. Returning an
    // error here stands for a failure at that moment.
    Files::setBeforeRenameHookForTesting([&](const std::string& target) -> Result<void> {
        seenTarget = target;
        // The new bytes are complete on disk at this point, in a file of their own.
        auto names = Files::list(env.sandbox().documents()).value();
        // The two names are the untouched target and the temporary holding the new content.
        EXPECT_EQ(names.size(), 2u);
        return Files::error("replace", target, EIO);
    });
    auto result = Files::writeAtomically(path, std::string("half-written new content"));
    // Cleared before the first ASSERT, which could leave the test early. The hook holds references
    // to locals of this test and would also fail the writes of later tests.
    Files::setBeforeRenameHookForTesting(nullptr);

    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, EIO);
    EXPECT_EQ(seenTarget, path);
    EXPECT_EQ(read(path), "old");
    // The failed write has to remove its own temporary as well as leave the old file alone.
    EXPECT_EQ(Files::list(env.sandbox().documents()).value(), std::vector<std::string>{"Error.log"});
}

TEST(Files, AtomicWriteIntoAMissingFolderFailsNamingIt) {
    TestEnvironment env;
    const std::string folder = env.sandbox().root() + "/missing";
    auto result = Files::writeAtomically(folder + "/a.txt", std::string("x"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().domain, "Files");
    EXPECT_EQ(result.error().code, ENOENT);
    // The folder is what is missing, so the message must name it for the log to be of use.
    EXPECT_NE(result.error().description.find(folder), std::string::npos) << result.error().description;
}

TEST(Files, ReadOfAMissingFileIsAnErrorNamingThePathAndReason) {
    TestEnvironment env;
    const std::string path = env.sandbox().documents() + "/nothing.txt";
    auto result = Files::readText(path);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().domain, "Files");
    EXPECT_EQ(result.error().code, ENOENT);
    EXPECT_NE(result.error().description.find(path), std::string::npos);
    // The message carries the system's text for ENOENT besides the path.
    EXPECT_NE(result.error().description.find("No such file"), std::string::npos);
}

TEST(Files, ATailIsTheFilesLastBytesOrAllOfAShorterOne) {
    TestEnvironment env;
    const std::string path = env.sandbox().documents() + "/Error.log";
    ASSERT_TRUE(Files::writeAtomically(path, std::string("first\nsecond\nthird"), 0644).ok());
    EXPECT_EQ(Files::readTail(path, 5).valueOr("<unreadable>"), "third");
    EXPECT_EQ(Files::readTail(path, 0).valueOr("<unreadable>"), "");
    // The file has 18 bytes, so asking for 1000 gives all of it and no error.
    EXPECT_EQ(Files::readTail(path, 1000).valueOr("<unreadable>"), "first\nsecond\nthird");
    EXPECT_EQ(modeOf(path), 0600u) << "an older install's file becomes owner-only as a read makes it";

    auto missing = Files::readTail(env.sandbox().documents() + "/none.log", 5);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, ENOENT);
    auto folder = Files::readTail(env.sandbox().documents(), 5);
    ASSERT_FALSE(folder.ok()) << "a folder has no tail";
    EXPECT_EQ(folder.error().code, EINVAL);
}

TEST(Files, AppendCreatesTheFileThenAddsToItAndKeepsBinaryBytes) {
    TestEnvironment env;
    const std::string path = env.sandbox().documents() + "/Error.log";
    ASSERT_TRUE(Files::append(path, "first").ok());
    // The length is given because the text holds a zero byte, where a plain C string would end:
    // two @ signs, the zero and three UTF-8 bytes make 6.
    ASSERT_TRUE(Files::append(path, std::string_view("@@\0中", 6)).ok());
    auto bytes = Files::readBytes(path);
    ASSERT_TRUE(bytes.ok());
    // 5 bytes of "first" and the 6 appended make 11, compared with the zero byte included.
    EXPECT_EQ(std::string(bytes.value().begin(), bytes.value().end()), std::string("first@@\0中", 11));
}

TEST(Files, AnAppendFileIsAnExistingRegularFileWhoseSizeIsKnownBeforeItsAppends) {
    TestEnvironment env;
    const std::string folder = env.sandbox().documents();
    const std::string path = folder + "/Error.log";
    // Nothing there yet: the caller tells a missing file from any other failure.
    auto missing = AppendFile::open(path);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, ENOENT);
    auto notAFile = AppendFile::open(folder);
    ASSERT_FALSE(notAFile.ok());
    // Only a missing file may report ENOENT, since a caller may take that code to mean that there
    // is nothing there yet. A folder must give some other code.
    EXPECT_NE(notAFile.error().code, ENOENT);

    // An older install's log, readable by others: opening it makes it owner-only.
    ASSERT_TRUE(Files::writeAtomically(path, std::string("old"), 0644).ok());
    auto log = AppendFile::open(path);
    ASSERT_TRUE(log.ok());
    // The size is that of the 3 bytes in "old", taken before anything is appended.
    EXPECT_EQ(log.value().size(), 3u);
    EXPECT_EQ(modeOf(path), 0600u);
    ASSERT_TRUE(log.value().append("@@new").ok());
    // The open file passes to the new object, which goes on appending at the end; log is not used
    // after this.
    AppendFile moved = std::move(log).value();
    ASSERT_TRUE(moved.append("!").ok());
    EXPECT_EQ(read(path), "old@@new!");
}

TEST(Files, AFifoALinkOrAFolderUnderAnAppFilesNameIsDamageNeitherWaitedForNorFollowed) {
    TestEnvironment env;
    const std::string folder = env.sandbox().documents();
    // Outside the sandbox: what a link would have the app read, append to or make owner-only.
    const std::string outside = env.sandbox().root() + "-outside";
    ASSERT_EQ(::mkdir(outside.c_str(), 0700), 0);
    ASSERT_TRUE(Files::writeAtomically(outside + "/secret", std::string("theirs"), 0644).ok());
    // Opening a fifo for reading normally waits for a writer, and none exists here, so a call that
    // waited would hang the test.
    ASSERT_EQ(::mkfifo((folder + "/fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink((outside + "/secret").c_str(), (folder + "/link").c_str()), 0);
    // The target does not exist. An append that followed the link could create it, which the check
    // for outside/none at the end would show.
    ASSERT_EQ(::symlink((outside + "/none").c_str(), (folder + "/dangling").c_str()), 0);
    ASSERT_TRUE(Files::createDirectories(folder + "/folder").ok());

    using Operation = std::function<Result<void>(const std::string&)>;
    const std::pair<const char*, Operation> operations[] = {
        {"readText", [](const std::string& path) { return outcome(Files::readText(path)); }},
        {"readWhole", [](const std::string& path) { return outcome(Files::readWhole(path, 100)); }},
        {"readTail", [](const std::string& path) { return outcome(Files::readTail(path, 3)); }},
        {"append", [](const std::string& path) { return Files::append(path, "entry"); }},
        {"AppendFile::open", [](const std::string& path) { return outcome(AppendFile::open(path)); }},
    };
    // Four names and five calls give 20 pairs, and each must fail with an error that counts as
    // damage, not merely fail.
    for (const char* name : {"fifo", "link", "dangling", "folder"}) {
        for (const auto& [operation, run] : operations) {
            SCOPED_TRACE(std::string(operation) + " of " + name);
            auto result = run(folder + "/" + name);
            ASSERT_FALSE(result.ok());
            EXPECT_TRUE(Files::isDamage(result.error())) << result.error().description;
        }
    }
    EXPECT_EQ(read(outside + "/secret"), "theirs");
    // The read just above goes through Files too, so a read outside the sandbox is also expected
    // to leave the mode alone, unlike one inside it.
    EXPECT_EQ(modeOf(outside + "/secret"), 0644u);
    EXPECT_FALSE(std::filesystem::exists(outside + "/none"));
    std::filesystem::remove_all(outside);
}

// A folder of the sandbox that is a link on the way to a file is gone through by no call: a read,
// an append, a write, a removal or a listing there fails where it would have reached a folder
// elsewhere, and setting the file aside sets the link aside (the damage) with one log line.
TEST(Files, NoCallGoesThroughAFolderOfTheSandboxThatIsALink) {
    TestEnvironment env;
    namespace fs = std::filesystem;
    const std::string folder = env.sandbox().documents() + "/Log";
    const std::string path = folder + "/Error.log";
    const std::string outside = env.sandbox().root() + "-outside";
    using Operation = std::function<Result<void>()>;
    const std::pair<const char*, Operation> operations[] = {
        {"readText", [&] { return outcome(Files::readText(path)); }},
        {"readWhole", [&] { return outcome(Files::readWhole(path, 100)); }},
        {"readTail", [&] { return outcome(Files::readTail(path, 3)); }},
        {"readKept", [&] { return outcome(Files::readKept(path, 100)); }},
        {"append", [&] { return Files::append(path, "ours"); }},
        {"AppendFile::open", [&] { return outcome(AppendFile::open(path)); }},
        {"writeAtomically", [&] { return Files::writeAtomically(path, std::string("ours")); }},
        {"remove", [&] { return Files::remove(path); }},
        {"list", [&] { return outcome(Files::list(folder)); }},
        {"setAside", [&] { return outcome(Files::setAside(path, "damaged")); }},
    };
    for (const auto& [operation, run] : operations) {
        SCOPED_TRACE(operation);
        // Each pass lays the outside folder, its file and the link afresh, so what one call does
        // cannot affect the next.
        fs::remove_all(folder);
        fs::create_directories(outside);
        fs::permissions(outside, fs::perms(0755));
        ASSERT_TRUE(Files::writeAtomically(outside + "/Error.log", std::string("theirs"), 0644).ok());
        fs::create_directory_symlink(outside, folder);
        // Capturing starts after the setup, so the lines counted below come from the call under
        // test.
        platform::test::LogCapture log;
        const std::string_view name = operation;
        // These two calls move the link away. They differ in the result: setAside succeeds by
        // doing so, while readKept still fails because it has no content to give.
        const bool setsAside = name == "readKept" || name == "setAside";
        auto result = run();
        EXPECT_EQ(result.ok(), name == "setAside");
        // Exactly one name shows that nothing was removed out there and that no temporary was
        // left.
        EXPECT_EQ(Files::list(outside).valueOr({}), std::vector<std::string>{"Error.log"});
        EXPECT_EQ(read(outside + "/Error.log"), "theirs");
        EXPECT_EQ(modeOf(outside + "/Error.log"), 0644u);
        // When the link has been moved, nothing is left under the folder's name and is_symlink
        // gives false; after the other calls the link must still be in place.
        EXPECT_EQ(fs::is_symlink(folder), !setsAside);
        EXPECT_EQ(log.lines().size(), setsAside ? 1u : 0u);
        // The link may now have another name, so whatever Documents lists is removed. fs::remove
        // takes away a link itself, not the folder it points to.
        for (const auto& name : Files::list(env.sandbox().documents()).valueOr({}))
            fs::remove(env.sandbox().documents() + "/" + name);
        fs::remove_all(outside);
    }
}

TEST(Files, AWholeReadTakesAFileUpToItsBoundAndRefusesALongerOneUnread) {
    TestEnvironment env;
    const std::string path = env.sandbox().documents() + "/identifierForVendor";
    ASSERT_TRUE(Files::writeAtomically(path, std::string("12345")).ok());
    // The bound is inclusive: 5 bytes pass a bound of 5 and are refused by a bound of 4.
    EXPECT_EQ(Files::readWhole(path, 5).valueOr("<unreadable>"), "12345");
    auto longer = Files::readWhole(path, 4);
    ASSERT_FALSE(longer.ok());
    EXPECT_EQ(longer.error().code, EFBIG);
    EXPECT_TRUE(Files::isDamage(longer.error()));
    // Half a gigabyte, none of it on the disk: refused by its size, not read.
    ASSERT_EQ(::truncate(path.c_str(), off_t(512) << 20), 0);
    // 512 << 20 is 536,870,912 bytes, against a bound here of 1 << 20, or 1,048,576.
    auto huge = Files::readWhole(path, 1 << 20);
    ASSERT_FALSE(huge.ok());
    EXPECT_EQ(huge.error().code, EFBIG);
    EXPECT_FALSE(Files::isDamage(Files::readWhole(path + "-none", 10).error())) << "missing is not damage";
}

// A kept file that is damage is set aside, and the log says where it went; a missing one is only missing.
TEST(Files, AKeptFileThatIsDamageIsSetAsideWithALogLineAndAMissingOneStays) {
    TestEnvironment env;
    const std::string folder = env.sandbox().documents();
    const std::string path = folder + "/identifierForVendor";
    using Make = std::function<void()>;
    const std::pair<const char*, Make> cases[] = {
        {"missing", [] {}},
        {"a link", [&] { ASSERT_EQ(::symlink((folder + "/none").c_str(), path.c_str()), 0); }},
        {"a fifo", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"past its bound", [&] { ASSERT_TRUE(Files::writeAtomically(path, std::string("12345")).ok()); }},
    };
    for (const auto& [made, make] : cases) {
        SCOPED_TRACE(made);
        // Clears what the previous case set aside, so the count of names below belongs to this
        // case alone.
        for (const auto& name : Files::list(folder).valueOr({}))
            (void)Files::remove(folder + "/" + name);
        make();
        // Noted before the read, which may move the file. The dangling link has to count as there
        // although its target is never made, as the checks below expect it to be treated as
        // damage.
        const bool there = Files::exists(path);
        platform::test::LogCapture log;
        // With a bound of 4, the 5 bytes of the last case are one too many.
        auto read = Files::readKept(path, 4);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(Files::isDamage(read.error()), there) << read.error().description;
        const auto names = Files::list(folder).valueOr({});
        // One name means the damaged file was renamed and not copied; for a missing file nothing
        // may be created.
        ASSERT_EQ(names.size(), there ? 1u : 0u);
        if (!there) {
            EXPECT_TRUE(log.lines().empty());
            continue;
        }
        EXPECT_TRUE(names[0].starts_with("identifierForVendor.corrupt-")) << names[0];
        // The whole line is compared: the read's own error followed by the full path under the new
        // name, so the kept file can be found from the log.
        EXPECT_EQ(log.lines(), std::vector<std::string>{"warning: " + read.error().description +
                                                        "; kept it as " + folder + "/" + names[0]});
    }
}

TEST(Files, AnIdentityTellsAFileReplacedUnderItsNameFromOneWrittenInPlace) {
    TestEnvironment env;
    const std::string path = env.sandbox().documents() + "/area.db";
    // A missing file has no identity, so the optional is empty.
    EXPECT_FALSE(Files::identity(path));
    ASSERT_TRUE(Files::append(path, "one").ok());
    const auto first = Files::identity(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size, 3);

    ASSERT_TRUE(Files::append(path, "two").ok()); // written in place
    const auto appended = Files::identity(path);
    ASSERT_TRUE(appended);
    EXPECT_TRUE(appended->isSameFile(*first));
    // Still the same file, but its size went from 3 to 6, so the full comparison must differ where
    // isSameFile does not.
    EXPECT_NE(*appended, *first);

    ASSERT_TRUE(Files::writeAtomically(path, std::string("onetwo")).ok()); // a new file renamed over it
    const auto replaced = Files::identity(path);
    ASSERT_TRUE(replaced);
    EXPECT_FALSE(replaced->isSameFile(*first));
    // Both have 6 bytes, so size alone could not have told the replacement from the appended file.
    EXPECT_EQ(replaced->size, appended->size);
}

TEST(Files, FolderTreeCanBeMadeMeasuredListedCopiedAndRemoved) {
    TestEnvironment env;
    const std::string root = env.sandbox().caches() + "/images";
    ASSERT_TRUE(Files::createDirectories(root + "/a/b").ok());
    ASSERT_TRUE(Files::createDirectories(root + "/a/b").ok()) << "mkdir -p of an existing folder";
    ASSERT_TRUE(Files::writeAtomically(root + "/one.png", std::string(100, 'x')).ok());
    ASSERT_TRUE(Files::writeAtomically(root + "/a/b/two.png", std::string(23, 'y')).ok());

    EXPECT_TRUE(Files::isDirectory(root + "/a"));
    EXPECT_FALSE(Files::isDirectory(root + "/one.png"));
    // 100 and 23 bytes make 123: files at every depth are added up and the folders themselves add
    // nothing.
    EXPECT_EQ(Files::size(root).valueOr(0), 123u);
    EXPECT_EQ(Files::size(root + "/one.png").valueOr(0), 100u);
    // Lists direct children, files and folders alike, without going down into a/b; the comparison
    // also fixes their order.
    EXPECT_EQ(Files::list(root).value(), (std::vector<std::string>{"a", "one.png"}));

    const std::string copy = env.sandbox().tmp() + "/copy";
    ASSERT_TRUE(Files::copy(root, copy).ok());
    EXPECT_EQ(read(copy + "/a/b/two.png"), std::string(23, 'y'));
    // A copy neither merges into an existing target nor replaces it.
    auto again = Files::copy(root, copy);
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().code, EEXIST);

    ASSERT_TRUE(Files::remove(root).ok());
    EXPECT_FALSE(Files::exists(root));
    // Removing takes the whole tree, but removing it a second time is an error and not a silent
    // success.
    auto missing = Files::remove(root);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, ENOENT);
    EXPECT_FALSE(Files::size(root).ok());
    EXPECT_FALSE(Files::list(root).ok());
}

TEST(Files, CreateDirectoriesOverAFileFails) {
    TestEnvironment env;
    const std::string file = env.sandbox().tmp() + "/plain";
    ASSERT_TRUE(Files::writeAtomically(file, std::string("x")).ok());
    EXPECT_FALSE(Files::createDirectories(file).ok());
    // Here the plain file stands on the way to the new folder, while in the call before it is the
    // last part of the path.
    EXPECT_FALSE(Files::createDirectories(file + "/sub").ok());
}

TEST(Files, ChildPathRefusesNamesThatLeaveTheFolder) {
    struct Case {
        std::string name;
        bool accepted;
    };
    // Names that merely contain two dots are fine; "." and ".." themselves are not, nor is any
    // name with a slash, even "a/b", which would stay inside. The last name has its length given
    // so that the zero byte and the slash after it are part of the test; cut at the zero it would
    // be just "a".
    const Case cases[] = {
        {"Error.log", true},  {"中文 名.png", true},  {"..hidden", true}, {"a..b", true},
        {"", false},          {".", false},           {"..", false},      {"../x", false},
        {"a/../../x", false}, {"/etc/passwd", false}, {"a/b", false},     {std::string("a\0/x", 4), false},
    };
    for (const auto& c : cases) {
        auto path = Files::childPath("/sandbox/Documents", c.name);
        EXPECT_EQ(path.ok(), c.accepted) << "name \"" << c.name << "\"";
        if (path.ok()) {
            EXPECT_EQ(path.value(), "/sandbox/Documents/" + c.name);
        } else {
            EXPECT_EQ(path.error().domain, "Files");
            EXPECT_EQ(path.error().code, EINVAL);
        }
    }
    // A folder that already ends in a slash does not get a second one.
    EXPECT_EQ(Files::childPath("/sandbox/", "a").valueOr(""), "/sandbox/a");
}
