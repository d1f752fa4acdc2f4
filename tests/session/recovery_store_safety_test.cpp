// The recovery directory under attack from another user of the machine:
// a directory they made or may write, links and files they put where the
// store writes, and FIFOs where the store reads at start.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "base/utf8.h"
#include "session/recovery_copy.h"
#include "session/recovery_offer.h"
#include "session/recovery_store.h"
#include "support/fakes.h"
#include "support/users.h"
#include "worksheet/messages.h"
#include "worksheet/program_state.h"
#include "worksheet/startup.h"

namespace tabulo {
namespace {

namespace fs = std::filesystem;
using testing::FakeDirectory;
using testing::FakeMessageBox;

using testing::GiveToUser;
using testing::kUser;
using testing::RunsAsRoot;

// Runs `step` in a child process as the user and returns its exit status,
// or 200 plus the signal that ended it. A step that hangs is ended after ten
// seconds by SIGALRM, so a hang fails the test instead of stalling it.
int AsUser(const std::function<int()>& step)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (RunsAsRoot() && (::setgroups(0, nullptr) != 0 || ::setresgid(kUser, kUser, kUser) != 0 ||
                             ::setresuid(kUser, kUser, kUser) != 0))
            ::_exit(98);
        ::alarm(10);
        ::_exit(step());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200 + WTERMSIG(status);
}
constexpr int kHung = 200 + SIGALRM;

std::string contentOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

std::set<std::string> namesIn(const fs::path& directory)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

std::u32string withPath(std::u32string_view text, const fs::path& path)
{
    std::u32string result(text);
    result.replace(result.find(U"{path}"), 6, FromUtf8(path.string()));
    return result;
}

// The user's home, with the user's important file, and a place for the
// state directory.
class SharedMachine : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tabulo-attack-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        fs::permissions(m_root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        m_home = m_root / "home";
        fs::create_directory(m_home);
        GiveToUser(m_home);
        m_important = m_home / "important.txt";
        writeFile(m_important, kImportant);
        ::chmod(m_important.c_str(), 0600);
        GiveToUser(m_important);
        m_state = m_root / "state";
        fs::create_directory(m_state);
        m_directory = m_state / "tabulo";
    }
    void TearDown() override { fs::remove_all(m_root); }

    // The important file exactly as it was.
    void expectImportantUntouched() const
    {
        struct stat info {};
        ASSERT_EQ(::lstat(m_important.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        EXPECT_EQ(contentOf(m_important), kImportant);
    }

    static constexpr const char* kImportant = "the user's important text\n";
    fs::path m_root;
    fs::path m_home;
    fs::path m_important;
    fs::path m_state;
    fs::path m_directory;
};

// What became of a store the user could not trust, as a child reports it.
constexpr int kRefusedAsExpected = 0;
constexpr int kUsed = 1;
constexpr int kWritten = 2;
constexpr int kOtherReason = 3;

TEST_F(SharedMachine, AStateDirectoryThatIsNotTheUsersPrivateOneIsRefused)
{
    struct Case {
        const char* name;
        bool needsRoot;
        std::function<void(const fs::path&)> make;
        std::u32string_view reason;
    };
    const Case cases[] = {
        {"made by another user for everyone to write", true,
         [](const fs::path& d) {
             fs::create_directory(d);
             ::chmod(d.c_str(), 0777);
         },
         msg::kRecoveryNotOwnDirectory},
        {"the user's own, open to everyone", false,
         [](const fs::path& d) {
             fs::create_directory(d);
             GiveToUser(d);
             ::chmod(d.c_str(), 0777);
         },
         msg::kRecoveryShared},
        {"the user's own, open to the group", false,
         [](const fs::path& d) {
             fs::create_directory(d);
             GiveToUser(d);
             ::chmod(d.c_str(), 0770);
         },
         msg::kRecoveryShared},
        {"another user's, closed to everyone else", true,
         [](const fs::path& d) {
             fs::create_directory(d);
             ::chmod(d.c_str(), 0700);
         },
         msg::kRecoveryNotOwnDirectory},
        {"another user's, open to read", true,
         [](const fs::path& d) {
             fs::create_directory(d);
             ::chmod(d.c_str(), 0755);
         },
         msg::kRecoveryNotOwnDirectory},
        {"a link to the user's private directory", false,
         [this](const fs::path& d) {
             const fs::path elsewhere = m_home / "elsewhere";
             fs::create_directory(elsewhere);
             GiveToUser(elsewhere);
             ::chmod(elsewhere.c_str(), 0700);
             fs::create_directory_symlink(elsewhere, d);
             GiveToUser(d);
         },
         msg::kRecoveryNotOwnDirectory},
        {"a file where the directory should be", false,
         [](const fs::path& d) {
             writeFile(d, "");
             GiveToUser(d);
         },
         msg::kRecoveryNotDirectory},
    };
    // The state home is shared, as /tmp is: everyone may make things in it.
    ::chmod(m_state.c_str(), 01777);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !RunsAsRoot())
            continue;  // only root can make another user's directory
        c.make(m_directory);
        const std::u32string reason = withPath(c.reason, m_directory);
        const std::set<std::string> before =
            fs::is_directory(fs::symlink_status(m_directory)) ? namesIn(m_directory) : std::set<std::string>{};

        EXPECT_EQ(AsUser([&] {
                      RecoveryStore store(m_directory.string());
                      if (store.usable())
                          return kUsed;
                      if (store.write("the user's unsaved secret"))
                          return kWritten;
                      return store.trouble() == reason ? kRefusedAsExpected : kOtherReason;
                  }),
                  kRefusedAsExpected);
        if (fs::is_directory(fs::symlink_status(m_directory))) {
            EXPECT_EQ(namesIn(m_directory), before) << "nothing written in it";
        }
        if (fs::is_directory(m_home / "elsewhere")) {
            EXPECT_TRUE(namesIn(m_home / "elsewhere").empty()) << "nothing written through the link";
        }
        fs::remove_all(m_directory);
        fs::remove_all(m_home / "elsewhere");
    }
}

