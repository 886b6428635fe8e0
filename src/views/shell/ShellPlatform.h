#pragma once

#include <QUrl>
#include <functional>

namespace views {

// What the shell's views ask of the platform outside the client: showing an address in the
// browser or the store application, and ending the application. Tests put their own handlers
// in place to see what was asked.
class ShellPlatform {
public:
    using UrlOpener = std::function<void(const QUrl&)>;
    using ExitHandler = std::function<void(int)>;

    // Hands the address to the platform; an empty or malformed one is not opened.
    static void openUrl(const QUrl& url);
    // Ends the application with this exit code; without an application object it does nothing.
    static void exitApplication(int code);

    // Replace the platform's own handling; an empty function restores it.
    static void setUrlOpener(UrlOpener opener);
    static void setExitHandler(ExitHandler handler);
};

} // namespace views
