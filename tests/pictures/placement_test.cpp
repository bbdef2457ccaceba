// The board pictures' placement: every board's plan keeps the rules, each rule catches
// its fault on a small hand-made plan, the generator refuses a broken plan, and a view
// chooses its mark as it should on boards with few pads.
#include "board.h"
#include "fonts.h"
#include "placement.h"
#include "sheet.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace picgen {
namespace {

// The fonts are loaded on the first call and shared by every later plan and drawing. That first
// call comes from inside a test, so it always runs after main has built the QGuiApplication.
const Fonts& fonts()
{
    static const Fonts loaded = loadFonts();
    return loaded;
}

// Puts each violation on its own indented line as "rule: detail". An empty list gives an empty
// string, so a passing check adds nothing to the message.
std::string describe(const std::vector<Violation>& violations)
{
    std::string text;
    for (const Violation& v : violations)
        text += "\n  " + v.rule.toStdString() + ": " + v.detail.toStdString();
    return text;
}

// Returns the text of every Label item in item order and skips all other kinds.
std::vector<QString> labelTexts(const Placement& p)
{
    std::vector<QString> texts;
    for (const Item& item : p.items)
        if (item.kind == ItemKind::Label)
            texts.push_back(item.text);
    return texts;
}

// ---- every board ----

class EveryBoard : public testing::TestWithParam<int> {};

// Pair boards must show "Point A" and "Point B". Single boards must show "Flash point" and the
// marked pad's own name. S1 and S2 must both appear exactly when the slot has buttons.
TEST_P(EveryBoard, KeepsEveryRuleAndLabelsItsMark)
{
    const int slot = GetParam();
    const BoardSlot& s = boardSlots()[static_cast<std::size_t>(slot)];
    const BoardPlan plan = planBoard(slot, fonts());
    // The second call to check only builds the failure message.
    EXPECT_TRUE(check(plan.placement).empty()) << describe(check(plan.placement));

    const std::vector<QString> texts = labelTexts(plan.placement);
    auto has = [&](const QString& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    if (s.pair) {
        EXPECT_TRUE(has("Point A") && has("Point B"));
    } else {
        EXPECT_TRUE(has("Flash point"));
        // For a single board, marked.single indexes layout.singles, so the name is the one on the
        // marked pad.
        const QString name = plan.layout.singles[static_cast<std::size_t>(plan.marked.single)].name;
        EXPECT_TRUE(has(name)) << name.toStdString();
    }
    // Comparing with s.buttons catches both faults: a buttonless board showing both labels, and a
    // board with buttons missing either one.
    EXPECT_EQ(has("S1") && has("S2"), s.buttons);

    // Names once on a board, so that no two pads anywhere on it read the same.
    std::set<QString> names;
    // insert returns false in second for a name already seen, and the repeated name is printed.
    for (const TestPad& pad : plan.layout.singles)
        EXPECT_TRUE(names.insert(pad.name).second) << pad.name.toStdString();
}

// Range is half-open, so this covers slots 0 to kBoards - 1.
INSTANTIATE_TEST_SUITE_P(Boards, EveryBoard, testing::Range(0, kBoards));

TEST(SecondViews, MarkAnotherPlaceOnTheSameBoard)
{
    // Each pair of slots is two views of one board. Both must have the same layout size and mark
    // different areas.
    for (const auto& [first, second] : {std::pair{9, 22}, std::pair{6, 25}, std::pair{28, 29}}) {
        const BoardPlan a = planBoard(first, fonts());
        const BoardPlan b = planBoard(second, fonts());
        EXPECT_EQ(a.layout.size, b.layout.size) << first;
        EXPECT_NE(a.area, b.area) << first << " and " << second;
    }
}

TEST(Generator, RefusesABrokenPlanNamingThePictureAndTheRule)
{
    // moveRight sets the label's right edge to 5 past the inset's right edge, so the marked pad's
    // name straddles the frame.
    BoardPlan plan = planBoard(6, fonts());
    const QString name = plan.layout.singles[static_cast<std::size_t>(plan.marked.single)].name;
    for (Item& item : plan.placement.items)
        if (item.kind == ItemKind::Label && item.text == name)
            item.box.moveRight(kInset.right() + 5);
    try {
        // FAIL is reached only if drawing does not throw. The message must name the picture (slot
        // 6 as "board-06") and the rule.
        drawBoard(plan, fonts());
        FAIL() << "drew a plan whose label crosses the frame";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("board-06: label cut by the inset frame"), std::string::npos) << e.what();
    }
}

// ---- each rule on a small plan ----

// A sound plan: a marked pad P with its ring, tag and name, another pad Q, a part, a chip
// on the board, the steps and a callout line clear of everything.
struct Fixture {
    // Indices into p.items for the items the breakages change. They stay valid because items are
    // only appended.
    Placement p;
    std::size_t tag = 0, name = 0, pad = 0, other = 0, steps = 0;

