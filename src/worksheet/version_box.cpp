/*
 * Shows the version message in a message box with one OK button.
 */
#include "worksheet/version_box.h"

#include "worksheet/messages.h"
#include "worksheet/platform.h"

namespace tabulo {

void ShowVersion(MessageBox& messages)
{
    messages.show(msg::kVersion, msg::kTitleVersion, Buttons::Ok);
}

}  // namespace tabulo
