/*
 * Tests how the document follows the worksheet. It checks when HasUnsavedChanges reports changes
 * after start-up, saving, opening and each kind of operation, and what WindowCaption shows. It
 * also checks which selections let a save cover the whole worksheet and the Save, Discard or
 * Cancel question asked before unsaved changes are lost. The second half runs each operation as
 * one event between BeginOperation and EndOperation with deep undo on. It checks that undoing or
 * redoing back to the saved sheet counts as saved, while every other place in the history counts
 * as unsaved, NewDocument included.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "editing/cut_copy_paste.h"
#include "editing/history.h"
#include "exchange/import_text.h"
#include "exchange/text_decoding.h"
#include "exchange/worksheet_text.h"
#include "support/fakes.h"
#include "support/select.h"
#include "support/started_state.h"
#include "table/build_table.h"
#include "text/place_text.h"
#include "worksheet/clear.h"
#include "worksheet/document.h"
#include "worksheet/grid_lines.h"
#include "worksheet/messages.h"
#include "worksheet/program_state.h"
#include "worksheet/size_change.h"
#include "worksheet/zoom.h"

namespace tabulo {
namespace {

using testing::FakeClipboard;
using testing::FakeMessageBox;

ProgramState startedDocument()
{
    // StartDocument follows StartedState, so the sheet as started counts as saved, as the first
    // test checks.
    ProgramState state = testing::StartedState();
    StartDocument(state);
    return state;
}

TEST(Document, NothingIsUnsavedRightAfterStartUp)
{
    const ProgramState state = startedDocument();
    EXPECT_FALSE(HasUnsavedChanges(state));
    // With no file name and nothing unsaved, the caption is the program name alone.
    EXPECT_EQ(ToUtf8(WindowCaption(state)), "Tabulo");
}

struct OperationCase {
    const char* name;
    std::function<void(ProgramState&)> run;
    // Whether HasUnsavedChanges must report changes after run.
    bool changes;
    friend void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.name; }
};

class DocumentAfter : public ::testing::TestWithParam<OperationCase> {};

TEST_P(DocumentAfter, OnlyWhatChangesCellsOrTheSizeLeavesUnsavedChanges)
{
    ProgramState state = startedDocument();
    GetParam().run(state);
    EXPECT_EQ(HasUnsavedChanges(state), GetParam().changes);
}

// The first seven cases leave the cells and the size as they were; the last five change one or the
// other.
INSTANTIATE_TEST_SUITE_P(
    Operations, DocumentAfter,
    ::testing::Values(
        OperationCase{"clipboard export",
                      [](ProgramState& s) {
                          FakeClipboard clipboard;
                          ExportToClipboard(s.worksheet, clipboard);
                      },
                      false},
        OperationCase{"copy",
                      [](ProgramState& s) {
                          FakeMessageBox messages;
                          CopyCells(s, messages);
                      },
                      false},
        OperationCase{"zoom", [](ProgramState& s) { Zoom(s); }, false},
        OperationCase{"grid lines", [](ProgramState& s) { ToggleGridLines(s.worksheet); }, false},
        OperationCase{"size dialog keeping the size", [](ProgramState& s) { ChangeWorksheetSize(s, U"80", U"80"); },
                      false},
        OperationCase{"clearing an empty worksheet",
                      [](ProgramState& s) {
                          FakeMessageBox messages;  // OK to the warning
                          // Emptying cells that are already empty leaves the sheet equal to the
                          // saved one.
                          ClearWorksheet(s.worksheet, s.Options, messages);
                      },
                      false},
        OperationCase{"import of an empty clipboard",
                      [](ProgramState& s) {
                          FakeClipboard clipboard;
                          FakeMessageBox messages;
                          // With no clipboard content, nothing is written into the worksheet.
                          ImportFromClipboard(s, clipboard, messages);
                      },
                      false},
        OperationCase{"import",
                      [](ProgramState& s) {
                          FakeClipboard clipboard;
                          clipboard.content = U"┌─┐";
                          FakeMessageBox messages;
                          ImportFromClipboard(s, clipboard, messages);
                      },
                      true},
        OperationCase{"typed text",
                      [](ProgramState& s) {
                          s.worksheet.setCurrent(3, 3);
                          PlaceTypedText(s, U"abc", 0);
                      },
                      true},
        OperationCase{"table", [](ProgramState& s) { BuildTable(s, 2, 1, 2, 2); }, true},
        OperationCase{"smaller worksheet", [](ProgramState& s) { ChangeWorksheetSize(s, U"40", U"80"); }, true},
        // Row 79 is empty: only the size changes.
        OperationCase{"one row fewer", [](ProgramState& s) { ChangeWorksheetSize(s, U"79", U"80"); }, true}));

TEST(Document, OpeningOrSavingMakesTheWorksheetSavedUntilTheNextChange)
{
    ProgramState state = startedDocument();
    state.worksheet.setText(1, 1, U"ab");
    ASSERT_TRUE(HasUnsavedChanges(state));
    // Makes the sheet as it now stands the saved one and records its name and directory.
    MarkDocumentSaved(state, U"表.txt", "/home/user");
    EXPECT_FALSE(HasUnsavedChanges(state));
    EXPECT_EQ(ToUtf8(state.file.document.fileName), "表.txt");
    EXPECT_EQ(state.file.document.directory, "/home/user");
    state.worksheet.setText(1, 1, U"ab");
    EXPECT_FALSE(HasUnsavedChanges(state)) << "the same text written again";
    // Any different text makes the sheet differ from the saved one again.
    state.worksheet.setText(1, 2, U"┐");
    EXPECT_TRUE(HasUnsavedChanges(state));
}

struct SelectionCase {
    CellRect selection;
    // Whether a save with this selection writes every data cell.
    bool whole;
    friend void PrintTo(const SelectionCase& c, std::ostream* os)
    {
        *os << c.selection.firstRow << "-" << c.selection.lastRow << "," << c.selection.firstColumn << "-"
            << c.selection.lastColumn;
    }
};

class SaveOfSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SaveOfSelection, LeavesNothingUnsavedOnlyWhenItWritesEveryDataCell)
{
    ProgramState state = startedDocument();
    state.worksheet.setSelection(GetParam().selection);
    // The data cells of the 80-by-80 sheet are rows and columns 1 to 79. A single selected cell
    // anywhere counts as the whole worksheet, while a larger selection must span rows and columns
    // 1 to 79.
    EXPECT_EQ(SaveWritesWholeWorksheet(state.worksheet), GetParam().whole);
}

// {1, 1, 1, 2} is two cells, {1, 79, 1, 78} misses column 79 and {2, 79, 1, 79} misses row 1, so
// these three save only part.
INSTANTIATE_TEST_SUITE_P(Selections, SaveOfSelection,
                         ::testing::Values(SelectionCase{{1, 1, 1, 1}, true}, SelectionCase{{40, 40, 7, 7}, true},
                                           SelectionCase{{1, 79, 1, 79}, true}, SelectionCase{{1, 1, 1, 2}, false},
                                           SelectionCase{{1, 79, 1, 78}, false}, SelectionCase{{2, 79, 1, 79}, false}));

TEST(Document, TheQuestionsSaveCoversTheWholeWorksheetWhateverWasSelected)
{
    ProgramState state = startedDocument();
    // With 40 rows and 80 columns, the selection below is neither one cell nor the whole sheet.
    ChangeWorksheetSize(state, U"40", U"80");
    state.worksheet.setSelection({3, 5, 2, 4});
    ASSERT_FALSE(SaveWritesWholeWorksheet(state.worksheet));
    // Shrinks the selection to its top-left cell, row 3, column 2, which a save treats as the
    // whole worksheet.
    SelectForWholeSave(state.worksheet);
    EXPECT_EQ(state.worksheet.selection(), (CellRect{3, 3, 2, 2}));
    EXPECT_TRUE(SaveWritesWholeWorksheet(state.worksheet));
}

struct CaptionCase {
    std::u32string fileName;
    // Whether a cell is written after the save, or after start-up when no file name is given.
    bool unsaved;
    std::string caption;
    friend void PrintTo(const CaptionCase& c, std::ostream* os) { *os << ToUtf8(c.fileName) << " " << c.unsaved; }
};

class Caption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(Caption, NamesTheFileAndMarksUnsavedChanges)
{
    ProgramState state = startedDocument();
    // An empty name leaves the document nameless and never marked saved.
    if (!GetParam().fileName.empty())
        MarkDocumentSaved(state, GetParam().fileName, "/tmp");
    if (GetParam().unsaved)
        state.worksheet.setText(2, 2, U"─");
    EXPECT_EQ(ToUtf8(WindowCaption(state)), GetParam().caption);
}

// A path's directories are dropped, so sub/ never shows. The 100004-character name keeps its first
// 40 characters, an ellipsis and its last 40, which are 36 a's and .txt: 81 characters in all.
INSTANTIATE_TEST_SUITE_P(Files, Caption,
                         ::testing::Values(CaptionCase{U"", false, "Tabulo"}, CaptionCase{U"", true, "*Tabulo"},
                                           CaptionCase{U"表.txt", false, "表.txt - Tabulo"},
                                           CaptionCase{U"表.txt", true, "*表.txt - Tabulo"},
                                           CaptionCase{U"sub/ｱｲ 1.txt", false, "ｱｲ 1.txt - Tabulo"},
                                           // Up to 81 characters a name shows whole, the
                                           // directories of a path never.
                                           CaptionCase{U"../../" + std::u32string(77, U'表') + U".txt", false,
                                                       ToUtf8(std::u32string(77, U'表')) + ".txt - Tabulo"},
                                           CaptionCase{std::u32string(100000, U'a') + U".txt", true,
                                                       "*" + std::string(40, 'a') + "…" + std::string(36, 'a') +
                                                           ".txt - Tabulo"}));

TEST(Document, AWorksheetWithoutChangesGoesOnWithoutAQuestion)
{
    const ProgramState state = startedDocument();
    FakeMessageBox messages;
    // Cancel is queued only to show that no question is asked to use it.
    messages.answers = {Answer::Cancel};
    EXPECT_EQ(AskAboutUnsavedChanges(state, messages), UnsavedChoice::GoOn);
    EXPECT_TRUE(messages.shown.empty());
}

struct AnswerCase {
    Answer answer;
    // What AskAboutUnsavedChanges returns for that answer.
    UnsavedChoice choice;
    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << static_cast<int>(c.answer); }
};

class UnsavedQuestion : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(UnsavedQuestion, AsksInJapaneseWithSaveDiscardAndCancel)
{
    ProgramState state = startedDocument();
    // Makes the sheet unsaved so that the question is asked.
    state.worksheet.setText(1, 1, U"ab");
    FakeMessageBox messages;
    messages.answers = {GetParam().answer};
    EXPECT_EQ(AskAboutUnsavedChanges(state, messages), GetParam().choice);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(ToUtf8(messages.shown[0].text), "変更が保存されていません。\r保存しますか?");
    EXPECT_EQ(ToUtf8(messages.shown[0].title), "確認");
    EXPECT_EQ(messages.shown[0].buttons, Buttons::SaveDiscardCancel);
    // Asking neither saves nor discards: the cell keeps its text whatever the answer.
    EXPECT_EQ(state.worksheet.text(1, 1), U"ab");
}

INSTANTIATE_TEST_SUITE_P(Answers, UnsavedQuestion,
                         ::testing::Values(AnswerCase{Answer::Save, UnsavedChoice::SaveFirst},
                                           AnswerCase{Answer::Discard, UnsavedChoice::Discard},
                                           AnswerCase{Answer::Cancel, UnsavedChoice::Stay}));

}  // namespace
}  // namespace tabulo

namespace tabulo {
namespace {

// One event of the window: deep undo makes its changes one step.
void event(ProgramState& state, const std::function<void(ProgramState&)>& operation)
{
    // The operation must run between the two calls. The histories below rely on each Type, Save,
    // Open, Undo and Redo step being exactly one undo step.
    BeginOperation(state);
    operation(state);
    EndOperation(state);
}

void type(ProgramState& state, int row, int column, std::u32string_view text)
{
    event(state, [&](ProgramState& s) {
        // Makes (row, column) the only selected cell before the text is placed.
        testing::Select(s, {row, row, column, column});
        PlaceTypedText(s, text, 0);
    });
}

// The steps a history can take, each run as one event.
enum class Step { Type, Save, Open, Undo, Redo };

struct SavedPlaceCase {
    const char* name;
    std::vector<Step> steps;
    bool unsaved;  // after the last step
    friend void PrintTo(const SavedPlaceCase& c, std::ostream* os) { *os << c.name; }
};

class UndoToTheSavedSheet : public ::testing::TestWithParam<SavedPlaceCase> {};

TEST_P(UndoToTheSavedSheet, ShowsItSavedAndEveryOtherPlaceUnsaved)
{
    ProgramState state = startedDocument();
    // Deep undo is on before the first step, so every step below is kept in the history.
    SetDeepUndo(state, true);
    int typed = 0;
    for (const Step step : GetParam().steps) {
        switch (step) {
            case Step::Type:
                // Each Type writes the next row, 1, 2, 3 and so on, so no typing repeats a text
                // already in its cell, which would count as no change.
                type(state, 1 + typed++, 1, U"ab");
                break;
            case Step::Save:
                // Only marks the sheet as it stands saved; no cell changes.
                event(state, [](ProgramState& s) { MarkDocumentSaved(s, U"a.txt", "/d"); });
                break;
            case Step::Open:
                // The file's cells and the mark in one event, as the chooser's OK has them.
                event(state, [](ProgramState& s) {
                    // Row 20 lies below every row the Type steps of these histories reach.
                    s.worksheet.setSelection({20, 20, 1, 1});
                    ImportText(s, U"開いた\r");
                    MarkDocumentSaved(s, U"b.txt", "/d");
                });
                break;
            case Step::Undo:
                // A failed ASSERT inside the lambda returns from the lambda only, but the test is
                // still marked failed.
                event(state, [](ProgramState& s) { ASSERT_TRUE(UndoOperation(s)); });
                break;
            case Step::Redo:
                event(state, [](ProgramState& s) { ASSERT_TRUE(RedoOperation(s)); });
                break;
        }
    }
    EXPECT_EQ(HasUnsavedChanges(state), GetParam().unsaved);
    // The caption's leading * must agree with HasUnsavedChanges.
    EXPECT_EQ(WindowCaption(state).front() == U'*', GetParam().unsaved);
}

using S = Step;
// The saved place is where the last Save or Open left the sheet, or the start-up sheet if neither
// ran. In "undone past the save", undo returns to the empty start-up sheet, yet it counts as
// unsaved because the save moved the saved place to after the first typing. In "a new branch",
// typing after the undo leaves the saved place, and undoing that branch returns to it.
INSTANTIATE_TEST_SUITE_P(
    Histories, UndoToTheSavedSheet,
    ::testing::Values(
        SavedPlaceCase{"back to the fresh start", {S::Type, S::Type, S::Undo, S::Undo}, false},
        SavedPlaceCase{"back to the save", {S::Type, S::Save, S::Type, S::Undo}, false},
        SavedPlaceCase{"redone past the save", {S::Type, S::Save, S::Type, S::Undo, S::Redo}, true},
        SavedPlaceCase{"undone past the save", {S::Type, S::Save, S::Undo}, true},
        SavedPlaceCase{"redone to the save", {S::Type, S::Save, S::Undo, S::Redo}, false},
        SavedPlaceCase{"back to the opened file", {S::Type, S::Open, S::Type, S::Type, S::Undo, S::Undo}, false},
        SavedPlaceCase{"undoing the open", {S::Type, S::Open, S::Undo}, true},
        SavedPlaceCase{"a new branch after the undo", {S::Type, S::Save, S::Type, S::Undo, S::Type}, true},
        SavedPlaceCase{"the new branch undone", {S::Type, S::Save, S::Type, S::Undo, S::Type, S::Undo}, false}));

TEST(Document, TurningDeepUndoOffAndOnForgetsWhereTheSaveWas)
{
    ProgramState state = startedDocument();
    SetDeepUndo(state, true);
    type(state, 1, 1, U"ab");
    event(state, [](ProgramState& s) { MarkDocumentSaved(s, U"a.txt", "/d"); });
    SetDeepUndo(state, false);
    // Turning deep undo off and on starts a new history, whose start is the current sheet, still
    // the saved one.
    SetDeepUndo(state, true);
    EXPECT_FALSE(HasUnsavedChanges(state)) << "the sheet is still as saved";
    type(state, 2, 1, U"cd");
    EXPECT_TRUE(HasUnsavedChanges(state));
    event(state, [](ProgramState& s) { ASSERT_TRUE(UndoOperation(s)); });
    EXPECT_FALSE(HasUnsavedChanges(state)) << "the new history's start is the saved sheet";
    // The new history held only the typing of cd, so after its undo nothing is left to undo.
    EXPECT_FALSE(UndoOperation(state));
}

TEST(Document, ANewSheetIsEmptyNamelessAndSavedAndKeepsItsSize)
{
    ProgramState state = startedDocument();
    // Builds a table, a file name, unsaved text, a selection and a current cell. NewDocument must
    // drop all of these and keep only the size.
    ChangeWorksheetSize(state, U"40", U"30");
    BuildTable(state, 2, 1, 2, 2);
    MarkDocumentSaved(state, U"表.txt", "/d");
    state.worksheet.setText(30, 20, U"ab");
    state.worksheet.setSelection({5, 8, 5, 8});
    state.worksheet.setCurrent(8, 8);
    // Undo is on before NewDocument, so the last expectation shows NewDocument turning it off.
    ASSERT_TRUE(state.editing.commands.undo);

    NewDocument(state);
    EXPECT_EQ(state.RowCount(), 40);
    EXPECT_EQ(state.ColumnCount(), 30);
    for (int r = 1; r < state.RowCount(); ++r)
        for (int c = 1; c < state.ColumnCount(); ++c)
            ASSERT_EQ(state.worksheet.text(r, c), U"") << r << "," << c;
    EXPECT_EQ(state.worksheet.text(0, 5), U"5") << "the header labels stay";
    EXPECT_EQ(state.worksheet.selection(), (CellRect{1, 1, 1, 1}));
    EXPECT_EQ(state.worksheet.currentRow(), 1);
    EXPECT_EQ(state.worksheet.currentColumn(), 1);
    // Neither the file name nor the unsaved text at (30, 20) shows in the caption.
    EXPECT_EQ(ToUtf8(WindowCaption(state)), "Tabulo");
    EXPECT_FALSE(state.editing.commands.undo) << "nothing of the old sheet comes back into the new one";
}

TEST(Document, ANewSheetIsOneStepOfDeepUndoThatBringsTheOldSheetBackUnsaved)
{
    ProgramState state = startedDocument();
    SetDeepUndo(state, true);
    type(state, 3, 3, U"表");
    event(state, [](ProgramState& s) { MarkDocumentSaved(s, U"表.txt", "/d"); });
    // Save and NewDocument are separate events, so one undo takes back exactly the new sheet.
    event(state, [](ProgramState& s) { NewDocument(s); });
    EXPECT_EQ(ToUtf8(WindowCaption(state)), "Tabulo");

    event(state, [](ProgramState& s) { ASSERT_TRUE(UndoOperation(s)); });
    // The old sheet's cells come back, and they differ from the new sheet, which is the saved
    // place.
    EXPECT_EQ(state.worksheet.text(3, 3), U"表");
    EXPECT_EQ(ToUtf8(WindowCaption(state)), "*Tabulo") << "the old sheet belongs to no file now";
    event(state, [](ProgramState& s) { ASSERT_TRUE(RedoOperation(s)); });
    // Redo returns to the new sheet, which counts as saved again.
    EXPECT_EQ(ToUtf8(WindowCaption(state)), "Tabulo");
}

}  // namespace
}  // namespace tabulo
