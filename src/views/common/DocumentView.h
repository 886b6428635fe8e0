#pragma once

#include "toolkit/View.h"

#include <QByteArray>

class QToolButton;

namespace toolkit {
class BusyIndicator;
}
namespace website {
class Request;
enum class Failure;
} // namespace website

namespace views {

// A view that loads one document of the website each time it comes on top: Back at the left of the
// action bar and, at the right, the white busy sign, which turns until the view hides it.
// Activation starts the load (startLoading); deactivation closes the request (cancelLoading), so
// that nothing arrives once the view has left. A failed request and an answer the view cannot read
// pop the view; an address that cannot be asked pops it too, unless the view waits instead.
class DocumentView : public toolkit::View {
    Q_OBJECT
public:
    // Starts the load of the view's document.
    virtual void startLoading() = 0;
    // Closes the request; nothing is reported for it afterwards.
    void cancelLoading();
    bool isLoading() const;

    website::Request* request() const { return _request; }
    QToolButton* backButton() const { return _back; }
    toolkit::BusyIndicator* busy() const { return _busy; }

protected:
    // What a request whose address cannot be asked does to the view: it was never sent.
    enum class UnusableAddress { Pops, Waits };

    DocumentView(UnusableAddress unusableAddress, QWidget* parent);

    // Reads and shows the answer's body; false when it cannot be read, which pops the view.
    virtual bool readDocument(const QByteArray& body) = 0;

    void onActivate() override { startLoading(); }
    void onDeactivate() override { cancelLoading(); }

private:
    void handleComplete(const QByteArray& body);
    void handleError(website::Failure failure);

    website::Request* _request;
    UnusableAddress _unusableAddress;
    QToolButton* _back;
    toolkit::BusyIndicator* _busy;
};

} // namespace views
