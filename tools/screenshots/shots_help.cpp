// Renders the help page of each language in a web view, as the help view shows it, to
// help_<locale>.png: the viewport's first screen and the whole page top to bottom.
// Usage (from the repository):
//   QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 TRELVAN_CONFIG=tests/fixtures/test.ini
//   build/bin/shots_help [output folder, default screenshots/help]
#include "app/Texts.h"
#include "toolkit/TextBundle.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

namespace {

// Waits for the page to load and then a little longer, since the view paints after loadFinished.
bool loadAndSettle(QWebEngineView& view, const QString& html) {
    QEventLoop loop;
    bool ok = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, &loop, [&](bool finished) {
        ok = finished;
        QTimer::singleShot(800, &loop, &QEventLoop::quit);
    });
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    view.setContent(html.toUtf8(), QStringLiteral("text/html; charset=utf-8"));
    loop.exec();
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots/help"));
    QDir().mkpath(out.path());

    registerTexts();
    auto& texts = toolkit::TextBundle::instance();
    int failures = 0;
    for (const QString locale : {"ru_RU", "en_US", "de_DE"}) {
        texts.setLocaleChain(localeChainFor(locale));
        QWebEngineView view;
        view.resize(360, 640); // a phone's portrait content area in design units
        view.show();
        if (!loadAndSettle(view, texts.getString("resources", "help.html"))) {
            qWarning("%s: the page did not load", qPrintable(locale));
            ++failures;
            continue;
        }
        view.grab().save(out.filePath("help_" + locale + ".png"));

        // The whole page: grow the view to the document's height and grab once more.
        QEventLoop loop;
        int height = 0;
        view.page()->runJavaScript("document.documentElement.scrollHeight", [&](const QVariant& v) {
            height = v.toInt();
            loop.quit();
        });
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        view.resize(360, qMax(640, height));
        QTest::qWait(800);
        view.grab().save(out.filePath("help_" + locale + "_full.png"));
    }
    return failures == 0 ? 0 : 1;
}
