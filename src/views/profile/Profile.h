#pragma once

#include "views/common/DocumentView.h"
#include "views/profile/ProfileTabs.h"

#include <QString>
#include <QUrl>
#include <boost/json/value.hpp>

class QBoxLayout;
class QLabel;
class QListView;
class QModelIndex;
class QStandardItemModel;

namespace views {

class AvatarImage;

// One player's profile: picture, name, money and city, and the nine tabs that open the player's
// statistics charts, recent games and comments. It is pushed with a player object (a seat's
// user-info cache entry, a weekly-top row), shown at once, or with a bare player id, which it
// first looks up on the website ("/top-json.php?&id=<id>"). Until it has a player with an id it
// shows "profile.loading", the busy sign and the tabs greyed out; a failed load or an unreadable
// answer pops it; an answer without exactly one row leaves it waiting.
//
// The picture opens the full-size avatar, the name the player's page on the website and the city a
// map search, both outside the client. Names and cities are shown as plain text; their colour and
// underline come from the palette and the font.
class Profile : public DocumentView {
    Q_OBJECT
public:
    static inline const QString GEO = QStringLiteral("geo:0,0?q=");
    // The one-player document, up to the id: the website's base and "/top-json.php?&id=".
    static QString USER();
    // The web map search, up to the city (a setting).
    static QString GMAPS();
    // The player's page on the website and the map search of a city (GEO on Android, else GMAPS),
    // each with its value percent-encoded as one component.
    static QUrl playerPage(const QString& id);
    static QUrl mapSearch(const QString& city, bool android);

    explicit Profile(QWidget* parent = nullptr);

    void startLoading() override;
    void displayInfo();
    void showProfile();
    void showCity();
    void zoomAvatar();
    void showStats(const QModelIndex& index);
    void localize();

    // The player as the profile holds it now: the view data, replaced by {"id"} while an id is
    // looked up and then by the row loaded, with "zoom" added once shown.
    const boost::json::value& player() const { return _player; }
    // "portrait" while the view is taller than wide, else "landscape".
    const QString& layoutState() const { return _layoutState; }

    QWidget* avatarBox() const { return _avatarBox; }
    AvatarImage* avatar() const { return _avatar; }
    QLabel* first() const { return _first; }
    QLabel* money() const { return _money; }
    QLabel* city() const { return _city; }
    QListView* stats() const { return _stats; }
    QStandardItemModel* tabs() const { return _ac; }

protected:
    void init() override;
    bool readDocument(const QByteArray& body) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildInfo();
    void applyLayoutState();

    QStandardItemModel* _ac;
    QWidget* _avatarBox;
    AvatarImage* _avatar;
    QWidget* _info;
    QLabel* _first;
    QLabel* _money;
    QLabel* _city;
    QListView* _stats;
    QBoxLayout* _layout;
    boost::json::value _player;
    QString _layoutState = PORTRAIT;
    // The name and the city open their pages once the player is shown (the city when it has one).
    bool _nameOpens = false;
    bool _cityOpens = false;
};

} // namespace views
