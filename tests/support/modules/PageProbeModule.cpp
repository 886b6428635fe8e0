// The web engine's side of support::PageProbe: a module of the tests' own, so that the suites load
// the engine as the client does, when it is first needed.
#include "support/PageProbe.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

QWebEnginePage* pageOf(QWidget* page) {
    auto* view = qobject_cast<QWebEngineView*>(page);
    return view ? view->page() : nullptr;
}

class EngineProbe final : public support::PageProbe {
public:
    void runJavaScript(QWidget* page, const QString& script,
                       std::function<void(const QVariant&)> result) override {
        if (QWebEnginePage* engine = pageOf(page))
            engine->runJavaScript(script, [result](const QVariant& value) {
                if (result) result(value);
            });
    }
    const void* profile(QWidget* page) const override {
        QWebEnginePage* engine = pageOf(page);
        QWebEngineProfile* profile = engine ? engine->profile() : nullptr;
        return profile == QWebEngineProfile::defaultProfile() ? nullptr : profile;
    }
    bool isOffTheRecord(QWidget* page) const override {
        QWebEnginePage* engine = pageOf(page);
        return engine && engine->profile()->isOffTheRecord();
    }
};

} // namespace

extern "C" Q_DECL_EXPORT support::PageProbe* trelvanMakePageProbe() {
    return new EngineProbe;
}