    Fixture()
    {
        p.name = "board-99";
        p.picture = QRectF(0, 0, 450, 465);
        p.inset = QRectF(240, 40, 160, 160);
        p.frameWidth = 2;
        // The area spans x 20..60, so the callout starts at the middle of its right edge (60,120).
        // It ends at x 238, 2 short of the inset's left edge, level with P's centre (320,120).
        p.area = QRectF(20, 100, 40, 40);
        p.callout = QLineF(60, 120, 238, 120);
        pad = add({ItemKind::Pad, QRectF(313, 113, 14, 14), "pad P"});
        // The ring is centred on P, is 4 wider on each side, and owns P's index.
        add({ItemKind::Mark, QRectF(309, 109, 22, 22), "ring", static_cast<int>(pad)});
        other = add({ItemKind::Pad, QRectF(353, 163, 14, 14), "pad Q"});
        // The part sits inside the inset's top-left corner. The chip sits above the callout line,
        // so the line stays clear.
        add({ItemKind::Part, QRectF(250, 60, 10, 6), "part"});
        add({ItemKind::Chip, QRectF(100, 40, 40, 30), "chip"});
        // The steps lie below the inset (y 230..380). The footer runs from y 448 to 462, inside
        // the 465-high picture.
        steps = add({ItemKind::Text, QRectF(240, 230, 200, 150), "steps"});
        add({ItemKind::Text, QRectF(4, 448, 442, 14), "footer"});
        // The tag spans y 133..151 just below the ring (bottom 131). The name spans x 333..365
        // just right of the ring (right edge 331), and both stay inside the inset.
        tag = add(label("Flash point", QRectF(283, 133, 74, 18)));
        name = add(label("TP1", QRectF(333, 111, 32, 18)));
    }

    // Returns the new item's index. Keep indices, not references from at(), across later adds,
    // since push_back can reallocate.
    std::size_t add(Item item)
    {
        p.items.push_back(item);
        return p.items.size() - 1;
    }

    Item label(const QString& text, const QRectF& box) const
    {
        // Labels belong to P and are marked. They get 9.5 letters in near-black ink on a white
        // plate.
        Item item{ItemKind::Label, box, text, static_cast<int>(pad), true};
        item.letterHeight = 9.5;
        item.ink = QColor(0x10, 0x10, 0x10);
        item.plate = Qt::white;
        return item;
    }

