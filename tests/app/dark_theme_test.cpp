#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>
#include <optional>

#include "app/grid/cell_grid_widget.h"
#include "app/window/caption_frame.h"
#include "app/window/option_button.h"
#include "dialog_steps.h"
#include "window_fixture.h"
#include "worksheet/worksheet.h"

using tabulo::testing::WindowFixture;

namespace {

// A dark desktop theme as qt6ct's "darker" scheme gives it: light text
// on dark grounds everywhere, the text boxes included.
QPalette darkPalette()
{
    QPalette dark;
    const QColor light(240, 240, 240);
    dark.setColor(QPalette::Window, QColor(50, 50, 50));
    dark.setColor(QPalette::WindowText, light);
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::AlternateBase, QColor(45, 45, 45));
    dark.setColor(QPalette::Text, light);
    dark.setColor(QPalette::Button, QColor(60, 60, 60));
    dark.setColor(QPalette::ButtonText, light);
    dark.setColor(QPalette::BrightText, Qt::white);
    dark.setColor(QPalette::Light, QColor(90, 90, 90));
    dark.setColor(QPalette::Midlight, QColor(70, 70, 70));
    dark.setColor(QPalette::Mid, QColor(40, 40, 40));
    dark.setColor(QPalette::Dark, QColor(25, 25, 25));
    dark.setColor(QPalette::Shadow, Qt::black);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, QColor(50, 50, 50));
    dark.setColor(QPalette::ToolTipText, light);
    for (const QPalette::ColorRole ink : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, ink, QColor(127, 127, 127));
    return dark;
}

// Relative luminance and contrast ratio as the web's accessibility
// guidelines define them.
double luminance(const QColor& colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What the screen shows in a region of a widget: the colour most of it
// has, and the pixel that stands out from that most, the text's own ink
// where the text is drawn.
struct Seen {
    QColor ground;
    QColor ink;
};

// A text box's caret is drawn inverted, black on a white box whatever the
// text's colour: the columns it stands in are left out (the box reports
// them, but not always the caret's height).
struct Region {
    QRect read;
    QRect caret;
};

// The widget is painted four times as fine as on the screen, so that its
// thinnest strokes cover whole pixels: at one pixel, a line piece's
// one-pixel stroke lands between two and shows only part of its ink.
constexpr int kFine = 4;

Seen read(QWidget& widget, const Region& region)
{
    QImage shot(widget.size() * kFine, QImage::Format_RGB32);
    shot.setDevicePixelRatio(kFine);
    widget.render(&shot);
    const auto fine = [](const QRect& r) { return QRect(r.topLeft() * kFine, r.size() * kFine); };
    const QRect inside = fine(region.read) & shot.rect();
    const QRect caret = fine(region.caret);
    QMap<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (x < caret.left() || x > caret.right())
                ++counts[shot.pixel(x, y)];
    QRgb ground = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    QColor ink(ground);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (contrast(QColor(it.key()), QColor(ground)) > contrast(ink, QColor(ground)))
            ink = QColor(it.key());
    return {QColor(ground), ink};
}

// Where a control draws its text, frame and indicator left out; nothing
// for a control that shows no text.
std::optional<Region> textRegion(QWidget& widget)
{
    if (auto* frame = qobject_cast<tabulo::CaptionFrame*>(&widget)) {
        if (frame->title().isEmpty())
            return std::nullopt;
        return Region{frame->captionRect(), {}};
    }
    if (auto* option = qobject_cast<tabulo::OptionButton*>(&widget))
        return Region{option->captionRect(), {}};
    if (auto* check = qobject_cast<QCheckBox*>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(check);
        option.text = check->text();
        return Region{check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check), {}};
    }
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        if (label->text().isEmpty())
            return std::nullopt;
        return Region{label->contentsRect(), {}};
    }
    if (auto* box = qobject_cast<QLineEdit*>(&widget)) {
        if (box->text().isEmpty())
            return std::nullopt;
        const int frame =
            box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) + 1 : 0;
        return Region{box->rect().adjusted(frame, frame, -frame, -frame),
                      box->inputMethodQuery(Qt::ImCursorRectangle).toRect()};
    }
    return std::nullopt;
}

