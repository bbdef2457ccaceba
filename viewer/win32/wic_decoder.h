// Decodes the built-in pictures with the Windows Imaging Component, which reads
// progressive JPEG, GIF, BMP and icon files alike.
#pragma once

#include <windows.h>

#include <cstddef>
#include <span>
#include <string>

struct IWICImagingFactory;

namespace viewer::win32 {

class WicDecoder {
public:
    // COM must be initialised on the calling thread.
    WicDecoder();
    ~WicDecoder();
    WicDecoder(const WicDecoder&) = delete;
    WicDecoder& operator=(const WicDecoder&) = delete;

    // The first frame of an encoded picture as a 32-bit top-down DIB section of
    // exactly `width` x `height` pixels; nullptr, with error() saying why, when
    // it cannot be decoded or has another size.
    [[nodiscard]] HBITMAP bitmap(std::span<const unsigned char> encoded, int width, int height);
    // An icon file's first image as an icon handle; nullptr on failure, as above.
    [[nodiscard]] HICON icon(std::span<const unsigned char> encoded, int width, int height);

    const std::wstring& error() const { return error_; }

private:
    std::nullptr_t fail(const wchar_t* step, long result);

    IWICImagingFactory* factory_ = nullptr;
    std::wstring error_;
};

} // namespace viewer::win32
