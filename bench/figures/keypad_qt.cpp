#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "figures/figure.h"
#include "figures/filled_window.h"
#include "worksheet/program_state.h"

// Qt's GUI library hands a pressed key to the shortcut map before the focus
// widget sees it; QtTest reaches that step through this entry, which this
// program uses too so that a stroke costs what a user's key costs.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace tabulo {
namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "keypad-stroke: %s\n", what);
    std::exit(1);
}

// Counts the paints a widget receives. The window asks for a paint, and the
// platform delivers it a few milliseconds later from its event loop.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget& widget) : m_widget(widget)
    {
        m_widget.installEventFilter(this);
        m_giveUp.setSingleShot(true);
        QObject::connect(&m_giveUp, &QTimer::timeout, &m_loop, &QEventLoop::quit);
    }
    ~PaintCount() override { m_widget.removeEventFilter(this); }
    PaintCount(const PaintCount&) = delete;
    PaintCount& operator=(const PaintCount&) = delete;

    int paints = 0;

    // Runs the event loop until the next paint, or gives up after a while.
    bool waitForPaint()
    {
        const int seen = paints;
        m_giveUp.start(5000);
        m_loop.exec();
        m_giveUp.stop();
        return paints > seen;
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            m_loop.quit();
        }
        return false;
    }

private:
    QWidget& m_widget;
    QEventLoop m_loop;
    QTimer m_giveUp;
};

// Alt with keypad 6 as the platform delivers it to the focus widget: the
// shortcut map first, then the press and the release. Alt itself stays
// held between strokes, as a user draws a line.
void stroke(QWidget& focus)
{
    const Qt::KeyboardModifiers modifiers = Qt::AltModifier | Qt::KeypadModifier;
    const QString text = QStringLiteral("6");
    if (qt_sendShortcutOverrideEvent(&focus, 0, Qt::Key_6, modifiers, text, false, 1))
        fail("the shortcut map took the key");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_6, modifiers, text);
    QCoreApplication::sendEvent(&focus, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_6, modifiers, text);
    QCoreApplication::sendEvent(&focus, &release);
}

// One line step drawn with the keypad on the filled worksheet, in the
// drawing mode the editor starts in: the key's handling in the window and
// the controls brought up to date, not the paint that follows later.
const figures::Registration keypadStroke{{"keypad-stroke", "", 300000, [] {
                                              figures::FilledWindow filled;
                                              MainWindow& window = filled.window;
                                              window.activateWindow();
                                              figures::FilledWindow::settle();
                                              QWidget* focus = QApplication::focusWidget();
                                              if (focus != &window.grid())
                                                  fail("the worksheet does not have the focus");

                                              // A cell in view, so that the stroke asks for a paint.
                                              Worksheet& ws = window.state().worksheet;
                                              const int row = 5;
                                              const int column = 4;
                                              ws.setCurrent(row, column);
                                              window.refresh();
                                              figures::FilledWindow::settle();
                                              PaintCount paintCount(*window.grid().viewport());
                                              // First use of every path outside the count, its paint
                                              // included.
                                              stroke(*focus);
                                              if (!paintCount.waitForPaint())
                                                  fail("the first stroke asked for no paint");

                                              const std::u32string before = ws.text(row, column + 1);
                                              const int paintsBefore = paintCount.paints;
                                              figures::Measure([&] { stroke(*focus); });
                                              if (before == U"─" || ws.text(row, column + 1) != U"─" ||
                                                  ws.currentColumn() != column + 2 || ws.currentRow() != row)
                                                  fail("the stroke did not draw");
                                              // The stroke's paint comes later, from the event loop.
                                              if (paintCount.paints != paintsBefore)
                                                  fail("the worksheet was painted inside the count");
                                              if (!paintCount.waitForPaint())
                                                  fail("the stroke asked for no paint");
                                          }}};

}  // namespace
}  // namespace tabulo
