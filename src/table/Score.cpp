#include "table/Score.h"

#include "app/Trelvan.h"
#include "table/Money.h"
#include "table/TableItems.h"
#include "toolkit/Js.h"
#include "toolkit/TextClip.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTextDocument>
#include <QTextOption>
#include <cmath>

namespace json = boost::json;

// The paper of the sheet: the whist, pool and mountain bands, the lines between the seats' sectors
// and the circle in the middle.
class ScoreSheetDrawing : public QGraphicsItem {
public:
    void setSize(const QSizeF& size) {
        prepareGeometryChange();
        _size = size;
    }
    QRectF boundingRect() const override { return {QPointF(0, 0), _size}; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        const double w = _size.width();
        const double h = _size.height();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(Qt::black, 0)); // a hairline at every scale
        painter->setBrush(QColor(0xCCFFCC));
        painter->drawRect(QRectF(0, 0, w, h)); // the whist band
        painter->setBrush(QColor(0xCCCCFF));
        painter->drawRect(QRectF(w / 6, 0, 2 * w / 3, 5 * h / 6)); // the pool band
        painter->setBrush(QColor(0xFFCCCC));
        painter->drawRect(QRectF(w / 3, 0, w / 3, 2 * h / 3)); // the mountain
        painter->setBrush(Qt::NoBrush);
        // The three seats' sectors: bottom, left and right.
        painter->drawPolyline(QPolygonF{{0, h}, {w / 2, h / 2}, {w, h}});
        painter->drawLine(QPointF(w / 2, 0), QPointF(w / 2, h / 2));
        // Each seat's whist strip in two halves.
        painter->drawLine(QPointF(w / 2, 5 * h / 6), QPointF(w / 2, h));
        painter->drawLine(QPointF(0, h / 2), QPointF(w / 6, h / 2));
        painter->drawLine(QPointF(5 * w / 6, h / 2), QPointF(w, h / 2));
        painter->setBrush(QColor(0xFFFFCC));
        const double r = std::min(w, h) / 12;
        painter->drawEllipse(QPointF(w / 2, h / 2), r, r);
    }

private:
    QSizeF _size;
};

Score::Score(QWidget* parent) : TableCanvas(parent) {
    _bg = new ScoreSheetDrawing;
    _pass = createTextField();
    _max = createTextField();
    for (int seat = 0; seat < 3; ++seat) {
        _money[seat] = new Money;
        for (QGraphicsTextItem*& text : _fields[seat])
            text = createTextField();
    }
    createChildren();
}

Score::~Score() = default;

QGraphicsTextItem* Score::createTextField() {
    auto* field = new QGraphicsTextItem;
    field->setTextInteractionFlags(Qt::NoTextInteraction);
    field->setAcceptedMouseButtons(Qt::NoButton);
    field->document()->setDocumentMargin(0);
    return field;
}

void Score::createChildren() {
    addItem(_bg);
    for (int seat = 0; seat < 3; ++seat) {
        addItem(_money[seat]);
        for (QGraphicsTextItem* text : _fields[seat])
            addItem(text);
    }
    QTextOption singleLine = _pass->document()->defaultTextOption();
    singleLine.setWrapMode(QTextOption::NoWrap);
    _pass->document()->setDefaultTextOption(singleLine);
    addItem(_pass);
    _max->setPlainText(QString::number(MAX_POOL));
    _max->document()->setDefaultTextOption(singleLine);
    addItem(_max);
}

QSize Score::sizeHint() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return QGraphicsView::sizeHint();
    const double scale = std::isfinite(Trelvan::SCALE) && Trelvan::SCALE > 0 ? Trelvan::SCALE : 1.0;
    return (QSizeF(screen->size()) * screen->devicePixelRatio() / scale).toSize();
}

void Score::invalidateProperties() {
    if (_propertiesPending) return;
    _propertiesPending = true;
    QMetaObject::invokeMethod(this, &Score::commitProperties, Qt::QueuedConnection);
}

void Score::update(const json::value& users, quint32 pass) {
    _rounds = pass;
    if (const json::array* list = users.if_array()) {
        for (const json::value& user : *list) {
            const json::object* record = user.if_object();
            if (!record || !record->contains("money")) continue;
            // The sheet has exactly three seats: a record for any other position is not the sheet's.
            const std::int32_t pos = js::toInt32(js::get(user, "pos"));
            if (pos < YOU || pos > RIGHT) continue;
            updateUser(user, quint32(pos));
        }
    }
    invalidateProperties();
}

void Score::updateUser(const json::value& user, quint32 seat) {
    if (seat > RIGHT) return;
    SeatEntry& d = _data[seat];
    d.money = js::toInt32(js::get(user, "money"));
    d.changed = js::toUint32(js::get(user, "changed"));
    const auto list = [&user](std::string_view key) {
        const json::value& v = js::get(user, key);
        return v.is_array() ? v : json::value();
    };
    d.mount = list("mount");
    d.pool = list("pool");
    d.whist1 = list("whist1");
    d.whist2 = list("whist2");
}

void Score::shake() {
    for (Money* pile : _money)
        pile->shake();
}

bool Score::finished() const {
    for (const SeatEntry& d : _data) {
        const json::array* pool = d.pool.if_array();
        if (!pool || pool->size() < 2) return false;
        const json::value& last = pool->back();
        if (!last.is_number() || last.to_number<double>() < MAX_POOL) return false;
    }
    return true;
}

int Score::fontSizeFor(double width) {
    if (width < 240) return 8;
    if (width < 480) return 10;
    if (width < 640) return 12;
    if (width < 900) return 18;
    if (width < 1200) return 24;
    return 36; // also for a width that is not a number
}

