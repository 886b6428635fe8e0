#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QUrl>
#include <functional>
#include <memory>

class QWidget;

namespace toolkit {

class EnginePage;

// An embedded web page shown in a rectangle of a host widget, above the host's other children.
// Views create it on activation and dispose of it on deactivation; after dispose() it shows
// nothing and reports nothing. It goes with its host, too, when the host is destroyed first.
//
// Each page has an off-the-record profile of its own: no cookie, cache entry or stored login
// carries over from one page to the next, so a new page always starts signed out. What a page
// writes to its console goes nowhere.
class WebView : public QObject {
    Q_OBJECT
public:
    // Decides on a navigation of the page before anything is requested: a link, a form, a script,
    // a load or a server redirect, in the main frame or in a frame inside it. False refuses it: the
    // address is never requested, the page stays where it was, and the refused load reports no
    // error. Called inside the engine's own signal: it must not dispose of the page.
    using NavigationFilter = std::function<bool(const QUrl& url, bool mainFrame)>;

    explicit WebView(QWidget* host, QObject* parent = nullptr);
    ~WebView() override;

    // The page's rectangle in the host's coordinates (device-independent pixels).
    void setViewPort(const QRect& rect);
    QRect viewPort() const;
    // Puts the page over area, a widget of the host's window, and keeps it there: the page is
    // placed again whenever the window or the area changes its size.
    void cover(QWidget* area);
    // Places the page over its area again (cover does so by itself on every resize).
    void place();
    // Where the page goes on a stage of stageSize to cover an area of areaSize that reaches the
    // stage's bottom-right corner (a view below the action bar, across the whole width).
    static QRect viewPortFor(const QSize& stageSize, const QSize& areaSize);

    void setNavigationFilter(NavigationFilter filter);
    void loadUrl(const QUrl& url);
    void loadString(const QString& html,
                    const QString& mimeType = QStringLiteral("text/html; charset=utf-8"));
    // The address and the title of the page shown now; empty after dispose(). The title is the one
    // the page declared (a <title>, or one its script set): a page without a title has an empty one,
    // whatever its address holds.
    QUrl location() const;
    QString title() const;
    void dispose();
    bool isDisposed() const { return widget() == nullptr; }

Q_SIGNALS:
    // The page went to url (a link, a redirect that was let through or a load).
    void locationChanged(const QUrl& url);
    // The page's title changed; it usually arrives after the page has completed.
    void titleChanged(const QString& title);
    void complete();
    void error(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The page's widget; null after dispose(), once the host has deleted it, or without an engine.
    QWidget* widget() const;

    // The engine's page; null when the engine cannot be loaded.
    std::unique_ptr<EnginePage> _page;
    QPointer<QWidget> _area;
    NavigationFilter _filter;
};

} // namespace toolkit
