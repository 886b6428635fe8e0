#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

class QPainter;

// The client's vector drawings: the 32 card faces and the card back (package "ru"), the five
// banknotes ("money") and the two default avatars ("avatars"). Each drawing is known by its
// artwork name ("spades_7", "unknown", "dollar100", "male_happy"), has a view box (its size in
// its own drawing units) and comes from one SVG resource.
//
// Rendering goes through one process-wide cache: each drawing is rendered once per pixel size
// and device pixel ratio, and painting afterwards only copies the cached image.
namespace assets {

struct Drawing {
    QString name;     // artwork name, e.g. "hearts_10"
    QString package;  // "ru", "money" or "avatars"
    QString resource; // e.g. ":/cards/hearts_10.svg"
    QSizeF viewBox;   // width × height in drawing units
    QRectF content;   // the part of the view box that is the picture (a card's rectangle)
};

class Artwork {
public:
    // The drawing of an artwork name; null when there is no drawing of that name.
    static const Drawing* find(const QString& name);
    // Every drawing, faces first (spades, clubs, diamonds, hearts; 7 to ace), then the back,
    // the banknotes and the avatars.
    static const QList<Drawing>& all();

    // The drawing's content rendered into an image of pixelSize device pixels, tagged with dpr.
    // A name without a drawing, or a resource that is missing or unreadable, gives a transparent
    // image of that size (nothing shows). An empty size gives a null image.
    static QImage image(const QString& name, QSize pixelSize, qreal dpr);
    // Paints the drawing into rect, rendered (through the cache) at the device pixels that rect
    // covers under the painter's transform, so that it stays sharp at any scale.
    static void draw(QPainter* painter, const QString& name, const QRectF& rect);

    // The default avatar drawing kept in this resource (":/avatars/male_happy.svg"); null for any
    // other text.
    static const Drawing* avatar(const QString& resource);
    // Where a picture of this size goes in area when it is scaled "letterbox": the whole picture,
    // as large as the area allows with its proportions kept, centred both ways. Empty for an empty
    // picture or area.
    static QRectF letterbox(const QSizeF& picture, const QRectF& area);
    // Paints a player's picture letterboxed into box: the default avatar drawing of that resource
    // when it names one, else the image; nothing when it is neither.
    static void drawPicture(QPainter* painter, const QString& avatarResource, const QImage& image,
                            const QRectF& box);

    // How many images have been rendered so far (cache misses), for tests and benchmarks.
    static quint64 renderCount();
    // Drops every cached image and renderer (tests).
    static void clearCache();
};

} // namespace assets
