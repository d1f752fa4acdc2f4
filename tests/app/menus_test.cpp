/*
 * Checks the main window's menus from the outside: every menu and item name in the order the user
 * meets them, each item's caption, shortcut and check state at start, and which entries are
 * separators. It also checks that no two items share a shortcut, and that enabling, check marks
 * and option toggles follow the program state after refresh(). Every test builds its own
 * WindowFixture, so changes one test makes to the state never reach another. The last test pops
 * the menus up, grabs them and scans their pixels to see that the separators are drawn.
 */
#include <QAction>
#include <QDialog>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include "app/grid/cell_grid_widget.h"
#include "window_fixture.h"

using tabulo::testing::WindowFixture;

namespace {

// The names under a menu, depth first, as the user meets them.
void collect(const QList<QAction*>& actions, QStringList& names)
{
    // Every action is recorded, separators included, and a submenu's own action comes before the
    // items inside it. So "mnBase" is followed directly by the first entry of the File menu.
    for (QAction* a : actions) {
        names << a->objectName();
        // Only actions that own a menu are descended into, so plain commands and separators end
        // the recursion.
        if (a->menu())
            collect(a->menu()->actions(), names);
    }
}

}  // namespace

// Each slot is run by QTest as its own test case; the slots with a _data twin run once per row of
// that table.
class MenusTest : public QObject {
    Q_OBJECT

private slots:
    // Pins the whole menu tree, separators included, so any added, removed or reordered entry
    // fails here and this list has to be updated along with it.
    void theMenuBarInOrder()
    {
        WindowFixture f;
        QStringList names;
        // Starts from the bar's own actions; each top-level menu then brings in its items through
        // collect().
        collect(f.window.menuBar()->actions(), names);
        // The names must appear in exactly this order, because QCOMPARE on QStringList compares
        // both length and position.
        const QStringList expected{
            "mnBase",
            "mnSep1",
            "mnClip",
            "mnGet",
            "mnSep7",
            "mnNew",
            "mnFile(0)",
            "mnFile(1)",
            "mnOverwrite",
            "mnSep14",
            "mnPrint",
            "mnPrintPreview",
            "mnSavePdf",
            "mnSaveImage",
            "mnCopyImage",
            "mnSep15",
            "mnRecent",
            "mnRecentSep",
            "mnRecentClear",
            "mnSep8",
            "mnQuit",
            "mnEdit",
            "mnUndo",
            "mnRedo",
            "mnCut",
            "mnCopy",
            "mnPaste",
            "mnPasteTable",
            "mnSep6",
            "mnInsert",
            "mnDelete",
            "mnWSClear",
            "mnSep10",
            "mnChara",
            "mnKakutei",
            "mnCalc",
            "mnKeisan(0)",
            "mnKeisan(1)",
            "mnKeisan(2)",
            "mnKeisan(3)",
            "mnKeisan(4)",
            "mnSep4",
            "mnSum",
            "mnSep5",
            "mnAllClear",
            "mnDispSet",
            "mnSettei",
            "mnSen(0)",
            "mnSen(1)",
            "mnSen(2)",
            "mnSen(3)",
            "mnSep2",
            "mnLineSelect",
            "mnLSelect(0)",
            "mnLSelect(1)",
            "mnLSelect(2)",
            "mnFrame",
            "mnFrameSet(0)",
            "mnFrameSet(1)",
            "mnFrameSet(2)",
            "mnFrameSet(3)",
            "mnFrameSet(4)",
            "mnFrameSet(5)",
            "mnFrameSet(6)",
            "mnFrameSet(7)",
            "mnFrameSet(8)",
            "mnFrameSet(9)",
            "mnFrameSet(10)",
            "mnFrameSet(11)",
            "mnFrameSet(12)",
            "mnSep3",
            "mnKakushuku",
            "mnWSSChange",
            "mnGridLine",
            "mnMouse",
            "mnSep11",
            "mnJoinLines",
            "mnDeepUndo",
            "mnTable",
            "mnTableEdit",
            "mnTableRowAbove",
            "mnTableRowBelow",
            "mnTableColumnLeft",
            "mnTableColumnRight",
            "mnTableDeleteRow",
            "mnTableDeleteColumn",
            "mnSep12",
            "mnTableWiden",
            "mnTableNarrow",
            "mnSep13",
            "mnTableCopy",
            "mnHelp",
            "mnHelpOpen",
            "mnVersion",
        };
        // On a mismatch, QCOMPARE reports the first position where the lists differ.
        QCOMPARE(names, expected);
    }

