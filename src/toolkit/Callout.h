#pragma once

#include <boost/json/value.hpp>

#include <QPointer>
#include <QWidget>

namespace toolkit {

// A small panel opened over an owner widget, modal or not. A modal callout dims the window and
// takes every input until it closes; a non-modal one closes when the player taps outside it
// (without commit). It closes with a commit flag and a data value, and announces the close.
class Callout : public QWidget {
    Q_OBJECT
public:
    explicit Callout(QWidget* parent = nullptr);
    ~Callout() override;

    // Opens the callout next to owner (below it when there is room, else above), inside the
    // owner's window. Opening an open callout does nothing.
    void open(QWidget* owner, bool modal = false);
    // Closes it and emits closed(commit, data); closing a closed callout does nothing.
    void close(bool commit = false, const boost::json::value& data = nullptr);
    bool isOpen() const { return _open; }

Q_SIGNALS:
    void closed(bool commit, const boost::json::value& data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    QPointer<QWidget> _owner;
    QWidget* _scrim = nullptr;
    bool _open = false;
    bool _modal = false;
};

} // namespace toolkit
