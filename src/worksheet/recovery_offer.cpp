#include "worksheet/recovery_offer.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/utf8.h"
#include "worksheet/messages.h"
#include "worksheet/platform.h"
#include "worksheet/recovery_copy.h"
#include "worksheet/recovery_store.h"

namespace tabulo {

namespace {

std::u32string damagedMessage(const std::string& path)
{
    std::u32string text(msg::kRecoveryDamaged);
    constexpr std::u32string_view place = U"{path}";
    if (const std::size_t at = text.find(place); at != std::u32string::npos)
        text.replace(at, place.size(), FromUtf8(path));
    return text;
}

// Asks until the user restores the copy, deletes it (and says so twice: the
// work cannot come back), or puts it off to a later start, which keeps it.
bool restoreChosen(LeftCopy& copy, MessageBox& messages)
{
    for (;;) {
        switch (messages.show(msg::kRecoveryOffer, msg::kTitleConfirm, Buttons::RestoreDeleteLater)) {
            case Answer::Restore:
                return true;
            case Answer::Delete:
                if (messages.show(msg::kRecoveryDeleteConfirm, msg::kTitleConfirm, Buttons::YesNo) != Answer::Yes)
                    continue;
                copy.remove();
                return false;
            default:
                return false;
        }
    }
}

}  // namespace

void RecoveryTroubleNotice::writeFailed(const RecoveryStore& store, MessageBox& messages)
{
    if (std::exchange(m_told, true))
        return;
    std::u32string text(msg::kRecoveryUnwritable);
    constexpr std::u32string_view place = U"{reason}";
    if (const std::size_t at = text.find(place); at != std::u32string::npos)
        text.replace(at, place.size(), store.trouble());
    messages.show(text, msg::kTitleError, Buttons::Ok);
}

bool OfferLeftWork(ProgramState& state, RecoveryStore& store, MessageBox& messages, CurrentDirectory& directory)
{
    std::vector<LeftCopy> left = store.leftCopies();
    for (LeftCopy& copy : left) {
        const std::optional<std::string> bytes = copy.read();
        const std::optional<RecoveryCopy> decoded = bytes ? DecodeRecoveryCopy(*bytes) : std::nullopt;
        if (!decoded) {
            const std::string aside = copy.setAside();
            messages.show(damagedMessage(aside), msg::kTitleError, Buttons::Ok);
            continue;
        }
        if (!restoreChosen(copy, messages))
            continue;
        RestoreRecoveryCopy(state, *decoded, directory);
        // Should this run's own copy be impossible, the left one stays where
        // it is until a later start.
        store.adopt(copy);
        return true;
    }
    return false;
}

}  // namespace tabulo
