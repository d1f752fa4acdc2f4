#include "session/unsaved_work.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fakes.h"
#include "support/marked_sheet.h"
#include "support/select.h"
#include "worksheet/document.h"

namespace tabulo {
namespace {

using testing::FakeMessageBox;
using testing::MarkedSheet;
using testing::Select;
using Step = UnsavedWork::Step;
using Continuation = UnsavedWork::Continuation;

// A marked sheet with nothing unsaved, as if it had been opened.
ProgramState savedSheet()
{
    ProgramState state = MarkedSheet();
    StartDocument(state);
    return state;
}

// A sheet with work on it that is in no file.
ProgramState unsavedSheet()
{
    ProgramState state = savedSheet();
    state.worksheet.setText(2, 3, U"新");
    return state;
}

TEST(UnsavedWork, TheAnswerToTheQuestionDecidesTheStep)
{
    struct Case {
        const char* name;
        bool unsaved;
        Answer answer;
        Step step;
        bool asked;
    };
    const Case cases[] = {
        {"nothing unsaved", false, Answer::Save, Step::GoOn, false},
        {"保存", true, Answer::Save, Step::ShowSaveChooser, true},
        {"破棄", true, Answer::Discard, Step::GoOn, true},
        {"キャンセル", true, Answer::Cancel, Step::Stay, true},
    };
    for (const Case& c : cases) {
        ProgramState state = c.unsaved ? unsavedSheet() : savedSheet();
        state.worksheet.setSelection({3, 5, 4, 6});
        FakeMessageBox messages;
        messages.answers = {c.answer};
        UnsavedWork work;
        EXPECT_EQ(work.before(state, messages, AfterSave::Quit), c.step) << c.name;
        EXPECT_EQ(messages.shown.size(), c.asked ? 1U : 0U) << c.name;
        // A save for what follows writes the whole sheet, whatever was selected.
        if (c.step == Step::ShowSaveChooser)
            EXPECT_EQ(state.worksheet.selection(), (CellRect{3, 3, 4, 4})) << c.name;
        else
            EXPECT_EQ(state.worksheet.selection(), (CellRect{3, 5, 4, 6})) << c.name;
    }
}

// What follows the chooser's closing: only a whole save that went through
// carries the interrupted command on.
TEST(UnsavedWork, TheChoosersClosingCarriesOnOnlyAfterAWholeSave)
{
    struct Case {
        const char* name;
        AfterSave next;
        const char* namedFile;
        bool saved;
        bool wholeSheet;
        Continuation expected;
    };
    const Case cases[] = {
        {"quit after the save", AfterSave::Quit, "", true, true, {AfterSave::Quit, ""}},
        {"new sheet after the save", AfterSave::New, "", true, true, {AfterSave::New, ""}},
        {"open through the chooser", AfterSave::Open, "", true, true, {AfterSave::Open, ""}},
        {"open of a named file", AfterSave::Open, "/tmp/次.txt", true, true, {AfterSave::Open, "/tmp/次.txt"}},
        {"save cancelled", AfterSave::Quit, "", false, true, {}},
        {"a block saved on its own", AfterSave::Quit, "", true, false, {}},
    };
    for (const Case& c : cases) {
        ProgramState state = unsavedSheet();
        FakeMessageBox messages;
        messages.answers = {Answer::Save};
        UnsavedWork work;
        const Step step = c.next == AfterSave::Open ? work.beforeOpen(state, messages, c.namedFile)
                                                    : work.before(state, messages, c.next);
        ASSERT_EQ(step, Step::ShowSaveChooser) << c.name;
        if (!c.wholeSheet)
            Select(state, {2, 4, 2, 4});
        work.eventEnded(state);
        if (c.saved) {
            state.file.LastFileName = U"保存.txt";
            EXPECT_EQ(work.chooserCompleted(state, FileMode::Save, "/tmp"), c.wholeSheet) << c.name;
            EXPECT_EQ(HasUnsavedChanges(state), !c.wholeSheet) << c.name;
        }
        EXPECT_EQ(work.chooserClosed(), c.expected) << c.name;
        // Once told, the continuation is gone: a later close does nothing.
        EXPECT_EQ(work.chooserClosed(), Continuation{}) << c.name;
    }
}

// An open that gives the work up empties the sheet before the file comes in,
// unless the user typed on while the chooser was open; the open then leaves
// the sheet unsaved rather than named after a file it does not match.
TEST(UnsavedWork, AnOpenThatGivesTheWorkUpEmptiesTheSheetOnlyAsTheUserLeftIt)
{
    for (const bool changedMeanwhile : {false, true}) {
        ProgramState state = unsavedSheet();
        FakeMessageBox messages;
        messages.answers = {Answer::Discard};
        UnsavedWork work;
        ASSERT_EQ(work.beforeOpen(state, messages, ""), Step::GoOn);
        work.eventEnded(state);
        if (changedMeanwhile) {
            state.worksheet.setText(5, 5, U"後");
            work.eventEnded(state);
        }
        work.beforeRead(state);
        EXPECT_EQ(state.worksheet.text(2, 3).empty(), !changedMeanwhile) << changedMeanwhile;

        state.file.LastFileName = U"開く.txt";
        state.file.LastImport = {1, {}};
        EXPECT_EQ(work.chooserCompleted(state, FileMode::Open, "/tmp"), !changedMeanwhile) << changedMeanwhile;
        EXPECT_EQ(state.file.document.fileName, changedMeanwhile ? U"" : U"開く.txt") << changedMeanwhile;
    }
}

TEST(UnsavedWork, AFileOpenedOverCellsItDidNotCoverNamesTheSheetButLeavesItUnsaved)
{
    ProgramState state = savedSheet();  // every data cell holds a mark
    FakeMessageBox messages;
    UnsavedWork work;
    ASSERT_EQ(work.beforeOpen(state, messages, ""), Step::GoOn);
    work.eventEnded(state);
    state.file.LastFileName = U"小.txt";
    state.file.LastImport = {1, {0, 3}};  // row 1, columns 1 to 3
    EXPECT_TRUE(work.chooserCompleted(state, FileMode::Open, "/tmp"));
    EXPECT_EQ(state.file.document.fileName, U"小.txt");
    EXPECT_TRUE(HasUnsavedChanges(state));
}

TEST(CaptionWatch, GivesTheCaptionOnlyWhenTheNameOrTheUnsavedMarkChanged)
{
    ProgramState state = savedSheet();
    CaptionWatch watch;
    EXPECT_EQ(watch.changed(state), std::nullopt);  // "Tabulo" stands from the start
    state.worksheet.setText(1, 1, U"一");
    EXPECT_EQ(watch.changed(state), std::optional<std::u32string>(U"*Tabulo"));
    state.worksheet.setText(1, 2, U"二");
    EXPECT_EQ(watch.changed(state), std::nullopt);
    MarkDocumentSaved(state, U"/tmp/図.txt", "/tmp");
    EXPECT_EQ(watch.changed(state), std::optional<std::u32string>(U"図.txt - Tabulo"));
}

TEST(RecoverySchedule, ACopyIsDueAfterAChangeAndAfterAFailedWriteUntilItIsTaken)
{
    ProgramState state = savedSheet();
    RecoverySchedule schedule;
    schedule.restart(state);
    EXPECT_FALSE(schedule.due(state));

    state.worksheet.setText(4, 4, U"変");
    EXPECT_TRUE(schedule.due(state));
    const RecoveryChange change = schedule.take(state);
    EXPECT_TRUE(change.unsaved);
    EXPECT_EQ(change.revision, state.worksheet.revision());
    EXPECT_FALSE(schedule.due(state));

    // Saved without a change of a cell: the copy must go away, so it is due.
    MarkDocumentSaved(state, U"/tmp/済.txt", "/tmp");
    EXPECT_TRUE(schedule.due(state));
    EXPECT_FALSE(schedule.take(state).unsaved);
    EXPECT_FALSE(schedule.due(state));

    schedule.failed();
    EXPECT_TRUE(schedule.due(state));
}

}  // namespace
}  // namespace tabulo
