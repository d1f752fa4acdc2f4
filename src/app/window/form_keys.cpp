#include "app/window/form_keys.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace tabulo {

namespace {

bool isEnter(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && held == Qt::NoModifier;
}

// The window whose menu bar holds the action; a menu is a popup window of
// its own, so the walk passes over menus.
QWidget* windowOf(const QAction& action)
{
    for (QObject* owner = action.parent(); owner; owner = owner->parent())
        if (owner->isWidgetType() && !qobject_cast<QMenu*>(owner))
            return static_cast<QWidget*>(owner)->window();
    return nullptr;
}

// An enabled command that the key would run in this window. A disabled one
// leaves the key to the box, as its menu item ignores it.
bool takenByCommand(const QKeyEvent& key, const QWidget& window)
{
    if (key.key() == 0 || key.key() == Qt::Key_unknown)
        return false;
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QAction* action : top->findChildren<QAction*>()) {
            if (!action->isEnabled() || action->shortcuts().isEmpty())
                continue;
            if (action->shortcutContext() != Qt::ApplicationShortcut && windowOf(*action) != &window)
                continue;
            for (const QKeySequence& shortcut : action->shortcuts())
                if (shortcut.matches(pressed) == QKeySequence::ExactMatch)
                    return true;
        }
    }
    return false;
}

bool isTextBox(QObject* object)
{
    if (qobject_cast<QLineEdit*>(object))
        return true;
    const auto* combo = qobject_cast<QComboBox*>(object);
    return combo && combo->isEditable();
}

class FormKeys final : public QObject {
public:
    explicit FormKeys(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
            case QEvent::KeyPress: {
                auto* button = qobject_cast<QPushButton*>(watched);
                if (!button || !isEnter(static_cast<QKeyEvent&>(*event)))
                    return false;
                if (button->isEnabled())
                    button->click();
                return true;
            }
            case QEvent::ShortcutOverride: {
                // A line edit claims Ctrl+Z, Ctrl+C, Ctrl+A … for itself;
                // refusing its claim lets the shortcut map run the command.
                if (!isTextBox(watched))
                    return false;
                const QWidget* window = static_cast<QWidget*>(watched)->window();
                if (!takenByCommand(static_cast<QKeyEvent&>(*event), *window))
                    return false;
                event->ignore();
                return true;
            }
            default:
                return false;
        }
    }
};

}  // namespace

void InstallFormKeys()
{
    auto* application = qApp;
    const QString name = QStringLiteral("tabuloFormKeys");
    if (!application || application->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* keys = new FormKeys(application);
    keys->setObjectName(name);
    application->installEventFilter(keys);
}

}  // namespace tabulo
