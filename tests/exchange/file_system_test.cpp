#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>

#include "exchange/file_system.h"
#include "exchange/text_file.h"
#include "exchange_support.h"
#include "session/recovery_offer.h"
#include "session/recovery_store.h"
#include "support/users.h"
#include "worksheet/messages.h"

namespace tabulo {
namespace {

namespace fs = std::filesystem;

using testing::FakeMessageBox;
using testing::NamesIn;
using testing::PutCells;
using testing::ReadBytes;
using testing::Select;
using testing::StartedState;
using testing::TempDir;
using testing::WriteBytes;

using Temporaries = LocalFileSystem::Temporaries;

using testing::GiveToUser;
using testing::kUser;
using testing::RunsAsRoot;

void ChangeMode(const fs::path& path, mode_t mode)
{
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

// A fresh directory the user may enter.
struct UserTempDir : TempDir {
    UserTempDir() { ChangeMode(path(), 0755); }
};

// A directory "d" of root's in a fresh directory the user may enter, and
// where the drawing goes in it; each test makes the file and gives out
// owners and modes.
struct DrawingDirectory {
    UserTempDir top;
    fs::path directory = top.path() / "d";
    fs::path path = directory / "drawing.txt";
    DrawingDirectory() { fs::create_directory(directory); }
};

// The user's own file, holding `content`, in the user's own directory.
void WriteUsersFile(const fs::path& directory, const fs::path& file, const std::string& content)
{
    GiveToUser(directory);
    WriteBytes(file, content);
    GiveToUser(file);
}

// Starts `step` in a child process as the user; the child's exit status is
// what the step returns.
pid_t StartAsUser(const std::function<int()>& step)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (RunsAsRoot() && (::setgroups(0, nullptr) != 0 || ::setresgid(kUser, kUser, kUser) != 0 ||
                             ::setresuid(kUser, kUser, kUser) != 0))
            ::_exit(98);
        ::_exit(step());
    }
    return child;
}

// The child's exit status, or 200 plus the signal that ended it.
int WaitFor(pid_t child)
{
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200 + WTERMSIG(status);
}

int AsUser(const std::function<int()>& step)
{
    return WaitFor(StartAsUser(step));
}

// How a save ended, as a child reports it in its exit status: the number
// of file error boxes it showed, plus 100 when it gave up; 99 for any other
// box.
constexpr int kSaved = 0;
constexpr int GaveUpAfter(int boxes)
{
    return 100 + boxes;
}

int Report(FileOutcome outcome, const FakeMessageBox& messages)
{
    for (const FakeMessageBox::Shown& shown : messages.shown)
        if (shown.text != msg::kFileError)
            return 99;
    return (outcome == FileOutcome::GaveUp ? 100 : 0) + static_cast<int>(messages.shown.size());
}

// A worksheet whose save writes exactly kNew.
ProgramState NewDrawing()
{
    ProgramState state = StartedState();
    PutCells(state, 1, 1, {{U"ne", U"w!"}});
    Select(state, {1, 1, 1, 2});
    return state;
}
const std::string kNew = "new!\r\n";

// Saves `state` to `path` as the file chooser's OK does, answering the
// file error box with `answers`.
int Save(ProgramState& state, const std::string& path, std::deque<Answer> answers = {Answer::Cancel},
         Temporaries temporaries = Temporaries::UnnamedWherePossible)
{
    LocalFileSystem files(temporaries);
    FakeMessageBox messages;
    messages.answers = std::move(answers);
    const FileOutcome outcome = WriteTextFile(state.worksheet, state.file, path, U"x.txt", files, messages);
    return Report(outcome, messages);
}

struct stat StatOf(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

TEST(LocalFileSystem, AFileTheUserMayWriteIsSavedWhereNoTemporaryFileWillDo)
{
    struct Case {
        const char* name;
        mode_t directoryMode;
        bool usersDirectory;
        bool usersFile;
        std::string old;
    };
    const Case cases[] = {
        // No new file can be made in the directory.
        {"a directory the user cannot write", 0555, false, true, "an old drawing, longer than the new one\r\n"},
        {"a directory the user cannot write, a shorter old file", 0555, false, true, "ol"},
        // A new file would belong to the user, not to the file's owner.
        {"someone else's file the user may write", 0755, true, false, "old\r\n"},
        {"someone else's file in a shared sticky directory", 01777, false, false, "old\r\n"},
    };
    ProgramState state = NewDrawing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.usersFile && !RunsAsRoot())
            continue;  // only root can make someone else's file
        const DrawingDirectory place;
        const fs::path& directory = place.directory;
        const fs::path& path = place.path;
        WriteBytes(path, c.old);
        ChangeMode(path, 0666);
        if (c.usersFile)
            GiveToUser(path);
        if (c.usersDirectory)
            GiveToUser(directory);
        ChangeMode(directory, c.directoryMode);
        const struct stat before = StatOf(path);

        EXPECT_EQ(AsUser([&] { return Save(state, path); }), kSaved);
        EXPECT_EQ(ReadBytes(path), kNew);
        const struct stat after = StatOf(path);
        EXPECT_EQ(after.st_ino, before.st_ino) << "written in place";
        EXPECT_EQ(after.st_uid, before.st_uid) << "the owner stays";
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(NamesIn(directory), std::vector<std::string>{"drawing.txt"});
        ChangeMode(directory, 0755);
    }
}

