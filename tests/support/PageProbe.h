#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QWidget;

namespace support {

// The web engine's widgets (QWebEngineView) of the pages in window: every one, a page being
// disposed of included, and the one page shown (null when none or several are). Found by their
// class, as a window holds them; the client's WebView keeps its own to itself.
QList<QWidget*> pageWidgets(const QWidget* window);
QWidget* shownPage(const QWidget* window);

// What the suites and screenshot programs ask of a page beyond what the client's WebView offers: its
// scripts and its profile. The engine's own classes answer, from a module of the tests' own
// ("pageprobe", beside the client's modules) that links the engine: the suites load the engine as
// the client does, after the application object and with the client's preparation, never before.
class PageProbe {
public:
    // The probe of this run, loaded on the first call; null when the module cannot be loaded.
    static PageProbe* instance();

    virtual ~PageProbe() = default;
    // Runs script in the page of page (a QWebEngineView); result, if given, gets its value later.
    virtual void runJavaScript(QWidget* page, const QString& script,
                               std::function<void(const QVariant&)> result = {}) = 0;
    // The profile of page, as an identity to compare; null for the engine's default profile.
    virtual const void* profile(QWidget* page) const = 0;
    // Whether page's profile keeps nothing on the disk (off the record).
    virtual bool isOffTheRecord(QWidget* page) const = 0;

    // The module, and its entry point by which instance() finds it.
    static constexpr const char* MODULE = "pageprobe";
    using Factory = PageProbe* (*)();
    static constexpr const char* FACTORY = "trelvanMakePageProbe";
};

} // namespace support
