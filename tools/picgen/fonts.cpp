// Loads the lettering typefaces by path rather than through whatever fontconfig would pick.
#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <stdexcept>

namespace picgen {
namespace {

QString registerFont(const QString& path)
{
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        throw std::runtime_error("cannot load font " + path.toStdString());
    return families.front();
}

} // namespace

QFont Fonts::make(double pixelSize, bool isBold) const
{
    QFont font(isBold ? bold : regular);
    // Sized in points on canvases fixed at 96 dpi (see canvas()), so fractional sizes
    // survive; a pixel size would round them.
    font.setPointSizeF(pixelSize * 72.0 / 96.0);
    font.setBold(isBold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias | QFont::NoFontMerging));
    font.setKerning(true);
    return font;
}

QImage canvas(int width, int height, QColor ground)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(ground);
    return image;
}

Fonts loadFonts()
{
    const QString dir = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
    return {registerFont(dir + "DejaVuSans.ttf"), registerFont(dir + "DejaVuSans-Bold.ttf")};
}

} // namespace picgen
