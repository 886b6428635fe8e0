#pragma once

#include <QObject>
#include <QRect>
#include <QUrl>

class QWebEngineView;
class QWidget;

namespace toolkit {

// An embedded web page shown in a rectangle of a host widget. Views create it on activation and
// dispose of it on deactivation; after dispose() it shows nothing and reports nothing.
class WebView : public QObject {
    Q_OBJECT
public:
    explicit WebView(QWidget* host, QObject* parent = nullptr);
    ~WebView() override;

    void setViewPort(const QRect& rect);
    QRect viewPort() const;
    void loadUrl(const QUrl& url);
    void loadString(const QString& html, const QString& mimeType = QStringLiteral("text/html; charset=utf-8"));
    void dispose();
    bool isDisposed() const { return _view == nullptr; }
    QWebEngineView* view() const { return _view; }

Q_SIGNALS:
    void locationChanging(const QUrl& url);
    void locationChanged(const QUrl& url);
    void complete();
    void error(const QString& message);

private:
    QWebEngineView* _view;
};

} // namespace toolkit
