#include "toolkit/ImageCache.h"

#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace toolkit {

ImageCache::ImageCache(QObject* parent) : QObject(parent), _network(new QNetworkAccessManager(this)) {}

QNetworkAccessManager* ImageCache::network() const {
    return _network;
}

void ImageCache::clear() {
    _images.clear();
}

void ImageCache::load(const QNetworkRequest& request, QObject* context,
                      std::function<void(const QImage&)> done) {
    if (!done) return;
    const QUrl url = request.url();
    if (const auto cached = _images.constFind(url); cached != _images.cend()) {
        done(*cached);
        return;
    }
    QList<Waiter>& waiters = _waiting[url];
    waiters.append({context, context != nullptr, std::move(done)});
    if (waiters.size() > 1) return; // the download is already under way

    QNetworkRequest own(request);
    // A request that brings its own cookies sends those alone and keeps what it gets back out
    // of the shared cookie store.
    if (own.hasRawHeader("Cookie")) {
        own.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        own.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    }
    QNetworkReply* reply = _network->get(own);
    // Abort and HTTP errors emit errorOccurred and then finished: finished alone handles a reply.
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
}

void ImageCache::finished(QNetworkReply* reply) {
    reply->deleteLater();
    const QUrl url = reply->request().url();
    QImage image;
    if (reply->error() == QNetworkReply::NoError) {
        QImageReader reader(reply);
        reader.setAutoTransform(true);
        image = reader.read();
    }
    // A failed download is not kept, so that the next request tries again.
    if (!image.isNull()) _images.insert(url, image);
    const QList<Waiter> waiters = _waiting.take(url);
    for (const Waiter& waiter : waiters)
        if (waiter.context || !waiter.guarded) waiter.done(image);
}

} // namespace toolkit