// Under a file-size limit the new content cannot be written whole; the user
// retries once and gives up. The old file, longer or shorter than the
// part that was written over it, is exactly as it was.
TEST(LocalFileSystem, ASaveInPlaceThatIsGivenUpPutsTheOldBytesBack)
{
    ProgramState state = StartedState();
    for (int r = 1; r < 80; ++r)
        for (int c = 1; c < 80; ++c)
            state.worksheet.setText(r, c, U"罫");
    for (const std::string& old : {std::string("the old drawing\r\n"), std::string(6000, 'x') + "\r\n"}) {
        const DrawingDirectory place;
        const fs::path& directory = place.directory;
        const fs::path& path = place.path;
        WriteBytes(path, old);
        GiveToUser(path);
        ChangeMode(directory, 0555);
        const ino_t inode = StatOf(path).st_ino;

        const int result = AsUser([&] {
            std::signal(SIGXFSZ, SIG_IGN);  // over the limit, a write fails instead of killing
            const rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            return Save(state, path, {Answer::Ok, Answer::Cancel});
        });
        EXPECT_EQ(result, GaveUpAfter(2)) << old.size();
        const std::string now = ReadBytes(path);
        EXPECT_TRUE(now == old) << "the old " << old.size() << " bytes, now " << now.size()
                                << " bytes: " << now.substr(0, 40);
        EXPECT_EQ(StatOf(path).st_ino, inode);
        EXPECT_EQ(NamesIn(directory), std::vector<std::string>{"drawing.txt"});
        ChangeMode(directory, 0755);
    }
}

TEST(LocalFileSystem, AFileTheUserMadeReadOnlyIsNotReplaced)
{
    ProgramState state = NewDrawing();
    for (const mode_t directoryMode : {0755, 0555}) {
        SCOPED_TRACE(directoryMode == 0755 ? "the user's directory" : "a directory the user cannot write");
        const DrawingDirectory place;
        const fs::path& directory = place.directory;
        const fs::path& path = place.path;
        WriteUsersFile(directory, path, "old\r\n");
        ChangeMode(path, 0444);
        ChangeMode(directory, directoryMode);
        const ino_t inode = StatOf(path).st_ino;

        EXPECT_EQ(AsUser([&] { return Save(state, path); }), GaveUpAfter(1));
        EXPECT_EQ(ReadBytes(path), "old\r\n");
        EXPECT_EQ(StatOf(path).st_ino, inode);
        EXPECT_EQ(StatOf(path).st_mode & 07777, 0444u);
        EXPECT_EQ(NamesIn(directory), std::vector<std::string>{"drawing.txt"});

        // Root may open the file for writing, and so may save it.
        if (RunsAsRoot()) {
            EXPECT_EQ(Save(state, path), kSaved);
            EXPECT_EQ(ReadBytes(path), kNew);
            EXPECT_EQ(StatOf(path).st_mode & 07777, 0444u);
        }
        ChangeMode(directory, 0755);
    }
}

