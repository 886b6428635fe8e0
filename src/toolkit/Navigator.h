#pragma once

#include "toolkit/View.h"

#include <boost/json/value.hpp>

#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QHBoxLayout;
class QStackedWidget;

namespace toolkit {

// How one view replaces another. Default means a slide to the left for a push and a slide to
// the right for a pop or a replace.
enum class Transition { Default, None, SlideLeft, SlideRight, SlideUp, SlideDown };

using ViewFactory = std::function<View*()>;

// The bar across the top of the window: navigation area, title (or title content), action area.
// Its colours follow the application's style rules (see Navigator::setActionBarStyle).
class ActionBar : public QWidget {
    Q_OBJECT
public:
    explicit ActionBar(QWidget* parent = nullptr);
    void showView(View* view);
    QString titleText() const;

private:
    QHBoxLayout* _navigation;
    QHBoxLayout* _action;
    QLabel* _title;
    QHBoxLayout* _titleArea;
};

// The stack of views under one action bar. Entries keep a factory and the view data; only the
// top entry has a live view. Requests that arrive during a running transition are queued and
// carried out in order when it ends.
class Navigator : public QWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    template <class V>
    void pushView(boost::json::value data = nullptr, Transition t = Transition::Default) {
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
        boost::json::value data;
    };
    struct Request {
        enum Kind { Push, Replace, Pop, PopToFirst } kind;
        ViewFactory factory;
        boost::json::value data;
        Transition transition;
    };
    void enqueue(Request request);
    void runNext();
    void show(Transition t, bool forward);
    void finishTransition();

    std::vector<Entry> _stack;
    std::vector<Request> _queue;
    View* _active = nullptr;
    ActionBar* _actionBar;
    QWidget* _content;
    bool _animating = false;
    static int s_duration;
};

} // namespace toolkit
