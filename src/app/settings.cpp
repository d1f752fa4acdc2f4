#include "app/settings.h"

#include <QSettings>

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

}  // namespace

std::unique_ptr<QSettings> OpenUserSettings()
{
    // Native on Linux is the INI text of tabulo.conf, which a user can read
    // and mend.
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("tabulo"),
                                       QStringLiteral("tabulo"));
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
    ChooseKind(state, IndexOf(settings.lineKind));
    // The special frame's request for the input box's focus is left out: at
    // start the worksheet has it, as always.
    ChooseMode(state, IndexOf(settings.drawMode));
    if (state.MouseMode != settings.mouseMode)
        ToggleMouseMode(state);
    state.VerticalWriting = settings.verticalWriting;
    if (settings.reduced != IsReduced(state))
        Zoom(state);
    state.worksheet.setGridLines(settings.gridLines);
    state.Options.joinLines = settings.options.joinLines;
    // Last, so that nothing above becomes a step to undo.
    if (settings.options.deepUndo != state.Options.deepUndo)
        SetDeepUndo(state, settings.options.deepUndo);
    state.LastFileName = settings.lastFileName;
    state.SaveEncoding = settings.saveEncoding;
    state.OpenEncoding = settings.openEncoding;
}

}  // namespace tabulo
