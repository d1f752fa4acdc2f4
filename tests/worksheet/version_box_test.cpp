/*
 * Checks that ShowVersion sends exactly one OK-button message to a fake message box, with the
 * expected title and text that starts with the version line.
 */
#include <gtest/gtest.h>

#include "support/fakes.h"
#include "worksheet/version_box.h"

namespace tabulo {
namespace {

using testing::FakeMessageBox;

TEST(ShowVersion, ShowsTheVersionWithItsTitle)
{
    FakeMessageBox messages;
    ShowVersion(messages);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, U"ｳﾞｧｰｼﾞｮﾝ情報");
    // The first 20 characters are the version line ending in a carriage return, and the next check
    // requires further text after it.
    EXPECT_EQ(messages.shown[0].text.substr(0, 20), U"Tabulo Version 2.01\r");
    EXPECT_GT(messages.shown[0].text.size(), 20u);
    EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);
}

}  // namespace
}  // namespace tabulo
