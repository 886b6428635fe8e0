#pragma once

#include "toolkit/View.h"

#include <QString>
#include <boost/json/value.hpp>

class QBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace toolkit {
class BusyIndicator;
}

namespace views {

class AvatarImage;

// What every sign-in view shares: the sign-in record stored under the view's network code, the
// account card that shows it (picture, description, first name, gender, city, Play), Reload, Back,
// the avatar tap, and the portrait and landscape arrangements. A provider's view adds its flow:
// how the record is built from the provider's answer, what the signed-out state shows and starts,
// and any components of its own (the website view's form).
//
// The record lives in the store "info" (Trelvan::SO) under KEY. Every activation reads it afresh
// (loadInfo): a record that passes Trelvan::CHECK_INFO shows the card, anything else the signed-out
// state. A record that fails the check is never stored, so that a refused or incomplete answer
// can neither replace a good record nor overwrite the player signed in during the run.
class SignIn : public toolkit::View {
    Q_OBJECT
public:
    // The view's network code: the store key of its record and the first two letters of its ids.
    const QString& key() const { return _key; }
    // The record shown now (with "zoom" added for the avatar view), or null.
    const boost::json::value& record() const { return _data; }

    // Reads the stored record and shows the card, or the signed-out state when there is no
    // acceptable record.
    void loadInfo();
    // Builds the record from the provider's answer o and, when it passes the check, stores it,
    // makes it the view's record and the run's signed-in player (Trelvan::ID, AUTH, FIRST). False,
    // with nothing changed, when the record is refused.
    bool saveInfo(const boost::json::value& o);
    // Stores record under key when it passes the check and makes it the run's signed-in player;
    // false, with nothing changed, when it is refused. A sign-in that outlives its view stores
    // its record this way.
    static bool storeRecord(const QString& key, const boost::json::value& record);
    // Reload: forgets the stored record and starts over.
    void clearInfo();
    // Play: counts the game ("NGAMES"), remembers the network ("LAST_KEY") and opens the table
    // view with the record.
    void startGame();
    // Opens the avatar view with the record.
    void zoomAvatar();
    // Sets the captions from the texts of the current language.
    virtual void localize();

    // "portrait" while the view is taller than wide, else "landscape".
    QString layoutState() const { return _layoutState; }

    // Components, for tests and screenshots.
    QToolButton* backButton() const { return _back; }
    toolkit::BusyIndicator* busy() const { return _busy; }
    QToolButton* reloadButton() const { return _reload; }
    QWidget* avatarGroup() const { return _avatarGroup; }
    AvatarImage* avatar() const { return _avatar; }
    QWidget* info() const { return _info; }
    QLabel* desc() const { return _desc; }
    QLabel* first() const { return _first; }
    QLabel* gender() const { return _gender; }
    QLabel* city() const { return _city; }
    QPushButton* play() const { return _play; }

protected:
    SignIn(const QString& key, const QString& title, QWidget* parent);

    // The record made from the provider's answer (not yet checked).
    virtual boost::json::value buildRecord(const boost::json::value& answer) const = 0;
    // Shows and hides components for the card, and for the signed-out state (starting the
    // provider's flow where it starts by itself).
    virtual void showCard() = 0;
    virtual void showSignedOut() = 0;
    // Which card lines the provider fills; the others keep their bare captions.
    virtual bool showsGender() const { return true; }
    virtual bool showsCity() const { return true; }
    // Whether the card shows the record's picture; otherwise the male drawing.
    virtual bool showsPicture() const { return true; }
    // Reload's own step, after the record is gone and before the view starts over.
    virtual void forgetInputs() {}
    // The arrangement changed between portrait and landscape.
    virtual void applyLayoutState() {}

    // Puts the main content in this order with these margins (the design's paddings).
    void arrange(const QList<QWidget*>& children, const QMargins& margins);
    // Shows or hides a component; a hidden one takes no room.
    static void setShown(QWidget* widget, bool shown);

    void onActivate() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QToolButton* _back;
    toolkit::BusyIndicator* _busy;
    QToolButton* _reload;
    QWidget* _avatarGroup;
    AvatarImage* _avatar;
    QWidget* _info;
    QLabel* _desc;
    QLabel* _first;
    QLabel* _gender;
    QLabel* _city;
    QPushButton* _play;

private:
    void fillCard();

    QString _key;
    boost::json::value _data;
    QString _layoutState = PORTRAIT;
    QBoxLayout* _layout = nullptr;
};

} // namespace views
