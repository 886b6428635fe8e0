#pragma once

#include "views/signin/OAuthProvider.h"
#include "views/signin/SignIn.h"

namespace toolkit {
class WebView;
}

namespace views {

// The sign-in view of a social network. Without an acceptable stored record it opens the
// provider's authorisation page at once, in an embedded web page over the view's own area (busy
// shown, reload hidden). The page ends when the provider sends it to the registered redirect
// address: that navigation is refused, so the address with the token or code is never loaded
// anywhere, and its answer, read by exact names from the main frame's redirect alone, starts the
// provider's requests (OAuthFlow), which build and store the record; the view then shows the
// account card. A provider without a redirect address (Google's out-of-band sign-in) ends the
// page instead with the title of a page on its authorisation host. Busy stays shown and Reload
// hidden until the last request has ended. A page that ends without an answer (the player
// refused) or fails to load shows the failed look: busy hidden, reload shown.
//
// The page lives only while the view is active: leaving disposes of it, and a page that is left
// stores nothing. The requests outlive the view: a sign-in whose page has answered completes
// and stores its record even after the player has left.
class OAuthSignIn : public SignIn {
    Q_OBJECT
public:
    using SignIn::loadInfo;
    // loadInfo; without an acceptable record the provider's page opens when openBrowser is true.
    void loadInfo(bool openBrowser);
    // Opens the provider's page over the view; the failed look when the settings give no
    // application id or page.
    void openSWV();
    // Places the page over the view's area again.
    void resizeSWV();
    // Disposes of the page, if one is open, and shows the failed look (which the next step of
    // a sign-in replaces).
    void closeSWV();
    // The page went to the redirect address: its answer starts the provider's requests;
    // without one the sign-in ends in the failed look.
    void extractAccessToken(const QUrl& redirect);
    // The page's title changed or the page completed: for a provider that answers in the title,
    // a title that ends the sign-in closes the page and, with an answer, starts the requests.
    void readTitle();
    // The value of key in a text of "name=value" pairs ("access_token", fragment); null when it
    // is missing or empty.
    static QString getValue(const QString& key, const QString& text);
    // The provider's requests ended with the profile (stored when the record passed the check),
    // or without it.
    void handleComplete();
    void handleError();

    // The provider's page; null while none is open.
    toolkit::WebView* webView() const { return _swv; }

protected:
    OAuthSignIn(const OAuthProvider& provider, QWidget* parent);

    // Starts the provider's requests with the page's answer.
    void startRequests(const OAuthAnswer& answer);

    boost::json::value buildRecord(const boost::json::value& reply) const override;
    void showCard() override;
    void showSignedOut() override;
    void onActivate() override;
    void onDeactivate() override;

private:
    bool allowNavigation(const QUrl& url, bool mainFrame);

    const OAuthProvider& _provider;
    toolkit::WebView* _swv = nullptr;
    bool _openBrowser = true;
    // The page's answer has been taken: one page gives one sign-in.
    bool _answered = false;
};

} // namespace views