    Item& at(std::size_t i) { return p.items[i]; }
};

TEST(PlacementRules, AcceptTheSoundFixture)
{
    const Fixture f;
    EXPECT_TRUE(check(f.p).empty()) << describe(check(f.p));
}

struct Breakage {
    const char* label;
    std::function<void(Fixture&)> breakIt;
    const char* rule;
};

std::vector<Breakage> breakages()
{
    // The name moves to 300..332 × 140..158, overlapping the tag at 283..357 × 133..151.
    return {
        {"LabelsOverlap", [](Fixture& f) { f.at(f.name).box.moveTopLeft(QPointF(300, 140)); }, "labels overlap"},
        {"LabelOverAPart", [](Fixture& f) { f.at(f.name).box.moveTopLeft(QPointF(245, 55)); },
         "label covers something"},
        {"LabelOverAnotherPad", [](Fixture& f) { f.at(f.other).box.moveTopLeft(QPointF(340, 113)); },
         "label covers something"},
        {"LabelCutByTheFrame", [](Fixture& f) { f.at(f.name).box.moveLeft(385); }, "label cut by the inset frame"},
        {"TwoLabelsReadTheSame", [](Fixture& f) { f.at(f.name).text = "Flash point"; }, "two labels read the same"},
        {"TagAwayFromItsRing", [](Fixture& f) { f.at(f.tag).box.translate(0, 20); }, "label not beside what it names"},
        {"TagNearerAnotherPad", [](Fixture& f) { f.at(f.other).box.moveTopLeft(QPointF(316, 154)); },
         "label nearer another pad"},
        {"MarkedNameTooSmall", [](Fixture& f) { f.at(f.name).letterHeight = 8.5; }, "letters too small"},
        {"OtherNameTooSmall",
         [](Fixture& f) {
             // An unmarked name is still held to a minimum, shown here with 6.
             f.at(f.name).marked = false;
             f.at(f.name).letterHeight = 6;
         },
         "letters too small"},
        {"FaintTag", [](Fixture& f) { f.at(f.tag).ink = QColor(0xE0, 0x60, 0x60); }, "letters too faint"},
        {"LabelOutsideThePicture", [](Fixture& f) { f.at(f.name).box.moveLeft(440); }, "label outside the picture"},
        {"CalloutThroughAChipWithAClearLine",
         [](Fixture& f) { f.add({ItemKind::Chip, QRectF(120, 110, 30, 20), "chip in the way"}); },
         "callout line crosses a chip though a clear line exists"},
        {"CalloutThroughTheSteps", [](Fixture& f) { f.p.callout = QLineF(60, 140, 300, 260); },
         "callout line crosses text"},
        {"StepsIntoTheFooter", [](Fixture& f) { f.at(f.steps).box.setHeight(230); }, "text out of its place"},
    };
}

// Test names and messages show the breakage's label, not its function.
void PrintTo(const Breakage& b, std::ostream* os)
{
    *os << b.label;
}

class BrokenPlan : public testing::TestWithParam<Breakage> {};

// The breakage's rule must be among the violations, though others may appear too. requireSound
// must then refuse the plan.
TEST_P(BrokenPlan, BreaksItsRule)
{
    Fixture f;
    GetParam().breakIt(f);
    const std::vector<Violation> broken = check(f.p);
    const bool named = std::any_of(broken.begin(), broken.end(),
                                   [](const Violation& v) { return v.rule == GetParam().rule; });
    EXPECT_TRUE(named) << "expected \"" << GetParam().rule << "\", got" << describe(broken);
    EXPECT_THROW(requireSound(f.p), std::runtime_error);
}

// Each label becomes the test's name, so labels must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Rules, BrokenPlan, testing::ValuesIn(breakages()),
                         [](const testing::TestParamInfo<Breakage>& param) { return std::string(param.param.label); });

TEST(PlacementRules, AcceptACalloutThroughAChipWhenEveryLineCrossesOne)
{
    // The wall spans the picture's full height between x 120 and 150. Every line from the area (x
    // ≤ 60) to the inset (x ≥ 240) crosses it.
    Fixture f;
    // A wall of chips between the red rectangle and the inset.
    f.add({ItemKind::Chip, QRectF(120, 0, 30, 465), "wall"});
    // bestCallout must still return a line of nonzero length. check accepts it because no clear
    // line exists.
    f.p.callout = bestCallout(f.p);
    ASSERT_GT(f.p.callout.length(), 0);
    EXPECT_TRUE(crossesChip(f.p, f.p.callout));
    EXPECT_TRUE(check(f.p).empty()) << describe(check(f.p));
}

TEST(PlacementRules, TheChosenCalloutGoesRoundAChip)
{
    Fixture f;
    // The chip covers y 100..140 where the fixture's line runs at y 120, so the chosen line must
    // avoid it.
    f.add({ItemKind::Chip, QRectF(120, 100, 30, 40), "chip in the way"});
    f.p.callout = bestCallout(f.p);
    EXPECT_FALSE(crossesChip(f.p, f.p.callout));
    EXPECT_TRUE(check(f.p).empty()) << describe(check(f.p));
}

// ---- which pads a view marks ----

BoardSlot view(int number, bool pair)
{
    // Only the view number and the pair flag vary. The other fields are fixed, and buttons is
    // false.
    return {QStringLiteral("Motorola test"), 0, number, pair, false, BoardForm::Bar};
}

