#include "caption_font.h"

#include "layout.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace viewer::win32 {

namespace {

// The layout is in pixels, so the font is made at a size in pixels that the
// system's DPI does not change. 11 pixels is 8 points at 96 DPI, the dialog font
// the layout was drawn for, in the face the system shows its dialogs in
// (Microsoft Sans Serif on Windows, Tahoma under Wine). A face standing in for
// it may be wider, and the check boxes grow with the DPI: the font then takes a
// pixel less at a time until every caption fits.
constexpr int kFontPixels = 11;
constexpr int kSmallestFontPixels = 8;

HFONT dialogFont(int pixels)
{
    return CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg");
}

std::wstring widen(std::string_view text) { return {text.begin(), text.end()}; }

// How far the text reaches from where it starts, in the font selected into the
// DC: its advance, or its ink where that runs further. Under Wine some faces
// draw several pixels past the advance GetTextExtentPoint32 reports.
int drawnWidth(HDC dc, const std::wstring& text)
{
    SIZE size{};
    if (text.empty() || !GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size))
        return 0;
    const int width = size.cx + size.cy; // room for ink past the advance
    const int height = size.cy;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC scratch = CreateCompatibleDC(dc);
    if (!bitmap || !scratch) {
        if (bitmap)
            DeleteObject(bitmap);
        if (scratch)
            DeleteDC(scratch);
        return size.cx;
    }
    const HGDIOBJ previousBitmap = SelectObject(scratch, bitmap);
    const HGDIOBJ previousFont = SelectObject(scratch, GetCurrentObject(dc, OBJ_FONT));
    PatBlt(scratch, 0, 0, width, height, WHITENESS);
    SetTextColor(scratch, RGB(0, 0, 0));
    SetBkMode(scratch, TRANSPARENT);
    TextOutW(scratch, 0, 0, text.c_str(), static_cast<int>(text.size()));
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    int inkEnd = 0;
    for (int y = 0; y < height; ++y)
        for (int x = width - 1; x >= inkEnd; --x)
            if ((pixels[y * width + x] & 0xFFFFFFU) != 0xFFFFFFU) {
                inkEnd = x + 1;
                break;
            }
    SelectObject(scratch, previousFont);
    SelectObject(scratch, previousBitmap);
    DeleteDC(scratch);
    DeleteObject(bitmap);
    return std::max(static_cast<int>(size.cx), inkEnd);
}

// Whether the font selected into the DC fits every caption into the room its
// control leaves the text, where the system's controls draw it.
bool captionsFit(HDC dc)
{
    int zero = 0;
    GetCharWidth32W(dc, L'0', L'0', &zero);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    const auto fits = [dc](std::string_view caption, int room) { return drawnWidth(dc, widen(caption)) <= room; };
    for (const LayoutRow& row : kLayout) {
        int room = pixels(row.width);
        switch (row.kind) {
        case Kind::OptionButton:
            // The check box grows with the DPI; the text starts half a "0" and a
            // pixel after it.
            room -= 12 * dpi / 96 + 1 + zero / 2 + 1;
            break;
        case Kind::PushButton:
            room -= 2 * 3; // inside the 3-D edge and the focus rectangle
            break;
        case Kind::Label:
            break;
        case Kind::Frame:
        case Kind::PictureArray:
        case Kind::Picture:
            continue;
        }
        if (!fits(row.caption, room))
            return false;
        for (const ModelRow& model : kModels)
            if ((row.id == Command2 && !fits(model.firstViewCaption, room)) ||
                (row.id == Command3 && !fits(model.secondViewCaption, room)))
                return false;
    }
    return true;
}

} // namespace

HFONT createCaptionFont(HWND window)
{
    HDC dc = GetDC(window);
    HFONT font = nullptr;
    for (int size = kFontPixels; size >= kSmallestFontPixels; --size) {
        if (font)
            DeleteObject(font);
        font = dialogFont(size);
        if (!font)
            break;
        const HGDIOBJ previous = SelectObject(dc, font);
        const bool fit = captionsFit(dc);
        SelectObject(dc, previous);
        if (fit)
            break;
    }
    ReleaseDC(window, dc);
    return font;
}

} // namespace viewer::win32