    // One row per non-separator item, named by its objectName; everyItem() looks the action up by
    // that row name.
    void everyItem_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("checked");
        // The defaults describe a plain item: no shortcut, enabled, not checkable, unchecked. Only
        // the arguments that differ are written, so row("mnUndo", …, "Ctrl+Z", false) means Undo
        // starts disabled.
        const auto row = [](const char* name, const char* caption, const char* shortcut = "", bool enabled = true,
                            bool checkable = false, bool checked = false) {
            QTest::newRow(name) << QString::fromUtf8(caption) << QString::fromUtf8(shortcut) << enabled << checkable
                                << checked;
        };
        row("mnBase", "ﾌｧｲﾙ(&F)");
        row("mnClip", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞﾍ (&S)", "Ctrl+S");
        row("mnGet", "ﾃﾞｰﾀ取り込み (&D)", "Ctrl+R");
        row("mnNew", "新規作成 (&N)", "Ctrl+N");
        row("mnFile(0)", "ﾌｧｲﾙを開く (&O)");
        row("mnFile(1)", "保存 (&S)");
        row("mnOverwrite", "上書き保存 (&W)", "Ctrl+Shift+S");
        row("mnPrint", "印刷 (&P)", "Ctrl+P");
        row("mnPrintPreview", "印刷ﾌﾟﾚﾋﾞｭｰ (&V)");
        row("mnSavePdf", "PDFとして保存 (&F)");
        row("mnSaveImage", "画像として保存 (&I)");
        row("mnCopyImage", "画像としてｺﾋﾟｰ (&G)");
        row("mnQuit", "終了 (&Q)", "Ctrl+Q");
        row("mnEdit", "編集 (&E)");
        // Undo, Redo and Paste start disabled; the shortcut test below shows their keys doing
        // nothing until the state enables them.
        row("mnUndo", "やり直し (&Z)", "Ctrl+Z", false);
        row("mnRedo", "再実行 (&Y)", "Ctrl+Y", false);
        row("mnCut", "切り取り(&X)", "Ctrl+X");
        row("mnCopy", "ｺﾋﾟｰ (&C)", "Ctrl+C");
        row("mnPaste", "貼り付け (&V)", "Ctrl+V", false);
        row("mnPasteTable", "表として貼り付け (&B)", "Ctrl+Shift+V");
        row("mnInsert", "挿入 (&I)", "Ctrl+I");
        row("mnDelete", "削除  (&D)", "Ctrl+D");
        row("mnWSClear", "ﾜｰｸｼｰﾄｸﾘｱｰ (&W)", "Ctrl+W");
        row("mnChara", "文字編集 (&A)", "Ctrl+A");
        row("mnKakutei", "罫線確定 (&F)", "Ctrl+F");
        row("mnCalc", "計算 (&C)");
        row("mnKeisan(0)", "加算 ＋ (&A)", "F5");
        row("mnKeisan(1)", "減算 － (&M)", "F6");
        row("mnKeisan(2)", "乗算  ｘ (&T)", "F7");
        row("mnKeisan(3)", "除算 ÷ (&D)", "F8");
        row("mnKeisan(4)", "入力 ＝ (&E)", "F9");
        row("mnSum", "合計 Σ (&S)", "F4");
        row("mnAllClear", "クリア (&C)", "F3");
        row("mnDispSet", "表示/設定(&D)");
        row("mnSettei", "設定 (&P)");
        // The four mnSen items behave as a group: only mnSen(0) starts checked. mnLSelect below
        // follows the same pattern with mnLSelect(0).
        row("mnSen(0)", "線 (&L)", "", true, true, true);
        row("mnSen(1)", "枠 (&F)", "", true, true, false);
        row("mnSen(2)", "特殊枠 (&S)", "", true, true, false);
        row("mnSen(3)", "設定無し (&Z)", "", true, true, false);
        row("mnLineSelect", "線種選択(&L)");
        row("mnLSelect(0)", "細線 (&T)", "", true, true, true);
        row("mnLSelect(1)", "太線 (&B)", "", true, true, false);
        row("mnLSelect(2)", "+ｰ線 (&P)", "", true, true, false);
        row("mnFrame", "罫線選択 (&S)");
        // The thirteen pieces give the captions of mnFrameSet(0) to mnFrameSet(12) in index order;
        // the loop bound has to match the array's length.
        const char* pieces[] = {"－", "｜", "├", "┤", "┴", "┬", "┌", "┐", "└", "┘", "┼", "／", "＼"};
        for (int n = 0; n < 13; ++n) {
            // The UTF-8 bytes are held in a local QByteArray so that constData() stays valid for
            // the row() call.
            const QByteArray name = QStringLiteral("mnFrameSet(%1)").arg(n).toUtf8();
            row(name.constData(), pieces[n]);
        }
        row("mnKakushuku", "拡大/縮小 (&U)");
        row("mnWSSChange", "ﾜｰｸｼｰﾄｻｲｽﾞ変更 (&W)");
        row("mnGridLine", "枠線表示 (&F)", "", true, true, false);
        row("mnMouse", "ﾏｳｽで操作 (&M)", "", true, true, true);
        row("mnJoinLines", "線をつなぐ (&J)", "", true, true, false);
        row("mnDeepUndo", "やり直しを複数回 (&R)", "", true, true, false);
        row("mnTable", "表作成 (&T)");
        row("mnHelp", "ﾍﾙﾌﾟ (&H)");
        row("mnHelpOpen", "ﾍﾙﾌﾟを開く (&O)", "F1");
        row("mnVersion", "ｳﾞｧｰｼﾞｮﾝ (&V)");
        row("mnTableEdit", "表編集 (&K)");
        row("mnTableRowAbove", "行を上に挿入 (&U)");
        row("mnTableRowBelow", "行を下に挿入 (&B)");
        row("mnTableColumnLeft", "列を左に挿入 (&L)");
        row("mnTableColumnRight", "列を右に挿入 (&R)");
        row("mnTableDeleteRow", "行を削除 (&D)");
        row("mnTableDeleteColumn", "列を削除 (&E)");
        row("mnTableWiden", "列幅を広げる (&W)");
        row("mnTableNarrow", "列幅を狭める (&N)");
        row("mnTableCopy", "表をコピー (&C)", "Ctrl+Shift+C");
    }

