#include "startup.h"

#include "look.h"

#include <thread>

namespace viewer_qt {

std::unique_ptr<MotorolaWindow> openWindow()
{
    DecodedPictures pictures;
    {
        // The look loads while the pictures decode; both are done before the
        // window is created, and no thread outlives this block.
        std::jthread decoding([&pictures] { pictures = decodePictures(); });
        applyLook();
    }
    auto window = std::make_unique<MotorolaWindow>(std::move(pictures));
    window->open();
    return window;
}

} // namespace viewer_qt