TEST(LocalFileSystem, TheLongestNameSaves)
{
    std::string name;
    for (int i = 0; i < 83; ++i)
        name += "表";
    name += "ab.txt";
    ASSERT_EQ(name.size(), 255u);
    ProgramState state = NewDrawing();
    for (const Temporaries temporaries : {Temporaries::UnnamedWherePossible, Temporaries::Named}) {
        TempDir dir;
        const fs::path path = dir.path() / name;
        EXPECT_EQ(Save(state, path, {Answer::Cancel}, temporaries), kSaved) << "a new file";
        EXPECT_EQ(ReadBytes(path), kNew);
        WriteBytes(path, "old");
        EXPECT_EQ(Save(state, path, {Answer::Cancel}, temporaries), kSaved) << "over an old file";
        EXPECT_EQ(ReadBytes(path), kNew);
        EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{name});
    }
}

TEST(LocalFileSystem, ASaveThroughALinkWritesTheFileItPointsTo)
{
    TempDir dir;
    const fs::path& d = dir.path();
    fs::create_directories(d / "sub");
    fs::create_directories(d / "other");
    fs::create_symlink("plain-target.txt", d / "plain.txt");
    fs::create_symlink(d / "absolute-target.txt", d / "absolute.txt");
    // Relative to the directory the link stands in, not the current one.
    fs::create_symlink("../other/nested-target.txt", d / "sub" / "nested.txt");
    fs::create_symlink("sub/next.txt", d / "chain.txt");
    fs::create_symlink("chain-target.txt", d / "sub" / "next.txt");
    fs::create_symlink("existing-target.txt", d / "existing.txt");
    WriteBytes(d / "existing-target.txt", "old");

    struct Case {
        fs::path link;
        fs::path target;
    };
    const Case cases[] = {
        {d / "plain.txt", d / "plain-target.txt"},
        {d / "absolute.txt", d / "absolute-target.txt"},
        {d / "sub" / "nested.txt", d / "other" / "nested-target.txt"},
        {d / "chain.txt", d / "sub" / "chain-target.txt"},
        {d / "existing.txt", d / "existing-target.txt"},
    };
    ProgramState state = NewDrawing();
    for (const Case& c : cases) {
        const fs::path pointsTo = fs::read_symlink(c.link);
        EXPECT_EQ(Save(state, c.link), kSaved) << c.link;
        std::error_code error;
        EXPECT_EQ(fs::read_symlink(c.link, error), pointsTo) << "the link stays as it was: " << c.link;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.target))) << c.target;
        EXPECT_EQ(ReadBytes(c.target), kNew) << c.target;
    }

    // A loop of links leads to no file.
    fs::create_symlink("loop-b.txt", d / "loop-a.txt");
    fs::create_symlink("loop-a.txt", d / "loop-b.txt");
    EXPECT_EQ(Save(state, d / "loop-a.txt"), GaveUpAfter(1));
    EXPECT_TRUE(fs::is_symlink(d / "loop-a.txt"));
    EXPECT_TRUE(fs::is_symlink(d / "loop-b.txt"));
}

TEST(LocalFileSystem, TheSaveReplacesTheFileWhereTheDirectoryIsWritable)
{
    ProgramState state = NewDrawing();
    for (const Temporaries temporaries : {Temporaries::UnnamedWherePossible, Temporaries::Named}) {
        const DrawingDirectory place;
        const fs::path& directory = place.directory;
        const fs::path& path = place.path;
        WriteUsersFile(directory, path, "old\r\n");
        ChangeMode(path, 0640);
        const ino_t inode = StatOf(path).st_ino;
        // The old file, held open, shows whether the save ever wrote into it.
        const int old = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(old, 0);

        EXPECT_EQ(AsUser([&] { return Save(state, path, {Answer::Cancel}, temporaries); }), kSaved);
        EXPECT_EQ(ReadBytes(path), kNew);
        EXPECT_NE(StatOf(path).st_ino, inode) << "a new file took the name";
        EXPECT_EQ(StatOf(path).st_mode & 07777, 0640u);
        char bytes[16] = {};
        const ssize_t n = ::pread(old, bytes, sizeof bytes, 0);
        ::close(old);
        EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(std::max<ssize_t>(n, 0))), "old\r\n")
            << "the old file was never written";
        EXPECT_EQ(NamesIn(directory), std::vector<std::string>{"drawing.txt"});
    }
}

