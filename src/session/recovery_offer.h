#pragma once

namespace tabulo {

class CurrentDirectory;
class MessageBox;
class RecoveryStore;
class TextFileSystem;
struct ProgramState;

// At start, before the left work is offered: each save in place that a run
// did not live to end is offered back with "前回の保存が途中で止まりました。
// 元の内容を {path} に戻しますか?" and the buttons of the left work's offer.
// 復元 saves the old content back over the file (OK in the file error box
// tries again, Cancel keeps it for a later start); 削除 asks once more and
// deletes it; 後で, Escape or closing the box keeps it for the next start.
void OfferInterruptedSaves(RecoveryStore& store, TextFileSystem& files, MessageBox& messages);

// At start: the work that runs which did not end cleanly left behind is
// offered, newest first, with "前回終了時に保存されていない作業があります。
// 復元しますか?". 復元 (the default) restores it into the worksheet, makes it
// this run's own recovery copy at once and ends the offer; copies not offered
// yet stay for a later start. 削除 asks once more and then deletes the copy
// (いいえ there asks the first question again); 後で, Escape or closing the
// box keeps it for the next start. Either goes on with the next copy. A copy that cannot be read is never restored in
// part: the user is told where it was set aside, and the worksheet stays as it was. True when work was restored.
bool OfferLeftWork(ProgramState& state, RecoveryStore& store, MessageBox& messages, CurrentDirectory& directory);

// A recovery copy that cannot be written is not failed silently, but neither
// is the user told again after every change: once per run is enough to say
// that the work must be saved by hand, and the writes go on being tried.
class RecoveryTroubleNotice {
public:
    // After a write of the store failed: the first time in the run, says
    // why in "復元用の記録を書けません: {reason}。…".
    void writeFailed(const RecoveryStore& store, MessageBox& messages);

private:
    bool m_told = false;
};

}  // namespace tabulo
