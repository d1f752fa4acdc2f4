/*
 * Carries the settings remembered between runs between ProgramState and a store of keyed texts.
 * RememberSettings copies the remembered parts of the state into a RememberedSettings.
 * WriteSettings turns each field into text under a fixed key through the caller's writer.
 * ReadSettings starts from the struct's defaults and overwrites a field only when its stored text
 * parses and is in range. Both directions share the keys and the text forms, so a change to one
 * must be matched in the other.
 */
#include "session/remembered_settings.h"

#include <charconv>

#include "base/utf8.h"
#include "worksheet/program_state.h"
#include "worksheet/zoom.h"

namespace tabulo {

namespace {

// The keys group by the menu the user finds each setting in.
constexpr std::string_view kLineKind = "drawing/lineKind";
constexpr std::string_view kDrawMode = "drawing/drawMode";
constexpr std::string_view kMouseMode = "drawing/mouseMode";
constexpr std::string_view kVerticalWriting = "text/verticalWriting";
constexpr std::string_view kReduced = "view/reduced";
constexpr std::string_view kGridLines = "view/gridLines";
constexpr std::string_view kJoinLines = "options/joinLines";
constexpr std::string_view kDeepUndo = "options/deepUndo";
constexpr std::string_view kChooserDirectory = "files/directory";
constexpr std::string_view kLastFileName = "files/lastFileName";
constexpr std::string_view kSaveEncoding = "files/saveEncoding";
// readIndex accepts 0, 1 and 2 here; a stored 3 leaves the default.
constexpr int kSaveEncodingCount = 3;
constexpr std::string_view kOpenEncoding = "files/openEncoding";
// Stored values 0 to 3 are accepted here.
constexpr int kOpenEncodingCount = 4;
// One key per place in the list, "files/recent1" the newest: an empty value
// is a place not taken, so a shorter list written over a longer one leaves
// nothing of it behind.
constexpr std::string_view kRecentFile = "files/recent";
// The keys run from "files/recent1" to "files/recent8". Entries past the eighth are neither
// written nor read back.
constexpr int kRecentFilePlaces = 8;
constexpr std::string_view kFitWidth = "output/fitWidth";
constexpr std::string_view kHeaderFooter = "output/headerFooter";
constexpr std::string_view kImageFactor = "output/imageFactor";
constexpr std::string_view kTransparent = "output/transparent";

// Place 0 is "files/recent1", so the keys count from one while places count from zero.
std::string recentFileKey(int place)
{
    return std::string(kRecentFile) + std::to_string(place + 1);
}

std::string boolText(bool value)
{
    return value ? "true" : "false";
}

// Only the exact texts "true" and "false" change the value. "True", "1", an empty text or a
// missing key all leave `into` as it was.
void readBool(const SettingReader& read, std::string_view key, bool& into)
{
    const std::optional<std::string> text = read(key);
    if (text == "true")
        into = true;
    else if (text == "false")
        into = false;
}

// An index 0 .. count - 1, written as the enum's own value.
template <class Enum>
void readIndex(const SettingReader& read, std::string_view key, int count, Enum& into)
{
    const std::optional<std::string> text = read(key);
    if (!text)
        return;
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    // Requiring stop == end rejects trailing text such as "2x" and a leading space. "-1" parses
    // but fails the range test, so `into` keeps its default.
    if (error == std::errc() && stop == end && value >= 0 && value < count)
        into = static_cast<Enum>(value);
}

// The picture's factor, 1 .. kMaxImageFactor.
void readFactor(const SettingReader& read, int& into)
{
    const std::optional<std::string> text = read(kImageFactor);
    if (!text)
        return;
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    // With the lower bound at 1, a stored "0" keeps the default factor.
    if (error == std::errc() && stop == end && value >= 1 && value <= OutputOptions::kMaxImageFactor)
        into = value;
}

}  // namespace

// `currentDirectory` is moved in, not read from the state, because the chooser's position is held
// outside ProgramState.
RememberedSettings RememberSettings(const ProgramState& state, std::string currentDirectory)
{
    RememberedSettings settings;
    settings.lineKind = state.drawing.LineKind;
    settings.drawMode = state.drawing.DrawMode;
    settings.mouseMode = state.drawing.MouseMode;
    settings.verticalWriting = state.drawing.VerticalWriting;
    settings.reduced = IsReduced(state.view);
    settings.gridLines = state.worksheet.gridLines();
    settings.options = state.Options;
    settings.chooserDirectory = std::move(currentDirectory);
    settings.lastFileName = state.file.LastFileName;
    settings.saveEncoding = state.file.SaveEncoding;
    settings.openEncoding = state.file.OpenEncoding;
    settings.recentFiles = state.file.RecentFiles;
    settings.output = state.output;
    return settings;
}

void WriteSettings(const RememberedSettings& settings, const SettingWriter& write)
{
    write(kLineKind, std::to_string(IndexOf(settings.lineKind)));
    write(kDrawMode, std::to_string(IndexOf(settings.drawMode)));
    write(kMouseMode, boolText(settings.mouseMode));
    write(kVerticalWriting, boolText(settings.verticalWriting));
    write(kReduced, boolText(settings.reduced));
    write(kGridLines, boolText(settings.gridLines));
    write(kJoinLines, boolText(settings.options.joinLines));
    write(kDeepUndo, boolText(settings.options.deepUndo));
    write(kChooserDirectory, settings.chooserDirectory);
    write(kLastFileName, ToUtf8(settings.lastFileName));
    // The enum's underlying value is written; readIndex casts the same number back.
    write(kSaveEncoding, std::to_string(static_cast<int>(settings.saveEncoding)));
    write(kOpenEncoding, std::to_string(static_cast<int>(settings.openEncoding)));
    // All eight keys are written every time, whatever the list's length.
    for (int place = 0; place < kRecentFilePlaces; ++place)
        write(recentFileKey(place), std::size_t(place) < settings.recentFiles.size()
                                        ? settings.recentFiles[std::size_t(place)]
                                        : std::string());
    write(kFitWidth, boolText(settings.output.fitWidth));
    write(kHeaderFooter, boolText(settings.output.headerFooter));
    write(kImageFactor, std::to_string(settings.output.imageFactor));
    write(kTransparent, boolText(settings.output.transparent));
}

RememberedSettings ReadSettings(const SettingReader& read)
{
    RememberedSettings settings;
    // Each key is read on its own. A bad value affects only its own field, and the order of the
    // reads does not matter.
    readIndex(read, kLineKind, kLineKindCount, settings.lineKind);
    readIndex(read, kDrawMode, kDrawModeCount, settings.drawMode);
    readBool(read, kMouseMode, settings.mouseMode);
    readBool(read, kVerticalWriting, settings.verticalWriting);
    readBool(read, kReduced, settings.reduced);
    readBool(read, kGridLines, settings.gridLines);
    readBool(read, kJoinLines, settings.options.joinLines);
    readBool(read, kDeepUndo, settings.options.deepUndo);
    readIndex(read, kSaveEncoding, kSaveEncodingCount, settings.saveEncoding);
    readIndex(read, kOpenEncoding, kOpenEncodingCount, settings.openEncoding);
    readBool(read, kFitWidth, settings.output.fitWidth);
    readBool(read, kHeaderFooter, settings.output.headerFooter);
    readFactor(read, settings.output.imageFactor);
    readBool(read, kTransparent, settings.output.transparent);
    // The directory is taken as stored, with no check, because it is kept as the platform's bytes.
    if (std::optional<std::string> directory = read(kChooserDirectory))
        settings.chooserDirectory = std::move(*directory);
    if (std::optional<std::string> name = read(kLastFileName)) {
        // A name that is not UTF-8 was not written by us: no name is safer
        // than one with replacement characters in it.
        const DecodeResult decoded = DecodeUtf8(*name);
        if (decoded.badBytes.empty())
            settings.lastFileName = decoded.text;
    }
    // Only whole paths: a relative one would name another file from
    // wherever the program happens to stand.
    for (int place = 0; place < kRecentFilePlaces; ++place)
        if (std::optional<std::string> file = read(recentFileKey(place));
            file && file->starts_with('/') && file->find('\0') == std::string::npos)
            settings.recentFiles.push_back(std::move(*file));
    // Empty places fail the '/' test, so gaps close up while order is kept. If recent1 is "/a",
    // recent2 is "" and recent3 is "/b", the list is {"/a", "/b"}.
    return settings;
}

}  // namespace tabulo
