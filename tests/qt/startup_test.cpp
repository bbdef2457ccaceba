// Before the window: the display check, and pictures that do not decode.
#include "startup.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace viewer_qt {
namespace {

struct Environment {
    std::string name;
    std::map<std::string, QString> variables;
    bool startsWindow;
};

class DisplayCheck : public testing::TestWithParam<Environment> {};

TEST_P(DisplayCheck, StopsOnlyWhereNoDisplayCanBeFound)
{
    const auto& variables = GetParam().variables;
    const auto problem = displayProblem([&variables](const char* name) {
        const auto found = variables.find(name);
        return found == variables.end() ? QString() : found->second;
    });
    EXPECT_EQ(!problem.has_value(), GetParam().startsWindow);
    if (problem) {
        EXPECT_TRUE(problem->startsWith(QStringLiteral("no display available"))) << qPrintable(*problem);
        EXPECT_TRUE(problem->contains(QStringLiteral("DISPLAY and WAYLAND_DISPLAY"))) << qPrintable(*problem);
        EXPECT_FALSE(problem->contains(QLatin1Char('\n')));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayCheck,
    testing::Values(Environment{"NothingSet", {}, false},
                    Environment{"BothEmpty", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false},
                    Environment{"X11", {{"DISPLAY", ":0"}}, true},
                    Environment{"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, true},
                    Environment{"Offscreen", {{"QT_QPA_PLATFORM", "offscreen"}}, true},
                    Environment{"PlatformNamed", {{"QT_QPA_PLATFORM", "vnc"}, {"DISPLAY", ""}}, true}),
    [](const testing::TestParamInfo<Environment>& param) { return param.param.name; });

const unsigned char kNotAPicture[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};

// The built-in set with some pictures broken the ways a file can be.
EncodedPictures brokenSet()
{
    EncodedPictures set = builtInPictures();
    set.boards[7].bytes = set.boards[7].bytes.first(100); // a JPEG cut off inside its headers
    set.handsets[3].bytes = pictures::Bytes(kNotAPicture);
    set.banner.bytes = set.banner.bytes.first(20); // a BMP without its pixels
    return set;
}

TEST(PictureFailure, EveryBrokenPictureIsNamedWithItsFileAndNothingIsShown)
{
    QStringList reported;
    int reports = 0;
    const auto window = openWindow(brokenSet(), [&](const QStringList& failures) {
        ++reports;
        reported = failures;
    });
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(reports, 1);
    ASSERT_EQ(reported.size(), 3) << qPrintable(reported.join('\n'));
    EXPECT_TRUE(reported[0].startsWith(QStringLiteral("board picture 7 (board-07.jpg): "))) << qPrintable(reported[0]);
    EXPECT_EQ(reported[1], QStringLiteral("handset picture 3 (handset-03.gif): not a JPEG, GIF, BMP or icon file"));
    EXPECT_TRUE(reported[2].startsWith(QStringLiteral("banner picture (banner.bmp): "))) << qPrintable(reported[2]);
    for (const QString& line : reported)
        EXPECT_GT(line.section(QStringLiteral("): "), 1).size(), 0) << "no reason given: " << qPrintable(line);
    for (const QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible()) << qPrintable(widget->objectName());
}

TEST(PictureFailure, TheBuiltInSetDecodesWithoutFailures)
{
    const DecodedPictures decoded = decodePictures();
    EXPECT_TRUE(decoded.failures.isEmpty()) << qPrintable(decoded.failures.join('\n'));
    EXPECT_EQ(pictures::fileOf(pictures::board(22)), "board-22.bmp");
    EXPECT_EQ(pictures::fileOf(pictures::icon()), "icon.ico");
}

} // namespace
} // namespace viewer_qt
