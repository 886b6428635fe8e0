#include "renderers/Result.h"

#include "app/Trelvan.h"
#include "app/Util.h"
#include "renderers/ItemRoles.h"
#include "website/documents/GameRow.h"

#include <QAbstractItemView>
#include <QPainter>
#include <cmath>

namespace json = boost::json;

namespace renderers {

namespace {

const QColor RED(0xFF0000);
const QColor BLACK(Qt::black);
const QColor GAIN(0x006600);
const QColor UNREADABLE(0x0000FF);
// The room a text keeps from the edges of its field.
constexpr double GUTTER = 2;

QColor moneyColor(website::MoneyResult result) {
    switch (result) {
    case website::MoneyResult::Gain:
        return GAIN;
    case website::MoneyResult::Loss:
        return RED;
    case website::MoneyResult::Unreadable:
        break;
    }
    return UNREADABLE;
}

} // namespace

Result::Texts Result::texts(const json::value& item) {
    const website::GameRow row = website::readGameRow(item);
    Texts t;
    t.rid.text = row.rid;
    if (!row.players) return t;
    for (std::size_t i = 0; i < 3; ++i) {
        const website::GameRowPlayer& player = (*row.players)[i];
        t.name[i] = {player.name, Util::COLORS().value(player.network, BLACK)};
        t.bid[i] = {player.bid, Util::isRed(player.bid) ? RED : BLACK};
        t.trix[i].text = player.trix;
        t.money[i] = {player.money, moneyColor(player.moneyResult)};
    }
    return t;
}

Result::Layout Result::layout(double w, double h) {
    // A row too small for its columns lays them out with no room rather than with negative sizes.
    const double C = std::max(0.0, std::trunc((w - TW - 8) / 3));
    const double H = std::max(0.0, std::trunc(h - 8));
    Layout l;
    // The game number stands level with the bids.
    l.rid = QRectF(0, H / 2, TW, H / 4);
    for (std::size_t i = 0; i < 3; ++i) {
        const double x = TW + double(i) * (C + 4);
        l.name[i] = QRectF(x, H / 4, C, H / 4);
        l.bid[i] = QRectF(x, H / 2, C, H / 4);
        l.trix[i] = QRectF(x, 3 * H / 4, C / 2, H / 4);
        l.money[i] = QRectF(x + C / 2, 3 * H / 4, C / 2, H / 4);
    }
    return l;
}

double Result::measuredHeight(QSizeF drawingAreaPixels, double scale) {
    return std::max(drawingAreaPixels.width(), drawingAreaPixels.height()) / scale / 5;
}

Result::Result(QAbstractItemView* list) : QStyledItemDelegate(list), _list(list) {}

QSize Result::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const QWidget* window = _list ? _list->window() : option.widget ? option.widget->window() : nullptr;
    // As narrow as the game number: the list gives each row its whole width, and a wider hint would
    // reach under the list's scroll bar.
    constexpr int width = int(TW);
    if (!window) return {width, 0};
    const double ratio = window->devicePixelRatioF();
    // Before the application has sized itself, a design unit is a device-independent pixel.
    const double scale = std::isfinite(Trelvan::SCALE) && Trelvan::SCALE > 0 ? Trelvan::SCALE : ratio;
    const double height = measuredHeight(QSizeF(window->size()) * ratio, scale);
    return {width, int(std::lround(height))};
}

void Result::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QRectF row(option.rect);
    painter->save();
    painter->translate(row.topLeft());
    // Marks stacked high on a letter stay in their row.
    painter->setClipRect(QRectF(0, 0, row.width(), row.height()), Qt::IntersectClip);
    painter->fillRect(QRectF(0, 0, row.width(), row.height()), QColor(0xFFFFFF));
    painter->setPen(QPen(QColor(0x666666), 1));
    painter->drawLine(QPointF(0, 0), QPointF(row.width(), 0));

    const Texts t = index.data(GameRowRole).value<Texts>();
    const Layout l = layout(row.width(), row.height());
    const QColor ink = option.palette.color(QPalette::Text);
    painter->setFont(option.font);
    const auto draw = [&](const Field& field, const QRectF& box) {
        if (field.text.isEmpty()) return;
        painter->setPen(field.color.isValid() ? field.color : ink);
        field.text.draw(painter, box.adjusted(GUTTER, GUTTER, -GUTTER, -GUTTER));
    };
    draw(t.rid, l.rid);
    for (std::size_t i = 0; i < 3; ++i) {
        draw(t.name[i], l.name[i]);
        draw(t.bid[i], l.bid[i]);
        draw(t.trix[i], l.trix[i]);
        draw(t.money[i], l.money[i]);
    }
    painter->restore();
}

} // namespace renderers