Layout padsAt(std::vector<QPointF> singles, std::vector<std::pair<QPointF, QPointF>> pairs)
{
    // Only pad centres are set. Every other field is default-initialised.
    Layout L;
    for (const QPointF& c : singles)
        L.singles.push_back({c, {}, {}, {}});
    for (const auto& [a, b] : pairs)
        L.pairs.push_back({a, b, {}, {}});
    return L;
}

const MarkTest kAllGood = [](const BoardSlot&, const Marked&) { return true; };

TEST(Marks, FirstViewTakesTheFirstGoodPad)
{
    const Layout L = padsAt({{10, 10}, {100, 10}, {50, 50}}, {{{20, 100}, {25, 100}}});
    // The arguments are markFor(layout, this view, first view, test), and a Marked holds a single
    // index and a pair index. View 0 takes the lowest index the test accepts.
    EXPECT_EQ(markFor(L, view(0, false), view(0, false), kAllGood).single, 0);
    EXPECT_EQ(markFor(L, view(0, true), view(0, true), kAllGood).pair, 0);
    const MarkTest notFirst = [](const BoardSlot&, const Marked& m) { return m.single != 0; };
    EXPECT_EQ(markFor(L, view(0, false), view(0, false), notFirst).single, 1);
    const MarkTest none = [](const BoardSlot&, const Marked&) { return false; };
    // When no candidate is good, the first view falls back to index 0 and does not throw.
    EXPECT_EQ(markFor(L, view(0, false), view(0, false), none).single, 0);
}

TEST(Marks, SecondViewTakesTheFarthestFromTheFirstViewsMark)
{
    // Pads A, B, C and two pairs; the pair P0 lies far from A.
    const Layout L = padsAt({{10, 10}, {190, 10}, {10, 150}}, {{{198, 200}, {202, 200}}, {{60, 60}, {64, 60}}});
    struct Case {
        bool firstPair, secondPair;
        Marked expected;
    };
    const Case cases[] = {
        {false, false, {1, -1}}, // from A: B (180) beats C (140)
        {false, true, {-1, 0}},  // from A: P0 (268) beats P1 (72)
        {true, false, {0, -1}},  // from P0: A (268) beats C (197) and B (190)
        {true, true, {-1, 1}},   // P0 is the first view's own
    };
    for (const Case& c : cases) {
        const Marked m = markFor(L, view(1, c.secondPair), view(0, c.firstPair), kAllGood);
        EXPECT_EQ(m.single, c.expected.single) << c.firstPair << c.secondPair;
        EXPECT_EQ(m.pair, c.expected.pair) << c.firstPair << c.secondPair;
    }
    // Of the good ones: B is not good, so C.
    const MarkTest notB = [](const BoardSlot&, const Marked& m) { return m.single != 1; };
    // Without B, C at 140 is the farthest from A.
    EXPECT_EQ(markFor(L, view(1, false), view(0, false), notB).single, 2);
}

TEST(Marks, BoardsWithTooFewPadsAreRefused)
{
    const Layout one = padsAt({{10, 10}}, {});
    EXPECT_EQ(markFor(one, view(0, false), view(0, false), kAllGood).single, 0);
    // One single pad is enough for view 0 but leaves none for view 1. A pair view throws with no
    // pairs at all.
    EXPECT_THROW(markFor(one, view(1, false), view(0, false), kAllGood), std::runtime_error);
    EXPECT_THROW(markFor(one, view(0, true), view(0, true), kAllGood), std::runtime_error);
    const Layout onePair = padsAt({}, {{{10, 10}, {14, 10}}});
    // One pair leaves nothing for a second pair view, and an empty layout leaves nothing for any
    // second view.
    EXPECT_THROW(markFor(onePair, view(1, true), view(0, true), kAllGood), std::runtime_error);
    EXPECT_THROW(markFor(padsAt({}, {}), view(1, false), view(0, false), kAllGood), std::runtime_error);
}

} // namespace
} // namespace picgen

int main(int argc, char** argv)
{
    // Qt reads the platform when the QGuiApplication is built, so this must come first. Offscreen
    // lets the tests run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
