#pragma once

#include <QHash>
#include <QImage>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace toolkit {

// An in-memory cache of downloaded images, keyed by URL. Each address is downloaded once; callers
// that ask while it is under way are answered together when it arrives. A failed download answers
// with a null image and is tried again at the next request.
class ImageCache : public QObject {
    Q_OBJECT
public:
    explicit ImageCache(QObject* parent = nullptr);

    // Calls done(image) once the image for request is known (a null image when the download or
    // the decoding failed), unless context has been destroyed by then; a null context is always
    // answered. A cached image is answered at once (synchronously). The request keeps its own
    // headers; one that carries a "Cookie" header neither gets nor keeps stored cookies.
    void load(const QNetworkRequest& request, QObject* context, std::function<void(const QImage&)> done);
    bool contains(const QUrl& url) const { return _images.contains(url); }
    void clear();

    QNetworkAccessManager* network() const;

private:
    struct Waiter {
        QPointer<QObject> context;
        bool guarded; // false when no context was given
        std::function<void(const QImage&)> done;
    };
    void finished(QNetworkReply* reply);

    QNetworkAccessManager* _network;
    QHash<QUrl, QImage> _images;
    QHash<QUrl, QList<Waiter>> _waiting;
};

} // namespace toolkit
