/*
 * Tests how remembered settings are written to a flat store of key and text pairs and read back
 * from it. The write and read helpers wrap WriteSettings and ReadSettings around an in-memory map,
 * so each round trip can be checked without a settings file. everythingChanged moves every field
 * away from its start value, including paths held as raw bytes rather than UTF-8. The tests cover
 * round trips, an empty store, one bad value at a time, a shorter recent-file list written over a
 * longer one, and the settings taken from a running program state.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "session/remembered_settings.h"
#include "support/started_state.h"
#include "worksheet/zoom.h"

namespace tabulo {
namespace {

using Stored = std::map<std::string, std::string, std::less<>>;

// Keeps each key and value that WriteSettings hands over; a later value for the same key replaces
// the earlier one.
Stored write(const RememberedSettings& settings)
{
    Stored stored;
    WriteSettings(settings,
                  [&stored](std::string_view key, const std::string& value) { stored[std::string(key)] = value; });
    return stored;
}

// Answers each key ReadSettings asks for from the map, and gives nullopt for a key never written,
// so a missing key and an empty value stay distinct.
RememberedSettings read(const Stored& stored)
{
    return ReadSettings([&stored](std::string_view key) -> std::optional<std::string> {
        const auto found = stored.find(key);
        if (found == stored.end())
            return std::nullopt;
        return found->second;
    });
}

// Each field differs from its start value, so a setting that fails to round trip, or falls back,
// shows up in the comparison.
RememberedSettings everythingChanged()
{
    RememberedSettings settings;
    settings.lineKind = LineKind::PlusMinus;
    settings.drawMode = DrawMode::SpecialFrame;
    settings.mouseMode = false;
    settings.verticalWriting = true;
    settings.reduced = true;
    settings.gridLines = true;
    settings.options = {true, true};
    settings.chooserDirectory = "/srv/\x90\x7D\x96\xCA";  // "図面" in code page 932: bytes, not UTF-8
    settings.lastFileName = U"見積.txt";
    settings.saveEncoding = tabulo::SaveEncoding::Utf8Bom;
    settings.openEncoding = tabulo::OpenEncoding::Utf16;
    // Three entries, one with a space and one in raw bytes, so that the second can be dropped on
    // its own below.
    settings.recentFiles = {"/srv/a.txt", "/srv/\x90\x7D\x96\xCA.txt", "/home/user/b c.txt"};
    settings.output = {false, true, 3, true};
    return settings;
}

TEST(RememberedSettings, WhatIsWrittenIsReadBack)
{
    // Both the fully changed settings and the start values must come back unchanged from a write
    // followed by a read.
    EXPECT_EQ(read(write(everythingChanged())), everythingChanged());
    EXPECT_EQ(read(write(RememberedSettings{})), RememberedSettings{});
}

TEST(RememberedSettings, NothingStoredGivesTheStartValues)
{
    EXPECT_EQ(read({}), RememberedSettings{});
}

// A file edited by hand or damaged: the bad value gives its setting the
// start value; every other setting is still read.
TEST(RememberedSettings, ABadValueFallsBackAloneToItsStartValue)
{
    using Reset = void (*)(RememberedSettings&);
    // Each Reset puts one field of the expected settings back to its start value; for recentFiles
    // the bad entry is simply dropped, so a bad "files/recent2" leaves {"/srv/a.txt",
    // "/home/user/b c.txt"}.
    const Reset lineKind = [](RememberedSettings& s) { s.lineKind = LineKind::Thin; };
    const Reset drawMode = [](RememberedSettings& s) { s.drawMode = DrawMode::Line; };
    const Reset mouseMode = [](RememberedSettings& s) { s.mouseMode = true; };
    const Reset reduced = [](RememberedSettings& s) { s.reduced = false; };
    const Reset gridLines = [](RememberedSettings& s) { s.gridLines = false; };
    const Reset deepUndo = [](RememberedSettings& s) { s.options.deepUndo = false; };
    const Reset lastFileName = [](RememberedSettings& s) { s.lastFileName.clear(); };
    const Reset saveEncoding = [](RememberedSettings& s) { s.saveEncoding = SaveEncoding::Cp932; };
    const Reset openEncoding = [](RememberedSettings& s) { s.openEncoding = OpenEncoding::Detect; };
    const Reset fitWidth = [](RememberedSettings& s) { s.output.fitWidth = true; };
    const Reset imageFactor = [](RememberedSettings& s) { s.output.imageFactor = 1; };
    const Reset secondRecentFile = [](RememberedSettings& s) { s.recentFiles.erase(s.recentFiles.begin() + 1); };
    struct Case {
        const char* key;
        const char* value;
        Reset startValue;
    };
    // The bad values include out-of-range and negative numbers, trailing junk, empty text, words
    // and bytes that are not UTF-8; for the boolean keys, "yes", "TRUE", "1" and "0" are all
    // refused here.
    const Case cases[] = {
        {"drawing/lineKind", "3", lineKind},
        {"drawing/lineKind", "-1", lineKind},
        {"drawing/lineKind", "1x", lineKind},
        {"drawing/lineKind", "", lineKind},
        {"drawing/lineKind", "thick", lineKind},
        {"drawing/drawMode", "4", drawMode},
        {"drawing/drawMode", "2.0", drawMode},
        {"drawing/mouseMode", "yes", mouseMode},
        {"view/reduced", "1", reduced},
        {"view/gridLines", "TRUE", gridLines},
        {"options/deepUndo", "\xFF\xFE", deepUndo},
        {"files/lastFileName", "\x90\x7D.txt", lastFileName},  // not UTF-8
        {"files/saveEncoding", "3", saveEncoding},
        {"files/openEncoding", "4", openEncoding},
        {"files/openEncoding", "-1", openEncoding},
        // Only whole paths are files to open again.
        {"files/recent2", "b.txt", secondRecentFile},
        {"files/recent2", "", secondRecentFile},
        {"output/fitWidth", "0", fitWidth},
        {"output/imageFactor", "4", imageFactor},
        {"output/imageFactor", "0", imageFactor},
        {"output/imageFactor", "2x", imageFactor},
    };
    // Each case starts from a full write and overwrites only its own key; the ASSERT on count
    // makes sure that key is one WriteSettings really writes, so a misspelled key cannot pass by
    // changing nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        Stored stored = write(everythingChanged());
        ASSERT_TRUE(stored.count(c.key));
        stored[c.key] = c.value;
        RememberedSettings expected = everythingChanged();
        c.startValue(expected);
        EXPECT_EQ(read(stored), expected);
    }
}

// Fewer recent files written over more leave none of the old ones behind.
TEST(RememberedSettings, AShorterListOfRecentFilesReplacesALongerOne)
{
    // The same map is written over without clearing it, so entries left from the three-file list
    // must not be read back; only the one new file is.
    Stored stored = write(everythingChanged());
    RememberedSettings fewer = everythingChanged();
    fewer.recentFiles = {"/srv/new.txt"};
    WriteSettings(fewer,
                  [&stored](std::string_view key, const std::string& value) { stored[std::string(key)] = value; });
    EXPECT_EQ(read(stored).recentFiles, fewer.recentFiles);
}

TEST(RememberedSettings, TakenFromTheState)
{
    ProgramState state = testing::StartedState();
    // A fresh state with an empty chooser directory gives exactly the start values.
    EXPECT_EQ(RememberSettings(state, ""), RememberedSettings{});

    state.drawing.LineKind = LineKind::Thick;
    state.drawing.DrawMode = DrawMode::Frame;
    state.drawing.MouseMode = false;
    state.drawing.VerticalWriting = true;
    // Zooming is what makes reduced true below; deepUndo is never set, so it stays false.
    Zoom(state);
    state.worksheet.setGridLines(true);
    state.Options.joinLines = true;
    state.file.LastFileName = U"a.txt";
    state.file.SaveEncoding = SaveEncoding::Utf8;
    state.file.OpenEncoding = OpenEncoding::Cp932;
    state.file.RecentFiles = {"/srv/a.txt"};
    // The chooser directory comes from this argument, not from the state.
    const RememberedSettings settings = RememberSettings(state, "/home/user/work");
    EXPECT_EQ(settings.lineKind, LineKind::Thick);
    EXPECT_EQ(settings.drawMode, DrawMode::Frame);
    EXPECT_FALSE(settings.mouseMode);
    EXPECT_TRUE(settings.verticalWriting);
    EXPECT_TRUE(settings.reduced);
    EXPECT_TRUE(settings.gridLines);
    EXPECT_TRUE(settings.options.joinLines);
    EXPECT_FALSE(settings.options.deepUndo);
    EXPECT_EQ(settings.chooserDirectory, "/home/user/work");
    EXPECT_EQ(settings.lastFileName, U"a.txt");
    EXPECT_EQ(settings.saveEncoding, SaveEncoding::Utf8);
    EXPECT_EQ(settings.openEncoding, OpenEncoding::Cp932);
    EXPECT_EQ(settings.recentFiles, state.file.RecentFiles);
}

}  // namespace
}  // namespace tabulo
