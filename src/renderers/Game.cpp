/*
 * Paints lobby rows straight from the user-info cache and the avatar cache, keeping no player data
 * of its own. A player or picture that is missing during a paint is asked for there and then; when
 * the answer comes, repaintRows schedules another paint, which finds it. Painting therefore has
 * side effects: it fills User::UNKNOWN_USERS, _loading and _ids, the last two being mutable
 * because paint is const. Taps take a separate path, from the list's clicked signal through
 * handleClick to a TrelEvent.
 */
#include "renderers/Game.h"

#include "app/TrelEvent.h"
#include "app/Trelvan.h"
#include "app/Util.h"
#include "renderers/ItemRoles.h"
#include "table/Artwork.h"
#include "table/User.h"
#include "table/UserCache.h"
#include "toolkit/Js.h"
#include "website/ImageCache.h"

#include <QAbstractItemView>
#include <QHash>
#include <QPainter>
#include <memory>
#include <optional>

namespace renderers {

Game::Game(QAbstractItemView* list) : QStyledItemDelegate(list), _list(list) {
    connect(list, &QAbstractItemView::clicked, this, &Game::handleClick);
    // Rows show what the user-info cache holds when they are drawn: draw them again when it may
    // have learnt players, so that their pictures and marks show as soon as they are known.
    connect(&UserCache::instance(), &UserCache::requestFinished, this, &Game::repaintRows);
}

// Taking the longer side keeps the row height when the window is turned: 800 by 1200 and 1200 by
// 800 both give 240. Without a window the empty size of -1 by -1 gives a height of 0.
QSize Game::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const QWidget* window = _list ? _list->window() : option.widget;
    const QSize stage = window ? window->size() : QSize();
    return {option.rect.width(), std::max(stage.width(), stage.height()) / 5};
}

// Negative counts are taken as 0. With min 40, 9 good and 3 bad ratings give 40 * 3 / 12 = 10,
// while 6 and 2 make only 8 ratings and give -1.
double Game::redShare(int green, int red, int min) {
    const int g = std::max(green, 0);
    const int r = std::max(red, 0);
    const int total = g + r;
    if (total < 10) return -1;
    return double(min) * r / total;
}

void Game::drawPicture(QPainter* painter, const AvatarSource& source, const QRectF& cell) const {
    QImage image;
    const QUrl url = source.request ? source.request->url() : QUrl();
    if (source.request && !_loading.contains(url)) {
        // A cached picture is answered at once, inside load(); a later answer draws the rows again.
        // A failed download stays in _loading, so that repainting does not ask for it again and again.
        auto inPaint = std::make_shared<bool>(true);
        // Both flags are shared with the callback, since a late answer runs after this call's
        // locals are gone.
        auto answer = std::make_shared<std::optional<QImage>>();
        Trelvan::AVATAR_CACHE().load(*source.request, const_cast<Game*>(this),
                                     [this, url, inPaint, answer](const QImage& img) {
                                         // Still inside load(): the picture is handed over for
                                         // this very paint, with no need for a repaint.
                                         if (*inPaint) {
                                             *answer = img;
                                             return;
                                         }
                                         if (img.isNull()) return;
                                         // Taken out before the repaint, or the next paint would
                                         // skip load() and never get the picture.
                                         _loading.remove(url);
                                         repaintRows();
                                     });
        *inPaint = false;
        if (answer->has_value())
            image = **answer;
        else
            _loading.insert(url);
    }
    assets::Artwork::drawPicture(painter, source.drawing, image, cell);
}

void Game::repaintRows() const {
    // update() only schedules a paint, so several answers arriving close together can share one.
    if (_list) _list->viewport()->update();
}

