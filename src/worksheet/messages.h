#pragma once

#include <string_view>

namespace tabulo::msg {

// Every text and title the program shows in a message box, in one place so
// they can be compared with the screen. Two-line messages join their lines
// with a carriage return, which the window layer shows as a line break.

// Titles.
inline constexpr std::u32string_view kTitleError = U"ｴﾗｰ";
inline constexpr std::u32string_view kTitleErrorBlank = U"ｴﾗｰ ";
inline constexpr std::u32string_view kTitleErrorFullWidth = U"エラー";
inline constexpr std::u32string_view kTitleWarning = U"警告!";
inline constexpr std::u32string_view kTitleVersion = U"ｳﾞｧｰｼﾞｮﾝ情報";

// Version box.
inline constexpr std::u32string_view kVersion = U"Tabulo Version 2.01\rTabulo 開発チーム 作成";

// Start-up and help.
inline constexpr std::u32string_view kStartDirectoryMissing =
    U"指定されたディレクトリに移動できません。\r現在のディレクトリで起動します。";
inline constexpr std::u32string_view kHelpCannotOpen = U"ヘルプを表示できませんでした。";

// Edit record and cut buffer.
inline constexpr std::u32string_view kRangeMayBeWrong = U"範囲が間違っている恐れがあります";
inline constexpr std::u32string_view kSourceDataMayBeLost = U"元のﾃﾞｰﾀが失われている恐れがあります。";
inline constexpr std::u32string_view kDeleteRangeWholeRowsOrColumns = U"削除範囲は行または列全体を\r選んで下さい";

// Keys and typed input.
inline constexpr std::u32string_view kInvalidOperation = U"不正な操作がありました";
inline constexpr std::u32string_view kInvalidInput = U"不正な入力をした可能性があります";

// Files and drives.
inline constexpr std::u32string_view kFileError = U"ファイル関係のエラーです";
// Print, PDF and pictures on a sheet with no text and no cells selected.
inline constexpr std::u32string_view kNothingToOutput = U"出力するｾﾙがありません。\r範囲を選ぶか、文字を書いて下さい。";
inline constexpr std::u32string_view kDiskNotReady = U"ﾃﾞｨｽｸの準備ができてますか?";
inline constexpr std::u32string_view kUnencodableCharacter =
    U"{row}行{column}列目の「{char}」(U+{code})は\r"
    U"Shift-JISで保存できないため「{substitute}」を書き込みます。\r"
    U"{more}保存しますか?";
inline constexpr std::u32string_view kUnencodableMore =
    U"ほかの{count}文字も半角なら「?」、全角なら「？」を書き込みます。\r";
inline constexpr std::u32string_view kUnreadableBytes =
    U"文字として読めないﾊﾞｲﾄが{count}個ありました。\r読めない箇所は「〓」で表示しています。";
// Asked (title kTitleConfirm) before a save replaces a file other than the
// one the worksheet belongs to.
inline constexpr std::u32string_view kRecentFileGone = U"{name} が見つかりません。\r最近使ったﾌｧｲﾙの一覧から外します。";
inline constexpr std::u32string_view kFileExists = U"{name} は既にあります。\r上書きしますか?";
// Asked (title kTitleConfirm) before a save writes over a file the user may
// write but not read: if it failed part-way, nothing could put the old
// content back.
inline constexpr std::u32string_view kSaveCannotBeUndone =
    U"{name} は読み出せないため、保存が途中で失敗すると元の内容に戻せません。\r保存しますか?";
// Offered at start (title kTitleConfirm) for a save in place that a run did
// not live to end.
inline constexpr std::u32string_view kInterruptedSave =
    U"前回の保存が途中で止まりました。元の内容を {path} に戻しますか?";
inline constexpr std::u32string_view kInterruptedSaveDeleteConfirm =
    U"元の内容を削除すると、{path} は途中まで保存された今の内容のままになります。\r削除しますか?";

// Dialogs.
inline constexpr std::u32string_view kSettingsWrong = U"設定が間違っています";
// 表として貼り付け: the worksheet rows and columns the table takes, from
// the selected cell on, so the user knows how far to move or grow.
inline constexpr std::u32string_view kTableDoesNotFit =
    U"表がワークシートに収まりません\rこの表には{rows}行{columns}列が必要です";
inline constexpr std::u32string_view kClearWarning = U"この操作を行うと\rやり直しはできません";
inline constexpr std::u32string_view kClearWarningUndoable = U"この操作を行っても\rやり直しで元に戻せます";

// Editing a ruled table as a table.
inline constexpr std::u32string_view kNoTableHere = U"表の中にカーソルを置いて下さい";
inline constexpr std::u32string_view kTableNoRoom = U"ワークシートに表を広げる余地がありません";
inline constexpr std::u32string_view kTableOnlyRow = U"表の行が一つしかないため削除できません";
inline constexpr std::u32string_view kTableOnlyColumn = U"表の列が一つしかないため削除できません";
inline constexpr std::u32string_view kTableTextTooWide = U"文字が入りきらないため列幅を狭められません";

// Unsaved work: the question before it would be lost, and its recovery after
// a crash.
inline constexpr std::u32string_view kTitleConfirm = U"確認";
inline constexpr std::u32string_view kUnsavedChanges = U"変更が保存されていません。\r保存しますか?";
inline constexpr std::u32string_view kRecoveryOffer = U"前回終了時に保存されていない作業があります。復元しますか?";
inline constexpr std::u32string_view kRecoveryDeleteConfirm =
    U"前回終了時の作業を削除すると元に戻せません。\r削除しますか?";
inline constexpr std::u32string_view kRecoveryDamaged =
    U"前回終了時の作業は記録が壊れているため復元できません。\r記録は {path} に残してあります。";
// Recovery copies are the user's unsaved work: kept only where nobody else
// can read or replace them, and the user is told when they cannot be kept.
inline constexpr std::u32string_view kRecoveryUnwritable =
    U"復元用の記録を書けません: {reason}。作業はこまめに保存して下さい。";
inline constexpr std::u32string_view kRecoveryNoPlace = U"記録を置くディレクトリが分かりません (HOME が未設定です)";
inline constexpr std::u32string_view kRecoveryShared = U"ディレクトリ {path} は他のユーザーも書き込めます";
inline constexpr std::u32string_view kRecoveryNotOwnDirectory = U"{path} は自分のディレクトリではありません";
inline constexpr std::u32string_view kRecoveryNotDirectory = U"{path} はディレクトリではありません";
inline constexpr std::u32string_view kRecoveryNotOwnFile = U"{path} は自分のファイルではありません";
inline constexpr std::u32string_view kRecoveryDiskFull = U"ディスクに空きがありません";

}  // namespace tabulo::msg
