/*
 * Tests the recovery store in a fresh private directory per test: writing, replacing and removing
 * a run's copy, locks that keep a living run's files from being taken as left by a dead run, left
 * copies offered newest first and adopted, the choice of directory from the environment, the
 * dialogs of OfferLeftWork and OfferInterruptedSaves driven by a FakeMessageBox whose answers are
 * used in order, and old file content kept during a save. A store destroyed without discard() is
 * what these tests treat as a run that died: crashedRunWith and diedWhileSaving make one, and only
 * then is the store under test built, so that it finds what the dead run left.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "base/descriptor.h"
#include "base/utf8.h"
#include "exchange/exchange_support.h"
#include "exchange/file_system.h"
#include "exchange/text_decoding.h"
#include "session/recovery_copy.h"
#include "session/recovery_offer.h"
#include "session/recovery_store.h"
#include "support/fakes.h"
#include "worksheet/document.h"
#include "worksheet/messages.h"
#include "worksheet/program_state.h"
#include "worksheet/startup.h"

namespace tabulo {
namespace {

namespace fs = std::filesystem;
using testing::FakeDirectory;
using testing::FakeMessageBox;

// A file that cannot be opened reads as an empty string, since the failed stream yields no
// characters.
std::string contentOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A directory of its own for each test, as XDG_STATE_HOME/tabulo would be.
class RecoveryFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tabulo-recovery-XXXXXX").string();
        // mkdtemp makes a new directory only its owner may use, with a unique name, so tests never
        // see each other's files.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        // Only named here, not made: the store under test must create it, and
        // ACleanEndLeavesNothingBehind checks the mode it gets.
        m_directory = (fs::path(m_root) / "tabulo").string();
    }
    // Stores made in a test body are destroyed before TearDown runs, so no store still holds a
    // file that is removed here.
    void TearDown() override { fs::remove_all(m_root); }

    // The names of the files in the directory.
    std::set<std::string> files() const
    {
        std::set<std::string> names;
        // directory_iterator throws if the directory does not exist, so this is only called after
        // a store has made it.
        for (const auto& entry : fs::directory_iterator(m_directory))
            names.insert(entry.path().filename().string());
        return names;
    }
    std::set<std::string> filesEndingIn(const std::string& end) const
    {
        std::set<std::string> names;
        // The size check comes first because compare with a start past the end of the name would
        // throw.
        for (const std::string& name : files())
            if (name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0)
                names.insert(name);
        return names;
    }

    // A run that wrote this copy and then died without a clean end.
    void crashedRunWith(const std::string& bytes)
    {
        // Goes out of scope without discard(), so its lock is let go while its copy stays for the
        // next store to find.
        RecoveryStore run(m_directory);
        ASSERT_TRUE(run.write(bytes));
    }

    std::string m_root;
    std::string m_directory;
};

TEST_F(RecoveryFiles, ACleanEndLeavesNothingBehind)
{
    RecoveryStore store(m_directory);
    ASSERT_TRUE(store.usable());
    // The store makes its directory with owner read, write and search only, nothing for group or
    // others.
    EXPECT_EQ(fs::status(m_directory).permissions() & fs::perms::all, fs::perms::owner_all);
    ASSERT_TRUE(store.write("first"));
    ASSERT_TRUE(store.write("second"));
    EXPECT_EQ(contentOf(store.copyPath()), "second");
    // The second write replaced the first copy in place; a run keeps one copy, not one per write.
    EXPECT_EQ(filesEndingIn(".recovery").size(), 1u);
    EXPECT_TRUE(filesEndingIn(".new").empty()) << "no temporary file stays";
    store.discard();
    // discard() removes both the copy and the run's lock.
    EXPECT_TRUE(files().empty());
}

TEST_F(RecoveryFiles, SavedWorkRemovesTheCopyButKeepsTheRunsLock)
{
    RecoveryStore store(m_directory);
    ASSERT_TRUE(store.write("work"));
    EXPECT_TRUE(store.removeCopy());
    // Removing a copy that is already gone still reports success.
    EXPECT_TRUE(store.removeCopy()) << "nothing there is fine too";
    EXPECT_TRUE(filesEndingIn(".recovery").empty());
    RecoveryStore other(m_directory);
    EXPECT_TRUE(other.leftCopies().empty());
    // removeCopy leaves the lock, so this run and the other still both hold one.
    EXPECT_EQ(filesEndingIn(".lock").size(), 2u) << "both runs are alive";
}

TEST_F(RecoveryFiles, TwoRunningProgramsNeverShareAFileNorTakeTheOthersForLeft)
{
    RecoveryStore first(m_directory);
    RecoveryStore second(m_directory);
    ASSERT_TRUE(first.write("one"));
    ASSERT_TRUE(second.write("two"));
    // Two stores in one process still get separate copies.
    EXPECT_NE(first.copyPath(), second.copyPath());
    EXPECT_EQ(contentOf(first.copyPath()), "one");
    EXPECT_EQ(contentOf(second.copyPath()), "two");
    EXPECT_TRUE(first.leftCopies().empty());
    EXPECT_TRUE(second.leftCopies().empty());
    // Asking for left copies did nothing to the first run's copy, even though it was found in the
    // directory.
    EXPECT_EQ(contentOf(first.copyPath()), "one");
}

TEST_F(RecoveryFiles, ARunThatDiedLeavesItsCopyToOneStartingProgramAtATime)
{
    crashedRunWith("lost work");
    RecoveryStore next(m_directory);
    std::vector<LeftCopy> left = next.leftCopies();
    // The run in crashedRunWith has ended, so its copy is the only one left.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].read(), std::optional<std::string>("lost work"));

    // While this one decides, a program starting beside it sees nothing.
    RecoveryStore beside(m_directory);
    // Each LeftCopy held in `left` keeps its claim on the copy, so another store skips it.
    EXPECT_TRUE(beside.leftCopies().empty());
    // Once it lets go without deciding, the copy is there for the next.
    left.clear();
    EXPECT_EQ(beside.leftCopies().size(), 1u);
}

TEST_F(RecoveryFiles, ARunThatDiedBeforeItsFirstCopyLeavesNothingToOffer)
{
    {
        // Ends before writing, so it leaves only its lock.
        RecoveryStore died(m_directory);
    }
    RecoveryStore next(m_directory);
    EXPECT_TRUE(next.leftCopies().empty());
    // The one file left is next's own lock; the dead run's lock was removed as it had no copy to
    // offer.
    EXPECT_EQ(files().size(), 1u) << "the dead run's lock is cleared away";
}

TEST_F(RecoveryFiles, LeftCopiesComeNewestFirst)
{
    crashedRunWith("older");
    crashedRunWith("newer");
    // The writes go in an order different from the ages set below, so the result shows sorting by
    // modification time and not by creation or by name.
    crashedRunWith("oldest");
    const auto now = fs::file_time_type::clock::now();
    for (const std::string& name : filesEndingIn(".recovery")) {
        const fs::path path = fs::path(m_directory) / name;
        const std::string content = contentOf(path.string());
        const auto age = content == "newer"   ? std::chrono::hours(1)
                         : content == "older" ? std::chrono::hours(2)
                                              : std::chrono::hours(3);
        // Ages by content: newer 1 hour, older 2 hours, oldest 3 hours; newest first then gives
        // newer, older, oldest.
        fs::last_write_time(path, now - age);
    }
    RecoveryStore next(m_directory);
    const std::vector<LeftCopy> left = next.leftCopies();
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].read(), std::optional<std::string>("newer"));
    EXPECT_EQ(left[1].read(), std::optional<std::string>("older"));
    EXPECT_EQ(left[2].read(), std::optional<std::string>("oldest"));
}

TEST_F(RecoveryFiles, AnAdoptedCopyBecomesTheRunsOwnAndItsRunsFilesGo)
{
    crashedRunWith("lost work");
    RecoveryStore next(m_directory);
    std::vector<LeftCopy> left = next.leftCopies();
    ASSERT_EQ(left.size(), 1u);
    // adopt makes the dead run's copy this run's own, so later writes go to it.
    ASSERT_TRUE(next.adopt(left[0]));
    EXPECT_EQ(contentOf(next.copyPath()), "lost work");
    // The dead run's lock is removed; what stays is next's lock and the adopted copy.
    EXPECT_EQ(files().size(), 2u) << "this run's lock and copy only";
    next.discard();
    EXPECT_TRUE(files().empty());
}

TEST_F(RecoveryFiles, AStoreThatCannotBeMadeKeepsNothingAndFindsNothing)
{
    std::ofstream(fs::path(m_root) / "file") << "x";
    // The parent is a regular file, so the directory cannot be made and the store stays unusable.
    RecoveryStore store((fs::path(m_root) / "file" / "tabulo").string());
    EXPECT_FALSE(store.usable());
    EXPECT_FALSE(store.write("work"));
    EXPECT_TRUE(store.leftCopies().empty());
    // An empty path, as RecoveryDirectory returns when there is no home, gives a store that writes
    // nothing.
    RecoveryStore nowhere("");
    EXPECT_FALSE(nowhere.write("work"));
}

struct DirectoryCase {
    const char* stateHome;
    const char* home;
    const char* directory;
    // Lets gtest print a case in failure messages; null pointers print as (unset) instead of being
    // streamed.
    friend void PrintTo(const DirectoryCase& c, std::ostream* os)
    {
        *os << (c.stateHome ? c.stateHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
};

class RecoveryDirectoryOf : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(RecoveryDirectoryOf, FollowsTheStateHomeElseTheHome)
{
    EXPECT_EQ(RecoveryDirectory(GetParam().stateHome, GetParam().home), GetParam().directory);
}

INSTANTIATE_TEST_SUITE_P(Environments, RecoveryDirectoryOf,
                         ::testing::Values(DirectoryCase{"/s", "/h", "/s/tabulo"},
                                           DirectoryCase{nullptr, "/h", "/h/.local/state/tabulo"},
                                           DirectoryCase{"", "/h", "/h/.local/state/tabulo"},
                                           DirectoryCase{"relative", "/h", "/h/.local/state/tabulo"},
                                           DirectoryCase{nullptr, nullptr, ""}, DirectoryCase{nullptr, "", ""}));

// The start of a program after a crash: a fresh worksheet and the question.
class LeftWorkOffer : public RecoveryFiles {
protected:
    void SetUp() override
    {
        RecoveryFiles::SetUp();
        // A separate quiet message box takes anything StartUp shows, so m_messages holds only the
        // offer's dialogs.
        FakeMessageBox quiet;
        StartUp(m_state, "", m_here, quiet);
        StartDocument(m_state);
        // The worksheet of a fresh start, to compare with when nothing is restored.
        m_started = m_state.worksheet.cells();
    }

    RecoveryCopy lostWork(const std::u32string& text)
    {
        // The third field is the directory the work was in; restoring it makes that the current
        // directory when it exists.
        RecoveryCopy copy{CellGrid(40, 80), U"表.txt", m_root};
        copy.cells.setText(1, 1, text);
        // Text in the last cell of the 40 by 80 grid, so a restore into a smaller grid would lose
        // it.
        copy.cells.setText(39, 79, U"┘");
        return copy;
    }

    ProgramState m_state;
    CellGrid m_started;
    FakeDirectory m_here{"/home/user"};
    FakeMessageBox m_messages;
};

TEST_F(LeftWorkOffer, RestoringBringsTheWorkBackAndMakesItThisRunsCopy)
{
    crashedRunWith(EncodeRecoveryCopy(lostWork(U"ab")));
    // The fake directory reports m_root as existing, so the restore may move there, as checked
    // below.
    m_here.existing = {m_root};
    RecoveryStore store(m_directory);
    EXPECT_TRUE(OfferLeftWork(m_state, store, m_messages, m_here));

    ASSERT_EQ(m_messages.shown.size(), 1u);
    EXPECT_EQ(ToUtf8(m_messages.shown[0].text), "前回終了時に保存されていない作業があります。復元しますか?");
    EXPECT_EQ(ToUtf8(m_messages.shown[0].title), "確認");
    EXPECT_EQ(m_messages.shown[0].buttons, Buttons::RestoreDeleteLater);
    EXPECT_EQ(m_state.worksheet.cells(), lostWork(U"ab").cells);
    EXPECT_EQ(m_state.RowCount(), 40);
    // The asterisk shows the restored work counts as unsaved.
    EXPECT_EQ(ToUtf8(WindowCaption(m_state)), "*表.txt - Tabulo");
    EXPECT_EQ(m_here.current, m_root);

    // Should this run die too, the work is still there for the next.
    EXPECT_EQ(DecodeRecoveryCopy(contentOf(store.copyPath())), lostWork(U"ab"));
    // This run's lock and its adopted copy; the dead run's lock is gone.
    EXPECT_EQ(files().size(), 2u);
}

// What the user answers in the offer and in the question before deleting,
// and what becomes of the work.
struct OfferCase {
    const char* name;
    // Answers given in order, one for each dialog shown: the offer, then the question before
    // deleting when Delete is chosen.
    std::vector<Answer> answers;
    bool restored;
    // Whether a later start, after this run ends cleanly, still finds the copy.
    bool offeredAgainLater;
};

class LeftWorkAnswers : public LeftWorkOffer, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(LeftWorkAnswers, OnlyADeleteSaidTwiceLosesTheWork)
{
    const OfferCase& c = GetParam();
    crashedRunWith(EncodeRecoveryCopy(lostWork(U"ab")));
    {
        RecoveryStore store(m_directory);
        // An answer is used up each time a dialog is shown.
        m_messages.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(OfferLeftWork(m_state, store, m_messages, m_here), c.restored);
        EXPECT_EQ(m_messages.shown.size(), c.answers.size()) << "asked once per answer";
        for (const FakeMessageBox::Shown& shown : m_messages.shown)
            EXPECT_EQ(ToUtf8(shown.title), "確認");
        EXPECT_EQ(m_state.worksheet.cells(), c.restored ? lostWork(U"ab").cells : m_started);
        EXPECT_EQ(HasUnsavedChanges(m_state), c.restored);
        // A clean end of this run, so a later store sees only what the offer left.
        store.discard();  // this run ends cleanly
    }
    RecoveryStore later(m_directory);
    const std::vector<LeftCopy> left = later.leftCopies();
    // Only Later as the final answer leaves the copy; Restore adopts it and a confirmed Delete
    // removes it.
    ASSERT_EQ(left.size(), c.offeredAgainLater ? 1u : 0u);
    if (c.offeredAgainLater) {
        EXPECT_EQ(DecodeRecoveryCopy(*left[0].read()), lostWork(U"ab"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LeftWorkAnswers,
    ::testing::Values(OfferCase{"restore", {Answer::Restore}, true, false},
                      OfferCase{"delete, yes", {Answer::Delete, Answer::Yes}, false, false},
                      OfferCase{"later (Escape)", {Answer::Later}, false, true},
                      OfferCase{"delete, no, later", {Answer::Delete, Answer::No, Answer::Later}, false, true},
                      OfferCase{"delete, no, restore", {Answer::Delete, Answer::No, Answer::Restore}, true, false}),
    [](const ::testing::TestParamInfo<OfferCase>& info) {
        std::string name;
        // gtest names may hold only letters, digits and underscores, so all else is dropped:
        // "later (Escape)" becomes "laterEscape".
        for (const char* p = info.param.name; *p != 0; ++p)
            if (std::isalpha(static_cast<unsigned char>(*p)))
                name.push_back(*p);
        return name;
    });

TEST_F(LeftWorkOffer, TheQuestionBeforeDeletingSaysTheWorkCannotComeBack)
{
    crashedRunWith(EncodeRecoveryCopy(lostWork(U"ab")));
    RecoveryStore store(m_directory);
    m_messages.answers = {Answer::Delete, Answer::No, Answer::Later};
    EXPECT_FALSE(OfferLeftWork(m_state, store, m_messages, m_here));
    ASSERT_EQ(m_messages.shown.size(), 3u);
    // The second dialog is the question before deleting; the \r breaks its text into two lines.
    EXPECT_EQ(ToUtf8(m_messages.shown[1].text), "前回終了時の作業を削除すると元に戻せません。\r削除しますか?");
    EXPECT_EQ(m_messages.shown[1].buttons, Buttons::YesNo);
    // Answering No brings the offer back, not the end of it.
    EXPECT_EQ(m_messages.shown[2].buttons, Buttons::RestoreDeleteLater) << "asked again";
}

TEST_F(LeftWorkOffer, ADamagedCopyIsNeverRestoredInPartAndIsSetAside)
{
    std::string damaged = EncodeRecoveryCopy(lostWork(U"ab"));
    // Cutting 10 bytes off the end leaves a copy that cannot be decoded in full.
    damaged.resize(damaged.size() - 10);
    crashedRunWith(damaged);
    RecoveryStore store(m_directory);
    EXPECT_FALSE(OfferLeftWork(m_state, store, m_messages, m_here));

    // Only an error is shown, with no choice, so the one dialog needs no answer.
    ASSERT_EQ(m_messages.shown.size(), 1u) << "told, not asked";
    ASSERT_EQ(filesEndingIn(".damaged").size(), 1u);
    const std::string aside = (fs::path(m_directory) / *filesEndingIn(".damaged").begin()).string();
    EXPECT_EQ(ToUtf8(m_messages.shown[0].text),
              "前回終了時の作業は記録が壊れているため復元できません。\r記録は " + aside + " に残してあります。");
    EXPECT_EQ(ToUtf8(m_messages.shown[0].title), "ｴﾗｰ");
    // Set aside by name only, its bytes unchanged, so nothing of the record is lost.
    EXPECT_EQ(contentOf(aside), damaged);
    EXPECT_EQ(m_state.worksheet.cells(), m_started);
    EXPECT_FALSE(HasUnsavedChanges(m_state));
    RecoveryStore later(m_directory);
    EXPECT_TRUE(later.leftCopies().empty()) << "not offered again";
}

TEST_F(LeftWorkOffer, AfterADamagedCopyTheNextIsOfferedAndOnlyOneIsRestored)
{
    crashedRunWith(EncodeRecoveryCopy(lostWork(U"older")));
    crashedRunWith(EncodeRecoveryCopy(lostWork(U"newer")));
    crashedRunWith("damaged");
    const auto now = fs::file_time_type::clock::now();
    for (const std::string& name : filesEndingIn(".recovery")) {
        const fs::path path = fs::path(m_directory) / name;
        const std::string content = contentOf(path.string());
        // Ages: the damaged copy newest at 1 hour, then newer at 2 hours, older at 3 hours, so the
        // damaged one comes first.
        fs::last_write_time(path, now - (content == "damaged"                         ? std::chrono::hours(1)
                                         : content.find("newer") != std::string::npos ? std::chrono::hours(2)
                                                                                      : std::chrono::hours(3)));
    }
    RecoveryStore store(m_directory);
    // Ok for the error about the damaged copy, then Restore for the next copy offered, which is
    // the newer one.
    m_messages.answers = {Answer::Ok, Answer::Restore};
    EXPECT_TRUE(OfferLeftWork(m_state, store, m_messages, m_here));
    ASSERT_EQ(m_messages.shown.size(), 2u);
    EXPECT_EQ(ToUtf8(m_messages.shown[0].title), "ｴﾗｰ");
    EXPECT_EQ(m_messages.shown[1].buttons, Buttons::RestoreDeleteLater);
    EXPECT_EQ(m_state.worksheet.text(1, 1), U"newer");
    RecoveryStore later(m_directory);
    const std::vector<LeftCopy> left = later.leftCopies();
    // Restoring one copy ends the offer; the older copy stays for a later start.
    ASSERT_EQ(left.size(), 1u) << "the older copy waits for a later start";
    EXPECT_EQ(DecodeRecoveryCopy(*left[0].read()), lostWork(U"older"));
}

// The old content of a file that a save in place was writing over when its
// run died: the next start offers to put it back.
class InterruptedSaves : public RecoveryFiles {
protected:
    void SetUp() override
    {
        RecoveryFiles::SetUp();
        m_file = (fs::path(m_root) / "表.txt").string();
        // Longer than one block of the copy, with every byte value.
        for (int i = 0; i < 70000; ++i)
            m_old.push_back(static_cast<char>(i * 7 % 256));
    }

    // Kept by a run as the save began; `run` ends without a clean end.
    void keepOldContent(RecoveryStore& run)
    {
        testing::WriteBytes(m_file, m_old);
        // The store gets the file both by path and by an open descriptor; this test closes the
        // descriptor when `file` leaves scope, after keep returns.
        const Descriptor file(::open(m_file.c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_TRUE(run.keep(m_file, file.get()));
    }
    // A run that kept the old content, wrote part of the new over it and
    // died.
    void diedWhileSaving()
    {
        // Destroyed with neither release() nor discard(), so what it kept stays.
        RecoveryStore run(m_directory);
        ASSERT_NO_FATAL_FAILURE(keepOldContent(run));
        // 108 bytes over the 70000-byte old content, as a save cut short would leave the file.
        testing::WriteBytes(m_file, m_mixed);
    }
    std::u32string question() const
    {
        // The offer's text must match this exactly, with the file's path in the middle.
        return U"前回の保存が途中で止まりました。元の内容を " + FromUtf8(m_file) + U" に戻しますか?";
    }
    void offer()
    {
        // A new store for each offer, as each start of the program makes; destroying it ends that
        // start.
        RecoveryStore store(m_directory);
        OfferInterruptedSaves(store, m_files, m_messages);
    }

    std::string m_file;
    std::string m_old;
    std::string m_mixed = "new head" + std::string(100, 'x');
    LocalFileSystem m_files;
    FakeMessageBox m_messages;
};

struct InterruptedCase {
    const char* name;
    std::deque<Answer> answers;
    bool restored;
    bool keptForLater;
};

class InterruptedSaveAnswers : public InterruptedSaves, public ::testing::WithParamInterface<InterruptedCase> {};

TEST_P(InterruptedSaveAnswers, OnlyRestoreBringsTheOldContentBackAndOnlyADeleteSaidTwiceLosesIt)
{
    const InterruptedCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(diedWhileSaving());
    m_messages.answers = c.answers;
    offer();
    ASSERT_FALSE(m_messages.shown.empty());
    EXPECT_EQ(m_messages.shown[0].text, question());
    EXPECT_EQ(m_messages.shown[0].title, U"確認");
    EXPECT_EQ(m_messages.shown[0].buttons, Buttons::RestoreDeleteLater);
    // No answer is left over, so no dialog that should have come was missing.
    EXPECT_TRUE(m_messages.answers.empty()) << "every answer was asked for";
    EXPECT_TRUE(testing::ReadBytes(m_file) == (c.restored ? m_old : m_mixed)) << "the file";

    m_messages = FakeMessageBox();
    // If the kept content is offered again, Later keeps it once more and the dialog is counted.
    m_messages.answers = {Answer::Later};
    offer();
    EXPECT_EQ(m_messages.shown.size(), c.keptForLater ? 1u : 0u) << "offered again at the next start";
    // No temporary file of a restore stays in the directory.
    EXPECT_TRUE(filesEndingIn(".new").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, InterruptedSaveAnswers,
    ::testing::Values(InterruptedCase{"Restore", {Answer::Restore}, true, false},
                      InterruptedCase{"Later", {Answer::Later}, false, true},
                      InterruptedCase{"DeleteConfirmed", {Answer::Delete, Answer::Yes}, false, false},
                      InterruptedCase{"DeleteNotConfirmed", {Answer::Delete, Answer::No, Answer::Later}, false, true},
                      InterruptedCase{
                          "DeleteNotConfirmedThenRestore", {Answer::Delete, Answer::No, Answer::Restore}, true, false}),
    [](const ::testing::TestParamInfo<InterruptedCase>& info) { return std::string(info.param.name); });

TEST_F(InterruptedSaves, ARestoreThatFailsKeepsTheOldContentForALaterStart)
{
    ASSERT_NO_FATAL_FAILURE(diedWhileSaving());
    fs::remove(m_file);
    // A directory at the file's path makes the restore fail.
    fs::create_directory(m_file);  // nothing can be saved there now
    // Restore, then Ok for the error, then Cancel for the third dialog; the content must still be
    // kept.
    m_messages.answers = {Answer::Restore, Answer::Ok, Answer::Cancel};
    offer();
    ASSERT_EQ(m_messages.shown.size(), 3u);
    // The error dialog gives the general file error message.
    EXPECT_EQ(m_messages.shown[1].text, U"ファイル関係のエラーです");

    // With the directory gone the same restore can succeed.
    fs::remove(m_file);
    m_messages = FakeMessageBox();
    m_messages.answers = {Answer::Restore};
    offer();
    EXPECT_EQ(m_messages.shown.size(), 1u);
    EXPECT_TRUE(testing::ReadBytes(m_file) == m_old);
}

TEST_F(InterruptedSaves, KeptContentGoesWithTheSaveAndStaysWhenTheSaveCouldNotPutItBack)
{
    {
        RecoveryStore run(m_directory);
        ASSERT_NO_FATAL_FAILURE(keepOldContent(run));
        EXPECT_EQ(filesEndingIn(".kept").size(), 1u);
        // A second save of the run keeps the content anew, in the same place.
        ASSERT_NO_FATAL_FAILURE(keepOldContent(run));
        EXPECT_EQ(filesEndingIn(".kept").size(), 1u);
        // release() marks the save as ended, so discard() can remove the kept content as well.
        run.release();
        run.discard();
    }
    EXPECT_TRUE(files().empty()) << "a save that ended and a clean end leave nothing";

    {
        RecoveryStore run(m_directory);
        ASSERT_NO_FATAL_FAILURE(keepOldContent(run));
        // Nothing else can tell what the file held.
        run.discard();
    }
    m_messages.answers = {Answer::Later};
    offer();
    // A later start offers it.
    EXPECT_EQ(m_messages.shown.size(), 1u);
}

TEST_F(InterruptedSaves, ARunningProgramsKeptContentIsNotOffered)
{
    RecoveryStore running(m_directory);
    // The running store still holds its lock, so the offer made by another store leaves its kept
    // content alone.
    ASSERT_NO_FATAL_FAILURE(keepOldContent(running));
    offer();
    EXPECT_TRUE(m_messages.shown.empty());
    EXPECT_EQ(filesEndingIn(".kept").size(), 1u);
}

TEST_F(InterruptedSaves, KeptContentTheStoreDidNotWriteIsSetAsideUnread)
{
    const std::string header = "tabulo kept content 1\n";
    // A kept file written by this code starts with the header, then a length and a path of that
    // length, then the old content; each of these breaks one part of that form.
    const std::string forged[] = {
        "",
        header,
        "tabulo kept content 2\n2\n/xold",
        header + "3\nabcold",                   // not an absolute path
        header + "3\n/x",                       // the path cut short
        header + "99999999\n/x",                // longer than any path
        header + "\n/xold",                     // no length
        header + std::string("3\n/\0xold", 8),  // a NUL in the path
        header + "2\r\n/xold",
    };
    {
        // Made and destroyed only so the directory exists with the store's own mode.
        const RecoveryStore makesTheDirectory(m_directory);
    }
    // Run numbers 101 to 109, one per forged file.
    int run = 100;
    for (const std::string& bytes : forged)
        testing::WriteBytes(fs::path(m_directory) / (std::to_string(++run) + "-1.kept"), bytes);
    // A FIFO under a kept name, which the offer must set aside without opening it for reading and
    // waiting.
    ASSERT_EQ(::mkfifo((fs::path(m_directory) / "99-1.kept").c_str(), 0600), 0);

    offer();
    // None of these are offered, so no dialog is shown.
    EXPECT_TRUE(m_messages.shown.empty());
    EXPECT_TRUE(filesEndingIn(".kept").empty());
    // Every forged file and the FIFO, 9 plus 1, now have the damaged ending.
    EXPECT_EQ(filesEndingIn(".damaged").size(), std::size(forged) + 1);
}

}  // namespace
}  // namespace tabulo
