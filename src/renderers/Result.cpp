#include "renderers/Result.h"

#include "app/Trelvan.h"
#include "app/Util.h"
#include "renderers/ItemRoles.h"
#include "toolkit/Js.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QRegularExpression>
#include <boost/json.hpp>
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

// An entry as text; missing and null entries show nothing.
QString textOf(const json::value& v) {
    return v.is_null() ? QString() : js::toQString(v);
}

// A number, or a text that reads as a decimal number (" 7", "-5", "2.5"); its value, else none.
std::optional<double> decimal(const json::value& v) {
    if (v.is_number()) return js::toNumber(v);
    if (!v.is_string()) return std::nullopt;
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?\\s*$"));
    if (!pattern.match(js::string(v)).hasMatch()) return std::nullopt;
    return js::toNumber(v);
}

const json::array* threeEntries(const json::value& item, std::string_view key) {
    const json::array* a = js::get(item, key).if_array();
    return a && a->size() == 3 ? a : nullptr;
}

} // namespace

Result::Texts Result::texts(const json::value& item) {
    Texts t;
    const json::value& rid = js::get(item, "rid");
    t.rid.text = u'#' + textOf(rid);

    const json::array* id = threeEntries(item, "id");
    const json::array* name = threeEntries(item, "name");
    const json::array* bid = threeEntries(item, "bid");
    const json::array* trix = threeEntries(item, "trix");
    const json::array* money = threeEntries(item, "money");
    if (!id || !name || !bid || !trix || !money) return t;

    for (std::size_t i = 0; i < 3; ++i) {
        // The network code is the id's first two characters; an id that is no text has none.
        const QString network = js::string((*id)[i]).left(2);
        t.name[i] = {textOf((*name)[i]), Util::COLORS().value(network, BLACK)};

        const QString bidText = textOf((*bid)[i]);
        t.bid[i] = {bidText, Util::isRed(bidText) ? RED : BLACK};

        const json::value& tricks = (*trix)[i];
        t.trix[i].text = decimal(tricks) ? u'[' + textOf(tricks) + u']' : textOf(tricks);

        const json::value& result = (*money)[i];
        if (const std::optional<double> value = decimal(result))
            t.money[i] = {textOf(result) + u'$', *value < 0 ? RED : GAIN};
        else
            t.money[i] = {textOf(result), UNREADABLE};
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
    painter->fillRect(QRectF(0, 0, row.width(), row.height()), QColor(0xFFFFFF));
    painter->setPen(QPen(QColor(0x666666), 1));
    painter->drawLine(QPointF(0, 0), QPointF(row.width(), 0));

    const Texts t = texts(index.data(ReplayItemRole).value<json::value>());
    const Layout l = layout(row.width(), row.height());
    const QColor ink = option.palette.color(QPalette::Text);
    painter->setFont(option.font);
    const QFontMetricsF metrics(option.font);
    const auto draw = [&](const Field& field, const QRectF& box) {
        const QRectF room = box.adjusted(GUTTER, GUTTER, -GUTTER, -GUTTER);
        if (field.text.isEmpty() || room.width() <= 0 || room.height() <= 0) return;
        painter->setPen(field.color.isValid() ? field.color : ink);
        painter->drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          metrics.elidedText(field.text, Qt::ElideRight, room.width()));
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
