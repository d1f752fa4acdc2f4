/*
 * Builds the main window's menu bar from one flat table of entries and caches the actions that
 * every refresh touches. Menu and EndMenu markers nest the table. The constructor walks it with a
 * stack of open menus, creating each QMenu or QAction and naming it by its design name. It records
 * each one in name lookups and in bar order. The draw-mode, line-kind and frame-piece items are
 * generated from their counts and caption tables, so those menus follow the tables' lengths.
 * update copies enabled, visible and checked states from the program state onto the cached
 * actions.
 */
#include "app/window/command_actions.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <string>
#include <vector>

#include "app/grid/qt_platform.h"
#include "app/window/interface_font.h"
#include "app/window/menu_style.h"
#include "drawing/drawing_choices.h"
#include "drawing/line_pieces.h"
#include "editing/history.h"
#include "worksheet/grid_lines.h"
#include "worksheet/program_state.h"

namespace tabulo {

namespace {

// Menu opens a submenu, or a bar menu when none is open, and EndMenu closes the innermost one.
// BarItem is an action set on the bar itself. Check is an Item made checkable.
enum class Kind { Menu, EndMenu, Item, Check, Separator, BarItem };

// One row of the table. Separators and EndMenu have no caption, and a shortcut given as {} has key
// Qt::Key_unknown, which the constructor treats as none.
struct Entry {
    Kind kind;
    QString name;
    QString caption;
    // As a key combination: reading "Ctrl+S" as text goes through the
    // translated key names on every start.
    QKeyCombination shortcut;
};

// The menu bar, top to bottom. The File menu opens with a separator, as it
// always has.
std::vector<Entry> menuBarEntries()
{
    // Every Menu needs a later EndMenu. mnSettei opens inside mnDispSet and is closed by the
    // EndMenu pushed after the generated mode items.
    std::vector<Entry> e{
        {Kind::Menu, "mnBase", "ﾌｧｲﾙ(&F)", {}},
        {Kind::Separator, "mnSep1", {}, {}},
        {Kind::Item, "mnClip", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞﾍ (&S)", Qt::CTRL | Qt::Key_S},
        {Kind::Item, "mnGet", "ﾃﾞｰﾀ取り込み (&D)", Qt::CTRL | Qt::Key_R},
        {Kind::Separator, "mnSep7", {}, {}},
        {Kind::Item, "mnNew", "新規作成 (&N)", Qt::CTRL | Qt::Key_N},
        {Kind::Item, "mnFile(0)", "ﾌｧｲﾙを開く (&O)", {}},
        {Kind::Item, "mnFile(1)", "保存 (&S)", {}},
        // Ctrl+S has always been the clipboard's: saving over the file takes
        // the combination other editors give to saving under a new name.
        {Kind::Item, "mnOverwrite", "上書き保存 (&W)", Qt::CTRL | Qt::SHIFT | Qt::Key_S},
        // The sheet as it looks: on paper, as PDF, as a picture.
        {Kind::Separator, "mnSep14", {}, {}},
        {Kind::Item, "mnPrint", "印刷 (&P)", Qt::CTRL | Qt::Key_P},
        {Kind::Item, "mnPrintPreview", "印刷ﾌﾟﾚﾋﾞｭｰ (&V)", {}},
        {Kind::Item, "mnSavePdf", "PDFとして保存 (&F)", {}},
        {Kind::Item, "mnSaveImage", "画像として保存 (&I)", {}},
        {Kind::Item, "mnCopyImage", "画像としてｺﾋﾟｰ (&G)", {}},
        {Kind::Separator, "mnSep15", {}, {}},
        // Filled each time it opens, from the files last opened or saved.
        {Kind::Menu, "mnRecent", "最近使ったﾌｧｲﾙ (&R)", {}},
        {Kind::EndMenu, {}, {}, {}},
        {Kind::Separator, "mnSep8", {}, {}},
        {Kind::Item, "mnQuit", "終了 (&Q)", Qt::CTRL | Qt::Key_Q},
        {Kind::EndMenu, {}, {}, {}},

        {Kind::Menu, "mnEdit", "編集 (&E)", {}},
        {Kind::Item, "mnUndo", "やり直し (&Z)", Qt::CTRL | Qt::Key_Z},
        {Kind::Item, "mnRedo", "再実行 (&Y)", Qt::CTRL | Qt::Key_Y},
        {Kind::Item, "mnCut", "切り取り(&X)", Qt::CTRL | Qt::Key_X},
        {Kind::Item, "mnCopy", "ｺﾋﾟｰ (&C)", Qt::CTRL | Qt::Key_C},
        {Kind::Item, "mnPaste", "貼り付け (&V)", Qt::CTRL | Qt::Key_V},
        {Kind::Item, "mnPasteTable", "表として貼り付け (&B)", Qt::CTRL | Qt::SHIFT | Qt::Key_V},
        {Kind::Separator, "mnSep6", {}, {}},
        {Kind::Item, "mnInsert", "挿入 (&I)", Qt::CTRL | Qt::Key_I},
        {Kind::Item, "mnDelete", "削除  (&D)", Qt::CTRL | Qt::Key_D},
        {Kind::Item, "mnWSClear", "ﾜｰｸｼｰﾄｸﾘｱｰ (&W)", Qt::CTRL | Qt::Key_W},
        {Kind::Separator, "mnSep10", {}, {}},
        {Kind::Item, "mnChara", "文字編集 (&A)", Qt::CTRL | Qt::Key_A},
        {Kind::Item, "mnKakutei", "罫線確定 (&F)", Qt::CTRL | Qt::Key_F},
        {Kind::EndMenu, {}, {}, {}},

        {Kind::Menu, "mnCalc", "計算 (&C)", {}},
        {Kind::Item, "mnKeisan(0)", "加算 ＋ (&A)", QKeyCombination(Qt::Key_F5)},
        {Kind::Item, "mnKeisan(1)", "減算 － (&M)", QKeyCombination(Qt::Key_F6)},
        {Kind::Item, "mnKeisan(2)", "乗算  ｘ (&T)", QKeyCombination(Qt::Key_F7)},
        {Kind::Item, "mnKeisan(3)", "除算 ÷ (&D)", QKeyCombination(Qt::Key_F8)},
        {Kind::Item, "mnKeisan(4)", "入力 ＝ (&E)", QKeyCombination(Qt::Key_F9)},
        {Kind::Separator, "mnSep4", {}, {}},
        {Kind::Item, "mnSum", "合計 Σ (&S)", QKeyCombination(Qt::Key_F4)},
        {Kind::Separator, "mnSep5", {}, {}},
        {Kind::Item, "mnAllClear", "クリア (&C)", QKeyCombination(Qt::Key_F3)},
        {Kind::EndMenu, {}, {}, {}},

        {Kind::Menu, "mnDispSet", "表示/設定(&D)", {}},
        {Kind::Menu, "mnSettei", "設定 (&P)", {}},
    };
    // IndexedName builds each indexed name; the constructor finds the same action again by the
    // same call.
    for (int m = 0; m < kDrawModeCount; ++m)
        e.push_back({Kind::Check, IndexedName("mnSen", m), toQString(kModeMenuCaptions[std::size_t(m)]), {}});
    e.push_back({Kind::EndMenu, {}, {}, {}});
    // The EndMenu above closed mnSettei, so this separator and mnLineSelect belong to mnDispSet.
    e.push_back({Kind::Separator, "mnSep2", {}, {}});
    e.push_back({Kind::Menu, "mnLineSelect", "線種選択(&L)", {}});
    for (int k = 0; k < kLineKindCount; ++k)
        e.push_back({Kind::Check, IndexedName("mnLSelect", k), toQString(kKindMenuCaptions[std::size_t(k)]), {}});
    e.push_back({Kind::EndMenu, {}, {}, {}});
    e.push_back({Kind::Menu, "mnFrame", "罫線選択 (&S)", {}});
    // Frame pieces are plain items, not checks, so update sets no mark on them.
    for (int n = 0; n < kLinePieceCount; ++n)
        e.push_back({Kind::Item, IndexedName("mnFrameSet", n), toQString(kLinePieces[std::size_t(n)].menuCaption), {}});
    e.push_back({Kind::EndMenu, {}, {}, {}});
    const std::vector<Entry> rest{
        {Kind::Separator, "mnSep3", {}, {}},
        {Kind::Item, "mnKakushuku", "拡大/縮小 (&U)", {}},
        {Kind::Item, "mnWSSChange", "ﾜｰｸｼｰﾄｻｲｽﾞ変更 (&W)", {}},
        {Kind::Check, "mnGridLine", "枠線表示 (&F)", {}},
        {Kind::Check, "mnMouse", "ﾏｳｽで操作 (&M)", {}},
        {Kind::Separator, "mnSep11", {}, {}},
        {Kind::Check, "mnJoinLines", "線をつなぐ (&J)", {}},
        {Kind::Check, "mnDeepUndo", "やり直しを複数回 (&R)", {}},
        {Kind::EndMenu, {}, {}, {}},

        {Kind::BarItem, "mnTable", "表作成 (&T)", {}},

        // The ruled table around the current cell, edited as a table.
        {Kind::Menu, "mnTableEdit", "表編集 (&K)", {}},
        {Kind::Item, "mnTableRowAbove", "行を上に挿入 (&U)", {}},
        {Kind::Item, "mnTableRowBelow", "行を下に挿入 (&B)", {}},
        {Kind::Item, "mnTableColumnLeft", "列を左に挿入 (&L)", {}},
        {Kind::Item, "mnTableColumnRight", "列を右に挿入 (&R)", {}},
        {Kind::Item, "mnTableDeleteRow", "行を削除 (&D)", {}},
        {Kind::Item, "mnTableDeleteColumn", "列を削除 (&E)", {}},
        {Kind::Separator, "mnSep12", {}, {}},
        {Kind::Item, "mnTableWiden", "列幅を広げる (&W)", {}},
        {Kind::Item, "mnTableNarrow", "列幅を狭める (&N)", {}},
        {Kind::Separator, "mnSep13", {}, {}},
        {Kind::Item, "mnTableCopy", "表をコピー (&C)", Qt::CTRL | Qt::SHIFT | Qt::Key_C},
        {Kind::EndMenu, {}, {}, {}},

        {Kind::Menu, "mnHelp", "ﾍﾙﾌﾟ (&H)", {}},
        {Kind::Item, "mnHelpOpen", "ﾍﾙﾌﾟを開く (&O)", QKeyCombination(Qt::Key_F1)},
        {Kind::Item, "mnVersion", "ｳﾞｧｰｼﾞｮﾝ (&V)", {}},
        {Kind::EndMenu, {}, {}, {}},
    };
    // Appending the rest after the generated items keeps bar order: the remainder of mnDispSet,
    // then the table, table-edit and help entries.
    e.insert(e.end(), rest.begin(), rest.end());
    return e;
}

}  // namespace

CommandActions::CommandActions(QMainWindow& window)
{
    QMenuBar* bar = window.menuBar();
    std::vector<QMenu*> open;  // the menus being filled, innermost last
    for (const Entry& entry : menuBarEntries()) {
        QAction* action = nullptr;
        switch (entry.kind) {
            case Kind::Menu: {
                // With nothing open the menu goes on the bar; otherwise it nests in the innermost
                // open menu, as mnSettei nests in mnDispSet.
                QMenu* menu = open.empty() ? bar->addMenu(entry.caption) : open.back()->addMenu(entry.caption);
                menu->setObjectName(entry.name);
                menu->setFont(InterfaceFont());
                menu->setStyle(MenuStyle::instance());
                // A separator at the top of a menu stays visible.
                menu->setSeparatorsCollapsible(false);
                // The menu's own action is also named and stored below, so the name is found in
                // both m_menus and m_actions.
                m_menus.insert(entry.name, menu);
                open.push_back(menu);
                action = menu->menuAction();
                break;
            }
            case Kind::EndMenu:
                // continue skips the naming below, since EndMenu makes no action.
                open.pop_back();
                continue;
            case Kind::Separator:
                // Separator, Item and Check must stand inside an open menu, since open.back()
                // needs one. Separators are still named and kept in m_order.
                action = open.back()->addSeparator();
                break;
            case Kind::Item:
            case Kind::Check:
                action = open.back()->addAction(entry.caption);
                action->setCheckable(entry.kind == Kind::Check);
                break;
            case Kind::BarItem:
                // A bar item runs on one click, without a dropdown.
                action = bar->addAction(entry.caption);
                break;
        }
        action->setObjectName(entry.name);
        // Entries given {} keep no shortcut.
        if (entry.shortcut.key() != Qt::Key_unknown)
            action->setShortcut(QKeySequence(entry.shortcut));
        // Names must be unique: QHash::insert would replace an earlier action of the same name,
        // while both would stay in m_order.
        m_actions.insert(entry.name, action);
        m_order.push_back(action);
    }
    // Quit ends the program from any of its windows, a dialog included.
    m_actions.value(QStringLiteral("mnQuit"))->setShortcutContext(Qt::ApplicationShortcut);

    // Each of these names must be in the table, because update uses the pointers without a null
    // check.
    m_undo = m_actions.value(QStringLiteral("mnUndo"));
    m_redo = m_actions.value(QStringLiteral("mnRedo"));
    m_paste = m_actions.value(QStringLiteral("mnPaste"));
    m_copy = m_actions.value(QStringLiteral("mnCopy"));
    m_gridLine = m_actions.value(QStringLiteral("mnGridLine"));
    m_joinLines = m_actions.value(QStringLiteral("mnJoinLines"));
    m_deepUndo = m_actions.value(QStringLiteral("mnDeepUndo"));
    m_mouse = m_actions.value(QStringLiteral("mnMouse"));
    // Position m here matches position m of the drawing checks that update reads.
    for (int m = 0; m < kDrawModeCount; ++m)
        m_modes.push_back(m_actions.value(IndexedName("mnSen", m)));
    for (int k = 0; k < kLineKindCount; ++k)
        m_kinds.push_back(m_actions.value(IndexedName("mnLSelect", k)));
}

void CommandActions::update(const ProgramState& state)
{
    m_undo->setEnabled(UndoEnabled(state));
    // Redo is hidden or shown by RedoShown and, separately, enabled by RedoEnabled.
    m_redo->setVisible(RedoShown(state));
    m_redo->setEnabled(RedoEnabled(state));
    // Paste and copy follow flags kept in the editing state rather than being worked out here.
    m_paste->setEnabled(state.editing.commands.paste);
    m_copy->setEnabled(state.editing.commands.copy);
    m_gridLine->setChecked(GridLinesChecked(state.worksheet));
    m_joinLines->setChecked(state.Options.joinLines);
    m_deepUndo->setChecked(state.Options.deepUndo);

    // The drawing checks are gathered in one call. Its mnSen and mnLSelect entries are read by the
    // same index as m_modes and m_kinds, so they must hold at least as many entries.
    const DrawingControls drawing = DrawingControlsOf(state.drawing);
    m_mouse->setChecked(drawing.mnMouse);
    for (std::size_t m = 0; m < m_modes.size(); ++m)
        m_modes[m]->setChecked(drawing.mnSen[m]);
    for (std::size_t k = 0; k < m_kinds.size(); ++k)
        m_kinds[k]->setChecked(drawing.mnLSelect[k]);
}

}  // namespace tabulo