TEST_F(SharedMachine, AStateDirectoryMadeByTheStoreIsTheUsersAndPrivate)
{
    GiveToUser(m_state);
    EXPECT_EQ(AsUser([&] {
                  RecoveryStore store(m_directory.string());
                  return store.write("work") && store.trouble().empty() ? 0 : 1;
              }),
              0);
    struct stat info {};
    ASSERT_EQ(::lstat(m_directory.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(info.st_uid, RunsAsRoot() ? kUser : ::geteuid());
}

// A running store, in a child process as the user, that tells the test its
// copy's path, waits until the test has put things in its way, and then
// writes, writes again, removes its copy, writes once more and ends cleanly.
class PlantedNames : public SharedMachine {
protected:
    void SetUp() override
    {
        SharedMachine::SetUp();
        if (HasFatalFailure())
            return;
        fs::create_directory(m_directory);
        ::chmod(m_directory.c_str(), 0700);
        GiveToUser(m_directory);
    }

    // Runs the store; `plant` gets the copy's path while the store waits.
    // The child's exit status: 0 when every step did as it should.
    int runStore(const std::function<void(const fs::path& copy)>& plant, const std::string& secret)
    {
        int toTest[2];
        int toStore[2];
        if (::pipe(toTest) != 0 || ::pipe(toStore) != 0)
            return -1;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(toTest[0]);
            ::close(toStore[1]);
            if (RunsAsRoot() && (::setgroups(0, nullptr) != 0 || ::setresgid(kUser, kUser, kUser) != 0 ||
                                 ::setresuid(kUser, kUser, kUser) != 0))
                ::_exit(98);
            ::alarm(10);
            RecoveryStore store(m_directory.string());
            if (!store.usable())
                ::_exit(10);
            const std::string path = store.copyPath();
            if (::write(toTest[1], path.data(), path.size()) != static_cast<ssize_t>(path.size()))
                ::_exit(11);
            ::close(toTest[1]);
            char go = 0;
            if (::read(toStore[0], &go, 1) != 1)
                ::_exit(12);
            if (!store.write(secret) || !store.write(secret + " again"))
                ::_exit(13);
            if (!store.removeCopy() || !store.write(secret + " once more"))
                ::_exit(14);
            if (contentOf(path) != secret + " once more")
                ::_exit(15);
            store.discard();
            ::_exit(0);
        }
        ::close(toTest[1]);
        ::close(toStore[0]);
        std::string path;
        char buffer[4096];
        for (ssize_t n; (n = ::read(toTest[0], buffer, sizeof buffer)) > 0;)
            path.append(buffer, static_cast<std::size_t>(n));
        ::close(toTest[0]);
        if (!path.empty())
            plant(path);
        const char go = 1;
        const bool told = ::write(toStore[1], &go, 1) == 1;
        ::close(toStore[1]);
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !told)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 200 + WTERMSIG(status);
    }
};