    // Runs once per row of everyItem_data(). The fetched columns must be declared in the same
    // types as the data function's addColumn calls.
    void everyItem()
    {
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QFETCH(bool, enabled);
        QFETCH(bool, checkable);
        QFETCH(bool, checked);
        WindowFixture f;
        // The data tag is the object name; findChild searches the whole window tree, so an item at
        // any menu depth is found.
        QAction* a = f.window.findChild<QAction*>(QString::fromUtf8(QTest::currentDataTag()));
        QVERIFY(a);
        QCOMPARE(a->text(), caption);
        // PortableText gives the platform-independent form, such as "Ctrl+Shift+S". An action with
        // no shortcut gives an empty string, which matches the row's "" default.
        QCOMPARE(a->shortcut().toString(QKeySequence::PortableText), shortcut);
        QCOMPARE(a->isEnabled(), enabled);
        QCOMPARE(a->isCheckable(), checkable);
        QCOMPARE(a->isChecked(), checked);
        // Guards against a separator having been given an item's name.
        QVERIFY(!a->isSeparator());
    }

    // Separators carry names like mnSepN and must really be separators. The File menu opens with
    // one of them, and it has to stay visible.
    void separatorsAndTheFileMenusFirstLine()
    {
        WindowFixture f;
        // mnSep11 is not in this list, so this test does not check it.
        for (const char* name : {"mnSep1", "mnSep7", "mnSep8", "mnSep6", "mnSep10", "mnSep4", "mnSep5", "mnSep2",
                                 "mnSep3", "mnSep12", "mnSep13", "mnSep14", "mnSep15"}) {
            QAction* a = f.window.action(QString::fromLatin1(name));
            QVERIFY2(a->isSeparator(), name);
        }
        // "mnBase" names the File menu; its first action is expected to be a separator.
        QMenu* file = f.window.menu(QStringLiteral("mnBase"));
        QVERIFY(file->actions().first()->isSeparator());
        // With collapsible separators, Qt hides a separator at the start of a menu, so this must
        // be off for the leading line to show.
        QVERIFY(!file->separatorsCollapsible());
    }

    // A shortcut given twice runs neither command: Qt reports it ambiguous.
    void noTwoItemsShareAShortcut()
    {
        WindowFixture f;
        // Maps each shortcut's portable text to the name of the first action that used it. A
        // second action with the same text fails the check, and the message names both actions.
        QHash<QString, QString> owners;
        for (QAction* a : f.window.findChildren<QAction*>()) {
            const QString keys = a->shortcut().toString(QKeySequence::PortableText);
            if (keys.isEmpty())
                continue;
            // The failure message reads "keys first-owner second-owner", for example "Ctrl+S
            // mnClip mnX".
            QVERIFY2(!owners.contains(keys), qPrintable(keys + " " + owners.value(keys) + " " + a->objectName()));
            owners.insert(keys, a->objectName());
        }
        // Confirms the scan really reached menu items, so an empty hash cannot pass the test by
        // accident.
        QCOMPARE(owners.value(QStringLiteral("Ctrl+P")), QStringLiteral("mnPrint"));
    }

