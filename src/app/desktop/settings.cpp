#include "app/desktop/settings.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/utf8.h"
#include "drawing/confirm.h"
#include "drawing/drawing_choices.h"
#include "editing/history.h"
#include "worksheet/program_state.h"
#include "worksheet/zoom.h"

namespace tabulo {

namespace {

const QString kGeometry = QStringLiteral("window/geometry");

QString keyOf(std::string_view key)
{
    return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

// A dozen keys and a window geometry take a few hundred bytes; a file a
// thousand times that size is no settings file of ours.
constexpr off_t kLargestSettingsFile = 1 << 20;

// Why the file at `path` must not be read, or nothing when it may be.
// Opening does not block (O_NONBLOCK), so a FIFO is seen for what it is. A
// symbolic link is followed: people keep their settings in a folder of
// their own and link them here, and what counts is the file that would be
// read, which must be a regular file the user owns.
const char* unusableBecause(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT ? nullptr : "it cannot be opened";
    struct stat st {};
    const bool known = ::fstat(fd, &st) == 0;
    ::close(fd);
    if (!known)
        return "it cannot be opened";
    if (!S_ISREG(st.st_mode))
        return "it is not a regular file";
    if (st.st_uid != ::geteuid())
        return "it belongs to another user";
    if (st.st_size > kLargestSettingsFile)
        return "it is too large";
    return nullptr;
}

}  // namespace

std::unique_ptr<QSettings> OpenSettingsFile(const QString& path)
{
    if (const char* why = unusableBecause(QFile::encodeName(path))) {
        // Neither read nor written at quit: the start values serve this run,
        // and whatever stands there stays as it is.
        std::fprintf(stderr, "tabulo: settings %s are neither read nor saved: %s\n",
                     QFile::encodeName(path).constData(), why);
        return nullptr;
    }
    // Native on Linux is the INI text of tabulo.conf, which a user can read
    // and mend.
    return std::make_unique<QSettings>(path, QSettings::NativeFormat);
}

std::unique_ptr<QSettings> OpenUserSettings()
{
    // Where QSettings itself puts the user's native settings of "tabulo".
    return OpenSettingsFile(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                            QStringLiteral("/tabulo/tabulo.conf"));
}

RememberedSettings LoadSettings(QSettings& file)
{
    if (file.status() != QSettings::NoError)
        return {};
    return ReadSettings([&file](std::string_view key) -> std::optional<std::string> {
        const QVariant value = file.value(keyOf(key));
        if (!value.isValid())
            return std::nullopt;
        // A directory whose name is not UTF-8 was stored as bytes.
        if (value.typeId() == QMetaType::QByteArray)
            return value.toByteArray().toStdString();
        return value.toString().toStdString();
    });
}

void StoreSettings(QSettings& file, const RememberedSettings& settings)
{
    WriteSettings(settings, [&file](std::string_view key, const std::string& value) {
        if (DecodeUtf8(value).badBytes.empty())
            file.setValue(keyOf(key), QString::fromStdString(value));
        else
            file.setValue(keyOf(key), QByteArray::fromStdString(value));
    });
}

QByteArray LoadWindowGeometry(QSettings& file)
{
    if (file.status() != QSettings::NoError)
        return {};
    return file.value(kGeometry).toByteArray();
}

void StoreWindowGeometry(QSettings& file, const QByteArray& geometry)
{
    file.setValue(kGeometry, geometry);
}

void ApplySettings(ProgramState& state, const RememberedSettings& settings)
{
    ChooseKind(state.drawing, IndexOf(settings.lineKind));
    // The special frame's request for the input box's focus is left out: at
    // start the worksheet has it, as always.
    ChooseMode(state.drawing, IndexOf(settings.drawMode));
    if (state.drawing.MouseMode != settings.mouseMode)
        ToggleMouseMode(state.drawing);
    state.drawing.VerticalWriting = settings.verticalWriting;
    if (settings.reduced != IsReduced(state.view))
        Zoom(state);
    state.worksheet.setGridLines(settings.gridLines);
    state.Options.joinLines = settings.options.joinLines;
    // Last, so that nothing above becomes a step to undo.
    if (settings.options.deepUndo != state.Options.deepUndo)
        SetDeepUndo(state, settings.options.deepUndo);
    state.file.LastFileName = settings.lastFileName;
    state.file.SaveEncoding = settings.saveEncoding;
    state.file.OpenEncoding = settings.openEncoding;
    state.file.RecentFiles = settings.recentFiles;
    state.output = settings.output;
}

}  // namespace tabulo
