#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QUrl>

class QWebEngineView;
class QWidget;

namespace toolkit {

// An embedded web page shown in a rectangle of a host widget, above the host's other children.
// Views create it on activation and dispose of it on deactivation; after dispose() it shows
// nothing and reports nothing. It goes with its host, too, when the host is destroyed first.
class WebView : public QObject {
    Q_OBJECT
public:
    explicit WebView(QWidget* host, QObject* parent = nullptr);
    ~WebView() override;

    // The page's rectangle in the host's coordinates (device-independent pixels).
    void setViewPort(const QRect& rect);
    QRect viewPort() const;
    void loadUrl(const QUrl& url);
    void loadString(const QString& html,
                    const QString& mimeType = QStringLiteral("text/html; charset=utf-8"));
    // The address and the title of the page shown now; empty after dispose().
    QUrl location() const;
    QString title() const;
    void dispose();
    bool isDisposed() const { return _view == nullptr; }
    QWebEngineView* view() const;

Q_SIGNALS:
    // The page is about to go to url (a link, a redirect or a load), and after it went there.
    void locationChanging(const QUrl& url);
    void locationChanged(const QUrl& url);
    void complete();
    void error(const QString& message);

private:
    // A QWebEngineView; guarded, since the host deletes it when the host goes first.
    QPointer<QWidget> _view;
};

} // namespace toolkit
