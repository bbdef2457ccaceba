// The slot tables: which model each board and handset picture shows.
#include "models.h"

namespace picgen {

namespace {

// What the generator draws on each board slot. The title, and which board a
// second view shows, come from the viewer's model table.
struct Drawing {
    bool pair;
    bool buttons;
    BoardForm form;
};

using F = BoardForm;
constexpr std::array<Drawing, kBoards> kDrawing{{
    {false, false, F::Flip}, // 0 A630
    {true, false, F::Bar}, // 1 C38x, C390
    {false, false, F::Bar}, // 2 C65x
    {false, false, F::Bar}, // 3 C975, C980
    {false, false, F::Bar}, // 4 E398, E1
    {false, false, F::Slim}, // 5 L6
    {false, false, F::Slim}, // 6 L7
    {false, false, F::Flip}, // 7 U6
    {false, false, F::Wide}, // 8 V3
    {false, false, F::Wide}, // 9 V3i
    {false, false, F::Flip}, // 10 V30x, V40x, V50x, V525, V60x
    {false, false, F::Flip}, // 11 V330, V535, V54x, V55x, V620
    {false, false, F::Flip}, // 12 V360
    {false, false, F::Flip}, // 13 V535, V545, E550, V550, V620
    {false, false, F::Flip}, // 14 V635
    {false, false, F::Bar}, // 15 V80
    {false, false, F::Flip}, // 16 V975, V1050
    {false, false, F::Flip}, // 17 V980
    {true, false, F::Bar}, // 18 E1000
    {false, false, F::Flip}, // 19 E375, E378i
    {false, false, F::Flip}, // 20 V18x
    {false, false, F::Flip}, // 21 V190
    {false, false, F::Wide}, // 22 V3i
    {false, false, F::Flip}, // 23 E770
    {false, false, F::Wide}, // 24 V3x
    {false, false, F::Slim}, // 25 L7
    {true, true, F::Pda}, // 26 A1000
    {false, false, F::Flip}, // 27 V22x
    {false, false, F::Bar}, // 28 E1070 (1)
    {true, false, F::Bar}, // 29 E1070 (2)
    {false, false, F::Flip}, // 30 V557
}};

} // namespace

const std::array<BoardSlot, kBoards>& boardSlots()
{
    static const std::array<BoardSlot, kBoards> table = [] {
        std::array<BoardSlot, kBoards> result{};
        for (const viewer::ModelRow& model : viewer::kModels) {
            const QString names =
                QString::fromUtf8(model.caption.data(), static_cast<qsizetype>(model.caption.size()));
            // Only E1070's two board pictures carry a variant number in their title.
            const bool numbered = model.option == viewer::Option26;
            auto fill = [&](int slot, int view) {
                const Drawing& drawing = kDrawing[static_cast<std::size_t>(slot)];
                QString title = QStringLiteral("Motorola ") + names;
                if (numbered)
                    title += QStringLiteral(" (%1)").arg(view + 1);
                result[static_cast<std::size_t>(slot)] = {title, model.boardSlot, view, drawing.pair,
                                                          drawing.buttons, drawing.form};
            };
            fill(model.boardSlot, 0);
            if (model.hasTwoViews())
                fill(model.secondBoardSlot, 1);
        }
        return result;
    }();
    return table;
}

const std::array<HandsetSlot, kHandsets>& handsetSlots()
{
    using F = HandsetForm;
    static const std::array<HandsetSlot, kHandsets> table = {{
        {F::QwertyFlip, QColor(0x5A, 0x60, 0x68), QColor(0xC8, 0xCC, 0xD0), false}, // A630
        {F::Bar, QColor(0x4C, 0x6A, 0x92), QColor(0xD8, 0xDE, 0xE6), true},         // C38x, C390
        {F::Bar, QColor(0xB4, 0xBA, 0xC2), QColor(0x3A, 0x5C, 0x9A), false},        // C65x
        {F::Bar, QColor(0x3C, 0x40, 0x46), QColor(0xB8, 0xBE, 0xC4), false},        // C975, C980
        {F::Bar, QColor(0x22, 0x24, 0x28), QColor(0x9A, 0xC8, 0xE8), false},        // E398, E1
        {F::Slim, QColor(0x1C, 0x1C, 0x20), QColor(0xA8, 0xAC, 0xB2), false},       // L6
        {F::Slim, QColor(0x8E, 0x94, 0x9C), QColor(0x24, 0x26, 0x2A), false},       // L7
        {F::Pebble, QColor(0x2E, 0x3A, 0x4C), QColor(0x8C, 0x9C, 0xB0), false},     // U6
        {F::Razr, QColor(0xB6, 0xBC, 0xC4), QColor(0x6C, 0x8C, 0xB8), false},       // V3
        {F::Razr, QColor(0x5E, 0x4A, 0x3C), QColor(0xC8, 0xB0, 0x90), false},       // V3i
        {F::Flip, QColor(0xA0, 0xB0, 0xC4), QColor(0x2C, 0x3C, 0x5C), false},       // V30x..
        {F::Flip, QColor(0xAA, 0xAE, 0xB4), QColor(0x30, 0x34, 0x3A), false},       // V330.. / V535..
        {F::Flip, QColor(0x1E, 0x2A, 0x44), QColor(0x9C, 0xA8, 0xBC), false},       // V360
        {F::Flip, QColor(0xAA, 0xAE, 0xB4), QColor(0x30, 0x34, 0x3A), false},       // same as slot 11
        {F::Flip, QColor(0xC4, 0xC8, 0xCC), QColor(0x18, 0x1A, 0x1E), false},       // V635
        {F::Slider, QColor(0x8C, 0xA4, 0xC0), QColor(0x26, 0x30, 0x40), false},     // V80
        {F::Flip, QColor(0x34, 0x38, 0x40), QColor(0xC0, 0xC4, 0xCA), true},        // V975, V1050
        {F::Flip, QColor(0x7C, 0x8C, 0xA8), QColor(0xE0, 0xE4, 0xEA), false},       // V980
        {F::Bar, QColor(0x9C, 0xA2, 0xAA), QColor(0x2A, 0x2E, 0x34), false},        // E1000
        {F::Flip, QColor(0xE4, 0xE6, 0xEA), QColor(0x3C, 0x6C, 0xB4), false},       // E375, E378i
        {F::Flip, QColor(0x88, 0x9E, 0xB8), QColor(0x24, 0x34, 0x4E), true},        // V18x
        {F::Flip, QColor(0x26, 0x3A, 0x6A), QColor(0xB4, 0xC0, 0xD4), false},       // V190
        {F::Razr, QColor(0x1C, 0x1E, 0x22), QColor(0x8C, 0x92, 0x9A), false},       // V3x
        {F::Flip, QColor(0x2A, 0x2C, 0x30), QColor(0xCC, 0xD0, 0xD4), false},       // E770
        {F::Pda, QColor(0xB0, 0xB4, 0xBA), QColor(0x40, 0x44, 0x4C), false},        // A1000
        {F::Flip, QColor(0x9E, 0x4C, 0x7C), QColor(0xE8, 0xD0, 0xDE), false},       // V22x
        {F::Bar, QColor(0x16, 0x18, 0x1C), QColor(0xD0, 0xA0, 0x40), false},        // E1070
        {F::Flip, QColor(0x54, 0x58, 0x60), QColor(0xD8, 0xDA, 0xDE), false},       // V557
    }};
    return table;
}

} // namespace picgen