void Game::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int w = option.rect.width();
    const int h = option.rect.height();
    // From here on coordinates are relative to the row's top left corner; each way out must
    // restore the painter, which the view goes on using for other rows.
    painter->save();
    painter->translate(option.rect.topLeft());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->fillRect(QRect(0, 0, w, h), QColor(0xFFFFFF));
    painter->setPen(QPen(QColor(0x666666), 1));
    painter->drawLine(0, 0, w, 0);

    const QVariant players = index.data(PlayersRole);
    if (!players.isValid()) {
        painter->restore();
        return; // a table without a player list stays blank
    }
    const QStringList ids = players.toStringList();
    // The 8 units left out are the two gaps of 4 between the three cells. A row 400 wide and 100
    // high gives cells of 117 by 92 at x 40, 161 and 282, and a rating square of 92 / 4 = 23.
    const int cw = (w - TW - 8) / 3;
    const int ch = h - 8;
    const int min = std::min(cw, ch) / 4;

    for (int i = 0; i < 3 && i < ids.size(); ++i) {
        const QString& id = ids.at(i);
        if (!Util::isValid(id)) break; // an unusable id ends the row's players
        const int x = TW + i * (cw + 4);
        const QRectF cell(x, 4, cw, ch);
        const auto known = User::CACHED_USERS.constFind(id);
        if (known == User::CACHED_USERS.constEnd()) {
            // The rest of the id after the "FB" prefix is the Facebook user id, enough to ask for
            // a picture before the player is known.
            if (id.startsWith(QLatin1String("FB")))
                drawPicture(painter, Trelvan::avatarRequest(Util::fbAvatar(id.mid(2))), cell);
            User::UNKNOWN_USERS.insert(id, 1);
            continue;
        }
        const boost::json::value& user = *known;
        // The type is tested first because get_bool may only be used on a bool; a missing or other
        // value counts as not female.
        const bool female = js::get(user, "female").is_bool() && js::get(user, "female").get_bool();
        drawPicture(painter, Trelvan::avatarRequest(js::string(js::get(user, "avatar")), female, cw, ch),
                    cell);

        const QString nice = js::string(js::get(user, "nice"));
        if (nice == QLatin1String("t")) {
            painter->setPen(QPen(QColor(0, 0xFF, 0, 153), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(cell);
        } else if (nice == QLatin1String("f")) {
            painter->setPen(QPen(QColor(0xFF, 0, 0, 153), 4));
            painter->drawLine(cell.topLeft(), cell.bottomRight());
            painter->drawLine(cell.topRight(), cell.bottomLeft());
        }
        const int green = js::toInt32(js::get(user, "green"));
        const int red = js::toInt32(js::get(user, "red"));
        if (const double redHeight = redShare(green, red, min); redHeight >= 0) {
            // Puts the square in the cell's bottom right corner: in the first cell of the example
            // above it starts at 134, 73 and ends at 157, 96.
            const QPointF corner(x + cw - min, ch + 4 - min);
            painter->fillRect(QRectF(corner, QSizeF(min, min)), QColor(0x66CC66));
            // Painted over the green from the top down, so the green still visible is the share of
            // good ratings.
            painter->fillRect(QRectF(corner, QSizeF(min, redHeight)), QColor(0xCC0000));
        }
    }

    // The table id on top of everything, in the default text format, cut at the edge of its column.
    const QString id = index.data(Qt::DisplayRole).toString();
    const ShownText* shownId = _ids.object(id);
    if (!shownId) {
        auto* cut = new ShownText(u'#' + id, ShownText::Form::Edge);
        // The cache takes ownership and may delete older entries here; the new one stays, as its
        // cost of 1 fits the limit, so the pointer is good for the draw below.
        _ids.insert(id, cut);
        shownId = cut;
    }
    painter->setPen(Qt::black);
    painter->setFont(option.font);
    shownId->draw(painter, QRect(0, ch / 2, TW, h - ch / 2));
    painter->restore();
}

void Game::handleClick(const QModelIndex& index) {
    if (!_list) return;
    const QVariant id = index.data(IdRole);
    // A row without an id still raises JOIN, with a null string.
    TrelEvent action(TrelEvent::ACTION, TrelEvent::JOIN, id.isValid() ? id.toString() : QString());
    TrelEvent::dispatch(_list, action);
}

} // namespace renderers
