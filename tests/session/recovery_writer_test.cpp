/*
 * Tests that worksheet edits become row-level recovery changes and that a writer turns posted
 * changes into a copy on disk or removes it. RecoveryChanges.take compares the state with what it
 * last handed out and returns each changed row whole, or every row after a resize. The Writer
 * fixture holds a temporary root for the store and collects, under a mutex, every Outcome passed
 * to the writer's callback. Each writer test posts changes, then stops or destroys the writer so
 * its last write ends before the file, the outcomes and the store are checked.
 */
#include "session/recovery_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "exchange/exchange_support.h"
#include "session/recovery_store.h"
#include "support/started_state.h"
#include "worksheet/document.h"
#include "worksheet/startup.h"

namespace tabulo {
namespace {

namespace fs = std::filesystem;
using testing::StartedState;
using testing::TempDir;

// Returns the row numbers in the order the change lists them, and fails the test for any row whose
// text count differs from the change's column count, so a partly sent row cannot pass.
std::vector<int> RowsOf(const RecoveryChange& change)
{
    std::vector<int> rows;
    for (const auto& [row, texts] : change.changedRows) {
        rows.push_back(row);
        EXPECT_EQ(texts.size(), static_cast<std::size_t>(change.columns)) << "row " << row << " is taken whole";
    }
    return rows;
}

// A keystroke costs its row; only a new size costs the sheet.
TEST(RecoveryChanges, AreTheRowsThatChangedSinceTheLastLook)
{
    ProgramState state = StartedState(20, 10);
    RecoveryChanges changes;
    // The first take has no earlier look to compare with, so all 20 rows come back; the second,
    // with nothing touched, returns none.
    EXPECT_EQ(RowsOf(changes.take(state)).size(), 20u) << "the first look takes every row";
    EXPECT_TRUE(RowsOf(changes.take(state)).empty());

    state.worksheet.setText(3, 4, U"表");
    state.worksheet.setText(7, 1, U"─");
    state.worksheet.setText(3, 5, U"a");
    // Three edits touch only rows 3 and 7; row 3 appears once although two of its cells changed.
    EXPECT_EQ(RowsOf(changes.take(state)), (std::vector<int>{3, 7}));
    state.worksheet.setText(7, 1, U"─");  // its own text again
    EXPECT_TRUE(RowsOf(changes.take(state)).empty());

    // After the resize to 12 by 10, all 12 rows are sent with the new size, and earlier text such
    // as row 3, column 4 is still in them.
    SetWorksheetSize(state, 12, 10);
    const RecoveryChange resized = changes.take(state);
    EXPECT_EQ(RowsOf(resized).size(), 12u);
    EXPECT_EQ(resized.rows, 12);
    EXPECT_EQ(resized.columns, 10);
    EXPECT_EQ(resized.changedRows[3].second[4], U"表");
}

class Writer : public ::testing::Test {
protected:
    std::string directory() const { return (m_root.path() / "tabulo").string(); }
    // Every outcome the writer reported, in order.
    std::vector<RecoveryWriter::Outcome> outcomes()
    {
        const std::lock_guard lock(m_mutex);
        return m_outcomes;
    }
    void finished(const RecoveryWriter::Outcome& outcome)
    {
        const std::lock_guard lock(m_mutex);
        m_outcomes.push_back(outcome);
    }

    TempDir m_root;
    std::mutex m_mutex;
    std::vector<RecoveryWriter::Outcome> m_outcomes;
};

// However the changes were put together on the way, the copy on the disk is
// the work as it was at the last post.
TEST_F(Writer, TheCopyIsTheWorkAtTheLastChangeHandedOver)
{
    RecoveryStore store(directory());
    ProgramState state = StartedState(30, 30);
    NameDocumentUnsaved(state.file, U"表.txt", "/home/user");
    RecoveryChanges changes;
    {
        RecoveryWriter writer(store, [this](const RecoveryWriter::Outcome& o) { finished(o); });
        // 199 edits alternate two texts over rows 1 to 24 and columns 1 to 23, with a resize to 25
        // by 40 at step 120, and each change is posted straight away without waiting for a write.
        for (int step = 1; step < 200; ++step) {
            state.worksheet.setText(step % 24 + 1, step % 23 + 1, step % 2 == 0 ? U"━" : U"12");
            if (step == 120)
                SetWorksheetSize(state, 25, 40);
            writer.post(changes.take(state));
        }
    }  // waits for the last copy
    // The file must decode to exactly the copy the final state gives, and the last outcome must
    // carry the worksheet's final revision.
    const std::optional<RecoveryCopy> written = DecodeRecoveryCopy(testing::ReadBytes(store.copyPath()));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, TakeRecoveryCopy(state.worksheet, state.file));
    ASSERT_FALSE(outcomes().empty());
    EXPECT_EQ(outcomes().back().revision, state.worksheet.revision());
    EXPECT_TRUE(outcomes().back().done);
    store.discard();
}

TEST_F(Writer, SavedWorkRemovesTheCopy)
{
    RecoveryStore store(directory());
    ProgramState state = StartedState(10, 10);
    RecoveryChanges changes;
    RecoveryWriter writer(store, [this](const RecoveryWriter::Outcome& o) { finished(o); });
    state.worksheet.setText(1, 1, U"a");
    writer.post(changes.take(state));
    writer.stop();
    ASSERT_TRUE(fs::exists(store.copyPath()));

    // Once the work is marked saved, the next change posted through a new writer on the same store
    // removes the copy instead of writing it.
    MarkDocumentSaved(state, U"a.txt", "/home/user");
    RecoveryWriter next(store, [this](const RecoveryWriter::Outcome& o) { finished(o); });
    next.post(changes.take(state));
    next.stop();
    EXPECT_FALSE(fs::exists(store.copyPath()));
    ASSERT_EQ(outcomes().size(), 2u);
    EXPECT_FALSE(outcomes().back().unsaved);
    EXPECT_TRUE(outcomes().back().done);
    store.discard();
}

TEST_F(Writer, ACopyThatCannotBeWrittenIsReportedAsSuch)
{
    fs::create_directory(directory());
    ASSERT_EQ(::chmod(directory().c_str(), 0777), 0);
    RecoveryStore store(directory());
    ASSERT_FALSE(store.usable());
    ProgramState state = StartedState(10, 10);
    state.worksheet.setText(1, 1, U"a");
    RecoveryChanges changes;
    // With the store not usable, the post is still reported once, as not done and still unsaved,
    // and the store keeps a reason in trouble().
    RecoveryWriter writer(store, [this](const RecoveryWriter::Outcome& o) { finished(o); });
    writer.post(changes.take(state));
    writer.stop();
    ASSERT_EQ(outcomes().size(), 1u);
    EXPECT_FALSE(outcomes()[0].done);
    EXPECT_TRUE(outcomes()[0].unsaved);
    EXPECT_FALSE(store.trouble().empty());
}

}  // namespace
}  // namespace tabulo
