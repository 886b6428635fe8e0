#include "views/shell/ShellPlatform.h"

#include <QCoreApplication>
#include <QDesktopServices>

namespace views {

namespace {

ShellPlatform::UrlOpener& urlOpener() {
    static ShellPlatform::UrlOpener opener;
    return opener;
}

ShellPlatform::ExitHandler& exitHandler() {
    static ShellPlatform::ExitHandler handler;
    return handler;
}

} // namespace

void ShellPlatform::openUrl(const QUrl& url) {
    // An address left empty in the settings opens nothing.
    if (url.isEmpty() || !url.isValid()) return;
    if (urlOpener())
        urlOpener()(url);
    else
        QDesktopServices::openUrl(url);
}

void ShellPlatform::exitApplication(int code) {
    if (exitHandler())
        exitHandler()(code);
    else if (QCoreApplication::instance())
        QCoreApplication::exit(code);
}

void ShellPlatform::setUrlOpener(UrlOpener opener) {
    urlOpener() = std::move(opener);
}

void ShellPlatform::setExitHandler(ExitHandler handler) {
    exitHandler() = std::move(handler);
}

} // namespace views
