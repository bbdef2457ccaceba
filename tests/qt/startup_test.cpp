// Before the window: the display check, and pictures that do not decode.
#include "startup.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace viewer_qt {
namespace {

// One parameter of the display check. The name becomes the test's suffix, the variables are the
// only environment the check sees, and startsWindow says whether no problem is expected.
struct Environment {
    std::string name;
    std::map<std::string, QString> variables;
    bool startsWindow;
};

class DisplayCheck : public testing::TestWithParam<Environment> {};

TEST_P(DisplayCheck, StopsOnlyWhereNoDisplayCanBeFound)
{
    const auto& variables = GetParam().variables;
    // An unset name is looked up as a null QString, so these cases tell "absent" apart from "set
    // to empty" only through what displayProblem does with each.
    const auto problem = displayProblem([&variables](const char* name) {
        const auto found = variables.find(name);
        return found == variables.end() ? QString() : found->second;
    });
    // A problem must be reported exactly when the case says no window can start.
    EXPECT_EQ(!problem.has_value(), GetParam().startsWindow);
    if (problem) {
        EXPECT_TRUE(problem->startsWith(QStringLiteral("no display available"))) << qPrintable(*problem);
        EXPECT_TRUE(problem->contains(QStringLiteral("DISPLAY and WAYLAND_DISPLAY"))) << qPrintable(*problem);
        // The message must fit on one line.
        EXPECT_FALSE(problem->contains(QLatin1Char('\n')));
    }
}

// BothEmpty shows that empty variables count as no display. PlatformNamed shows that a named
// platform is enough, even with an empty DISPLAY.
INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayCheck,
    testing::Values(Environment{"NothingSet", {}, false},
                    Environment{"BothEmpty", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false},
                    Environment{"X11", {{"DISPLAY", ":0"}}, true},
                    Environment{"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, true},
                    Environment{"Offscreen", {{"QT_QPA_PLATFORM", "offscreen"}}, true},
                    Environment{"PlatformNamed", {{"QT_QPA_PLATFORM", "vnc"}, {"DISPLAY", ""}}, true}),
    [](const testing::TestParamInfo<Environment>& param) { return param.param.name; });

// Thirteen bytes of plain text, which must be rejected as no supported picture format.
const unsigned char kNotAPicture[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};

// A picture broken one of the ways a file can be, and the line that must name it.
struct Broken {
    const char* line; // the start of the reported line, file included
    const char* why;  // a word of the reason
    // Damages exactly one picture of the set it is given.
    std::function<void(EncodedPictures&)> breakIt;
};

const std::vector<Broken>& brokenPictures()
{
    // The cases are kept in report order (boards by slot, then handsets, banner and icon), because
    // the test below matches reported line i against case i.
    static const std::vector<Broken> cases = {
        {"board picture 7 (board-07.jpg): ", "end of JPEG",
         [](EncodedPictures& set) { set.boards[7].bytes = set.boards[7].bytes.first(100); }}, // inside its headers
        {"board picture 8 (board-08.jpg): ", "end of JPEG",
         [](EncodedPictures& set) { set.boards[8].bytes = set.boards[8].bytes.first(set.boards[8].bytes.size() / 2); }},
        {"board picture 22 (board-22.bmp): ", "cut off",
         [](EncodedPictures& set) { set.boards[22].bytes = set.boards[22].bytes.first(10000); }},
        {"handset picture 3 (handset-03.gif): not a JPEG, GIF, BMP or icon file", "",
         [](EncodedPictures& set) { set.handsets[3].bytes = pictures::Bytes(kNotAPicture); }},
        {"handset picture 5 (handset-05.gif): ", "",
         [](EncodedPictures& set) { set.handsets[5].bytes = set.handsets[5].bytes.first(set.handsets[5].bytes.size() - 40); }},
        {"banner picture (banner.bmp): ", "too short", // a BMP without its pixels
         [](EncodedPictures& set) { set.banner.bytes = set.banner.bytes.first(20); }},
        {"window icon (icon.ico): ", "", [](EncodedPictures& set) { set.icon.bytes = set.icon.bytes.first(30); }},
    };
    return cases;
}

TEST(PictureFailure, EveryBrokenPictureIsNamedWithItsFileAndNothingIsShown)
{
    EncodedPictures set = builtInPictures();
    for (const Broken& broken : brokenPictures())
        broken.breakIt(set);
    QStringList reported;
    int reports = 0;
    // The callback counts how often failures are reported and keeps the last list it was given.
    const auto window = openWindow(set, [&](const QStringList& failures) {
        ++reports;
        reported = failures;
    });
    EXPECT_EQ(window, nullptr);
    // All seven broken pictures must come in one report, not one report each.
    EXPECT_EQ(reports, 1);
    ASSERT_EQ(reported.size(), static_cast<qsizetype>(brokenPictures().size())) << qPrintable(reported.join('\n'));
    for (std::size_t i = 0; i < brokenPictures().size(); ++i) {
        const QString& line = reported[static_cast<qsizetype>(i)];
        EXPECT_TRUE(line.startsWith(QLatin1String(brokenPictures()[i].line))) << qPrintable(line);
        EXPECT_TRUE(line.contains(QLatin1String(brokenPictures()[i].why))) << qPrintable(line);
        // The text after "): " must not be empty, so each line gives a reason as well as a file.
        EXPECT_GT(line.section(QStringLiteral("): "), 1).size(), 0) << "no reason given: " << qPrintable(line);
    }
    // No top-level widget may be visible once the pictures fail.
    for (const QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible()) << qPrintable(widget->objectName());
}

// Each one alone: a worker that failed on one picture goes on with the next.
TEST(PictureFailure, OneBrokenPictureIsTheOnlyOneReported)
{
    for (const Broken& broken : brokenPictures()) {
        EncodedPictures set = builtInPictures();
        broken.breakIt(set);
        // One worker, so the failed picture and every picture after it go through the same
        // decoder.
        const DecodedPictures decoded = decodePictures(set, 1);
        ASSERT_EQ(decoded.failures.size(), 1) << qPrintable(decoded.failures.join('\n'));
        EXPECT_TRUE(decoded.failures[0].startsWith(QLatin1String(broken.line))) << qPrintable(decoded.failures[0]);
        int boards = 0;
        for (const QImage& board : decoded.boards)
            boards += board.isNull() ? 0 : 1;
        // At most one board may come out null, which happens only when the broken picture is a
        // board.
        EXPECT_GE(boards, pictures::kBoardCount - 1);
    }
}

TEST(PictureFailure, TheBuiltInSetDecodesWithoutFailures)
{
    const DecodedPictures decoded = decodePictures();
    EXPECT_TRUE(decoded.failures.isEmpty()) << qPrintable(decoded.failures.join('\n'));
    const EncodedPictures encoded = builtInPictures();
    // These file names pin down the slots that the broken cases above name in their expected
    // lines.
    EXPECT_EQ(encoded.boards[22].file, "board-22.bmp");
    EXPECT_EQ(encoded.icon.file, "icon.ico");
}

} // namespace
} // namespace viewer_qt
