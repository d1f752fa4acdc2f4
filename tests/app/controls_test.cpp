#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/cell_grid_widget.h"
#include "window_fixture.h"
#include "worksheet/worksheet.h"

using tabulo::testing::WindowFixture;

namespace {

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
        const auto row = [](const char* name, const char* kind, const char* caption, bool hidden = false) {
            QTest::newRow(name) << QString::fromLatin1(kind) << QString::fromUtf8(caption) << hidden;
        };
        row("Grid4", "tabulo::CellGridWidget", "");
        row("Frame1", "QGroupBox", "罫線");
        row("Frame2", "QGroupBox", "設定");
        row("Frame3", "QGroupBox", "");
        row("Label1", "QLabel", "入力");
        row("Text1", "QLineEdit", "");
        row("Command1", "QPushButton", "罫線確定");
        row("Command2", "QPushButton", "文字編集");
        row("Command3", "QPushButton", "ｸﾘｯﾌﾟ");
        row("Command4", "QPushButton", "取込");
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
        const char* pieces[] = {"-", "｜", "├", "┤", "┴", "┬", "┌", "┐", "└", "┘", "┼", "／", "＼"};
        QList<QByteArray> names;
        for (int n = 0; n < 13; ++n) {
            names << QStringLiteral("Option1(%1)").arg(n).toLatin1();
            row(names.back().constData(), "QRadioButton", pieces[n]);
        }
        row("Option2(0)", "QRadioButton", "線");
        row("Option2(1)", "QRadioButton", "枠");
        row("Option2(2)", "QRadioButton", "特殊枠");
        row("Option2(3)", "QRadioButton", "無し");
        row("Option3(0)", "QRadioButton", "細線");
        row("Option3(1)", "QRadioButton", "太線");
        row("Option3(2)", "QRadioButton", "+-線");
    }

    void everyControl()
    {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(bool, hidden);
        WindowFixture f;
        QVERIFY(f.showActive());
        QWidget* w = f.window.control(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(w);
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), kind);
        QCOMPARE(captionOf(w), caption);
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
        QCOMPARE(ws.text(0, 0), std::u32string(U"0"));
        QCOMPARE(ws.text(0, 75), std::u32string(U"75"));
        QCOMPARE(ws.text(45, 0), std::u32string(U"45"));
        QCOMPARE(ws.text(0, 74), std::u32string());
        QCOMPARE(ws.currentRow(), 75);
        QCOMPARE(ws.currentColumn(), 0);
        QVERIFY(ws.selection() == (tabulo::CellRect{1, 1, 1, 1}));
        QCOMPARE(ws.topRow(), 1);
        QCOMPARE(ws.leftColumn(), 1);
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
        const auto inkIn = [&](QRect r) {
            int ink = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    ink += qGray(shot.pixel(x, y)) < 100;
            return ink;
        };
        QVERIFY(inkIn(w.grid().cellRect(0, 5).adjusted(1, 1, -2, -2)) > 3);
        QCOMPARE(inkIn(w.grid().cellRect(0, 4).adjusted(1, 1, -2, -2)), 0);
    }

    void firstPlaceAndSize()
    {
        WindowFixture f;
        const auto& scale = f.window.scale();
        QCOMPARE(f.window.pos(), QPoint(scale.toPixelsX(1935), scale.toPixelsY(2310)));
        QCOMPARE(f.window.size(), QSize(scale.toPixelsX(8445), scale.toPixelsY(6510)));
    }

    void colours()
    {
        WindowFixture f;
        QCOMPARE(background(&f.window.innerArea()), QColor(255, 128, 0));
        QVERIFY(f.window.innerArea().autoFillBackground());
        for (const char* name : {"Frame1", "Frame2", "Frame3", "Label1", "Label2"}) {
            QWidget* w = f.window.control(QString::fromLatin1(name));
            QCOMPARE(background(w), QColor(255, 255, 128));
            QVERIFY2(w->autoFillBackground(), name);
        }
        for (const char* name : {"Option1(0)", "Option2(3)", "Option3(2)"})
            QCOMPARE(background(f.window.control(QString::fromLatin1(name))), QColor(255, 255, 0));
        QCOMPARE(background(f.window.control(QStringLiteral("Text1")), QPalette::Base), QColor(255, 255, 224));
        QCOMPARE(background(f.window.control(QStringLiteral("Text3")), QPalette::Base), QColor(255, 255, 255));
    }

    void boxesShowAndTakeTheirTexts()
    {
        WindowFixture f;
        tabulo::ProgramState& state = f.window.state();
        state.InputText = U"┼";
        state.ResultText = U"1,234";
        state.OperandList = {U"12", U"34"};
        state.OperandText = U"34";
        f.window.refresh();
        QCOMPARE(f.window.control<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("┼"));
        QCOMPARE(f.window.control<QLineEdit>(QStringLiteral("Text2"))->text(), QStringLiteral("1,234"));
        auto* combo = f.window.control<QComboBox>(QStringLiteral("Combo1"));
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentText(), QStringLiteral("34"));

        QTest::keyClicks(f.window.control(QStringLiteral("Text1")), QStringLiteral("ab"));
        QVERIFY(state.InputText == U"┼ab");
        combo->setEditText(QStringLiteral("5"));
        QVERIFY(state.OperandText == U"5");
    }
};

QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
