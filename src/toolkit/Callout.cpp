#include "toolkit/Callout.h"

#include "toolkit/InputBlock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <utility>

namespace toolkit {

namespace {

constexpr int kShadow = 8;     // room around the panel for its soft shadow
constexpr int kRadius = 6;     // corner radius of the panel
constexpr int kGap = 4;        // between the owner and the panel
constexpr int kWindowEdge = 4; // the panel keeps this far inside the window

// Dims the window under a modal callout and takes every pointer input there.
class Scrim : public QWidget {
public:
    explicit Scrim(QWidget* window) : QWidget(window) {
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(window->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 90)); }
    bool event(QEvent* event) override {
        if (!isPointerInput(event->type())) return QWidget::event(event);
        event->accept();
        return true;
    }
};

} // namespace

Callout::Callout(QWidget* parent) : QWidget(parent) {
    setContentsMargins(kShadow, kShadow, kShadow, kShadow);
    setFocusPolicy(Qt::StrongFocus);
    hide();
}

Callout::~Callout() {
    shut();
    delete _scrim;
}

void Callout::open(QWidget* owner, bool modal) {
    if (_open || !owner) return;
    QWidget* window = owner->window();
    _open = true;
    _modal = modal;
    _owner = owner;

    if (parentWidget() != window) {
        if (QWidget* home = parentWidget(); home && home != _home) {
            _home = home;
            connect(home, &QObject::destroyed, this, [this] {
                shut();
                deleteLater();
            });
        }
        setParent(window);
    }
    if (modal) {
        _scrim = new Scrim(window);
        _scrim->show();
        _scrim->raise();
    }
    window->installEventFilter(this);
    owner->installEventFilter(this);
    connect(owner, &QObject::destroyed, this, &Callout::shut);
    if (!modal) qApp->installEventFilter(this);

    adjustSize();
    place();
    show();
    raise();
    _focusBefore = QApplication::focusWidget();
    setFocus(Qt::PopupFocusReason);
}

void Callout::close(bool commit, const boost::json::value& data) {
    if (!shut()) return;
    Q_EMIT closed(commit, data);
}

bool Callout::shut() {
    if (!_open) return false;
    _open = false;
    returnFocus();
    hide();
    delete _scrim;
    qApp->removeEventFilter(this);
    if (QWidget* w = parentWidget()) w->removeEventFilter(this);
    if (_owner) {
        _owner->removeEventFilter(this);
        disconnect(_owner, &QObject::destroyed, this, nullptr);
    }
    _owner = nullptr;
    return true;
}

void Callout::returnFocus() {
    // A hidden widget that kept the focus would take every later key, Back included, when the
    // window has nothing else to give the focus to.
    const QPointer<QWidget> before = std::exchange(_focusBefore, nullptr);
    QWidget* focus = QApplication::focusWidget();
    if (!focus || (focus != this && !isAncestorOf(focus))) return;
    if (before && before != this && before->isVisible() && !isAncestorOf(before))
        before->setFocus(Qt::PopupFocusReason);
    else
        focus->clearFocus();
}

Callout* Callout::openIn(const QWidget* window) {
    if (!window) return nullptr;
    // An open callout is a child of its window, and the one raised last is last among them.
    const QObjectList& children = window->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (auto* callout = qobject_cast<Callout*>(*it); callout && callout->isOpen()) return callout;
    return nullptr;
}

void Callout::place() {
    QWidget* window = parentWidget();
    if (!window || !_owner) return;
    const QRect area = window->rect().adjusted(kWindowEdge - kShadow, kWindowEdge - kShadow,
                                               kShadow - kWindowEdge, kShadow - kWindowEdge);
    const QSize size = sizeHint().boundedTo(area.size()).expandedTo(minimumSizeHint().boundedTo(area.size()));
    resize(size);
    const QRect owner(_owner->mapTo(window, QPoint(0, 0)), _owner->size());

    QPoint at(owner.center().x() - size.width() / 2, owner.center().y() - size.height() / 2);
    if (_position == Position::After) {
        const int below = owner.bottom() + 1 + kGap - kShadow;
        const int above = owner.top() - kGap + kShadow - size.height();
        at.setY(below + size.height() <= area.bottom() + 1 || above < area.top() ? below : above);
    }
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    move(at);
}

bool Callout::eventFilter(QObject* watched, QEvent* event) {
    if (!_open) return false;
    const QEvent::Type type = event->type();
    if (watched == parentWidget() && type == QEvent::Resize) {
        if (_scrim) _scrim->setGeometry(parentWidget()->rect());
        place();
    } else if (watched == _owner && (type == QEvent::Resize || type == QEvent::Move)) {
        place();
    } else if (!_modal && type == QEvent::MouseButtonPress && watched->isWidgetType()) {
        // Judged by position, since a press that a widget ignores travels on to its parents.
        const QPointF at = static_cast<QMouseEvent*>(event)->globalPosition();
        if (!rect().contains(mapFromGlobal(at).toPoint())) {
            // A tap outside closes the callout and goes no further.
            close(false);
            return true;
        }
    }
    return false;
}

void Callout::keyPressEvent(QKeyEvent* event) {
    // Back is the callout's: its press goes no further, its release closes the callout.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Callout::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        if (!event->isAutoRepeat()) close(false);
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void Callout::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
    // A soft shadow: rings of fading grey, a little lower than the panel.
    painter.setPen(Qt::NoPen);
    for (int i = kShadow; i > 0; --i) {
        painter.setBrush(QColor(0, 0, 0, 6 + (kShadow - i) * 2));
        painter.drawRoundedRect(panel.translated(0, 2).adjusted(-i, -i, i, i), kRadius + i, kRadius + i);
    }
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1));
    painter.drawRoundedRect(panel.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace toolkit