struct Pipe {
    Pipe()
    {
        if (::pipe(end) != 0)
            end[0] = end[1] = -1;
    }
    ~Pipe()
    {
        closeEnd(0);
        closeEnd(1);
    }
    void closeEnd(int i)
    {
        if (end[i] >= 0)
            ::close(std::exchange(end[i], -1));
    }
    int end[2];
};

// Starts a save of `path` in a child process that writes part of the new
// content and is then killed.
void KilledSave(const fs::path& path, Temporaries temporaries)
{
    const int result = AsUser([&] {
        LocalFileSystem files(temporaries);
        std::unique_ptr<ReplacingFile> file = files.openForReplacing(path);
        if (!file || file->write("half", 4) != 4)
            return 1;
        std::raise(SIGKILL);
        return 2;
    });
    EXPECT_EQ(result, 200 + SIGKILL);
}

TEST(LocalFileSystem, AKilledSaveLeavesNoFileBehind)
{
    UserTempDir dir;
    const fs::path path = dir.path() / "drawing.txt";
    WriteUsersFile(dir.path(), path, "old\r\n");

    KilledSave(path, Temporaries::UnnamedWherePossible);
    EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"drawing.txt"});
    EXPECT_EQ(ReadBytes(path), "old\r\n");
}

// Where the file system gives no unnamed files, a killed save leaves its
// temporary file, and the next save in the directory removes it; but never
// the temporary file of a save that is still going on.
// A drawing whose last save, with a named temporary file, was killed
// half-way: the file and that temporary stand in the directory.
void LeaveKilledSave(const UserTempDir& dir, const fs::path& path)
{
    WriteUsersFile(dir.path(), path, "old\r\n");
    KilledSave(path, Temporaries::Named);
    ASSERT_EQ(NamesIn(dir.path()).size(), 2u) << "the killed save's temporary file";
}

TEST(LocalFileSystem, AKilledSavesTemporaryFileIsRemovedByTheNextSave)
{
    UserTempDir dir;
    const fs::path path = dir.path() / "drawing.txt";
    ASSERT_NO_FATAL_FAILURE(LeaveKilledSave(dir, path));

    // A save that has begun and waits for a word through a pipe. Each side
    // closes the ends it does not use, so that either one sees the other end.
    Pipe ready;
    Pipe go;
    const pid_t running = StartAsUser([&] {
        LocalFileSystem files(Temporaries::Named);
        std::unique_ptr<ReplacingFile> file = files.openForReplacing(path);
        char word = 0;
        ready.closeEnd(0);
        go.closeEnd(1);
        const bool ok = file && file->write("la", 2) == 2 && ::write(ready.end[1], "r", 1) == 1 &&
                        ::read(go.end[0], &word, 1) == 1 && file->write("te\r\n", 4) == 4 && file->finish() &&
                        file->replace();
        return ok ? 0 : 1;
    });
    ASSERT_GE(running, 0);
    ready.closeEnd(1);
    go.closeEnd(0);
    char word = 0;
    ASSERT_EQ(::read(ready.end[0], &word, 1), 1);

    ProgramState state = NewDrawing();
    EXPECT_EQ(AsUser([&] { return Save(state, path, {Answer::Cancel}, Temporaries::Named); }), kSaved);
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_EQ(NamesIn(dir.path()).size(), 2u) << "the running save's temporary file stays";

    ASSERT_EQ(::write(go.end[1], "g", 1), 1);
    EXPECT_EQ(WaitFor(running), 0) << "the running save ends well";
    EXPECT_EQ(ReadBytes(path), "late\r\n");
    EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"drawing.txt"});
}