TEST_F(PlantedNames, NothingPutWhereTheStoreWritesIsWrittenThroughOrReadsTheWork)
{
    // Every name the store writes: the copy, the temporaries of its first
    // writes and the lock it holds.
    const auto namesOf = [](const fs::path& copy) {
        const std::string base = copy.string().substr(0, copy.string().size() - std::string(".recovery").size());
        return std::vector<fs::path>{copy, copy.string() + ".1.new", copy.string() + ".2.new", copy.string() + ".3.new",
                                     base + ".lock"};
    };
    struct Case {
        const char* name;
        bool needsRoot;
        bool link;  // else another user's file that everyone may write
    };
    const Case cases[] = {
        {"links to the user's important file", false, true},
        {"another user's files open to everyone", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !RunsAsRoot())
            continue;  // only root can make another user's file
        std::vector<fs::path> planted;
        const int status = runStore(
            [&](const fs::path& copy) {
                for (const fs::path& name : namesOf(copy)) {
                    fs::remove(name);
                    if (c.link) {
                        fs::create_symlink(m_important, name);
                    } else {
                        // Kept open under a second name, as the other user
                        // would keep reading it.
                        const fs::path keep = m_root / (name.filename().string() + ".kept");
                        writeFile(keep, "planted");
                        ::chmod(keep.c_str(), 0666);
                        fs::create_hard_link(keep, name);
                        planted.push_back(keep);
                    }
                }
            },
            "the user's unsaved secret");
        EXPECT_EQ(status, 0);
        expectImportantUntouched();
        for (const fs::path& keep : planted)
            EXPECT_EQ(contentOf(keep), "planted") << keep << " never held the work";
        for (const auto& entry : fs::directory_iterator(m_directory)) {
            if (!fs::is_symlink(entry.symlink_status()) && fs::is_regular_file(entry.symlink_status()) &&
                fs::hard_link_count(entry.path()) == 1)
                ADD_FAILURE() << entry.path() << " of the store's own stays after a clean end";
        }
        fs::remove_all(m_directory);
        fs::create_directory(m_directory);
        ::chmod(m_directory.c_str(), 0700);
        GiveToUser(m_directory);
    }
}

// Copies that a dead run seems to have left but that are not copies at all.
TEST_F(PlantedNames, WhatIsNoCopyIsSetAsideAtStartWithoutWaiting)
{
    const fs::path elsewhere = m_home / "fifo";
    ASSERT_EQ(::mkfifo(elsewhere.c_str(), 0600), 0);
    GiveToUser(elsewhere);
    const fs::path good = m_home / "good.recovery";
    // A copy that would be restored, were it read through the link.
    RecoveryCopy work{CellGrid(40, 80), U"a.txt", m_home.string()};
    work.cells.setText(1, 1, U"┌");
    writeFile(good, EncodeRecoveryCopy(work));
    GiveToUser(good);
    ASSERT_TRUE(DecodeRecoveryCopy(contentOf(good)));

    struct Case {
        const char* name;
        bool needsRoot;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"a FIFO", false, [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a link to a FIFO", false, [&](const fs::path& p) { fs::create_symlink(elsewhere, p); }},
        {"a link to a good copy elsewhere", false, [&](const fs::path& p) { fs::create_symlink(good, p); }},
        {"a file larger than any copy", false,
         [](const fs::path& p) {
             writeFile(p, "");
             fs::resize_file(p, std::uintmax_t{65} * 1024 * 1024);
         }},
        {"another user's copy", true,
         [&](const fs::path& p) {
             fs::copy_file(good, p);
             ::lchown(p.c_str(), 0, 0);
             ::chmod(p.c_str(), 0644);
         }},
    };
    std::set<std::string> expectedAside;
    int pid = 100;
    for (const Case& c : cases) {
        if (c.needsRoot && !RunsAsRoot())
            continue;
        const std::string base = std::to_string(++pid) + "-1";
        const fs::path copy = m_directory / (base + ".recovery");
        c.make(copy);
        if (!c.needsRoot)
            GiveToUser(copy);
        expectedAside.insert(base + ".damaged");
    }

    // In the child: the offer tells of each copy set aside and asks nothing,
    // and a later start finds nothing to offer.
    const std::size_t expectedTold = expectedAside.size();
    EXPECT_EQ(AsUser([&] {
                  ProgramState state;
                  FakeDirectory here{"/"};
                  FakeMessageBox quiet;
                  StartUp(state, "", here, quiet);
                  StartDocument(state);
                  FakeMessageBox messages;
                  RecoveryStore store(m_directory.string());
                  if (OfferLeftWork(state, store, messages, here))
                      return 1;
                  if (messages.shown.size() != expectedTold)
                      return 2;
                  for (const FakeMessageBox::Shown& shown : messages.shown)
                      if (shown.title != msg::kTitleError || shown.buttons != Buttons::Ok ||
                          shown.text.find(U"記録が壊れているため") == std::u32string::npos)
                          return 3;
                  RecoveryStore later(m_directory.string());
                  if (!later.leftCopies().empty())
                      return 4;
                  store.discard();
                  later.discard();
                  return 0;
              }),
              0)
        << "a status of " << kHung << " means the start hung";

    EXPECT_EQ(namesIn(m_directory), expectedAside) << "set aside under names never offered again";
    expectImportantUntouched();
    EXPECT_EQ(contentOf(good), EncodeRecoveryCopy(work)) << "the file a link pointed to stays";
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(elsewhere)));
}

