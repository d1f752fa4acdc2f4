/*
 * At start, offers the user back what runs that ended uncleanly left behind: the old content of
 * saves they were writing in place, and their recovery copies. Each item goes through the same
 * restore, delete or later question loop. Each item's lock is held until its object is destroyed.
 * RecoveryTroubleNotice shows a failed store write only the first time in a run.
 */
#include "session/recovery_offer.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/fill_in.h"
#include "base/utf8.h"
#include "exchange/retry.h"
#include "session/recovery_copy.h"
#include "session/recovery_store.h"
#include "worksheet/messages.h"
#include "worksheet/platform.h"

namespace tabulo {

namespace {

enum class Choice { Restore, Delete, Later };

// Asks until the user restores, deletes (and says so twice: what is deleted
// cannot come back), or puts it off to a later start, which keeps it.
Choice askToRestore(std::u32string_view question, std::u32string_view deleteQuestion, MessageBox& messages)
{
    for (;;) {
        switch (messages.show(question, msg::kTitleConfirm, Buttons::RestoreDeleteLater)) {
            case Answer::Restore:
                return Choice::Restore;
            case Answer::Delete:
                // If the user declines this second question, the loop asks the first one again
                // instead of keeping the item.
                if (messages.show(deleteQuestion, msg::kTitleConfirm, Buttons::YesNo) != Answer::Yes)
                    continue;
                return Choice::Delete;
            default:
                // Any other answer, such as Escape or closing the box, keeps the item for a later
                // start.
                return Choice::Later;
        }
    }
}

}  // namespace

void RecoveryTroubleNotice::writeFailed(const RecoveryStore& store, MessageBox& messages)
{
    // std::exchange sets the flag and returns its old value, so only the first failure shows a
    // box.
    if (std::exchange(m_told, true))
        return;
    messages.show(FillIn(msg::kRecoveryUnwritable, {{U"reason", store.trouble()}}), msg::kTitleError, Buttons::Ok);
}

void OfferInterruptedSaves(RecoveryStore& store, TextFileSystem& files, MessageBox& messages)
{
    std::vector<InterruptedSave> saves = store.interruptedSaves();
    for (InterruptedSave& save : saves) {
        const std::u32string path = FromUtf8(save.path());
        switch (askToRestore(FillIn(msg::kInterruptedSave, {{U"path", path}}),
                             FillIn(msg::kInterruptedSaveDeleteConfirm, {{U"path", path}}), messages)) {
            case Choice::Restore:
                // The kept content is removed only after the restore succeeded; if RetryStep gives
                // up, it stays.
                if (RetryStep(messages, msg::kFileError, msg::kTitleError, [&] { return save.restore(files); }))
                    save.remove();
                break;
            case Choice::Delete:
                save.remove();
                break;
            case Choice::Later:
                break;
        }
    }
}

bool OfferLeftWork(ProgramState& state, RecoveryStore& store, MessageBox& messages, CurrentDirectory& directory)
{
    std::vector<LeftCopy> left = store.leftCopies();
    for (LeftCopy& copy : left) {
        const std::optional<std::string> bytes = copy.read();
        // A copy that cannot be read is treated the same as one that cannot be decoded.
        const std::optional<RecoveryCopy> decoded = bytes ? DecodeRecoveryCopy(*bytes) : std::nullopt;
        if (!decoded) {
            // If the rename fails, setAside returns the copy's own path, so the message still
            // names a file.
            const std::string aside = copy.setAside();
            messages.show(FillIn(msg::kRecoveryDamaged, {{U"path", FromUtf8(aside)}}), msg::kTitleError, Buttons::Ok);
            continue;
        }
        const Choice choice = askToRestore(msg::kRecoveryOffer, msg::kRecoveryDeleteConfirm, messages);
        if (choice == Choice::Delete)
            copy.remove();
        if (choice != Choice::Restore)
            continue;
        RestoreRecoveryCopy(state, *decoded, directory);
        // Should this run's own copy be impossible, the left one stays where
        // it is until a later start.
        store.adopt(copy);
        // The copies not reached yet are destroyed with `left`, which lets their locks go and
        // leaves them for a later start.
        return true;
    }
    // Also false when no copies existed or each one was deleted, deferred or damaged.
    return false;
}

}  // namespace tabulo
