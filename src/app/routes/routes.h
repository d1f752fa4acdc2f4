#pragma once

namespace tabulo {

class MainWindow;

// Every part of the program connects its own commands and events to the main
// window in its own file, routes_<part>.cpp, through one function here that
// the window calls once when it is built. A route
//
//   - reads and changes the program through w.state() and tells the user
//     through w.messages() (the core's MessageBox);
//   - connects a menu item by its design name with
//       w.onAction("mnUndo", [&w] { Undo(w.state(), w.messages()); });
//     and a button or option button with w.onClicked("Command3", ...):
//     the operation runs as one operation (w.operate): guarded, one step
//     for deep undo, and the window repaints and brings every enabled
//     state and check mark up to date afterwards; a dialog of the route's
//     runs what its buttons do through w.operate too;
//   - takes over a worksheet event by setting a hook:
//       w.hooks.keyboardDrawing  Alt or Ctrl+Alt with a key (LastKeyCode,
//                                LastShift are set); returns the cells it
//                                changed, the only ones repainted, and
//                                whether the key is done (the grid must not
//                                also handle it)
//       w.hooks.openCellEditor   a plain typing key or the input method's
//                                first text: show w.cellEditor() (Text3)
//                                over the current cell; the window then
//                                hands it the key or the composition
//       w.hooks.mouseUp          every release over Grid4 (button, shift)
//   - finds what else it needs by name: w.action("mnPaste"),
//     w.menu("mnDispSet"), w.control<QLineEdit>("Text1"), w.grid() (Grid4:
//     cellRect(row, column), scale()), w.scale() for twips.
void connectWindowRoutes(MainWindow& w);     // help, version, quit, zoom, grid lines, options
void connectWorksheetRoutes(MainWindow& w);  // worksheet size and clear
void connectDrawingRoutes(MainWindow& w);    // pieces, modes, kinds, confirming, keypad drawing
void connectTextRoutes(MainWindow& w);       // in-cell editor, character-input dialog
void connectEditingRoutes(MainWindow& w);    // cut, copy, paste, insert, delete, undo
void connectCalcRoutes(MainWindow& w);       // calculator and sum
void connectExchangeRoutes(MainWindow& w);   // clipboard, import, text files, file chooser
void connectTableRoutes(MainWindow& w);      // table dialog, paste as table
void connectOutputRoutes(MainWindow& w);     // print, preview, PDF, pictures

// All of the above, in that order.
void connectAllRoutes(MainWindow& w);

}  // namespace tabulo
