/*
 * Checks the main window's controls against a fixed description: the class, caption and visibility
 * of each named control, the frames that hold the option buttons and their places in twips, the
 * start-up state, colours, the binding of the boxes to the program state, painting, caption fit,
 * tab order, font face and how frames and labels are drawn. Controls are found by object name
 * through MainWindow::control, and places are converted from twips with the window's PixelScale.
 * Most tests build a fresh WindowFixture and show it when they grab images or need focus.
 * optionCaptionsFitTheirBoxes builds a bare ToolBand on a plain widget instead, so that it can
 * choose the scale and font size.
 */
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/grid/cell_grid_widget.h"
#include "app/window/caption_frame.h"
#include "app/window/option_button.h"
#include "app/window/tool_band.h"
#include "window_fixture.h"
#include "worksheet/worksheet.h"

using tabulo::testing::WindowFixture;

namespace {

// The text each kind of widget shows as its caption: a line edit's text and a combo box's current
// text count too. Any other kind gives an empty string, as does the grid.
QString captionOf(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    return {};
}

// The 20 option button names: 13 pieces in Option1, 4 line kinds in Option2 and 3 line weights in
// Option3.
QStringList optionNames()
{
    QStringList names;
    for (int n = 0; n < 13; ++n)
        names << QStringLiteral("Option1(%1)").arg(n);
    for (int m = 0; m < 4; ++m)
        names << QStringLiteral("Option2(%1)").arg(m);
    for (int k = 0; k < 3; ++k)
        names << QStringLiteral("Option3(%1)").arg(k);
    return names;
}

QColor background(QWidget* w, QPalette::ColorRole role = QPalette::Window)
{
    return w->palette().color(role);
}

}  // namespace