// A file with a second name (a hard link) is written where it is, so both
// names show the new drawing, whatever kind of temporary the save prefers.
TEST(LocalFileSystem, AFileOfTwoNamesIsSavedUnderBoth)
{
    for (const Temporaries temporaries : {Temporaries::UnnamedWherePossible, Temporaries::Named}) {
        UserTempDir dir;
        const fs::path path = dir.path() / "drawing.txt";
        const fs::path other = dir.path() / "copy of drawing.txt";
        WriteUsersFile(dir.path(), path, "an old drawing, longer than the new one\r\n");
        fs::create_hard_link(path, other);
        const struct stat before = StatOf(path);

        ProgramState state = NewDrawing();
        EXPECT_EQ(AsUser([&] { return Save(state, path, {Answer::Cancel}, temporaries); }), kSaved);
        EXPECT_EQ(ReadBytes(path), kNew);
        EXPECT_EQ(ReadBytes(other), kNew);
        EXPECT_EQ(StatOf(path).st_ino, before.st_ino);
        EXPECT_EQ(StatOf(path).st_nlink, 2u);
        EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"copy of drawing.txt", "drawing.txt"}));
    }
}

// A link in a sticky directory that everybody may write (/tmp) is followed
// only where the kernel would follow it: the user's own or the directory
// owner's. Another user's link there, aimed at the user's notes, is refused
// with the file error box and the notes stay as they were.
TEST(LocalFileSystem, AnotherUsersLinkInASharedDirectoryIsNotFollowed)
{
    if (!RunsAsRoot())
        GTEST_SKIP() << "only root can make a link of another user's";
    constexpr uid_t kOtherUser = 65533;
    struct Case {
        const char* name;
        uid_t linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"another user's link", kOtherUser, false},
        {"the user's own link", kUser, true},
        {"the directory owner's link", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserTempDir top;
        const fs::path home = top.path() / "home";
        fs::create_directory(home);
        const fs::path notes = home / "notes.txt";
        WriteUsersFile(home, notes, "my notes\r\n");
        const fs::path shared = top.path() / "shared";
        fs::create_directory(shared);
        ChangeMode(shared, 01777);
        const fs::path link = shared / "drawing.txt";
        fs::create_symlink(notes, link);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

        ProgramState state = NewDrawing();
        EXPECT_EQ(AsUser([&] { return Save(state, link); }), c.followed ? kSaved : GaveUpAfter(1));
        EXPECT_EQ(ReadBytes(notes), c.followed ? kNew : "my notes\r\n");
        EXPECT_TRUE(fs::is_symlink(link)) << "the link itself stays";
    }
}

// Only a whole name the program makes is a temporary of its own: a user's
// file that merely begins like one, with the very tag and process of a
// killed save, stays where it is.
TEST(LocalFileSystem, AUsersFileThatLooksLikeATemporaryIsNeverRemoved)
{
    UserTempDir dir;
    const fs::path path = dir.path() / "drawing.txt";
    ASSERT_NO_FATAL_FAILURE(LeaveKilledSave(dir, path));
    std::string temporary;
    for (const std::string& name : NamesIn(dir.path()))
        if (name != "drawing.txt")
            temporary = name;
    // ".tabulo-<tag>-<pid>-" of the killed save, and its ending.
    const std::string stem = temporary.substr(0, temporary.rfind('-') + 1);
    const std::vector<std::string> usersOwn{
        stem + "my notes.tmp", stem + "1 copy.tmp", stem + ".tmp", stem + "01.tmp", stem + "12345678901.tmp",
    };
    for (const std::string& name : usersOwn)
        WriteUsersFile(dir.path(), dir.path() / name, "mine\r\n");

    ProgramState state = NewDrawing();
    EXPECT_EQ(AsUser([&] { return Save(state, path, {Answer::Cancel}, Temporaries::Named); }), kSaved);
    std::vector<std::string> expected = usersOwn;
    expected.emplace_back("drawing.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(dir.path()), expected) << "the killed save's temporary goes, the user's files stay";
    for (const std::string& name : usersOwn)
        EXPECT_EQ(ReadBytes(dir.path() / name), "mine\r\n") << name;
}

// An unnamed temporary file gets a name for the moment between its linking
// and its renaming; a save killed right then leaves it like a named one, so
// every kind of save clears such files away.
TEST(LocalFileSystem, ASaveWithAnUnnamedTemporaryFileAlsoRemovesStaleOnes)
{
    UserTempDir dir;
    const fs::path path = dir.path() / "drawing.txt";
    ASSERT_NO_FATAL_FAILURE(LeaveKilledSave(dir, path));

    ProgramState state = NewDrawing();
    EXPECT_EQ(AsUser([&] { return Save(state, path, {Answer::Cancel}, Temporaries::UnnamedWherePossible); }), kSaved);
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"drawing.txt"});
}

