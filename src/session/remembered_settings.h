#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "worksheet/draw_modes.h"
#include "worksheet/open_encoding.h"
#include "worksheet/options.h"
#include "worksheet/output_options.h"
#include "worksheet/save_encoding.h"

namespace tabulo {

struct ProgramState;

// What the program remembers from one run to the next. The defaults are
// the start values, so a run without a settings file (or with
// --reset-settings) starts exactly as the program always has.
struct RememberedSettings {
    LineKind lineKind = LineKind::Thin;
    DrawMode drawMode = DrawMode::Line;
    bool mouseMode = true;
    bool verticalWriting = false;
    bool reduced = false;  // the zoomed-out view
    bool gridLines = false;
    tabulo::Options options;
    // Where the file chooser stood, in the platform's bytes, and the name
    // its name box offers.
    std::string chooserDirectory;
    std::u32string lastFileName;
    SaveEncoding saveEncoding = SaveEncoding::Cp932;
    OpenEncoding openEncoding = OpenEncoding::Detect;
    // The files last opened or saved, newest first, as their bytes.
    std::vector<std::string> recentFiles;
    OutputOptions output;
    bool operator==(const RememberedSettings&) const = default;
};

// What the state holds now; `currentDirectory` is where the chooser opens.
RememberedSettings RememberSettings(const ProgramState& state, std::string currentDirectory);

// The settings as stored values, one text per key: numbers in decimal,
// "true" and "false", names in UTF-8, the directory as its bytes.
using SettingWriter = std::function<void(std::string_view key, const std::string& value)>;
void WriteSettings(const RememberedSettings& settings, const SettingWriter& write);

// Reads them back. A file edited by hand or damaged must never stop the
// program: a value that is missing, out of range or not of its kind gives
// that setting its start value, and the others are still read.
using SettingReader = std::function<std::optional<std::string>(std::string_view key)>;
RememberedSettings ReadSettings(const SettingReader& read);

}  // namespace tabulo
