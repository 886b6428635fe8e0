#pragma once

#include <QPointer>
#include <QWidget>
#include <boost/json/value.hpp>

namespace toolkit {

// A small panel opened over an owner widget, modal or not. A modal callout dims the window and
// takes every input until it closes; a non-modal one closes when the player taps outside it
// (without commit). Back (Escape) closes either without commit. It closes with a commit flag and
// a data value, and announces the close. Subclasses give it a layout with their content; it
// takes the size of that content. Back acts on its release, as the device keys do everywhere;
// the keyboard focus, which the callout takes while open, goes back where it was when it closes.
//
// While open it is a child of the owner's window. Its lifetime stays tied to the widget it was
// made under: when that one is destroyed, the callout goes too. When the owner is destroyed while
// the callout is open, the callout closes quietly (no closed signal: its listeners may be going).
class Callout : public QWidget {
    Q_OBJECT
public:
    // Where the callout stands: next to its owner (below it when there is room, else above), or
    // centred on it.
    enum class Position { After, Middle };

    explicit Callout(QWidget* parent = nullptr);
    ~Callout() override;

    Position position() const { return _position; }
    void setPosition(Position position) { _position = position; }

    // Opens the callout at its position by owner, inside the owner's window. Opening an open
    // callout does nothing.
    void open(QWidget* owner, bool modal = false);
    // Closes it and emits closed(commit, data); closing a closed callout does nothing.
    void close(bool commit = false, const boost::json::value& data = nullptr);
    bool isOpen() const { return _open; }
    // The open callout over the others in window, or null when none is open there.
    static Callout* openIn(const QWidget* window);

Q_SIGNALS:
    void closed(bool commit, const boost::json::value& data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void place();
    // Hides the callout and its scrim and stops watching; true when it was open.
    bool shut();
    // Gives the focus back, when the callout or one of its buttons holds it.
    void returnFocus();

    QPointer<QWidget> _owner;
    QPointer<QWidget> _scrim;
    // The widget the callout was made under, while it lives in a window instead.
    QPointer<QWidget> _home;
    // The focus before the callout took it.
    QPointer<QWidget> _focusBefore;
    bool _open = false;
    bool _modal = false;
    Position _position = Position::After;
};

} // namespace toolkit
