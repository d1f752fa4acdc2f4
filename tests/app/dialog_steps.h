#pragma once

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "app/window/main_window.h"

namespace tabulo::testing {

// Opens a dialog from its menu command; the dialog, or nullptr when none of
// that name came up.
inline QDialog* openDialog(MainWindow& window, const char* command, const char* dialog)
{
    window.action(QLatin1String(command))->trigger();
    return window.findChild<QDialog*>(QLatin1String(dialog));
}

// A dialog shown beside the worksheet with its title and colour, leaving the
// worksheet in use: not modal, and no modal window open.
inline void expectShownBeside(QDialog& dialog, const QString& title, const QColor& background)
{
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), title);
    QVERIFY(!dialog.isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(dialog.palette().color(QPalette::Window), background);
}

// The dialog's command chosen again while it is open: the open one comes
// to the front, and no second one is made.
inline void expectBroughtForward(MainWindow& window, const char* command, QDialog& dialog)
{
    window.action(QLatin1String(command))->trigger();
    QCOMPARE(window.findChildren<QDialog*>(dialog.objectName()).size(), 1);
    QCOMPARE(window.findChild<QDialog*>(dialog.objectName()), &dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

// A dialog's named button, clicked with the mouse.
inline void click(QDialog& dialog, const char* button)
{
    auto* b = dialog.findChild<QPushButton*>(QLatin1String(button));
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Replaces what a dialog's named field holds, typed key by key.
inline void type(QDialog& dialog, const char* field, const QString& text)
{
    auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(field));
    QVERIFY(edit);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// What the next message box showed, noted once it was open.
struct SeenBox {
    QString text;
    QString title;
    QStringList buttons;
    bool answered = false;
};

// Once the next modal message box is open, notes what it shows and hands it
// to `answer`, as a user reads a box and then presses one of its buttons.
inline void answerNextBox(SeenBox& seen, std::function<void(QMessageBox&)> answer)
{
    QTimer::singleShot(0, [&seen, answer = std::move(answer)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen.text = box->text();
        seen.title = box->windowTitle();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        seen.answered = true;
        answer(*box);
    });
}

inline void answerNextBox(SeenBox& seen, QMessageBox::StandardButton button)
{
    answerNextBox(seen, [button](QMessageBox& box) { box.button(button)->click(); });
}

inline void answerNextBox(SeenBox& seen, Qt::Key key)
{
    answerNextBox(seen, [key](QMessageBox& box) { QTest::keyClick(&box, key); });
}

}  // namespace tabulo::testing
