#pragma once

#include "views/signin/SignIn.h"

class QBoxLayout;
class QLineEdit;

namespace website {
class Request;
}

namespace views {

// Sign-in with an account of the game's website. The player types a user name and a password;
// Enter posts them to the website's sign-in document, whose JSON answer is the whole record
// (id, digest, first name, gender, picture, city). Register opens the website's registration page
// outside the client. A request that fails on the network closes the view.
//
// The password lives only in its masked input: it is sent in the request body and nowhere else.
class DE : public SignIn {
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("DE");
    // The website's sign-in document, over HTTPS. The settings may name plain HTTP for a local
    // stand-in; that holds only for a loopback host, so a password never travels in clear text
    // to a real one.
    static QString AUTH_URL();
    // The website's registration page, over the same scheme as the sign-in document.
    static QString REGISTER_URL();

    explicit DE(QWidget* parent = nullptr);

    void fetchInfo();
    void cancelFetch();
    void registerAccount();
    void localize() override;
    // A request is under way.
    bool isFetching() const;

    QWidget* form() const { return _form; }
    QLabel* userCaption() const { return _user; }
    QLineEdit* username() const { return _username; }
    QLabel* passCaption() const { return _pass; }
    QLineEdit* password() const { return _password; }
    QPushButton* fetchButton() const { return _fetch; }
    QPushButton* registerButton() const { return _reg; }

protected:
    boost::json::value buildRecord(const boost::json::value& reply) const override;
    void showCard() override;
    void showSignedOut() override;
    void forgetInputs() override;
    void applyLayoutState() override;
    void onDeactivate() override;

private:
    void handleComplete(const QByteArray& text);
    void handleError();
    void updateFetchEnabled();
    // The form (signed out) or the card (signed in).
    void showForm(bool form);

    website::Request* _urlLoader;
    QWidget* _form;
    QLabel* _user;
    QLineEdit* _username;
    QLabel* _pass;
    QLineEdit* _password;
    QWidget* _buttons;
    QBoxLayout* _buttonsLayout;
    QPushButton* _fetch;
    QPushButton* _reg;
};

} // namespace views
