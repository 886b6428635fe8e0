#pragma once

#include <QIcon>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <boost/json/value.hpp>
#include <memory>

class QToolButton;

namespace toolkit {

class Navigator;

// A flat button for the action bar: no frame until pressed, never takes the focus.
QToolButton* makeBarButton(QWidget* parent, const QString& name, const QIcon& icon,
                           QSize iconSize = QSize(32, 32));

// One screen of the client. The navigator builds a view from its factory, hands it the view
// data it was pushed with, and shows it; only the top view of the stack is alive: a view that
// is covered or popped is deactivated and destroyed, and coming back to it builds a new one
// from the same data, so construction, `init` and `activate` run again.
//
// A view fills its own action bar contents (navigation area left of the title, the title,
// action area right of it); the navigator's action bar shows those of the active view.
class View : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
public:
    // The layout states of a view whose arrangement follows its shape.
    static inline const QString PORTRAIT = QStringLiteral("portrait");
    static inline const QString LANDSCAPE = QStringLiteral("landscape");
    // PORTRAIT for a size taller than wide, else LANDSCAPE: a square counts as landscape.
    static const QString& layoutStateFor(QSize size);

    explicit View(QWidget* parent = nullptr);
    ~View() override;

    // The data the view was pushed with; null when it was pushed with none.
    const boost::json::value& data() const;

    // The navigator this view lives on; null before it is put on one.
    // (Defined in View.cpp: Navigator is only forward-declared here.)
    Navigator* navigator() const;

    QString title() const { return _title; }
    void setTitle(const QString& title);

    // Widgets shown left of the title and right of it while this view is on top. The view keeps
    // ownership; the action bar only lays them out.
    QList<QWidget*> navigationContent() const { return alive(_navigationContent); }
    void setNavigationContent(const QList<QWidget*>& widgets);
    QList<QWidget*> actionContent() const { return alive(_actionContent); }
    void setActionContent(const QList<QWidget*>& widgets);
    // A widget that replaces the title label (for example a row of filter buttons); null for none.
    QWidget* titleContent() const { return _titleContent; }
    void setTitleContent(QWidget* widget);

    bool actionBarVisible() const { return _actionBarVisible; }
    void setActionBarVisible(bool visible);

    bool isActive() const { return _active; }

    // Pops this view from its navigator, when it is the navigator's top view; once: later calls
    // do nothing.
    void popSelf();
    // A bar button named "back" that pops this view; the caller places it (usually in the
    // navigation content).
    QToolButton* makeBackButton(const QIcon& icon);

Q_SIGNALS:
    void titleChanged(const QString& title);
    void actionBarChanged();
    void activated();
    void deactivated();

protected:
    // Called once after construction, with the view data and the navigator set.
    virtual void init() {}
    // What the view keeps of itself while another view covers it (for example the filters the
    // player set). The navigator destroys a covered view and builds a new one from the same entry
    // when it comes back; it asks the covered view for its state as the other view is pushed, and
    // hands that state to the new view right after init. Null: nothing to keep.
    virtual boost::json::value saveState() const { return nullptr; }
    virtual void restoreState(const boost::json::value& state) { Q_UNUSED(state) }
    // Called when the view becomes the top view after its transition, and when it leaves it.
    virtual void onActivate() {}
    virtual void onDeactivate() {}

private:
    friend class Navigator;
    void attach(Navigator* navigator, std::shared_ptr<const boost::json::value> data);
    void activate();
    void deactivate();
    static QList<QWidget*> alive(const QList<QPointer<QWidget>>& widgets);

    // Shared with the navigator's entry: a view built again for a long list copies none of it.
    std::shared_ptr<const boost::json::value> _data;
    QPointer<QWidget> _navigator;
    QString _title;
    // Guarded: a view may delete one of its bar widgets itself.
    QList<QPointer<QWidget>> _navigationContent;
    QList<QPointer<QWidget>> _actionContent;
    QPointer<QWidget> _titleContent;
    bool _actionBarVisible = true;
    bool _active = false;
    bool _popRequested = false;
};

} // namespace toolkit