class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    void everyControl_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("hidden");
        // A row's data tag is the control's object name, which everyControl reads back; hidden
        // defaults to false.
        const auto row = [](const char* name, const char* kind, const char* caption, bool hidden = false) {
            QTest::newRow(name) << QString::fromLatin1(kind) << QString::fromUtf8(caption) << hidden;
        };
        row("Grid4", "tabulo::CellGridWidget", "");
        row("Frame1", "tabulo::CaptionFrame", "罫線");
        row("Frame2", "tabulo::CaptionFrame", "設定");
        row("Frame3", "tabulo::CaptionFrame", "");
        row("Label1", "QLabel", "入力");
        row("Text1", "QLineEdit", "");
        row("Command1", "QPushButton", "罫線確定");
        row("Command2", "QPushButton", "文字編集");
        row("Command3", "QPushButton", "ｸﾘｯﾌﾟ");
        row("Command4", "QPushButton", "取込");
        // The zoom button is present but not shown; its start-up caption is kZoomShrinkCaption, so
        // by IsReduced the sheet starts at the normal size.
        row("Command5", "QPushButton", "縮小", true);
        row("Command6(0)", "QPushButton", "+");
        row("Command6(1)", "QPushButton", "-");
        row("Command6(2)", "QPushButton", "x");
        row("Command6(3)", "QPushButton", "÷");
        row("Command6(4)", "QPushButton", "=");
        row("Command7", "QPushButton", "AC");
        row("Command8", "QPushButton", "Σ");
        row("Combo1", "QComboBox", "");
        row("Label2", "QLabel", "計算結果");
        row("Text2", "QLineEdit", "");
        row("Text3", "QLineEdit", "", true);
        // Captions of Option1(0) to Option1(12), in index order.
        const char* pieces[] = {"-", "｜", "├", "┤", "┴", "┬", "┌", "┐", "└", "┘", "┼", "／", "＼"};
        // Each tag's bytes are kept in names, so they stay alive until the function ends.
        QList<QByteArray> names;
        for (int n = 0; n < 13; ++n) {
            names << QStringLiteral("Option1(%1)").arg(n).toLatin1();
            row(names.back().constData(), "tabulo::OptionButton", pieces[n]);
        }
        row("Option2(0)", "tabulo::OptionButton", "線");
        row("Option2(1)", "tabulo::OptionButton", "枠");
        row("Option2(2)", "tabulo::OptionButton", "特殊枠");
        row("Option2(3)", "tabulo::OptionButton", "無し");
        row("Option3(0)", "tabulo::OptionButton", "細線");
        row("Option3(1)", "tabulo::OptionButton", "太線");
        row("Option3(2)", "tabulo::OptionButton", "+-線");
    }

    void everyControl()
    {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(bool, hidden);
        WindowFixture f;
        QVERIFY(f.showActive());
        // The data tag is the object name to look up.
        QWidget* w = f.window.control(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(w);
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), kind);
        QCOMPARE(captionOf(w), caption);
        // Visibility is only meaningful once the window is shown, hence showActive above.
        QCOMPARE(w->isVisible(), !hidden);
    }

    void optionButtonsSitInTheirFrames()
    {
        WindowFixture f;
        for (int n = 0; n < 13; ++n)
            QCOMPARE(f.window.control(QStringLiteral("Option1(%1)").arg(n))->parentWidget()->objectName(),
                     QStringLiteral("Frame1"));
        for (int m = 0; m < 4; ++m)
            QCOMPARE(f.window.control(QStringLiteral("Option2(%1)").arg(m))->parentWidget()->objectName(),
                     QStringLiteral("Frame2"));
        for (int k = 0; k < 3; ++k)
            QCOMPARE(f.window.control(QStringLiteral("Option3(%1)").arg(k))->parentWidget()->objectName(),
                     QStringLiteral("Frame3"));
        // Places within the frame, twips at 15 per pixel.
        const auto& scale = f.window.scale();
        QWidget* o7 = f.window.control(QStringLiteral("Option1(7)"));
        // At 15 twips per pixel, Option1(7) sits at 960 / 15 = 64 pixels from the frame's left and
        // top, and is 57 × 18 pixels.
        QCOMPARE(o7->geometry(),
                 QRect(scale.toPixelsX(960), scale.toPixelsY(960), scale.toPixelsX(855), scale.toPixelsY(270)));
        QWidget* o23 = f.window.control(QStringLiteral("Option2(3)"));
        QCOMPARE(o23->geometry(),
                 QRect(scale.toPixelsX(600), scale.toPixelsY(240), scale.toPixelsX(495), scale.toPixelsY(495)));
    }

    void theStartUpStateOnScreen()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        tabulo::MainWindow& w = f.window;
        QCOMPARE(w.objectName(), QStringLiteral("formMain"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Tabulo"));
        const tabulo::Worksheet& ws = w.state().worksheet;
        // Header row 0 and header column 0 hold numbers as text: column 75's header reads "75" and
        // row 45's reads "45".
        QCOMPARE(ws.text(0, 0), std::u32string(U"0"));
        QCOMPARE(ws.text(0, 75), std::u32string(U"75"));
        QCOMPARE(ws.text(45, 0), std::u32string(U"45"));
        // Not every header carries a label: column 74's is empty, while column 75's is not.
        QCOMPARE(ws.text(0, 74), std::u32string());
        // The window starts with the current cell at (1, 1), not at the Worksheet default of (0,
        // 0).
        QCOMPARE(ws.currentRow(), 1);
        QCOMPARE(ws.currentColumn(), 1);
        QVERIFY(ws.selection() == (tabulo::CellRect{1, 1, 1, 1}));
        QCOMPARE(ws.topRow(), 1);
        QCOMPARE(ws.leftColumn(), 1);
        // Grid lines start off, although a bare Worksheet has them on.
        QVERIFY(!ws.gridLines());
        QVERIFY(!w.action(QStringLiteral("mnGridLine"))->isChecked());
        QVERIFY(!w.control(QStringLiteral("Command1"))->isEnabled());
        QVERIFY(w.action(QStringLiteral("mnMouse"))->isChecked());
        QVERIFY(w.control<QRadioButton>(QStringLiteral("Option2(0)"))->isChecked());
        QVERIFY(w.control<QRadioButton>(QStringLiteral("Option3(0)"))->isChecked());
        for (int n = 0; n < 13; ++n)
            QVERIFY(!w.control<QRadioButton>(QStringLiteral("Option1(%1)").arg(n))->isChecked());
        QVERIFY(w.control<QLineEdit>(QStringLiteral("Text1"))->text().isEmpty());
        QVERIFY(w.grid().hasFocus());
        // The header labels are on screen: column 5's header cell is not
        // blank, column 4's is.
        const QImage shot = w.grid().grab().toImage();
        // Counts dark pixels (grey below 100) inside a rectangle of the grab.
        const auto inkIn = [&](QRect r) {
            int ink = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    ink += qGray(shot.pixel(x, y)) < 100;
            return ink;
        };
        // Each rectangle is shrunk inward so that only the inside of the header cell is counted.
        QVERIFY(inkIn(w.grid().cellRect(0, 5).adjusted(1, 1, -2, -2)) > 3);
        QCOMPARE(inkIn(w.grid().cellRect(0, 4).adjusted(1, 1, -2, -2)), 0);
    }

    void firstPlaceAndSize()
    {
        WindowFixture f;
        const auto& scale = f.window.scale();
        // Twips through the window's scale: at 15 per pixel, 1935 × 2310 gives the point (129,
        // 154) and 8445 × 6510 the size 563 × 434.
        QCOMPARE(f.window.pos(), QPoint(scale.toPixelsX(1935), scale.toPixelsY(2310)));
        QCOMPARE(f.window.size(), QSize(scale.toPixelsX(8445), scale.toPixelsY(6510)));
    }

    void colours()
    {
        WindowFixture f;
        QCOMPARE(background(&f.window.innerArea()), QColor(255, 128, 0));
        // The palette colour only shows when the widget fills its background itself.
        QVERIFY(f.window.innerArea().autoFillBackground());
        for (const char* name : {"Frame1", "Frame2", "Frame3", "Label1", "Label2"}) {
            QWidget* w = f.window.control(QString::fromLatin1(name));
            QCOMPARE(background(w), QColor(255, 255, 128));
            QVERIFY2(w->autoFillBackground(), name);
        }
        for (const char* name : {"Option1(0)", "Option2(3)", "Option3(2)"})
            QCOMPARE(background(f.window.control(QString::fromLatin1(name))), QColor(255, 255, 0));
        // Line edits are checked by their Base role, the colour behind the text, not by Window.
        QCOMPARE(background(f.window.control(QStringLiteral("Text1")), QPalette::Base), QColor(255, 255, 224));
        QCOMPARE(background(f.window.control(QStringLiteral("Text3")), QPalette::Base), QColor(255, 255, 255));
    }

    void boxesShowAndTakeTheirTexts()
    {
        WindowFixture f;
        tabulo::ProgramState& state = f.window.state();
        state.drawing.InputText = U"┼";
        state.calc.ResultText = U"1,234";
        state.calc.OperandList = {U"12", U"34"};
        state.calc.OperandText = U"34";
        // refresh copies the state into the controls; the checks that follow read the controls.
        f.window.refresh();
        QCOMPARE(f.window.control<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("┼"));
        QCOMPARE(f.window.control<QLineEdit>(QStringLiteral("Text2"))->text(), QStringLiteral("1,234"));
        auto* combo = f.window.control<QComboBox>(QStringLiteral("Combo1"));
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentText(), QStringLiteral("34"));

        QTest::keyClicks(f.window.control(QStringLiteral("Text1")), QStringLiteral("ab"));
        // Typing into Text1 writes back into the state, after the text set above.
        QVERIFY(state.drawing.InputText == U"┼ab");
        combo->setEditText(QStringLiteral("5"));
        // The operand box binds the other way as well: its edit text becomes OperandText.
        QVERIFY(state.calc.OperandText == U"5");
    }

    // The whole box of every option button shows its colour, not only the
    // palette: the painted corner and most of the box are yellow.
    void optionButtonsArePaintedYellow()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        const QRgb yellow = qRgb(255, 255, 0);
        for (const QString& name : optionNames()) {
            QWidget* option = f.window.control(name);
            const QImage shot = option->grab().toImage();
            // The top-right pixel must be yellow, so the box is painted to its corner.
            QCOMPARE(QColor(shot.pixel(shot.width() - 1, 0)), QColor(yellow));
            int yellowPixels = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    yellowPixels += shot.pixel(x, y) == yellow;
            // More than half of the pixels must be yellow.
            QVERIFY2(yellowPixels * 2 > shot.width() * shot.height(), qPrintable(name));
        }
    }

    // Every caption of the band is whole beside its indicator: wrapped to
    // the width left to it, it needs no more than the box, at the screen
    // resolutions the band is used at (the face grows with the scale, as
    // the twips do).
    void optionCaptionsFitTheirBoxes_data()
    {
        QTest::addColumn<double>("factor");
        QTest::newRow("96 dpi") << 1.0;
        QTest::newRow("144 dpi") << 1.5;
        QTest::newRow("192 dpi") << 2.0;
    }

    void optionCaptionsFitTheirBoxes()
    {
        QFETCH(double, factor);
        QWidget inner;
        QFont font(QStringLiteral("IPAPGothic"));
        // 12 pixels at 96 dpi: 18 at 144 dpi, 24 at 192 dpi.
        font.setPixelSize(qRound(12 * factor));
        inner.setFont(font);
        // Twips per pixel shrink as the resolution grows: 15 at 1.0, 10 at 1.5, 7.5 at 2.0.
        const tabulo::PixelScale scale{15 / factor, 15 / factor};
        // The band is laid out on a plain widget with this font and scale, without a main window.
        tabulo::ToolBand band(inner, scale);
        for (const QString& name : optionNames()) {
            auto* option = inner.findChild<tabulo::OptionButton*>(name);
            QVERIFY(option);
            const QRect area = option->captionRect();
            // The caption is wrapped to the width of its rectangle; its height must then fit the
            // rectangle as well.
            const QSizeF needed =
                tabulo::OptionButton::wrappedCaptionSize(option->font(), option->text(), area.width());
            QVERIFY2(needed.width() <= area.width() && needed.height() <= area.height(),
                     qPrintable(QStringLiteral("%1 needs %2 x %3 in %4 x %5")
                                    .arg(name)
                                    .arg(needed.width())
                                    .arg(needed.height())
                                    .arg(area.width())
                                    .arg(area.height())));
        }
        // The small square button shows its two characters one above the
        // other.
        auto* none = inner.findChild<tabulo::OptionButton*>(QStringLiteral("Option2(3)"));
        const QSizeF twoLines =
            tabulo::OptionButton::wrappedCaptionSize(none->font(), none->text(), none->captionRect().width());
        // The height of two lines, less one pixel for rounding, shows that the caption wrapped
        // onto a second line.
        QVERIFY(twoLines.height() >= 2 * QFontMetricsF(font).height() - 1);
    }

    // Tab walks the band as it reads: down the input column, through the
    // pieces, the line kinds and the calculator, then the buttons at the
    // right and the result box.
    void tabOrderFollowsTheScreen()
    {
        WindowFixture f;
        const QStringList expected{
            "Text1",       "Option2(0)",  "Option2(3)", "Option2(1)",  "Option2(2)",  "Option1(0)",  "Option1(1)",
            "Option1(11)", "Option1(12)", "Option1(2)", "Option1(3)",  "Option1(4)",  "Option1(5)",  "Option1(6)",
            "Option1(7)",  "Option1(8)",  "Option1(9)", "Option1(10)", "Option3(0)",  "Option3(1)",  "Option3(2)",
            "Command8",    "Command7",    "Combo1",     "Command6(0)", "Command6(1)", "Command6(2)", "Command6(3)",
            "Command6(4)", "Command2",    "Command3",   "Command1",    "Command4",    "Text2"};
        QStringList walked;
        QWidget* start = f.window.control(QStringLiteral("Text1"));
        QWidget* w = start;
        // Goes once round the focus chain from Text1. Each expected name is recorded the first
        // time it is met, and every other widget is passed over.
        do {
            if (expected.contains(w->objectName()) && !walked.contains(w->objectName()))
                walked << w->objectName();
            w = w->nextInFocusChain();
        } while (w != start);
        QCOMPARE(walked, expected);
        // The grid comes just before the band.
        QWidget* afterGrid = f.window.grid().nextInFocusChain();
        // Skips widgets that Tab cannot reach or that are hidden, to find the first stop after the
        // grid.
        while (!(afterGrid->focusPolicy() & Qt::TabFocus) || !afterGrid->isVisibleTo(&f.window))
            afterGrid = afterGrid->nextInFocusChain();
        QCOMPARE(afterGrid->objectName(), QStringLiteral("Text1"));
    }

    // Menus and the dialogs are windows of their own; they show the same
    // proportional face as the main window's band.
    void oneFaceForTheInterface()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        // QFontInfo gives the face actually used, not the one asked for.
        const auto family = [](QWidget* w) { return QFontInfo(w->font()).family(); };
        const QString face = QStringLiteral("IPAPGothic");
        QCOMPARE(family(f.window.control(QStringLiteral("Command2"))), face);
        for (const char* name : {"mnBase", "mnEdit", "mnCalc", "mnDispSet", "mnSettei", "mnFrame", "mnHelp"})
            QCOMPARE(family(f.window.menu(QString::fromLatin1(name))), face);
        // Triggering these actions opens the dialogs as children of the window, which findChild
        // then finds.
        f.window.action(QStringLiteral("mnChara"))->trigger();
        f.window.action(QStringLiteral("mnFile(0)"))->trigger();
        f.window.action(QStringLiteral("mnWSSChange"))->trigger();
        f.window.action(QStringLiteral("mnTable"))->trigger();
        for (const char* name : {"formInput", "formFile", "formWSChange", "formTable"}) {
            auto* dialog = f.window.findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY2(dialog, name);
            QCOMPARE(family(dialog), face);
            // Every one of these dialogs has a button named Command1(0).
            QCOMPARE(family(dialog->findChild<QPushButton*>(QStringLiteral("Command1(0)"))), face);
        }
    }

    // The frames' border runs through the middle of the caption, above the
    // first row of option buttons; labels start at the top of their box.
    void frameBordersAndLabelsSitAtTheTop()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        for (const char* name : {"Frame1", "Frame2", "Frame3"}) {
            auto* frame = f.window.control<tabulo::CaptionFrame>(QString::fromLatin1(name));
            QVERIFY(frame);
            const int line = frame->borderTop();
            // The border line lies below the frame's top edge and within the height of a caption
            // line.
            QVERIFY2(line > 0 && line < frame->fontMetrics().height(), name);
            // The frame's height is the upper bound when no option button is found.
            int firstOption = frame->height();
            for (QWidget* option : frame->findChildren<tabulo::OptionButton*>())
                firstOption = std::min(firstOption, option->y());
            QVERIFY2(line < firstOption, name);
            // The line is drawn there, left of any caption and right of it.
            const QImage shot = frame->grab().toImage();
            const QColor frameColour(255, 255, 128);
            // Near the right edge, the pixel on the line is not the frame's colour, while 3 pixels
            // below it is.
            QVERIFY2(QColor(shot.pixel(frame->width() - 3, line)) != frameColour, name);
            QVERIFY2(QColor(shot.pixel(frame->width() - 3, line + 3)) == frameColour, name);
        }
        // The first row with ink of a label is within its top few pixels.
        const auto firstInkRow = [](QWidget* label) {
            const QImage shot = label->grab().toImage();
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (qGray(shot.pixel(x, y)) < 100)
                        return y;
            // A label with no ink at all reports its full height, which fails the check below.
            return shot.height();
        };
        for (const char* name : {"Label1", "Label2"})
            QVERIFY2(firstInkRow(f.window.control(QString::fromLatin1(name))) <= 3, name);
        // The labels of the size dialog are checked the same way.
        f.window.action(QStringLiteral("mnWSSChange"))->trigger();
        auto* dialog = f.window.findChild<QDialog*>(QStringLiteral("formWSChange"));
        QVERIFY(dialog);
        for (const char* name : {"Label1(0)", "Label1(1)"})
            QVERIFY2(firstInkRow(dialog->findChild<QLabel*>(QString::fromLatin1(name))) <= 3, name);
    }
};

QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
