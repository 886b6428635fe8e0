#pragma once

#include "toolkit/View.h"

#include <QIcon>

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

protected:
    // openSWV and closeSWV
    void onActivate() override;
    void onDeactivate() override;

private:
    void openSWV();
    void closeSWV();
    void localize();

    toolkit::WebView* _swv = nullptr;
    const QIcon BACK;
};

} // namespace views
