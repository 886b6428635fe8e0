#include "table/Artwork.h"

#include <QCache>
#include <QHash>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>
#include <memory>

namespace assets {

namespace {

// A card face: the card stands upright in the middle of a 700 × 525 view box.
constexpr QSizeF FACE_BOX{700, 525};
constexpr QRectF FACE_CARD{175, 0, 350, 525};
// The card back, banknotes: 550 × 400; the back's card stands in the middle.
constexpr QSizeF WIDE_BOX{550, 400};
constexpr QRectF BACK_CARD{141.667, 0, 266.666, 400};

QList<Drawing> makeDrawings() {
    QList<Drawing> list;
    for (const char* suit : {"spades", "clubs", "diamonds", "hearts"}) {
        for (const char* rank : {"7", "8", "9", "10", "J", "Q", "K", "A"}) {
            const QString name = QString::fromLatin1(suit) + u'_' + QString::fromLatin1(rank);
            list.append({name, "ru", ":/cards/" + name + ".svg", FACE_BOX, FACE_CARD});
        }
    }
    list.append({"unknown", "ru", ":/cards/unknown.svg", WIDE_BOX, BACK_CARD});
    for (const char* value : {"1", "10", "100", "1000", "10000"}) {
        const QString name = "dollar" + QString::fromLatin1(value);
        list.append({name, "money", ":/money/" + name + ".svg", WIDE_BOX, QRectF({0, 0}, WIDE_BOX)});
    }
    const QSizeF female{107.051, 141.064};
    const QSizeF male{105.676, 139.402};
    list.append({"female_happy", "avatars", ":/avatars/female_happy.svg", female, QRectF({0, 0}, female)});
    list.append({"male_happy", "avatars", ":/avatars/male_happy.svg", male, QRectF({0, 0}, male)});
    return list;
}

struct ImageKey {
    QString name;
    QSize size;
    qreal dpr;
    bool operator==(const ImageKey&) const = default;
};

size_t qHash(const ImageKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.name, key.size.width(), key.size.height(), key.dpr);
}

// The rendered images, bounded by their memory (cost in kilobytes), and one parsed renderer per file.
struct Cache {
    QCache<ImageKey, QImage> images{32 * 1024};
    QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    quint64 renders = 0;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

QSvgRenderer* renderer(const Drawing& drawing) {
    auto& renderers = cache().renderers;
    auto it = renderers.find(drawing.resource);
    if (it == renderers.end())
        it = renderers.insert(drawing.resource, std::make_shared<QSvgRenderer>(drawing.resource));
    return it->get();
}

QImage render(const Drawing* drawing, QSize pixelSize, qreal dpr) {
    QImage image(pixelSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer* svg = drawing ? renderer(*drawing) : nullptr;
    if (svg && svg->isValid()) {
        // Scale the whole view box so that its content rectangle fills the image.
        const QRectF& content = drawing->content;
        const qreal sx = pixelSize.width() / content.width();
        const qreal sy = pixelSize.height() / content.height();
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.translate(-content.x() * sx, -content.y() * sy);
        svg->render(&painter, QRectF(0, 0, drawing->viewBox.width() * sx, drawing->viewBox.height() * sy));
    }
    image.setDevicePixelRatio(dpr);
    return image;
}

} // namespace

const QList<Drawing>& Artwork::all() {
    static const QList<Drawing> drawings = makeDrawings();
    return drawings;
}

const Drawing* Artwork::find(const QString& name) {
    static const QHash<QString, const Drawing*> byName = [] {
        QHash<QString, const Drawing*> map;
        for (const Drawing& d : all())
            map.insert(d.name, &d);
        return map;
    }();
    return byName.value(name, nullptr);
}

QImage Artwork::image(const QString& name, QSize pixelSize, qreal dpr) {
    if (pixelSize.isEmpty()) return {};
    const ImageKey key{name, pixelSize, dpr};
    if (const QImage* cached = cache().images.object(key)) return *cached;
    QImage image = render(find(name), pixelSize, dpr);
    ++cache().renders;
    const qsizetype kilobytes = qMax<qsizetype>(1, image.sizeInBytes() / 1024);
    cache().images.insert(key, new QImage(image), kilobytes);
    return image;
}

void Artwork::draw(QPainter* painter, const QString& name, const QRectF& rect) {
    const qreal lod = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QImage picture = image(name, (rect.size() * lod * dpr).toSize(), lod * dpr);
    if (picture.isNull()) return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(rect, picture);
}

const Drawing* Artwork::avatar(const QString& resource) {
    for (const Drawing& d : all())
        if (d.package == u"avatars" && d.resource == resource) return &d;
    return nullptr;
}

QRectF Artwork::letterbox(const QSizeF& picture, const QRectF& area) {
    if (picture.isEmpty() || area.isEmpty()) return {};
    const QSizeF fitted = picture.scaled(area.size(), Qt::KeepAspectRatio);
    return {area.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted};
}

void Artwork::drawPicture(QPainter* painter, const QString& avatarResource, const QImage& image,
                          const QRectF& box) {
    if (const Drawing* drawing = avatar(avatarResource)) {
        draw(painter, drawing->name, letterbox(drawing->viewBox, box));
        return;
    }
    const QRectF target = letterbox(image.deviceIndependentSize(), box);
    if (target.isEmpty()) return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, image);
}

quint64 Artwork::renderCount() {
    return cache().renders;
}

void Artwork::clearCache() {
    cache().images.clear();
    cache().renderers.clear();
}

} // namespace assets