void Score::commitProperties() {
    _propertiesPending = false;
    if (_widthChanged) {
        _widthChanged = false;
        scaleFont(fontSizeFor(_width));
    }
    for (int seat = 0; seat < 3; ++seat) {
        const SeatEntry& d = _data[seat];
        const quint32 changed = d.changed;
        _money[seat]->update(d.money);
        QGraphicsTextItem* balance = _fields[seat][Balance];
        QFont font = balance->font();
        font.setBold(true);
        balance->setFont(font);
        balance->setDefaultTextColor(QColor(d.money > 0 ? 0x006600 : 0xCC0000));
        balance->setPlainText(QString::number(d.money) + u'$');
        setText(_fields[seat][Mount], d.mount, changed & MOUNT);
        setText(_fields[seat][Pool], d.pool, changed & POOL);
        setText(_fields[seat][Whist1], d.whist1, changed & WHIST1);
        setText(_fields[seat][Whist2], d.whist2, changed & WHIST2);
    }
    _pass->setDefaultTextColor(QColor(0x0000CC));
    setPassText(_pass, _rounds);
    QFont font = _max->font();
    font.setBold(true);
    _max->setFont(font);
    // The target stands in the middle of the circle, whatever the font's height.
    if (_height > 0) _max->setY((_height - _max->boundingRect().height()) / 2);
}

void Score::scaleFont(int size) {
    const auto apply = [size](QGraphicsTextItem* field) {
        QFont font = field->font();
        font.setPixelSize(size);
        field->setFont(font);
        QTextOption option = field->document()->defaultTextOption();
        option.setAlignment(Qt::AlignHCenter);
        field->document()->setDefaultTextOption(option);
    };
    for (const auto& seat : _fields)
        for (QGraphicsTextItem* field : seat)
            apply(field);
    apply(_pass);
    apply(_max);
}

void Score::setText(QGraphicsTextItem* field, const json::value& list, bool bold) {
    const json::array* entries = list.if_array();
    if (!entries || entries->empty()) {
        field->setPlainText(QString());
        return;
    }
    QStringList texts;
    // Clipped as they are read, as every text the sheet lays out again at each change.
    for (const json::value& entry : *entries)
        texts.append(toolkit::shownText(entry));
    if (!bold) {
        field->setPlainText(texts.join(u'.'));
        return;
    }
    // Only the bold mark is markup: the entries themselves are shown as they are.
    for (QString& text : texts)
        text = text.toHtmlEscaped();
    texts.last() = QStringLiteral("<b>") + texts.last() + QStringLiteral("</b>");
    field->setHtml(texts.join(u'.'));
}

void Score::setPassText(QGraphicsTextItem* field, quint32 rounds) {
    if (rounds == 0) {
        field->setVisible(false);
        field->setPlainText(QString());
        return;
    }
    QString html = QStringLiteral("Цена распасов: ");
    // Past the first three terms every term is 3; a count beyond any real game (a negative "pass"
    // arrives as four billion) writes no more of them than the line can ever show.
    const quint32 terms = std::min(rounds, MAX_PASS_TERMS);
    for (quint32 k = 1; k < terms; ++k)
        html += QString::number(std::min<quint32>(k, 3)) + QStringLiteral(" - ");
    html += QStringLiteral("<b>") + QString::number(std::min<quint32>(rounds, 3)) + QStringLiteral("</b>");
    field->setHtml(html);
    field->setVisible(true);
}

void Score::place(QGraphicsTextItem* field, double x, double y, double width) {
    field->setPos(x, y);
    field->setTextWidth(width);
}

void Score::updateDisplayList(double w, double h) {
    _width = w;
    _height = h;
    _widthChanged = true;
    invalidateProperties();
    _bg->setSize(QSizeF(w, h));

    const double pileScale = (w / 6) / Money::W;
    const auto placePile = [pileScale](Money* pile, double x, double y) {
        pile->setPos(x, y);
        pile->setScale(pileScale);
    };
    placePile(_money[YOU], w / 4, 2 * h / 3);
    placePile(_money[LEFT], w / 12, w / 12);
    placePile(_money[RIGHT], w - w / 6 - w / 12, w / 12);

    const auto& you = _fields[YOU];
    place(you[Balance], w / 3, 2 * h / 3, w / 6);
    place(you[Mount], 5 * w / 12, 2 * h / 3 - h / 12, w / 6);
    place(you[Pool], w / 2, 2 * h / 3 + h / 12, w / 6);
    place(you[Whist1], w / 6, h - h / 12, w / 3);
    place(you[Whist2], w / 2, h - h / 12, w / 3);
    const auto& left = _fields[LEFT];
    place(left[Balance], w / 6, h / 5, w / 6);
    place(left[Mount], w / 3, h / 4, w / 6);
    place(left[Pool], w / 6, h / 2, w / 6);
    place(left[Whist1], 0, h / 4, w / 6);
    place(left[Whist2], 0, 3 * h / 4, w / 6);
    const auto& right = _fields[RIGHT];
    place(right[Balance], 2 * w / 3, h / 5, w / 6);
    place(right[Mount], w / 2, h / 4, w / 6);
    place(right[Pool], 2 * w / 3, h / 2, w / 6);
    place(right[Whist1], 5 * w / 6, 3 * h / 4, w / 6);
    place(right[Whist2], 5 * w / 6, h / 4, w / 6);

    // The pass-out line across the top, half its height down.
    place(_pass, 0, h / 24, w);
    // The target in the middle of the circle (the properties pass centres it by its text's height).
    place(_max, (w - w / 12) / 2, (h - h / 12) / 2, w / 12);
}
