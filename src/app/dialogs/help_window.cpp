#include "app/dialogs/help_window.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

#include "app/desktop/help.h"
#include "app/window/interface_font.h"
#include "app/window/main_window.h"
#include "worksheet/messages.h"
#include "worksheet/platform.h"

namespace tabulo {

namespace {

// Room for the page's widest lines and a good part of a section, in twips;
// the main window is 8445 × 6510.
constexpr int kHelpWidth = 8400;
constexpr int kHelpHeight = 9600;

// Backspace goes back as well, as in the desktop's web browsers; the text
// browser knows only Alt+Left.
class HelpBrowser final : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
            backward();
            return;
        }
        QTextBrowser::keyPressEvent(event);
    }
};

}  // namespace

HelpWindow::HelpWindow(QWidget& main, const QString& page, ExternalOpener openExternal)
    // A window of its own rather than a dialog: it may stand behind the
    // main window while the user tries out what it describes.
    : QDialog(&main, Qt::Window),
      m_page(QUrl::fromLocalFile(page)),
      m_openExternal(openExternal ? std::move(openExternal)
                                  : [](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("formHelp"));
    setWindowTitle(QStringLiteral("Tabulo ﾍﾙﾌﾟ"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(InterfaceFont());

    m_browser = new HelpBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    // Every link comes to follow(): the browser itself would try to load a
    // web page as a document of its own.
    m_browser->setOpenLinks(false);
    m_browser->setSearchPaths({QFileInfo(page).absolutePath()});
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { follow(link); });
    m_browser->setSource(m_page);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
}

void HelpWindow::bringToFront()
{
    if (isHidden())
        show();
    raise();
    activateWindow();
}

void HelpWindow::follow(const QUrl& link)
{
    const QUrl target = m_browser->source().resolved(link);
    if (target.adjusted(QUrl::RemoveFragment) == m_page)
        m_browser->setSource(target);
    else
        m_openExternal(target);
}

QRect HelpWindowPlace(const QRect& mainFrame, QSize size, const QRect& screen)
{
    size = size.boundedTo(screen.size());
    const int roomRight = screen.right() - mainFrame.right();
    const int roomLeft = mainFrame.left() - screen.left();
    int left = mainFrame.right() + 1;
    if (roomRight < size.width()) {
        // Where neither side has room, against the screen's edge on the
        // roomier side: as little of the worksheet hidden as can be.
        if (roomLeft >= size.width())
            left = mainFrame.left() - size.width();
        else
            left = roomLeft > roomRight ? screen.left() : screen.right() + 1 - size.width();
    }
    left = std::clamp(left, screen.left(), screen.right() + 1 - size.width());
    const int top = std::clamp(mainFrame.top(), screen.top(), screen.bottom() + 1 - size.height());
    return {QPoint(left, top), size};
}

void OpenHelp(MainWindow& main, SingleDialog<HelpWindow>& help, const QString& applicationDirectory)
{
    if (HelpWindow* open = help.open()) {
        open->bringToFront();
        return;
    }
    const QString page = FindHelpPage(main.state().file.StartDirectory, applicationDirectory);
    if (page.isEmpty()) {
        main.messages().show(msg::kHelpCannotOpen, msg::kTitleError, Buttons::Ok);
        return;
    }
    HelpWindow& window = help.openOr([&] { return new HelpWindow(main, page); });
    const QSize size(main.scale().toPixelsX(kHelpWidth), main.scale().toPixelsY(kHelpHeight));
    const QRect place = HelpWindowPlace(main.frameGeometry(), size, main.screen()->availableGeometry());
    // The new window's frame is not known before it is shown; the main
    // window's is a fair guess of it.
    const QSize frame = main.frameGeometry().size() - main.geometry().size();
    window.resize(place.size() - frame);
    window.move(place.topLeft());
    window.bringToFront();
}

void OpenHelp(MainWindow& main, SingleDialog<HelpWindow>& help)
{
    OpenHelp(main, help, QCoreApplication::applicationDirPath());
}

}  // namespace tabulo
