/*
 * Fills one bar with the title and widgets that the current view lends it, laid out in three
 * areas. showView swaps the view and its signal connections, then refresh asks the view for its
 * content, release hands back what is no longer wanted, and place puts the rest into the rows.
 * _placed remembers the lent widgets and _owner the view they came from, so release has to run
 * before _owner moves on to the new view. The bar is hidden without a view or when the view wants
 * no bar.
 */
#include "toolkit/ClampedLabel.h"
#include "toolkit/Navigator.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>

namespace toolkit {

namespace {

const QColor kChrome(0x00, 0x66, 0xCC);
const QColor kText(0xFF, 0xFF, 0xFF);
const QColor kTextShadow(0x00, 0x00, 0x00);

// Buttons in the bar are flat and white; a press lights them up a little.
const char* const kBarStyle = R"(
QToolButton, QPushButton { color: #FFFFFF; background: transparent; border: none; padding: 6px;
                           min-width: 32px; min-height: 32px; }
QToolButton:pressed, QPushButton:pressed, QToolButton:checked, QPushButton:checked {
    background: rgba(255, 255, 255, 60); border-radius: 4px; }
QToolButton:disabled, QPushButton:disabled { color: rgba(255, 255, 255, 120); }
QLabel { color: #FFFFFF; }
)";

// Navigation area on the left, action area on the right, the title between them: centred on the
// whole bar when it fits between two equally wide sides, else given all the room in between.
class BarLayout : public QLayout {
public:
    BarLayout(QWidget* parent, QWidget* navigation, QWidget* title, QWidget* action) : QLayout(parent) {
        setContentsMargins(4, 0, 4, 0);
        for (QWidget* w : {navigation, title, action}) {
            addChildWidget(w);
            _items.append(new QWidgetItem(w));
        }
    }
    // The layout owns its items only; the widgets in them are children of the bar.
    ~BarLayout() override { qDeleteAll(_items); }

