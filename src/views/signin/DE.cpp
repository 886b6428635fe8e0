#include "views/signin/DE.h"

#include "app/Config.h"
#include "app/Texts.h"
#include "app/Trelvan.h"
#include "toolkit/BusyIndicator.h"
#include "views/shell/ShellPlatform.h"
#include "website/Request.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>

namespace views {

namespace {

constexpr int PADDING = int(Trelvan::PADDING);

// An address of the website's sign-in pages: HTTPS, or plain HTTP when the settings ask for it
// and the website is this machine (a local stand-in without a certificate).
QString siteAddress(const QString& path) {
    const Config& config = Config::instance();
    const QString scheme =
        config.authScheme() == QLatin1String("http") ? QStringLiteral("http://") : QStringLiteral("https://");
    return website::secureAddress(QUrl(scheme + config.siteHost() + path)).toString();
}

} // namespace

QString DE::AUTH_URL() {
    return siteAddress(QStringLiteral("/auth-json.php"));
}

QString DE::REGISTER_URL() {
    return siteAddress(QStringLiteral("/user/register"));
}

DE::DE(QWidget* parent)
    : SignIn(KEY, Config::instance().siteName(), parent), _urlLoader(new website::Request(this)) {
    _form = new QWidget(this);
    _form->setObjectName(QStringLiteral("form"));
    auto* fields = new QVBoxLayout(_form);
    fields->setContentsMargins(PADDING, PADDING, PADDING, PADDING);
    _user = new QLabel(_form);
    _username = new QLineEdit(_form);
    _username->setObjectName(QStringLiteral("username"));
    // A user name is typed as it is: no capitals or corrections added by the keyboard.
    _username->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    _pass = new QLabel(_form);
    _password = new QLineEdit(_form);
    _password->setObjectName(QStringLiteral("password"));
    _password->setEchoMode(QLineEdit::Password);
    _password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                   Qt::ImhNoAutoUppercase);
    for (QWidget* field : std::initializer_list<QWidget*>{_user, _username, _pass, _password})
        fields->addWidget(field);
    _form->hide();

    _buttons = new QWidget(this);
    _buttons->setObjectName(QStringLiteral("buttons"));
    _buttonsLayout = new QBoxLayout(QBoxLayout::LeftToRight, _buttons);
    _buttonsLayout->setContentsMargins(0, 0, 0, 0);
    _buttonsLayout->setSpacing(0);
    _fetch = new QPushButton(_buttons);
    _fetch->setObjectName(QStringLiteral("fetch"));
    _reg = new QPushButton(_buttons);
    _reg->setObjectName(QStringLiteral("reg"));
    _buttonsLayout->addWidget(_fetch, 0, Qt::AlignVCenter);
    _buttonsLayout->addWidget(_reg, 0, Qt::AlignVCenter);
    _fetch->hide();
    _reg->hide();
    connect(_fetch, &QPushButton::clicked, this, &DE::fetchInfo);
    connect(_reg, &QPushButton::clicked, this, &DE::registerAccount);
    connect(_urlLoader, &website::Request::completed, this, &DE::handleComplete);
    connect(_urlLoader, &website::Request::failed, this, &DE::handleError);
    connect(_username, &QLineEdit::textChanged, this, &DE::updateFetchEnabled);
    connect(_password, &QLineEdit::textChanged, this, &DE::updateFetchEnabled);
    updateFetchEnabled();

    // The card starts hidden: the form or the card is chosen on activation.
    setShown(_avatarGroup, false);
    setShown(_info, false);
    arrange({_form, _buttons, _avatarGroup, _info, _play}, QMargins(PADDING, PADDING, PADDING, PADDING));
}

void DE::updateFetchEnabled() {
    _fetch->setEnabled(!_username->text().isEmpty() && !_password->text().isEmpty());
}

void DE::applyLayoutState() {
    // Enter and Register side by side in portrait, one above the other in landscape.
    const bool portrait = layoutState() == PORTRAIT;
    _buttonsLayout->setDirection(portrait ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (QWidget* button : std::initializer_list<QWidget*>{_fetch, _reg})
        _buttonsLayout->setAlignment(button, portrait ? Qt::AlignVCenter : Qt::AlignHCenter);
}

void DE::localize() {
    SignIn::localize();
    _user->setText(localized(QStringLiteral("login.username")));
    _pass->setText(localized(QStringLiteral("login.password")));
    _fetch->setText(localized(QStringLiteral("login.enter")));
    _reg->setText(localized(QStringLiteral("login.register")));
}

void DE::showCard() {
    showForm(false);
}

void DE::showSignedOut() {
    showForm(true);
}

void DE::showForm(bool form) {
    for (QWidget* w : std::initializer_list<QWidget*>{_form, _fetch, _reg})
        setShown(w, form);
    for (QWidget* w : std::initializer_list<QWidget*>{_avatarGroup, _info, _play})
        setShown(w, !form);
    // The card always comes with Reload; the form keeps Reload and the busy sign as they are.
    if (!form) setShown(_reload, true);
}

void DE::forgetInputs() {
    _username->clear();
    _password->clear();
}

bool DE::isFetching() const {
    return _urlLoader->isRunning();
}

void DE::fetchInfo() {
    const QUrl address(AUTH_URL());
    // Without a website host in the settings there is nothing to ask.
    if (!address.isValid() || address.host().isEmpty()) {
        setShown(_busy, false);
        setShown(_reload, true);
        return;
    }
    setShown(_busy, true);
    setShown(_reload, false);
    // A second Enter asks again: the pending answer no longer counts.
    _urlLoader->post(QNetworkRequest(address), {{QStringLiteral("username"), _username->text()},
                                                {QStringLiteral("password"), _password->text()}});
}

void DE::handleComplete(const QByteArray& text) {
    setShown(_busy, false);
    setShown(_reload, true);
    boost::json::error_code error;
    const boost::json::value reply =
        boost::json::parse(std::string_view(text.constData(), text.size()), error);
    // Not JSON, or the JSON null: nothing happened; the form stays as it is.
    if (error || reply.is_null()) return;
    // A refused or incomplete answer leaves the form as it is; a good one shows the card.
    if (saveInfo(reply)) loadInfo();
}

void DE::handleError() {
    setShown(_busy, false);
    setShown(_reload, true);
    popSelf();
}

void DE::cancelFetch() {
    _urlLoader->close();
}

void DE::onDeactivate() {
    cancelFetch();
}

void DE::registerAccount() {
    ShellPlatform::openUrl(QUrl(REGISTER_URL()));
}

boost::json::value DE::buildRecord(const boost::json::value& reply) const {
    boost::json::object record;
    const boost::json::object* o = reply.if_object();
    // Every value is taken as the website sends it; a key it leaves out stays out.
    const auto take = [&](const char* from, const char* to) {
        if (!o) return;
        if (const boost::json::value* v = o->if_contains(from)) record[to] = *v;
    };
    take("id", "ID");
    take("auth", "AUTH");
    take("first", "FIRST");
    record["LAST"] = "";
    take("female", "FEMALE");
    take("avatar", "AVATAR");
    take("city", "CITY");
    return record;
}

} // namespace views
