// The in-cell editor (Text3, typing on the worksheet) and the
// character-input dialog formInput (mnChara, Ctrl+A, Command2, Shift+release
// over the worksheet).
#include <QCheckBox>
#include <QLineEdit>
#include <memory>

#include "app/dialogs/input_dialog_window.h"
#include "app/grid/qt_platform.h"
#include "app/routes/routes.h"
#include "app/window/in_cell_editor.h"
#include "app/window/main_window.h"
#include "text/input_dialog.h"

namespace tabulo {

namespace {

// Filled only when it opens: the command brings an open one forward as
// it stands.
void openDialog(MainWindow& w, SingleDialog<InputDialogWindow>& dialogs)
{
    if (InputDialogWindow* open = dialogs.open()) {
        open->bringToFront();
        return;
    }
    const InputDialogContent content = LoadInputDialog(w.state().worksheet, w.state().drawing);
    InputDialogWindow* dialog = &dialogs.openOr([&w] { return new InputDialogWindow(w.scale(), &w); });
    dialog->text().setText(toQString(content.text));
    dialog->verticalWriting().setChecked(content.verticalWriting);
    dialog->onVerticalWritingClicked = [&w](bool ticked) {
        w.operate([&] { OnVerticalWritingClicked(w.state().drawing, ticked); });
    };
    dialog->onOk = [&w, dialog] {
        const std::u32string text = fromTypedText(dialog->text().text());
        w.operate([&] { OnInputDialogOk(w.state(), text, w.messages()); });
    };
    dialog->bringToFront();
}

}  // namespace

void connectTextRoutes(MainWindow& w)
{
    auto* editor = new InCellEditor(w);
    w.hooks.openCellEditor = [editor](EditorOpening opening) { editor->open(opening); };
    auto dialogs = std::make_shared<SingleDialog<InputDialogWindow>>();
    w.onAction(QStringLiteral("mnChara"), [&w, dialogs] { openDialog(w, *dialogs); });
    w.onClicked(QStringLiteral("Command2"), [&w, dialogs] { openDialog(w, *dialogs); });
}

}  // namespace tabulo
