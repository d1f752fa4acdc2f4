#pragma once

#include <QByteArray>
#include <memory>

#include "session/remembered_settings.h"

class QSettings;

namespace tabulo {

struct ProgramState;

// The user's settings file, ~/.config/tabulo/tabulo.conf (XDG_CONFIG_HOME
// is honoured), or nothing when something other than a settings file
// stands there.
std::unique_ptr<QSettings> OpenUserSettings();
// The settings file at `path` when it is missing (it is made at quit) or a
// regular file of the user's of a settings file's size; nothing otherwise,
// said once on standard error. QSettings would block for good on a FIFO
// and read a device or a huge file whole before the first window shows.
std::unique_ptr<QSettings> OpenSettingsFile(const QString& path);

// What the file holds; start values for whatever it cannot give, and for
// all of it when the file cannot be read or parsed.
RememberedSettings LoadSettings(QSettings& file);
void StoreSettings(QSettings& file, const RememberedSettings& settings);

// The window's place and size, as QWidget::saveGeometry() gives them;
// empty when there are none.
QByteArray LoadWindowGeometry(QSettings& file);
void StoreWindowGeometry(QSettings& file, const QByteArray& geometry);

// Puts the settings into effect on a freshly started state, through the
// same operations as the menus, so the controls show them as if the user
// had chosen them. The chooser's directory is the caller's business: it
// applies only when the command line named no place.
void ApplySettings(ProgramState& state, const RememberedSettings& settings);

}  // namespace tabulo