// A write that fails says why in the system's words, leaves the last copy
// as it was, and the next write that succeeds clears the trouble.
TEST_F(SharedMachine, AFailedWriteSaysWhyAndKeepsTheLastCopy)
{
    GiveToUser(m_state);
    const std::u32string tooLarge = FromUtf8(std::strerror(EFBIG));
    EXPECT_EQ(AsUser([&] {
                  RecoveryStore store(m_directory.string());
                  if (!store.write("last"))
                      return 1;
                  // A file-size limit stands in for a full disk, which a
                  // test cannot make.
                  std::signal(SIGXFSZ, SIG_IGN);
                  struct rlimit limit {};
                  ::getrlimit(RLIMIT_FSIZE, &limit);
                  struct rlimit small = limit;
                  small.rlim_cur = 16;
                  ::setrlimit(RLIMIT_FSIZE, &small);
                  const bool written = store.write(std::string(100, 'x'));
                  ::setrlimit(RLIMIT_FSIZE, &limit);
                  if (written)
                      return 2;
                  if (store.trouble() != tooLarge)
                      return 3;
                  if (contentOf(store.copyPath()) != "last")
                      return 4;
                  if (namesIn(m_directory).size() != 2)
                      return 5;  // the lock and the copy, no temporary
                  if (!store.write("next") || !store.trouble().empty())
                      return 6;
                  store.discard();
                  return 0;
              }),
              0);
}

TEST_F(SharedMachine, TheUserIsToldOncePerRunThatNoCopyCanBeKept)
{
    fs::create_directory(m_directory);
    ::chmod(m_directory.c_str(), 0777);
    RecoveryStore store(m_directory.string());
    ASSERT_FALSE(store.usable());
    RecoveryTroubleNotice notice;
    FakeMessageBox messages;
    for (int change = 0; change < 3; ++change) {
        EXPECT_FALSE(store.write("work"));
        notice.writeFailed(store, messages);
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(ToUtf8(messages.shown[0].text), "復元用の記録を書けません: ディレクトリ " + m_directory.string() +
                                                  " は他のユーザーも書き込めます。作業はこまめに保存して下さい。");
    EXPECT_EQ(ToUtf8(messages.shown[0].title), "ｴﾗｰ");
    EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);
    EXPECT_TRUE(namesIn(m_directory).empty());

    // Put right during the run, the directory takes the next write.
    ::chmod(m_directory.c_str(), 0700);
    EXPECT_TRUE(store.write("work"));
    EXPECT_TRUE(store.trouble().empty());
    EXPECT_EQ(contentOf(store.copyPath()), "work");
    store.discard();
    EXPECT_TRUE(namesIn(m_directory).empty());
}

}  // namespace
}  // namespace tabulo
