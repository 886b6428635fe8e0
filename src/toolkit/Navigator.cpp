#include "toolkit/Navigator.h"

#include "toolkit/SlideOverlay.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace toolkit {

int Navigator::s_duration = 300;

int Navigator::transitionDuration() {
    return s_duration;
}
void Navigator::setTransitionDuration(int ms) {
    s_duration = std::max(0, ms);
}

Navigator::Navigator(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _actionBar = new ActionBar(this);
    column->addWidget(_actionBar);
    _content = new QWidget(this);
    // The top view fills the content area.
    auto* fill = new QGridLayout(_content);
    fill->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_content, 1);

    _overlay = new SlideOverlay(this);
    _animation = new QVariantAnimation(this);
    _animation->setStartValue(0.0);
    _animation->setEndValue(1.0);
    _animation->setEasingCurve(QEasingCurve::OutQuad);
    connect(_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { _overlay->setProgress(value.toDouble()); });
    connect(_animation, &QVariantAnimation::finished, this, &Navigator::finishTransition);
}

Navigator::~Navigator() {
    // The top view releases its work as it would when it is left; nothing new starts now.
    _closing = true;
    _queue.clear();
    _animation->stop();
    if (_active) _active->deactivate();
    _actionBar->showView(nullptr);
}

void Navigator::pushView(ViewFactory factory, boost::json::value data, Transition t) {
    enqueue({Request::Push, std::move(factory), std::move(data), t});
}

void Navigator::replaceView(ViewFactory factory, boost::json::value data, Transition t) {
    enqueue({Request::Replace, std::move(factory), std::move(data), t});
}

void Navigator::popView(Transition t) {
    enqueue({Request::Pop, nullptr, nullptr, t});
}

void Navigator::popToFirstView(Transition t) {
    enqueue({Request::PopToFirst, nullptr, nullptr, t});
}

void Navigator::enqueue(Request request) {
    if (_closing) return;
    _queue.push_back(std::move(request));
    runNext();
}

void Navigator::runNext() {
    // Requests made by the views' own handlers during a change wait for it to end; the loop
    // below (not recursion) then carries them out in order.
    if (_draining) return;
    _draining = true;
    while (!_changing && !_closing && !_queue.empty()) {
        Request request = std::move(_queue.front());
        _queue.erase(_queue.begin());
        apply(std::move(request));
    }
    _draining = false;
}

void Navigator::apply(Request request) {
    const bool adds = request.kind == Request::Push || request.kind == Request::Replace;
    if (adds && !request.factory) return;
    if (!adds && _stack.size() < 2) return;

    _changing = true;
    const Transition t = request.transition;
    const bool animate =
        s_duration > 0 && t != Transition::None && _active && isVisible() && !size().isEmpty();
    if (request.kind == Request::Push && _active && !_stack.empty())
        _stack.back().state = _active->saveState();
    leaveActiveView(animate);
    switch (request.kind) {
    case Request::Push:
        _stack.push_back(entryOf(std::move(request)));
        break;
    case Request::Replace:
        if (_stack.empty())
            _stack.push_back(entryOf(std::move(request)));
        else
            _stack.back() = entryOf(std::move(request));
        break;
    case Request::Pop:
        _stack.pop_back();
        break;
    case Request::PopToFirst:
        _stack.resize(1);
        break;
    }
    enter(animate ? t : Transition::None, request.kind == Request::Push);
}

Navigator::Entry Navigator::entryOf(Request request) {
    return {std::move(request.factory), std::make_shared<const boost::json::value>(std::move(request.data)),
            nullptr};
}

void Navigator::leaveActiveView(bool snapshot) {
    _leaving = snapshot ? grab() : QPixmap();
    View* old = _active;
    if (!old) return;
    old->deactivate();
    // Gone from the screen at once; deleted once control is back in the event loop, since the
    // request may come from one of its own event handlers.
    _active = nullptr;
    _actionBar->showView(nullptr);
    old->hide();
    _content->layout()->removeWidget(old);
    old->deleteLater();
}

void Navigator::enter(Transition t, bool forward) {
    const Entry& entry = _stack.back();
    View* view = entry.factory();
    _active = view;
    if (view) {
        view->attach(this, entry.data);
        static_cast<QGridLayout*>(_content->layout())->addWidget(view, 0, 0);
        view->init();
        if (!entry.state.is_null()) view->restoreState(entry.state);
    }
    _actionBar->showView(_active);
    if (_active) _active->show();

    if (t == Transition::Default) t = forward ? Transition::SlideLeft : Transition::SlideRight;
    if (t == Transition::None || _leaving.isNull()) {
        finishTransition();
        return;
    }
    QPoint direction;
    switch (t) {
    case Transition::SlideLeft:
        direction = {-1, 0};
        break;
    case Transition::SlideRight:
        direction = {1, 0};
        break;
    case Transition::SlideUp:
        direction = {0, -1};
        break;
    default:
        direction = {0, 1};
        break;
    }
    // Lay the new view out at its final size before taking its snapshot.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    _overlay->start(_leaving, grab(), direction);
    _leaving = QPixmap();
    _animating = true;
    _animation->setDuration(s_duration);
    _animation->start();
}

void Navigator::finishTransition() {
    _animation->stop();
    _overlay->stop();
    _animating = false;
    _leaving = QPixmap();
    if (_active) {
        _active->activate();
        Q_EMIT viewChanged(_active);
    }
    _changing = false;
    runNext();
}

void Navigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Snapshots of the old size would slide wrongly: end a running transition at once.
    if (_animating) finishTransition();
}

} // namespace toolkit
