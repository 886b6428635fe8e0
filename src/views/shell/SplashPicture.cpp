#include "views/shell/SplashPicture.h"

#include "views/common/Art.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <future>
#include <optional>

namespace views::splash {

namespace {

const QString PICTURE = QStringLiteral("load_menu");

// The picture drawn in the background: the drawing's own size, and the picture of it for the size
// in pixels it was drawn for.
struct Prepared {
    QSize naturalSize;
    QSize size;
    QImage picture;
};
// Being drawn, then drawn. Only the GUI thread touches them.
std::future<Prepared> s_preparing;
std::optional<Prepared> s_prepared;

// What was drawn in the background, once it is drawn; null when nothing was.
std::optional<Prepared>& prepared() {
    if (s_preparing.valid()) s_prepared = s_preparing.get();
    return s_prepared;
}

// The picture fitted into size: the one drawn in the background when it was drawn for that size
// (taken: it is drawn once), else drawn now.
QImage pictureFor(const QSize& size) {
    std::optional<Prepared>& drawn = prepared();
    if (drawn && drawn->size == size && !drawn->picture.isNull()) return std::exchange(drawn->picture, {});
    return art::picture(PICTURE, size);
}

// Keeps the picture it drew last, as the view asks for the same one again once it is shown.
class PictureEngine final : public QIconEngine {
public:
    QIconEngine* clone() const override { return new PictureEngine; }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return naturalSize().scaled(size, Qt::KeepAspectRatio);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        if (_drawnSize != size) {
            _drawn = QPixmap::fromImage(pictureFor(size));
            _drawnSize = size;
        }
        // The look of a mode other than Normal, as the style gives it to every icon.
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, _drawn, &option);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }

private:
    QSize _drawnSize;
    QPixmap _drawn;
};

} // namespace

void prepare(qreal ratio) {
    s_prepared.reset();
    s_preparing = std::async(std::launch::async, [ratio] {
        const QSize natural = art::naturalSize(PICTURE);
        return Prepared{natural, natural * ratio, art::picture(PICTURE, natural * ratio)};
    });
}

QIcon icon() {
    return QIcon(new PictureEngine);
}

QSize naturalSize() {
    static const QSize size = prepared() ? prepared()->naturalSize : art::naturalSize(PICTURE);
    return size;
}

} // namespace views::splash
