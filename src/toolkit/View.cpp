#include "toolkit/View.h"

#include <QToolButton>

#include "toolkit/Navigator.h"

namespace toolkit {

View::View(QWidget* parent) : QWidget(parent) {}

View::~View() {
    // While the view is on top the action bar lays out its bar widgets as the bar's children; the
    // view owns them all the same, so it deletes those that do not live under it at this moment.
    QList<QPointer<QWidget>> parts = _navigationContent + _actionContent;
    parts.append(_titleContent);
    for (const QPointer<QWidget>& w : parts)
        if (w && !isAncestorOf(w)) delete w.data();
}

QToolButton* makeBarButton(QWidget* parent, const QString& name, const QIcon& icon, QSize iconSize) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(iconSize);
    button->setIcon(icon);
    return button;
}

const QString& View::layoutStateFor(QSize size) {
    return size.height() > size.width() ? PORTRAIT : LANDSCAPE;
}

void View::popSelf() {
    Navigator* nav = navigator();
    // Only the view on top pops itself, and only once: a late handler of a view that is leaving,
    // or a failure that follows Back, must never pop the view below it.
    if (!nav || _popRequested || nav->activeView() != this) return;
    _popRequested = true;
    nav->popView();
}

QToolButton* View::makeBackButton(const QIcon& icon) {
    QToolButton* back = makeBarButton(this, QStringLiteral("back"), icon);
    connect(back, &QToolButton::clicked, this, &View::popSelf);
    return back;
}

Navigator* View::navigator() const {
    return qobject_cast<Navigator*>(_navigator.data());
}

void View::setTitle(const QString& title) {
    if (title == _title && title.isNull() == _title.isNull()) return;
    _title = title;
    Q_EMIT titleChanged(_title);
}

namespace {
QList<QPointer<QWidget>> guarded(const QList<QWidget*>& widgets) {
    QList<QPointer<QWidget>> result;
    for (QWidget* w : widgets)
        if (w) result.append(w);
    return result;
}
} // namespace

QList<QWidget*> View::alive(const QList<QPointer<QWidget>>& widgets) {
    QList<QWidget*> result;
    for (const QPointer<QWidget>& w : widgets)
        if (w) result.append(w);
    return result;
}

void View::setNavigationContent(const QList<QWidget*>& widgets) {
    _navigationContent = guarded(widgets);
    Q_EMIT actionBarChanged();
}

void View::setActionContent(const QList<QWidget*>& widgets) {
    _actionContent = guarded(widgets);
    Q_EMIT actionBarChanged();
}

void View::setTitleContent(QWidget* widget) {
    _titleContent = widget;
    Q_EMIT actionBarChanged();
}

void View::setActionBarVisible(bool visible) {
    if (visible == _actionBarVisible) return;
    _actionBarVisible = visible;
    Q_EMIT actionBarChanged();
}

const boost::json::value& View::data() const {
    static const boost::json::value none;
    return _data ? *_data : none;
}

void View::attach(Navigator* navigator, std::shared_ptr<const boost::json::value> data) {
    _navigator = navigator;
    _data = std::move(data);
}

void View::activate() {
    if (_active) return;
    _active = true;
    onActivate();
    Q_EMIT activated();
}

void View::deactivate() {
    if (!_active) return;
    _active = false;
    onDeactivate();
    Q_EMIT deactivated();
}

} // namespace toolkit
