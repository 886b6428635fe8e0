#include "toolkit/EnginePage.h"

#include "toolkit/Module.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

// Sets Qt's application-wide OpenGL context. QGuiApplication makes that context as it starts when
// Qt::AA_ShareOpenGLContexts is set before it; Qt's own modules that need it later set it through
// this function of Qt's (exported for them, not declared in a header).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace toolkit {

namespace {
QOpenGLContext* s_shareContext = nullptr;
} // namespace

void EnginePage::prepareEngine() {
    if (QOpenGLContext::globalShareContext()) return;
    // The context QGuiApplication makes for Qt::AA_ShareOpenGLContexts, made as it makes it: kept
    // even where the platform has no OpenGL to create it with, where the engine draws without.
    s_shareContext = new QOpenGLContext;
    s_shareContext->setFormat(QSurfaceFormat::defaultFormat());
    s_shareContext->create();
    qt_gl_set_global_share_context(s_shareContext);
    // Called in the reverse order of their addition: after the engine's own, which it adds later.
    qAddPostRoutine([] {
        qt_gl_set_global_share_context(nullptr);
        delete s_shareContext;
        s_shareContext = nullptr;
    });
}

std::unique_ptr<EnginePage> EnginePage::make(QWidget* host, Events events) {
    prepareEngine();
    return makeFromModule<EnginePage>(host, std::move(events));
}

} // namespace toolkit
