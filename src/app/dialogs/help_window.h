#pragma once

#include <QDialog>
#include <QRect>
#include <QUrl>
#include <functional>

#include "app/dialogs/design_dialog.h"

class QTextBrowser;

namespace tabulo {

class MainWindow;

// The help window: the shipped help page in a browser of the program's own,
// beside the main window and without blocking it. Links within the page move
// inside it, and Alt+Left or Backspace and Alt+Right go back and forward as
// in any browser; a link that leaves the page goes to the desktop, never into
// this window. Escape closes it, and it is gone once closed.
class HelpWindow final : public QDialog {
    Q_OBJECT
public:
    // Shows a link that leaves the page; true when something could.
    using ExternalOpener = std::function<bool(const QUrl&)>;

    // `page` is the help page's absolute path. Without an opener, links
    // that leave the page go to the desktop's own programs.
    HelpWindow(QWidget& main, const QString& page, ExternalOpener openExternal = {});

    QTextBrowser& browser() const { return *m_browser; }
    // Shows the window if it is hidden, raised and active.
    void bringToFront();

private:
    void follow(const QUrl& link);

    QTextBrowser* m_browser = nullptr;
    QUrl m_page;
    ExternalOpener m_openExternal;
};

// Where the help window goes, frame and all: beside the main window's frame,
// on its right where the screen has room, else on its left, else against
// the edge of the screen on the roomier side, over part of the main window;
// always whole on the screen, made smaller where the screen is.
QRect HelpWindowPlace(const QRect& mainFrame, QSize size, const QRect& screen);

// mnHelpOpen: brings the open help window forward, or opens one on the
// first help page found (FindHelpPage); the user is told when there is none.
// Installed programs find their page through `applicationDirectory`.
void OpenHelp(MainWindow& main, SingleDialog<HelpWindow>& help, const QString& applicationDirectory);
void OpenHelp(MainWindow& main, SingleDialog<HelpWindow>& help);

}  // namespace tabulo
