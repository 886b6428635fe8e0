#pragma once

#include "toolkit/Navigator.h"
#include "views/common/DocumentView.h"

#include <QIcon>
#include <QString>

class QLabel;

namespace views {

// The loading screen between the main menu and one of the website's lists: the list's picture
// centred on light grey, the busy sign in the action bar and a back button. Each activation
// fetches the list document; a readable one replaces the loader by the list view, handing over the
// rows as its data. Any failure (no connection, an error status, a time-out, a reply that is no
// list document) and the back button pop the loader, so the player is back in the menu without a
// message. Leaving closes the request: nothing arrives after it.
class ListLoader : public DocumentView {
    Q_OBJECT
public:
    // The document's address: the website's base followed by the list's path.
    const QString& address() const { return _address; }

    void startLoading() override;

    QLabel* picture() const { return _picture; }

    const QIcon LOAD;

protected:
    // address: the document's full address; titleKey: the title's text key; pictureName: the
    // picture's artwork name.
    ListLoader(const QString& address, const QString& titleKey, const QString& pictureName,
               QWidget* parent = nullptr);

    // A readable list replaces the loader by the list view.
    bool readDocument(const QByteArray& body) override;
    void showEvent(QShowEvent* event) override;

    // The list view that takes the loader's place, built for the rows of this load.
    virtual toolkit::ViewFactory listView() const = 0;

private:
    void updatePicture();

    const QString _address;
    const QString _pictureName;
    QLabel* _picture;
};

} // namespace views
