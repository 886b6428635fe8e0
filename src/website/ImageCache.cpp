#include "website/ImageCache.h"

#include "website/Request.h"

#include <QBuffer>
#include <QImageReader>

namespace website {

ImageCache::ImageCache(QObject* parent) : QObject(parent), _images(DEFAULT_CAPACITY) {}

ImageCache::~ImageCache() = default;

void ImageCache::load(const QNetworkRequest& request, QObject* context,
                      std::function<void(const QImage&)> done) {
    if (!done) return;
    const QUrl url = request.url();
    if (const QImage* cached = _images.object(url)) {
        done(*cached);
        return;
    }
    QList<Waiter>& waiters = _waiting[url];
    waiters.append({context, context != nullptr, std::move(done)});
    if (waiters.size() > 1) return; // the download is already under way

    QNetworkRequest own(request);
    // A request that brings its own cookies sends those alone and keeps what it gets back out
    // of the shared cookie store.
    if (own.hasRawHeader("Cookie")) Request::setOwnCookie(own, own.rawHeader("Cookie"));
    auto* download = new Request(this);
    _downloads.insert(url, download);
    connect(download, &Request::completed, this, [this, url](const QByteArray& body) {
        QBuffer buffer;
        buffer.setData(body);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        answer(url, reader.read());
    });
    connect(download, &Request::failed, this, [this, url] { answer(url, QImage()); });
    download->get(own);
}

void ImageCache::answer(const QUrl& url, const QImage& image) {
    if (Request* download = _downloads.take(url)) download->deleteLater();
    // A failed download is not kept, so that the next request tries again. The cost is the
    // image's bytes: the cache holds pictures, not a count of them.
    if (!image.isNull()) _images.insert(url, new QImage(image), image.sizeInBytes());
    const QList<Waiter> waiters = _waiting.take(url);
    for (const Waiter& waiter : waiters)
        if (waiter.context || !waiter.guarded) waiter.done(image);
}

} // namespace website
