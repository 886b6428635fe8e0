#pragma once

#include "toolkit/View.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <boost/json/value.hpp>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QHBoxLayout;
class QVariantAnimation;

namespace toolkit {

class SlideOverlay;

// How one view replaces another; a slide names the direction in which both views move (SlideDown:
// the new view enters from the top edge). Default means a slide to the left for a push and a
// slide to the right for a pop or a replace.
enum class Transition { Default, None, SlideLeft, SlideRight, SlideUp, SlideDown };

using ViewFactory = std::function<View*()>;

// The bar across the top of the window: navigation area, title (or title content), action area,
// showing those of one view and following its changes; hidden when that view hides it. It draws
// the client's look: white texts with a black shadow on a 0x0066CC bar, the title centred.
class ActionBar : public QWidget {
    Q_OBJECT
public:
    // The bar's height in design units.
    static constexpr int HEIGHT = 48;

    explicit ActionBar(QWidget* parent = nullptr);
    // Shows view's bar contents (null: none); the widgets of the view shown before go back to it.
    void showView(View* view);
    QString titleText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void release(const QList<QWidget*>& keep);
    void place(QHBoxLayout* area, const QList<QWidget*>& widgets);

    QHBoxLayout* _navigation;
    QHBoxLayout* _action;
    QLabel* _title;
    QHBoxLayout* _titleArea;
    QPointer<View> _view;
    // The widgets laid out now and the view they belong to.
    QList<QPointer<QWidget>> _placed;
    QPointer<View> _owner;
};

// The stack of views under one action bar. Entries keep a factory and the view data; only the
// top entry has a live view. Every change runs in this order: the old view is deactivated, taken
// off the screen and deleted (later, since the request may come from its own handler), the new
// view is built and initialised, the transition runs, the new view is activated, viewChanged.
// Requests that arrive while a change runs (also from the views' handlers) are queued and carried
// out in order when it ends. Destroying the navigator deactivates its top view. A view covered by a
// push keeps its state (View::saveState) in its entry for the view built when it comes back.
class Navigator : public QWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    template <class V> void pushView(boost::json::value data = nullptr, Transition t = Transition::Default) {
        pushView([] { return new V; }, std::move(data), t);
    }
    template <class V>
    void replaceView(boost::json::value data = nullptr, Transition t = Transition::Default) {
        replaceView([] { return new V; }, std::move(data), t);
    }
    void pushView(ViewFactory factory, boost::json::value data = nullptr, Transition t = Transition::Default);
    void replaceView(ViewFactory factory, boost::json::value data = nullptr,
                     Transition t = Transition::Default);
    // Pops the top view; a pop of the last view does nothing.
    void popView(Transition t = Transition::Default);
    void popToFirstView(Transition t = Transition::Default);

    View* activeView() const { return _active; }
    int length() const { return int(_stack.size()); }
    ActionBar* actionBar() const { return _actionBar; }
    bool isTransitionRunning() const { return _animating; }

    // Duration of the slide transitions in milliseconds; 0 switches at once (tests use it).
    static int transitionDuration();
    static void setTransitionDuration(int ms);

Q_SIGNALS:
    // The top view changed: emitted after the new view has been activated.
    void viewChanged(toolkit::View* view);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Entry {
        ViewFactory factory;
        // Shared with the entry's view, whenever it is built.
        std::shared_ptr<const boost::json::value> data;
        // What the entry's view kept of itself when a view was pushed over it.
        boost::json::value state;
    };
    struct Request {
        enum Kind { Push, Replace, Pop, PopToFirst } kind;
        ViewFactory factory;
        boost::json::value data;
        Transition transition;
    };
    void enqueue(Request request);
    void runNext();
    void apply(Request request);
    static Entry entryOf(Request request);
    // Deactivates the top view and takes it off the screen (it is deleted later).
    void leaveActiveView(bool snapshot);
    // Builds the view of the top entry and brings it in with transition t. (Not named show():
    // that would hide QWidget::show.)
    void enter(Transition t, bool forward);
    void finishTransition();

    std::vector<Entry> _stack;
    std::vector<Request> _queue;
    QPointer<View> _active;
    ActionBar* _actionBar;
    QWidget* _content;
    SlideOverlay* _overlay;
    QVariantAnimation* _animation;
    QPixmap _leaving;
    bool _animating = false;
    // A change of view is being carried out (its handlers run); new requests wait in the queue.
    bool _changing = false;
    bool _draining = false;
    bool _closing = false;
    static int s_duration;
};

} // namespace toolkit
