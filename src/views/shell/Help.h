#pragma once

#include "toolkit/View.h"

#include <QIcon>
#include <QPointer>
#include <QRectF>

namespace toolkit {
class WebView;
}

namespace views {

// The help page of the current language in an embedded web view over the view's area. The web
// view exists only while the view is active: each activation makes and loads a new one, each
// deactivation disposes of it.
class Help : public toolkit::View {
    Q_OBJECT
public:
    explicit Help(QWidget* parent = nullptr);
    ~Help() override;

    // The web view; null while the view is not active.
    toolkit::WebView* webView() const { return _swv; }

    // Where the web view goes on a stage of stageSize: a rectangle of viewSize whose bottom-right
    // corner is the stage's, so that it covers the view's area below the action bar.
    static QRectF viewPortFor(const QSizeF& stageSize, const QSizeF& viewSize);

protected:
    // openSWV and closeSWV
    void onActivate() override;
    void onDeactivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openSWV();
    void closeSWV();
    void resizeSWV();
    void localize();

    toolkit::WebView* _swv = nullptr;
    // The window the web view is attached to while the view is active.
    QPointer<QWidget> _stage;
    const QIcon BACK;
};

} // namespace views
