#include "views/signin/AvatarImage.h"

#include "table/Artwork.h"
#include "toolkit/Js.h"
#include "website/ImageCache.h"

#include <QPainter>
#include <boost/json/object.hpp>

namespace views {

AvatarImage::AvatarImage(QWidget* parent) : QWidget(parent) {}

void AvatarImage::setSource(const std::optional<AvatarSource>& source) {
    const quint64 generation = ++_generation;
    _image = QImage();
    _drawing.clear();
    if (source && source->isDrawing()) {
        if (assets::Artwork::avatar(source->drawing)) _drawing = source->drawing;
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
    if (const assets::Drawing* d = assets::Artwork::avatar(_drawing)) return d->viewBox;
    return _image.isNull() ? QSizeF() : _image.deviceIndependentSize();
}

QRectF AvatarImage::pictureRect() const {
    return assets::Artwork::letterbox(naturalSize(), rect());
}

void AvatarImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    assets::Artwork::drawPicture(&painter, _drawing, _image, rect());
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
    if (assets::Artwork::avatar(drawing)) return AvatarSource{std::nullopt, drawing};
    // Only an address that names a picture: the drawing avatarRequest falls back on for
    // anything shorter is not taken.
    AvatarSource source = Trelvan::avatarRequest(js::string(js::get(zoom, "url")));
    if (source.isDrawing()) return std::nullopt;
    return source;
}

} // namespace views
