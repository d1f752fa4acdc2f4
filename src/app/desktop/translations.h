#pragma once

class QCoreApplication;

namespace tabulo {

// Loads Qt's own Japanese texts, so that the standard buttons of message
// boxes read "OK" and "キャンセル". False when the translation is not
// installed; the program then runs with Qt's English texts.
bool InstallJapaneseTranslations(QCoreApplication& application);

}  // namespace tabulo
