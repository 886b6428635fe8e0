#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QWidget;

namespace toolkit {

// One page of the web engine, shown by a WebView. The engine lives in a module of its own
// ("webengine", see Module.h) that make() loads when the first page is needed: its libraries are
// the largest of the client, and most runs show a web page late or never. The engine draws its
// pages in software, so a window gains a page without Qt having to replace its native window.
class EnginePage {
public:
    // What the page reports, from the engine's own signals. navigation decides on a navigation
    // while the engine waits (false refuses it); the others follow a load.
    struct Events {
        std::function<bool(const QUrl& url, bool mainFrame)> navigation;
        std::function<void(const QUrl& url)> locationChanged;
        std::function<void()> titleChanged;
        std::function<void()> complete;
        std::function<void(const QString& message)> error;
    };

    // A new page, a hidden child of host; null when the engine cannot be loaded (said on the log).
    static std::unique_ptr<EnginePage> make(QWidget* host, Events events);

    // Makes what the engine's libraries look for as they load: Qt's application-wide OpenGL context,
    // through which the engine would share what it draws with OpenGL. The engine draws in software
    // here and does not use it, but without it the engine reports itself as set up wrong (as loaded
    // "from a plugin", with "no suitable graphics backend"). Qt makes the context at start-up when
    // asked to (Qt::AA_ShareOpenGLContexts), which loads the OpenGL driver into every run (on Xvfb
    // 60 to 80 ms before the first frame and 57 MiB); made here, it costs only a run that opens a
    // page. make() calls it; anything else that loads the engine's libraries calls it first.
    static void prepareEngine();

    virtual ~EnginePage() = default;
    // The page's widget, a QWebEngineView; null after dispose() and once host has deleted it.
    virtual QWidget* widget() const = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void setContent(const QByteArray& data, const QString& mimeType) = 0;
    virtual QUrl url() const = 0;
    // The title the page declared; empty for a page without one.
    virtual QString title() const = 0;
    // Reports nothing more, hides and stops the page and deletes its widget once control is back in
    // the event loop: it is often called from one of the page's own signals, and the engine must not
    // lose the page under its feet.
    virtual void dispose() = 0;

    // The module, and its entry point by which make() finds it.
    static constexpr const char* MODULE = "webengine";
    using Factory = EnginePage* (*)(QWidget* host, Events events);
    static constexpr const char* FACTORY = "trelvanMakeEnginePage";
};

} // namespace toolkit