// An access control list as the kernel keeps it in system.posix_acl_access:
// a version, then (tag, permissions, id) entries, little-endian.
struct AccessEntry {
    std::uint16_t tag;
    std::uint16_t permissions;
    std::uint32_t id;
};
std::string AccessList(std::initializer_list<AccessEntry> entries)
{
    std::string bytes;
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    put(2, 4);
    for (const AccessEntry& entry : entries) {
        put(entry.tag, 2);
        put(entry.permissions, 2);
        put(entry.id, 4);
    }
    return bytes;
}

std::optional<std::string> Attribute(const fs::path& path, const char* name)
{
    std::string value(4096, '\0');
    const ssize_t n = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (n < 0)
        return std::nullopt;
    value.resize(static_cast<std::size_t>(n));
    return value;
}

// A file the user shares with one other user through its access list (the
// group bits of its mode are then the list's mask), and that carries an
// attribute of the user's: every kind of save keeps both, so the file is
// open to exactly whom it was open before.
TEST(LocalFileSystem, ASaveKeepsTheFilesAccessListAndAttributes)
{
    constexpr std::uint16_t kOwner = 0x01;
    constexpr std::uint16_t kNamedUser = 0x02;
    constexpr std::uint16_t kGroup = 0x04;
    constexpr std::uint16_t kMask = 0x10;
    constexpr std::uint16_t kOthers = 0x20;
    constexpr std::uint32_t kNoId = 0xFFFFFFFF;
    const std::string list = AccessList(
        {{kOwner, 6, kNoId}, {kNamedUser, 4, 1000}, {kGroup, 0, kNoId}, {kMask, 4, kNoId}, {kOthers, 0, kNoId}});
    for (const Temporaries temporaries : {Temporaries::UnnamedWherePossible, Temporaries::Named}) {
        UserTempDir dir;
        const fs::path path = dir.path() / "drawing.txt";
        WriteUsersFile(dir.path(), path, "old\r\n");
        ChangeMode(path, 0600);
        if (::setxattr(path.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0)
            GTEST_SKIP() << "no access control lists here: " << std::strerror(errno);
        ASSERT_EQ(::setxattr(path.c_str(), "user.tabulo.note", "kept", 4, 0), 0) << std::strerror(errno);
        const struct stat before = StatOf(path);
        ASSERT_EQ(before.st_mode & 07777, 0640u) << "the mask shows in the group bits";

        ProgramState state = NewDrawing();
        EXPECT_EQ(AsUser([&] { return Save(state, path, {Answer::Cancel}, temporaries); }), kSaved);
        EXPECT_EQ(ReadBytes(path), kNew);
        EXPECT_EQ(Attribute(path, "system.posix_acl_access"), list);
        EXPECT_EQ(Attribute(path, "user.tabulo.note"), std::optional<std::string>("kept"));
        EXPECT_EQ(StatOf(path).st_mode, before.st_mode);
        EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"drawing.txt"});
    }
}

