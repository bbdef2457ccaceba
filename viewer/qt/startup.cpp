/*
 * Checks that Qt can find a display, then turns the decoded pictures into the opened window.
 * openWindow takes the pictures on a joining thread while the look loads on the calling thread.
 * Only when every picture decoded does it release the picture files, build the window and open it;
 * otherwise the failures go to the reporter and the caller gets null.
 */
#include "startup.h"

#include "layout.h"
#include "look.h"

#include <QMessageBox>

#include <cstdio>
#include <thread>

namespace viewer_qt {

std::optional<QString> displayProblem(const std::function<QString(const char* variable)>& variable)
{
    // A platform named outright (offscreen, vnc, eglfs...) needs neither variable.
    if (!variable("QT_QPA_PLATFORM").isEmpty())
        return std::nullopt;
    // An empty value counts as unset, so either variable must hold some text.
    if (!variable("DISPLAY").isEmpty() || !variable("WAYLAND_DISPLAY").isEmpty())
        return std::nullopt;
    return QStringLiteral("no display available: DISPLAY and WAYLAND_DISPLAY are both unset "
                          "(or set QT_QPA_PLATFORM to choose another platform)");
}

void reportOnScreen(const QStringList& failures)
{
    for (const QString& failure : failures)
        std::fprintf(stderr, "%s\n", qPrintable(failure));
    QMessageBox::critical(nullptr, QString::fromUtf8(viewer::kWindow.caption.data(),
                                                     static_cast<qsizetype>(viewer::kWindow.caption.size())),
                          QStringLiteral("The program cannot start: its pictures could not be read.\n\n%1")
                              .arg(failures.join(QLatin1Char('\n'))));
}

std::unique_ptr<MotorolaWindow> openWindow(PictureDecoding& decoding, const StartFailureReporter& report)
{
    DecodedPictures pictures;
    {
        // The look loads while the last pictures decode; both are done before the
        // window is created, and no thread outlives this block.
        std::jthread taking([&pictures, &decoding] { pictures = decoding.take(); });
        // applyLook runs on this thread; the jthread joins at the closing brace, so `pictures` is
        // complete before it is read below.
        applyLook();
    }
    if (!pictures.failures.isEmpty()) {
        report(pictures.failures);
        return nullptr;
    }
    // Only reached once every picture is decoded, as releasePictureFiles requires.
    releasePictureFiles();
    auto window = std::make_unique<MotorolaWindow>(std::move(pictures));
    window->open();
    return window;
}

std::unique_ptr<MotorolaWindow> openWindow(const EncodedPictures& encoded, const StartFailureReporter& report)
{
    // Destroyed on return, after take() has already waited for its workers.
    PictureDecoding decoding(encoded);
    return openWindow(decoding, report);
}

} // namespace viewer_qt
