#pragma once

#include "views/signin/SignIn.h"

namespace views {

// Sign-in through Game Center (offered on iOS only). Without a stored record the view asks the
// Game Center service to authenticate at once, on every activation; the local player's id (less
// its leading non-digits) and alias become the record, with the digest made by the client. The card
// shows the first name and the male drawing; gender and city keep their bare captions.
class GC : public SignIn {
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("GC");
    static inline const QString TITLE = QStringLiteral("Apple Game Center");

    explicit GC(QWidget* parent = nullptr);

    void authSucceeded();
    void authFailed();
    void authChanged();

protected:
    boost::json::value buildRecord(const boost::json::value& player) const override;
    void showCard() override;
    void showSignedOut() override;
    bool showsGender() const override { return false; }
    bool showsCity() const override { return false; }
    bool showsPicture() const override { return false; }
};

} // namespace views
