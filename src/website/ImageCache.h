#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

namespace website {

class Request;

// An in-memory cache of downloaded images, keyed by URL and bounded by the bytes its images take
// (the least recently used go first). Each address is downloaded once at a time; callers that ask
// while it is under way are answered together when it arrives. A failed download answers with a
// null image and is tried again at the next request.
class ImageCache : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype DEFAULT_CAPACITY = 32 * 1024 * 1024;

    explicit ImageCache(QObject* parent = nullptr);
    ~ImageCache() override;

    // Calls done(image) once the image for request is known (a null image when the download or
    // the decoding failed), unless context has been destroyed by then; a null context is always
    // answered. A cached image is answered at once (synchronously). The request keeps its own
    // headers; one that carries a "Cookie" header neither gets nor keeps stored cookies.
    void load(const QNetworkRequest& request, QObject* context, std::function<void(const QImage&)> done);
    bool contains(const QUrl& url) const { return _images.contains(url); }
    void clear() { _images.clear(); }

    // The most bytes of image data kept; an image larger than this is answered but not kept.
    qsizetype capacity() const { return _images.maxCost(); }
    void setCapacity(qsizetype bytes) { _images.setMaxCost(bytes); }
    // The bytes of image data kept now.
    qsizetype size() const { return _images.totalCost(); }

private:
    struct Waiter {
        QPointer<QObject> context;
        bool guarded; // false when no context was given
        std::function<void(const QImage&)> done;
    };
    void answer(const QUrl& url, const QImage& image);

    QCache<QUrl, QImage> _images;
    QHash<QUrl, QList<Waiter>> _waiting;
    QHash<QUrl, Request*> _downloads;
};

} // namespace website