// A file written in place keeps its old content in the state directory
// until the save is done. A save killed after the new content was written
// but before the old length was cut off leaves a mixed file; the next start
// offers the old content back and puts it back byte for byte.
TEST(LocalFileSystem, ASaveInPlaceKilledBeforeItsEndIsUndoneAtTheNextStart)
{
    UserTempDir dir;
    const fs::path path = dir.path() / "drawing.txt";
    const fs::path other = dir.path() / "drawing (link).txt";
    const std::string state = (dir.path() / "state").string();
    std::string old;
    for (int i = 0; i < 50000; ++i)
        old.push_back(static_cast<char>(i * 13 % 256));
    WriteUsersFile(dir.path(), path, old);
    fs::create_hard_link(path, other);  // so the save goes in place
    const ino_t inode = StatOf(path).st_ino;

    // A save that ends keeps nothing behind.
    ProgramState drawing = NewDrawing();
    EXPECT_EQ(AsUser([&] {
                  RecoveryStore store(state);
                  LocalFileSystem files(Temporaries::UnnamedWherePossible, &store);
                  FakeMessageBox messages;
                  const FileOutcome outcome =
                      WriteTextFile(drawing.worksheet, drawing.file, path, U"drawing.txt", files, messages);
                  store.discard();
                  return Report(outcome, messages);
              }),
              kSaved);
    EXPECT_EQ(ReadBytes(other), kNew);
    EXPECT_TRUE(NamesIn(state).empty());
    WriteBytes(path, old);

    EXPECT_EQ(AsUser([&] {
                  RecoveryStore store(state);
                  LocalFileSystem files(Temporaries::UnnamedWherePossible, &store);
                  std::unique_ptr<ReplacingFile> file = files.openForReplacing(path);
                  if (!file || file->write(kNew.data(), kNew.size()) != kNew.size())
                      return 1;
                  std::raise(SIGKILL);
                  return 2;
              }),
              200 + SIGKILL);
    const std::string mixed = ReadBytes(path);
    EXPECT_EQ(mixed.size(), old.size());
    EXPECT_EQ(mixed.substr(0, kNew.size()), kNew);

    EXPECT_EQ(AsUser([&] {
                  RecoveryStore store(state);
                  LocalFileSystem files(Temporaries::UnnamedWherePossible, &store);
                  FakeMessageBox messages;
                  messages.answers = {Answer::Restore};
                  OfferInterruptedSaves(store, files, messages);
                  store.discard();
                  return messages.shown.size() == 1 && messages.answers.empty() ? 0 : 1;
              }),
              0);
    EXPECT_TRUE(ReadBytes(path) == old) << "the old bytes, exactly";
    EXPECT_TRUE(ReadBytes(other) == old);
    EXPECT_EQ(StatOf(path).st_ino, inode);
    EXPECT_TRUE(NamesIn(state).empty()) << "nothing left to offer";
}

// A file the user may write but not read, in a directory the user cannot
// write: if the save failed half-way, nothing could put the old content
// back, so the user is asked first, and only yes writes.
TEST(LocalFileSystem, AFileThatCannotBeReadIsWrittenInPlaceOnlyAfterAYes)
{
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        const DrawingDirectory place;
        WriteUsersFile(place.directory, place.path, "old\r\n");
        ChangeMode(place.path, 0222);
        ChangeMode(place.directory, 0555);
        ProgramState state = NewDrawing();
        const int result = AsUser([&] {
            LocalFileSystem files;
            FakeMessageBox messages;
            messages.answers = {answer};
            const FileOutcome outcome =
                WriteTextFile(state.worksheet, state.file, place.path, U"drawing.txt", files, messages);
            if (messages.shown.size() != 1 ||
                messages.shown[0].text !=
                    U"drawing.txt は読み出せないため、保存が途中で失敗すると元の内容に戻せません。\r保存しますか?" ||
                messages.shown[0].buttons != Buttons::YesNo)
                return 99;
            return outcome == FileOutcome::Done ? 0 : 1;
        });
        EXPECT_EQ(result, answer == Answer::Yes ? 0 : 1);
        ChangeMode(place.path, 0644);
        EXPECT_EQ(ReadBytes(place.path), answer == Answer::Yes ? kNew : "old\r\n");
        ChangeMode(place.directory, 0755);
    }
}

}  // namespace
}  // namespace tabulo