    // mnTable is a plain action placed directly on the bar rather than a menu title, so choosing
    // it runs its command with no dropdown.
    void theTableCommandIsAnItemOfTheBarItself()
    {
        WindowFixture f;
        QAction* table = f.window.action(QStringLiteral("mnTable"));
        // The bar's list holds the very same QAction that action() returns.
        QVERIFY(f.window.menuBar()->actions().contains(table));
        QVERIFY(!table->menu());
        // Pins the number of entries on the bar, including mnTable itself.
        QCOMPARE(f.window.menuBar()->actions().size(), 7);
    }

    // A disabled action's shortcut does not fire. Once the state enables the item and refresh()
    // runs, the same keys trigger it.
    void aDisabledItemIgnoresItsShortcutUntilTheStateEnablesIt()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        // The spies count triggered signals, so the counts show whether the keys reached each
        // action.
        QSignalSpy undo(f.window.action(QStringLiteral("mnUndo")), &QAction::triggered);
        QSignalSpy paste(f.window.action(QStringLiteral("mnPaste")), &QAction::triggered);
        // The keys are sent to the grid widget inside the shown window; the window-level shortcuts
        // have to catch them from there.
        QTest::keyClick(&f.window.grid(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&f.window.grid(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(undo.count(), 0);
        QCOMPARE(paste.count(), 0);

        // By the assertions that follow, after refresh() this triple enables Undo and Paste and
        // disables Copy.
        f.window.state().editing.commands = {true, true, false};
        f.window.refresh();
        QVERIFY(f.window.action(QStringLiteral("mnUndo"))->isEnabled());
        QVERIFY(!f.window.action(QStringLiteral("mnCopy"))->isEnabled());
        QTest::keyClick(&f.window.grid(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&f.window.grid(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(undo.count(), 1);
        QCOMPARE(paste.count(), 1);
    }

    void checkMarksFollowTheStateNotTheClick()
    {
        // The check marks must come from the state, not from Qt's own click handling.
        WindowFixture f;
        // Qt's own toggling of a checkable action must never leave a mark
        // that the state does not have.
        f.window.action(QStringLiteral("mnLSelect(1)"))->trigger();
        // IndexOf maps the state's LineKind to the 0–2 index used in the mnLSelect names; exactly
        // one of the three must be checked, and it must be the one the state holds.
        for (int k = 0; k < 3; ++k)
            QCOMPARE(f.window.action(QStringLiteral("mnLSelect(%1)").arg(k))->isChecked(),
                     IndexOf(f.window.state().drawing.LineKind) == k);

        // The state is changed directly, with no menu involved; refresh() alone must move all
        // three kinds of mark.
        f.window.state().drawing.LineKind = tabulo::LineKind::PlusMinus;
        f.window.state().drawing.DrawMode = tabulo::DrawMode::NoSetting;
        f.window.state().drawing.MouseMode = false;
        f.window.refresh();
        QVERIFY(f.window.action(QStringLiteral("mnLSelect(2)"))->isChecked());
        QVERIFY(!f.window.action(QStringLiteral("mnLSelect(0)"))->isChecked());
        QVERIFY(f.window.action(QStringLiteral("mnSen(3)"))->isChecked());
        QVERIFY(!f.window.action(QStringLiteral("mnSen(0)"))->isChecked());
        QVERIFY(!f.window.action(QStringLiteral("mnMouse"))->isChecked());
        // In this state, with MouseMode off, the test also expects the control named Command1 to
        // be enabled.
        QVERIFY(f.window.control(QStringLiteral("Command1"))->isEnabled());
    }

    // The options are off at start; each item turns its own option on and
    // off, and redo appears only with the deep undo.
    void optionsToggleFromTheMenu()
    {
        // mnRedo stays in the menu but is hidden. Its visibility, not its enabled state, follows
        // the deep-undo option.
        WindowFixture f;
        // The options start off, so Redo starts hidden.
        QVERIFY(!f.window.action(QStringLiteral("mnRedo"))->isVisible());
        f.window.action(QStringLiteral("mnJoinLines"))->trigger();
        QVERIFY(f.window.state().Options.joinLines);
        QVERIFY(!f.window.state().Options.deepUndo);
        QVERIFY(f.window.action(QStringLiteral("mnJoinLines"))->isChecked());
        f.window.action(QStringLiteral("mnDeepUndo"))->trigger();
        QVERIFY(f.window.state().Options.deepUndo);
        QVERIFY(f.window.action(QStringLiteral("mnDeepUndo"))->isChecked());
        QVERIFY(f.window.action(QStringLiteral("mnRedo"))->isVisible());
        f.window.action(QStringLiteral("mnJoinLines"))->trigger();
        f.window.action(QStringLiteral("mnDeepUndo"))->trigger();
        QVERIFY(!f.window.state().Options.joinLines);
        QVERIFY(!f.window.state().Options.deepUndo);
        QVERIFY(!f.window.action(QStringLiteral("mnRedo"))->isVisible());
    }

    void aRouteGetsItsItemAndAFailureIsShown()
    {
        WindowFixture f;
        int runs = 0;
        // onAction routes an item's triggered signal to a handler; triggering the action must run
        // that handler exactly once.
        f.window.onAction(QStringLiteral("mnCut"), [&] { ++runs; });
        // A handler that throws must not escape. The fixture's fake message box records the one
        // error message it turns into.
        f.window.onAction(QStringLiteral("mnSum"), [] { throw std::runtime_error("broken"); });
        f.window.action(QStringLiteral("mnCut"))->trigger();
        QCOMPARE(runs, 1);
        QVERIFY(f.messages.shown.empty());
        f.window.action(QStringLiteral("mnSum"))->trigger();
        QCOMPARE(f.messages.shown.size(), std::size_t(1));
        QVERIFY(f.messages.shown[0].text == U"不正な操作がありました");
        QVERIFY(f.messages.shown[0].title == U"ｴﾗｰ");
        // Registering a handler for a name that has no action throws at registration time, not
        // when something is triggered.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, f.window.onAction(QStringLiteral("mnNothing"), [] {}));
    }

    // Every separator of the File and Edit menus is a line the user sees:
    // the one the File menu begins with too, and each one while the item
    // above it is highlighted.
    void separatorsAreVisibleLines()
    {
        // The window must be shown before its menus can pop up and be grabbed.
        WindowFixture f;
        QVERIFY(f.showActive());
        for (const char* menuName : {"mnBase", "mnEdit", "mnCalc"}) {
            QMenu* menu = f.window.menu(QString::fromLatin1(menuName));
            // Opens the menu at the window's top-left corner and waits for it to be exposed, so
            // actionGeometry() and grab() give real sizes and pixels.
            menu->popup(f.window.mapToGlobal(QPoint(0, 0)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            const QList<QAction*> actions = menu->actions();
            for (qsizetype i = 0; i < actions.size(); ++i) {
                QAction* separator = actions[i];
                if (!separator->isSeparator())
                    continue;
                // Highlights the item above the separator, or nothing for a separator that opens
                // the menu, so the line has to survive the neighbouring highlight.
                menu->setActiveAction(i > 0 ? actions[i - 1] : nullptr);
                const QRect strip = menu->actionGeometry(separator);
                // The grab is retaken for each separator, after the active action changes.
                const QImage shot = menu->grab().toImage();
                const QRgb highlight = menu->palette().color(QPalette::Highlight).rgb();
                // A row inside the strip, below the menu's border, drawn
                // across its middle clearly darker than the menu around it
                // and not in the highlight's colour.
                const int x = strip.center().x();
                // The strip's bottom row at the centre column is taken as the menu background the
                // line must stand out from.
                const int around = qGray(shot.pixel(x, strip.bottom()));
                // Scanning starts below the menu's panel border, so the border of a separator at
                // the top of the menu is not mistaken for its line.
                const int border = menu->style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, menu);
                bool line = false;
                // Stops at the first row that qualifies; the strip's bottom row is left out
                // because it serves as the reference.
                for (int y = std::max(strip.top(), border + 1); y < strip.bottom() && !line; ++y) {
                    const QRgb pixel = shot.pixel(x, y);
                    // A row counts as a line only when it is at least 30 grey levels darker than
                    // the background and matches a point a quarter of the strip's width to the
                    // right. With a background of 240, a pixel at 200 passes and one at 215 does
                    // not. The second test rules out a single dark dot.
                    line = pixel != highlight && qGray(pixel) < around - 30 &&
                           shot.pixel(x + strip.width() / 4, y) == pixel;
                }
                QVERIFY2(line, qPrintable(separator->objectName()));
            }
            menu->close();
        }
    }
};

// QTEST_MAIN creates a full GUI application, which the window and the popped-up menus need.
QTEST_MAIN(MenusTest)
#include "menus_test.moc"