// Every caption and box of a window whose text and ground differ by less
// than 4.5 : 1, with what was read; the names of those checked go to
// `checked`.
QStringList unreadable(QWidget& window, QStringList& checked)
{
    QStringList faults;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        const std::optional<Region> region = textRegion(*widget);
        if (!region)
            continue;
        const Seen seen = read(*widget, *region);
        const double ratio = contrast(seen.ink, seen.ground);
        checked << widget->objectName();
        if (ratio < 4.5)
            faults << QStringLiteral("%1 (%2): ink %3 on %4, %5 : 1")
                          .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()),
                               seen.ink.name(), seen.ground.name())
                          .arg(ratio, 0, 'f', 2);
    }
    return faults;
}

// Something typed into every empty box, so that each shows text; a number
// first, which the table dialog's maxima show too.
void fillEmptyBoxes(QWidget& window)
{
    for (QLineEdit* box : window.findChildren<QLineEdit*>())
        if (box->isVisibleTo(&window) && box->text().isEmpty())
            QTest::keyClicks(box, QStringLiteral("3PQ"));
}

}  // namespace

class DarkThemeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setPalette(darkPalette()); }

    // With the desktop's palette dark, each window's captions and boxes
    // still read: where the program gives a ground, it gives the ink that
    // goes with it; where it leaves both to the desktop, they match.
    void everyCaptionAndBoxReads_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("among");
        QTest::newRow("main window") << QString() << QString()
                                     << QStringList{"Label1",     "Label2",     "Frame1", "Frame2", "Option1(0)",
                                                    "Option2(3)", "Option3(2)", "Text1",  "Text2",  "Text3"};
        QTest::newRow("size") << "mnWSSChange"
                              << "formWSChange" << QStringList{"Label2", "Label1(0)", "Text1(0)", "Text1(1)"};
        QTest::newRow("table") << "mnTable"
                               << "formTable" << QStringList{"Label6", "Label1", "Label4(1)", "Text1(0)", "Text1(3)"};
        QTest::newRow("input") << "mnChara"
                               << "formInput" << QStringList{"Text1", "Check1"};
        QTest::newRow("chooser") << "mnFile(0)"
                                 << "formFile" << QStringList{"Text4"};
    }
    void everyCaptionAndBoxReads()
    {
        QFETCH(QString, command);
        QFETCH(QString, dialog);
        QFETCH(QStringList, among);
        WindowFixture f;
        QVERIFY(f.showActive());
        QWidget* window = &f.window;
        if (command.isEmpty()) {
            // The in-cell editor, opened by typing as a user opens it.
            f.window.grid().setFocus();
            QTest::keyClick(&f.window.grid(), Qt::Key_P);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q);
            QCOMPARE(f.window.cellEditor().text(), QStringLiteral("pq"));
        } else {
            window = tabulo::testing::openDialog(f.window, qPrintable(command), qPrintable(dialog));
            QVERIFY(window);
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        fillEmptyBoxes(*window);

        QStringList checked;
        const QStringList faults = unreadable(*window, checked);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
        for (const QString& name : among)
            QVERIFY2(checked.contains(name), qPrintable(name + QStringLiteral(" was not read")));
    }

    // The cells keep their own black on white, whatever the desktop.
    void cellsStayBlackOnWhite()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.window.state().worksheet.setText(3, 3, U"罫");
        f.window.refresh();
        tabulo::CellGridWidget& grid = f.window.grid();
        const Seen seen = read(grid, {grid.cellRect(3, 3).adjusted(2, 2, -2, -2), {}});
        QCOMPARE(seen.ground, QColor(Qt::white));
        QVERIFY2(contrast(seen.ink, seen.ground) >= 15, qPrintable(seen.ink.name()));
    }
};

QTEST_MAIN(DarkThemeTest)
#include "dark_theme_test.moc"
