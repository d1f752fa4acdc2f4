#include "app/window/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <stdexcept>
#include <utility>

#include "app/grid/cell_grid_widget.h"
#include "app/grid/qt_platform.h"
#include "app/routes/routes.h"
#include "app/window/command_actions.h"
#include "app/window/fixed_colours.h"
#include "app/window/form_keys.h"
#include "app/window/interface_font.h"
#include "app/window/screen_place.h"
#include "app/window/tool_band.h"
#include "editing/history.h"
#include "worksheet/document.h"
#include "worksheet/messages.h"
#include "worksheet/platform.h"
#include "worksheet/startup.h"
#include "worksheet/window_layout.h"

namespace tabulo {

namespace {

// Where the window first stands and how large it is, twips.
constexpr double kFirstLeft = 1935;
constexpr double kFirstTop = 2310;
constexpr double kFirstOuterWidth = 8445;
constexpr double kFirstOuterHeight = 6510;
// The in-cell editor keeps its size; it is only ever moved.
constexpr double kEditorWidth = 1455;
constexpr double kEditorHeight = 375;

const QColor kWindowColour(255, 128, 0);

}  // namespace

MainWindow::MainWindow(const std::string& argument, MessageBox* messages, QWidget* parent)
    : QMainWindow(parent), m_messages(messages)
{
    setObjectName(QStringLiteral("formMain"));
    setWindowTitle(QStringLiteral("Tabulo"));
    if (!m_messages) {
        m_ownMessages = std::make_unique<QtMessageBox>(this);
        m_messages = m_ownMessages.get();
    }
    m_scale = PixelScale::fromDpi(logicalDpiX(), logicalDpiY());
    InstallFormKeys();

    setFont(InterfaceFont());

    createControls();
    m_actions = std::make_unique<CommandActions>(*this);
    // An item or option button nobody has taken over yet must not change
    // its mark on its own: the marks always show the state.
    for (QAction* a : m_actions->all())
        if (a->isCheckable())
            connect(a, &QAction::triggered, this, [this] { updateControls(); });
    for (QRadioButton* option : m_inner->findChildren<QRadioButton*>())
        connect(option, &QAbstractButton::clicked, this, [this] { updateControls(); });
    connectGridEvents();

    ProcessDirectory directory;
    StartUp(m_state, argument, directory, *m_messages);
    StartDocument(m_state);

    move(m_scale.toPixelsX(kFirstLeft), m_scale.toPixelsY(kFirstTop));
    resize(m_scale.toPixelsX(kFirstOuterWidth), m_scale.toPixelsY(kFirstOuterHeight));
    m_inner->installEventFilter(this);
    // A text file dropped anywhere on the window opens.
    setAcceptDrops(true);
    connectAllRoutes(*this);
    refresh();
    m_grid->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls()
{
    m_inner = new QWidget(this);
    m_inner->setObjectName(QStringLiteral("formMainInner"));
    PaintSurface(*m_inner, kWindowColour);
    setCentralWidget(m_inner);

    m_grid = new CellGridWidget(m_state.worksheet, m_inner);
    m_grid->setScale(m_scale);

    m_toolBand = std::make_unique<ToolBand>(*m_inner, m_scale);
    m_toolBand->connectTexts(m_state);

    m_cellEditor = new QLineEdit(m_inner);
    m_cellEditor->setObjectName(QStringLiteral("Text3"));
    m_cellEditor->setAccessibleName(QStringLiteral("セルの文字"));
    m_cellEditor->setFrame(false);
    PaintTextBox(*m_cellEditor, Qt::white);
    m_cellEditor->resize(m_scale.toPixelsX(kEditorWidth), m_scale.toPixelsY(kEditorHeight));
    m_cellEditor->hide();
}

QWidget* MainWindow::bandControl(const QString& name) const
{
    return m_toolBand ? m_toolBand->control(name) : nullptr;
}

QAction* MainWindow::action(const QString& name) const
{
    QAction* a = m_actions->action(name);
    if (!a)
        throw std::invalid_argument("no menu item " + name.toStdString());
    return a;
}

QMenu* MainWindow::menu(const QString& name) const
{
    return m_actions->menu(name);
}

void MainWindow::onAction(const QString& name, std::function<void()> operation)
{
    connect(action(name), &QAction::triggered, this, [this, operation = std::move(operation)] { operate(operation); });
}

void MainWindow::onClicked(const QString& name, std::function<void()> operation)
{
    auto* button = control<QAbstractButton>(name);
    if (!button)
        throw std::invalid_argument("no button " + name.toStdString());
    connect(button, &QAbstractButton::clicked, this, [this, operation = std::move(operation)] { operate(operation); });
}

bool MainWindow::operate(const std::function<void()>& operation)
{
    const bool ran = runGuarded(operation);
    refresh();
    return ran;
}

bool MainWindow::runGuarded(const std::function<void()>& operation)
{
    BeginOperation(m_state);
    try {
        operation();
        return true;
    } catch (...) {
        m_messages->show(msg::kInvalidOperation, msg::kTitleError, Buttons::Ok);
        return false;
    }
}

void MainWindow::updateControls()
{
    // Every event ends here, whichever way it came: what it changed is one
    // step for deep undo.
    EndOperation(m_state);
    m_actions->update(m_state);
    m_toolBand->update(m_state);
    updateDocument();
}

void MainWindow::refresh()
{
    updateControls();
    m_grid->refreshView();
}

void MainWindow::layOut()
{
    const auto layout = LayOutWindow(m_state.worksheet, m_state.view, m_scale.toTwipsX(m_inner->width()),
                                     m_scale.toTwipsY(m_inner->height()));
    if (!layout)
        return;
    const TwipsRect& g = layout->grid;
    m_grid->setGeometry(m_scale.toPixelsX(g.left), m_scale.toPixelsY(g.top), m_scale.toPixelsX(g.width),
                        m_scale.toPixelsY(g.height));
    m_toolBand->place(*layout, m_scale);
    m_grid->refreshView();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_inner && event->type() == QEvent::Resize)
        layOut();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The first size is the outer one, frame and title bar included; the
    // frame is known once the window is on screen.
    if (!m_sizedOuterFrame) {
        m_sizedOuterFrame = true;
        const QSize frame = frameGeometry().size() - geometry().size();
        if (frame.width() > 0 || frame.height() > 0)
            resize(size() - frame);
    }
    if (!std::exchange(m_placedOnScreen, true))
        keepOnScreen();
}

// At a large scale (200 % on a 1920 x 1080 screen) the designed size is
// taller than the screen, and a remembered place may lie partly off it: the
// window would open with the band cut off.
void MainWindow::keepOnScreen()
{
    const QScreen* shownOn = screen();
    if (shownOn == nullptr || isMaximized() || isFullScreen())
        return;
    const QRect outer = frameGeometry();
    const QRect place = KeepOnScreen(outer, shownOn->availableGeometry());
    if (place.size() != outer.size())
        resize(size() - (outer.size() - place.size()));
    if (place.topLeft() != outer.topLeft())
        move(place.topLeft());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (quit())
        event->accept();
    else
        event->ignore();
}

}  // namespace tabulo
