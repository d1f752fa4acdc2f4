/*
 * Checks the table dialog's two parts. The first is the labels that give the largest size the
 * other field allows for the count typed in one field. The second is TableOk, which reads the four
 * fields (rows, row height, columns, column width), refuses bad input with one error message, and
 * otherwise draws the table with its top-left at (1, 1). Both follow the worksheet's size in each
 * direction, as ChangeWorksheetSize sets it. Refused input leaves the worksheet, undo buffer, edit
 * record, commands and current row untouched.
 */
#include <gtest/gtest.h>

#include <optional>

#include "exchange/text_decoding.h"
#include "table/table_dialog.h"
#include "table_test_support.h"
#include "worksheet/messages.h"
#include "worksheet/size_change.h"

namespace tabulo {
namespace {

using testing::FakeMessageBox;
using testing::StartedState;

// Turns an optional label into printable text, with nullopt shown as a marker, so EXPECT_EQ
// compares and prints both sides the same way.
std::string utf8(const std::optional<std::u32string>& text)
{
    return text ? ToUtf8(*text) : "(left as is)";
}

TEST(TableMaxima, LabelsForTheRowsAndColumnsTyped)
{
    struct Case {
        std::u32string field;
        std::optional<std::u32string> label;
    };
    // On the default sheet the expected labels fit floor((78 − n) / n) for a count n: 4 gives 74 /
    // 4 = 18.5, so 18, and 79 gives −1 / 79, floored to −1.
    const Case cases[] = {
        {U"1", U"77"},
        {U"2", U"38"},
        {U"3", U"25"},
        {U"4", U"18"},
        {U"10", U"6"},
        {U"40", U"0"},
        {U"79", U"-1"},
        {U"78", U"0"},
        {U"-1", U"-79"},  // rounded down, sign shown
        {U"2.5", U"30"},  // 75.5 / 2.5 = 30.2
        {U"3 rows", U"25"},
        {U"1E300", U"-1"},
        // A field that reads 0 leaves the label standing.
        {U"", std::nullopt},
        {U"0", std::nullopt},
        {U"abc", std::nullopt},
        {U"-0", std::nullopt},
        // Infinity over infinity is no number: the label stays too.
        {U"1E999", std::nullopt},
    };
    const ProgramState state = StartedState();
    for (const Case& c : cases) {
        EXPECT_EQ(utf8(TableMaximumHeight(c.field, state)), utf8(c.label)) << "rows field " << utf8(c.field);
        EXPECT_EQ(utf8(TableMaximumWidth(c.field, state)), utf8(c.label)) << "columns field " << utf8(c.field);
    }
}

TEST(TableMaxima, FollowTheWorksheetSizeOfEachDirection)
{
    ProgramState state = StartedState();
    // With 20 rows and 40 columns the expected labels follow 18 and 38 instead of 78: (18 − 1) / 1
    // = 17, and (38 − 3) / 3 = 11.67, floored to 11.
    ChangeWorksheetSize(state, U"20", U"40");
    EXPECT_EQ(TableMaximumHeight(U"1", state), U"17");
    EXPECT_EQ(TableMaximumWidth(U"1", state), U"37");
    EXPECT_EQ(TableMaximumHeight(U"3", state), U"5");  // 15 / 3
    EXPECT_EQ(TableMaximumWidth(U"3", state), U"11");  // 35 / 3 = 11.67
}

TEST(TableMaxima, ATinyCountGivesAHugeWholeNumberWithoutOverflow)
{
    const ProgramState state = StartedState();
    // 1E-300 is a valid positive count, so the label is a whole number far beyond any integer
    // type; the test checks its length and digits rather than its value.
    const auto label = TableMaximumHeight(U"1E-300", state);
    ASSERT_TRUE(label.has_value());
    // 78 / 1E-300, some 7.8E+301, written out whole.
    EXPECT_EQ(label->size(), 302u);
    EXPECT_EQ(label->front(), U'7');
    EXPECT_EQ(label->find_first_not_of(U"0123456789"), std::u32string::npos);
}

// Every one of these is refused with the dialog's one message, and the
// worksheet, the books and the commands stay exactly as they were.
TEST(TableOk, RefusesWithTheMessageAndChangesNothing)
{
    struct Case {
        const char* why;
        TableFields fields;
    };
    // The fields are rows, row height, columns and column width. A table needs rows × (height + 1)
    // + 1 worksheet rows, so 3 rows of height 26 need 82 and one row of height 78 needs 80, past
    // the 79 the default sheet allows, although each product is under 79.
    const Case cases[] = {
        {"all fields empty", {U"", U"", U"", U""}},
        {"not numbers", {U"abc", U"x", U"two", U"y"}},
        {"no height", {U"2", U"", U"2", U"2"}},
        {"no width", {U"2", U"1", U"2", U"0"}},
        {"rows x height 79 is not less than 79", {U"1", U"79", U"2", U"2"}},
        {"columns x width 79", {U"2", U"2", U"79", U"1"}},
        {"passes the checks (78 < 79) but needs rows 1 to 82", {U"3", U"26", U"2", U"2"}},
        {"passes the checks but needs row 80", {U"1", U"78", U"2", U"2"}},
        {"passes the checks but needs columns 1 to 81", {U"2", U"2", U"2", U"39"}},
        {"negative rows", {U"-1", U"5", U"2", U"2"}},
        {"negative width", {U"2", U"2", U"2", U"-3"}},
        {"both negative: the product is 5", {U"-1", U"-5", U"2", U"2"}},
        {"height -1 would make the line spacing 0", {U"-2", U"-1", U"2", U"2"}},
        {"width -1 would make the column spacing 0", {U"2", U"2", U"-3", U"-1"}},
        {"fractional rows", {U"2.5", U"2", U"2", U"2"}},
        {"fractional height", {U"2", U"0.5", U"2", U"2"}},
        {"huge times tiny is 1", {U"1E300", U"1E-300", U"2", U"2"}},
        {"infinite times zero is no number", {U"1E999", U"0", U"2", U"2"}},
        {"infinite height", {U"1", U"1E999", U"2", U"2"}},
        {"beyond any integer, product small", {U"&HFFFFFFFFFF", U"1E-12", U"2", U"2"}},
        {"huge whole numbers", {U"99999999999", U"99999999999", U"2", U"2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ProgramState state = StartedState();
        // Filling every cell and setting a known edit record make any write, even a partial one,
        // differ from the copy taken next.
        testing::drawEverywhere(state);
        state.editing.editRecord = {EditKind::Copy, {3, 4, 3, 4}};
        const ProgramState before = state;
        FakeMessageBox messages;

        EXPECT_FALSE(TableOk(state, c.fields, messages));

        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, U"設定が間違っています");
        EXPECT_EQ(messages.shown[0].title, U"ｴﾗｰ");
        EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);
        EXPECT_EQ(state.worksheet.cells(), before.worksheet.cells());
        EXPECT_EQ(state.editing.undoBuffer, before.editing.undoBuffer);
        EXPECT_EQ(state.editing.editRecord, before.editing.editRecord);
        EXPECT_EQ(state.editing.commands, before.editing.commands);
        EXPECT_EQ(state.worksheet.currentRow(), before.worksheet.currentRow());
    }
}

TEST(TableOk, WholeNumbersWrittenOtherwiseAreAccepted)
{
    ProgramState state = StartedState();
    FakeMessageBox messages;
    // "2.0", an exponent and blanks all read as whole numbers.
    ASSERT_TRUE(TableOk(state, {U" 2.0", U"1E0", U"2", U"2 cells"}, messages));
    EXPECT_TRUE(messages.shown.empty());
    // Two rows of height 1 take 2 × 2 + 1 = 5 worksheet rows, and two columns of width 2 take 2 ×
    // 3 + 1 = 7 columns, so the corner ┘ lands at (5, 7).
    EXPECT_EQ(state.editing.editRecord.rect, (CellRect{1, 5, 1, 7}));
    EXPECT_EQ(state.worksheet.text(5, 7), U"┘");
}

TEST(TableOk, OnASmallerWorksheetTheTableMustFitItsRows)
{
    ProgramState state = StartedState();
    ChangeWorksheetSize(state, U"20", U"20");
    FakeMessageBox messages;
    EXPECT_FALSE(TableOk(state, {U"1", U"18", U"1", U"1"}, messages));  // 18 < 19, but needs row 20
    EXPECT_TRUE(TableOk(state, {U"1", U"17", U"1", U"17"}, messages));
    // One row and one column of 17 need 19 rows and 19 columns, which fit, so only the first call
    // showed a message.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(state.editing.editRecord.rect, (CellRect{1, 19, 1, 19}));
    EXPECT_EQ(state.worksheet.text(19, 19), U"┘");
}

}  // namespace
}  // namespace tabulo