    void addItem(QLayoutItem* item) override { _items.append(item); }
    int count() const override { return int(_items.size()); }
    // value() gives null for an index past the end, which tells Qt's loops over a layout to stop.
    QLayoutItem* itemAt(int index) const override { return _items.value(index); }
    QLayoutItem* takeAt(int index) override {
        return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
    }
    QSize sizeHint() const override {
        int width = 0;
        int height = 0;
        for (QLayoutItem* item : _items) {
            width += item->sizeHint().width();
            height = std::max(height, item->sizeHint().height());
        }
        const QMargins m = contentsMargins();
        return {width + m.left() + m.right(), height};
    }
    // A zero minimum keeps wide content from forcing a minimum width on the bar and so on the
    // window around it.
    QSize minimumSize() const override { return {0, 0}; }

    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        if (_items.size() != 3) return;
        const QRect r = rect.marginsRemoved(contentsMargins());
        const auto widthOf = [&](QLayoutItem* item) {
            // A side gets at most half the room, so the two sides cannot overlap however many
            // buttons they hold.
            return item->isEmpty() ? 0 : std::min(item->sizeHint().width(), r.width() / 2);
        };
        const int navigation = widthOf(_items[0]);
        const int action = widthOf(_items[2]);
        const int side = std::max(navigation, action);
        const int titleHint = _items[1]->isEmpty() ? 0 : _items[1]->sizeHint().width();
        _items[0]->setGeometry(QRect(r.left(), r.top(), navigation, r.height()));
        _items[2]->setGeometry(QRect(r.right() + 1 - action, r.top(), action, r.height()));
        // With 400 px of room, navigation 60 and action 100, side is 100: a title hint of 180 fits
        // the 200 left between equal sides and is centred, while a hint of 220 gets the 240 px
        // from 60 to 300, off centre.
        if (titleHint <= r.width() - 2 * side)
            _items[1]->setGeometry(QRect(r.left() + side, r.top(), r.width() - 2 * side, r.height()));
        else
            _items[1]->setGeometry(QRect(r.left() + navigation, r.top(),
                                         std::max(0, r.width() - navigation - action), r.height()));
    }

private:
    QList<QLayoutItem*> _items;
};

QHBoxLayout* rowIn(QWidget* area, int spacing) {
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

// Whether a widget would be visible in a shown parent: not hidden on purpose.
bool wantsToShow(const QWidget* w) {
    // Qt also reports a widget as hidden when it has never been shown; the attribute tells that
    // apart from an explicit hide(), so new buttons still appear.
    return !(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

} // namespace

ActionBar::ActionBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("actionBar"));
    setFixedHeight(HEIGHT);
    // Style sheets pass down to descendants, so this one also reaches the buttons that views lend
    // to the bar.
    setStyleSheet(QString::fromLatin1(kBarStyle));

    auto* navigation = new QWidget(this);
    auto* titleArea = new QWidget(this);
    auto* action = new QWidget(this);
    _navigation = rowIn(navigation, 2);
    _action = rowIn(action, 2);
    _titleArea = rowIn(titleArea, 4);

    // One line, elided when the title is wider than the room between the bar's buttons.
    _title = new ClampedLabel(1, titleArea);
    _title->setAlignment(Qt::AlignCenter);
    QFont font = _title->font();
    font.setPixelSize(20);
    font.setBold(true);
    _title->setFont(font);
    _title->setMinimumWidth(0);
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* shadow = new QGraphicsDropShadowEffect(_title);
    shadow->setColor(kTextShadow);
    shadow->setOffset(0, 1);
    shadow->setBlurRadius(2);
    _title->setGraphicsEffect(shadow);
    _titleArea->addWidget(_title, 1);

    new BarLayout(this, navigation, titleArea, action);
    hide();
}

QString ActionBar::titleText() const {
    return _title->text();
}

void ActionBar::showView(View* view) {
    // Drops every connection from the previous view, so its later changes no longer touch the bar
    // and showing the same view twice does not connect it twice.
    if (_view) disconnect(_view, nullptr, this, nullptr);
    _view = view;
    if (view) {
        connect(view, &View::titleChanged, this, [this](const QString& title) { _title->setText(title); });
        connect(view, &View::actionBarChanged, this, &ActionBar::refresh);
    }
    refresh();
}

void ActionBar::refresh() {
    View* view = _view;
    const QList<QWidget*> navigation = view ? view->navigationContent() : QList<QWidget*>();
    const QList<QWidget*> action = view ? view->actionContent() : QList<QWidget*>();
    QWidget* titleContent = view ? view->titleContent() : nullptr;

    QList<QWidget*> keep = navigation + action;
    if (titleContent) keep.append(titleContent);
    release(keep);
    _owner = view;

    place(_navigation, navigation);
    place(_action, action);
    // place skips the title label, which already sits first in this row, so the view's own content
    // lands at index 1.
    if (titleContent) place(_titleArea, {_title, titleContent});
    _title->setText(view ? view->title() : QString());
    _title->setVisible(!titleContent);
    setVisible(view && view->actionBarVisible());
}

void ActionBar::release(const QList<QWidget*>& keep) {
    // Widgets that leave the bar go back to their view, hidden, and are deleted with it.
    const QList<QPointer<QWidget>> placed = _placed;
    // place fills the list again, with the kept widgets included.
    _placed.clear();
    for (const QPointer<QWidget>& w : placed) {
        if (!w) continue;
        // Widgets stay in place only while the view is unchanged; after a switch all of them
        // leave, since _owner is still the previous view here.
        if (_owner == _view && keep.contains(w.data())) continue;
        w->hide();
        w->setParent(_owner);
    }
}

void ActionBar::place(QHBoxLayout* area, const QList<QWidget*>& widgets) {
    for (int i = 0; i < widgets.size(); ++i) {
        QWidget* w = widgets[i];
        if (w == _title) continue;
        // Read before the insertion below, because a change of parent alters the widget's
        // visibility state.
        const bool show = wantsToShow(w);
        for (QHBoxLayout* each : {_navigation, _action, _titleArea})
            each->removeWidget(w);
        // The index follows the order of the view's list, also for widgets that were already in
        // the bar. Title content stretches over the free width, while buttons keep their own.
        area->insertWidget(i, w, w == _view->titleContent() ? 1 : 0);
        if (show) w->show();
        if (!_placed.contains(w)) _placed.append(w);
    }
}

void ActionBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient chrome(0, 0, 0, height());
    chrome.setColorAt(0, kChrome.lighter(112));
    chrome.setColorAt(1, kChrome);
    painter.fillRect(rect(), chrome);
    painter.fillRect(QRect(0, height() - 1, width(), 1), kChrome.darker(130));
}

} // namespace toolkit
