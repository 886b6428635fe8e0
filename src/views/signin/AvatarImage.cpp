#include "views/signin/AvatarImage.h"

#include "table/Artwork.h"
#include "toolkit/Js.h"
#include "website/ImageCache.h"

#include <QPainter>
#include <boost/json/object.hpp>

namespace views {

namespace {

// The built-in avatar drawing whose resource this is; null for anything else.
const assets::Drawing* avatarDrawing(const QString& resource) {
    for (const assets::Drawing& d : assets::Artwork::all())
        if (d.package == u"avatars" && d.resource == resource) return &d;
    return nullptr;
}

QRectF letterbox(const QSizeF& picture, const QRectF& area) {
    if (picture.isEmpty() || area.isEmpty()) return {};
    const QSizeF fitted = picture.scaled(area.size(), Qt::KeepAspectRatio);
    return QRectF(area.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
}

} // namespace

AvatarImage::AvatarImage(QWidget* parent) : QWidget(parent) {}

void AvatarImage::setSource(const std::optional<AvatarSource>& source) {
    const quint64 generation = ++_generation;
    _image = QImage();
    _drawing.clear();
    if (source && source->isDrawing()) {
        if (avatarDrawing(source->drawing)) _drawing = source->drawing;
    } else if (source) {
        Trelvan::AVATAR_CACHE().load(*source->request, this, [this, generation](const QImage& image) {
            if (generation != _generation) return;
            _image = image;
            update();
        });
    }
    update();
}

QSizeF AvatarImage::naturalSize() const {
    if (const assets::Drawing* d = avatarDrawing(_drawing)) return d->viewBox;
    return _image.isNull() ? QSizeF() : _image.deviceIndependentSize();
}

QRectF AvatarImage::pictureRect() const {
    return letterbox(naturalSize(), rect());
}

void AvatarImage::paintEvent(QPaintEvent*) {
    const QRectF target = pictureRect();
    if (target.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (const assets::Drawing* d = avatarDrawing(_drawing)) {
        const qreal dpr = devicePixelRatioF();
        const QSize pixels = (target.size() * dpr).toSize();
        painter.drawImage(target, assets::Artwork::image(d->name, pixels, dpr));
    } else {
        painter.drawImage(target, _image);
    }
}

boost::json::value AvatarImage::zoomEntry(const AvatarSource& source) {
    boost::json::object zoom;
    if (source.isDrawing())
        zoom["drawing"] = source.drawing.toStdString();
    else
        zoom["url"] = source.request->url().toString(QUrl::FullyEncoded).toStdString();
    return zoom;
}

std::optional<AvatarSource> AvatarImage::zoomSource(const boost::json::value& zoom) {
    const QString drawing = js::string(js::get(zoom, "drawing"));
    if (avatarDrawing(drawing)) return AvatarSource{std::nullopt, drawing};
    // Only an address that names a picture: the drawing avatarRequest falls back on for
    // anything shorter is not taken.
    AvatarSource source = Trelvan::avatarRequest(js::string(js::get(zoom, "url")));
    if (source.isDrawing()) return std::nullopt;
    return source;
}

} // namespace views
