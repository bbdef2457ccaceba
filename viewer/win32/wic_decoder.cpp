/*
 * Turns encoded picture bytes into GDI bitmaps and icons through one WIC imaging factory made at
 * construction. bitmap reads the bytes through an in-memory stream, takes the first frame, rejects
 * any size other than the one asked for, converts it to 32-bit BGRA and copies the rows into a DIB
 * section; icon builds on bitmap and adds an all-clear mask. Each failure returns nullptr and
 * leaves its reason in error_, which the next failure overwrites. The Com holders release every
 * intermediate interface when bitmap returns, on every path.
 */
#include "wic_decoder.h"

#include <wincodec.h>

#include <cstdio>
#include <cstddef>
#include <vector>

namespace viewer::win32 {

namespace {

// Owns one COM reference.
template <class T>
class Com {
public:
    Com() = default;
    ~Com()
    {
        if (pointer_)
            pointer_->Release();
    }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;

    T* operator->() const { return pointer_; }
    T* get() const { return pointer_; }
    T** out() { return &pointer_; }

private:
    T* pointer_ = nullptr;
};

} // namespace

WicDecoder::WicDecoder()
{
    const HRESULT result = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                            IID_PPV_ARGS(&factory_));
    // Without a factory, factory_ stays null, error_ keeps this reason, and every later bitmap
    // call returns nullptr at once without changing it.
    if (FAILED(result))
        fail(L"creating the imaging factory", result);
}

WicDecoder::~WicDecoder()
{
    if (factory_)
        factory_->Release();
}

// Formats the step and the code as eight hex digits after "failed", cut to 128 characters;
// returning nullptr lets callers write "return fail(...)" from functions returning handles.
std::nullptr_t WicDecoder::fail(const wchar_t* step, long result)
{
    wchar_t text[128];
    std::swprintf(text, std::size(text), L"%ls failed (0x%08lX)", step, static_cast<unsigned long>(result));
    error_ = text;
    return nullptr;
}

HBITMAP WicDecoder::bitmap(std::span<const unsigned char> encoded, int width, int height)
{
    if (!factory_)
        return nullptr;
    Com<IWICStream> stream;
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    Com<IWICFormatConverter> converter;
    // The stream only reads; WIC merely lacks a const overload.
    auto* bytes = const_cast<BYTE*>(encoded.data());
    HRESULT result = factory_->CreateStream(stream.out());
    if (SUCCEEDED(result))
        result = stream->InitializeFromMemory(bytes, static_cast<DWORD>(encoded.size()));
    if (FAILED(result))
        return fail(L"opening the picture", result);
    result = factory_->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                               decoder.out());
    if (SUCCEEDED(result))
        result = decoder->GetFrame(0, frame.out());
    if (FAILED(result))
        return fail(L"decoding the picture", result);

    UINT frameWidth = 0;
    UINT frameHeight = 0;
    result = frame->GetSize(&frameWidth, &frameHeight);
    if (FAILED(result))
        return fail(L"reading the picture's size", result);
    // Asked for 32x32 while the frame is 48x48, this stores "the picture is 48x48 pixels, not
    // 32x32" and no conversion is attempted.
    if (frameWidth != static_cast<UINT>(width) || frameHeight != static_cast<UINT>(height)) {
        wchar_t text[128];
        std::swprintf(text, std::size(text), L"the picture is %ux%u pixels, not %dx%d", frameWidth,
                      frameHeight, width, height);
        error_ = text;
        return nullptr;
    }

    result = factory_->CreateFormatConverter(converter.out());
    if (SUCCEEDED(result))
        result = converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                                       nullptr, 0.0, WICBitmapPaletteTypeCustom);
    if (FAILED(result))
        return fail(L"converting the picture", result);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down, as WIC hands the rows over
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return fail(L"creating the bitmap", static_cast<long>(GetLastError()));
    // For width 32 a row is 128 bytes and the whole copy 4096 bytes; 32-bit DIB rows need no
    // padding, so this stride matches the section's layout.
    const UINT stride = static_cast<UINT>(width) * 4;
    result = converter->CopyPixels(nullptr, stride, stride * static_cast<UINT>(height), static_cast<BYTE*>(bits));
    if (FAILED(result)) {
        // The bitmap is not handed out on this path, so it is freed here.
        DeleteObject(bitmap);
        return fail(L"copying the picture's pixels", result);
    }
    return bitmap;
}

HICON WicDecoder::icon(std::span<const unsigned char> encoded, int width, int height)
{
    HBITMAP colour = bitmap(encoded, width, height);
    if (!colour)
        return nullptr;
    // The colour bitmap carries the icon's alpha, so the mask adds nothing: all clear.
    const std::vector<unsigned char> clear(static_cast<std::size_t>((width + 15) / 16 * 2 * height), 0);
    HBITMAP mask = CreateBitmap(width, height, 1, 1, clear.data());
    ICONINFO info{TRUE, 0, 0, mask, colour};
    HICON icon = mask ? CreateIconIndirect(&info) : nullptr;
    if (!icon)
        fail(L"creating the icon", static_cast<long>(GetLastError()));
    // The icon keeps its own copies, so both bitmaps are freed whether or not it was made; the
    // caller owns only the returned icon.
    if (mask)
        DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}

} // namespace viewer::win32
