#pragma once

#include <QByteArray>
#include <QHash>
#include <QHttpServerResponder>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QHttpServer;
class QTemporaryDir;

namespace standin {

// One request as the stand-in website received it.
struct WebRequest {
    QByteArray method; // "GET", "POST", …
    QString path;      // "/user-json.php"
    QString rawQuery;  // the query as it arrived, percent-encoding kept ("&id=DE%2B1")
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first header of that name (any case); empty when there is none.
    QByteArray header(QByteArrayView name) const;
    // A field of a form-encoded body, decoded as a web server decodes it ("+" is a blank, %XX a byte);
    // a null text when the field is absent.
    QString formField(const QString& name) const;
};

// A scripted answer that replaces a path's document for one request.
struct WebReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    // Accept the request and never answer it (the connection stays open until the stand-in goes).
    bool silent = false;
    // Further headers of the answer ("Set-Cookie", …).
    QList<QPair<QByteArray, QByteArray>> headers;
    // Answer only after this many milliseconds (a slow website).
    int delayMs = 0;
};

// Builds the answer to one request of a path (see StandinWebsite::setHandler).
using WebHandler = std::function<WebReply(const WebRequest&)>;

} // namespace standin

// The stand-in website: an HTTP server on 127.0.0.1 (or another loopback address) that serves fixture
// documents by path and query, records every request, and answers single requests with scripted failures,
// malformed bodies or silence.
//
// "/user-json.php" is served from the players it knows (tests/fixtures/website/users.json, plus any
// added with addUser): the reply to a POST lists, in the order asked, the known players among the
// ids in its form field "ids"; without "ids" it is "[]". "/auth-json.php" is the website sign-in: a
// POST whose form fields "username" and "password" name an account it knows
// (tests/fixtures/website/accounts.json, plus any added with addAccount) gets that account's reply,
// anything else the refusal {"error": "..."}. A path with a handler (setHandler) gets what the
// handler builds from the request. Other paths serve the documents set with setDocument, chosen by
// path and query; "/sites/default/files/pictures/<file>" serves the pictures of
// tests/fixtures/website/pictures/. Anything else gets 404.
class StandinWebsite : public QObject {
    Q_OBJECT
public:
    explicit StandinWebsite(QObject* parent = nullptr);
    ~StandinWebsite() override;

    // Listens on 127.0.0.1, or on another address of this machine ("127.0.0.2": another host on
    // the same port), on any free port when port is 0.
    bool listen(quint16 port = 0, const QString& address = QStringLiteral("127.0.0.1"));
    // Before listen: serves HTTPS with the certificate of tests/fixtures/tls/ (for 127.0.0.1–3 and
    // localhost), which the client's requests made from then on trust. False when it cannot be read.
    bool useTls();
    quint16 port() const { return _port; }
    // "address:port", the value of the client's website host setting.
    QString host() const;
    // An address on this stand-in, https when it serves HTTPS.
    QUrl url(const QString& pathAndQuery) const;

    // Makes this stand-in the client's website: writes a copy of the current settings file with the
    // website's host and scheme replaced (the sign-in document over plain HTTP too) and points
    // TRELVAN_CONFIG at it. The client reads its addresses once, on first use, so call this before
    // anything asks for them.
    bool useAsClientWebsite();

    // The document of a path, or of a path and query ("/top-json.php?&id=VK1001"): a request gets
    // the document of its path whose query fields (decoded, empty names ignored, any order) it all
    // has with the same values, the one naming the most fields first. Setting the same path and
    // query again replaces its document.
    void setDocument(const QString& pathAndQuery, const QByteArray& body,
                     const QByteArray& contentType = "application/json");
    // A document from tests/fixtures/website/<name>; false when the file cannot be read.
    bool setFixtureDocument(const QString& pathAndQuery, const QString& name);
    void removeDocument(const QString& pathAndQuery);
    // Every document listed in tests/fixtures/website/documents/index.json, an object from path
    // and query to a file of that folder; false when the index or one of its files is unreadable.
    bool loadFixtureDocuments();
    // Answers every request of path with what handler builds from it (before any document).
    void setHandler(const QString& path, standin::WebHandler handler);

    // The players of "/user-json.php", with the website's capitalised keys ("ID", "FIRST", …).
    void addUser(const boost::json::object& player);
    const QHash<QString, boost::json::object>& users() const { return _users; }

    // An account of "/auth-json.php": the user name and password it answers to (compared exactly)
    // and its reply ({"id", "auth", "first", "female", "avatar", "city"}). A later account of the
    // same user name replaces the earlier one.
    void addAccount(const QString& username, const QString& password, const boost::json::object& reply);

    // The next request for path gets reply instead of its document; queued replies go in order.
    void queueReply(const QString& path, standin::WebReply reply);

    const QList<standin::WebRequest>& requests() const { return _requests; }
    QList<standin::WebRequest> requests(const QString& path) const;
    // The connections accepted so far.
    int connections() const { return _connections; }
    // Forgets the requests and connections recorded so far.
    void clearRequests() {
        _requests.clear();
        _connections = 0;
    }
    // Drops the scripted replies that no request has taken yet, so that none carries over into
    // the next test case.
    void clearQueuedReplies() { _scripted.clear(); }
    // Requests accepted and left without an answer (silent replies).
    int heldRequests() const { return int(_held.size()); }

Q_SIGNALS:
    void requestReceived(const standin::WebRequest& request);

private:
    struct Document {
        QList<QPair<QString, QString>> fields; // the query fields it answers to
        QByteArray body;
        QByteArray contentType;
    };
    const Document* findDocument(const standin::WebRequest& request) const;
    bool servePicture(const standin::WebRequest& request, QHttpServerResponder& responder) const;
    struct Account {
        QString password;
        boost::json::object reply;
    };
    void answer(standin::WebRequest request, QHttpServerResponder&& responder);
    QByteArray userDocument(const standin::WebRequest& request) const;
    QByteArray signInDocument(const standin::WebRequest& request) const;
    void loadFixtureUsers();
    void loadFixtureAccounts();

    std::unique_ptr<QHttpServer> _server;
    std::unique_ptr<QTemporaryDir> _settingsDir;
    quint16 _port = 0;
    QString _address;
    bool _tls = false;
    int _connections = 0;
    QHash<QString, QList<Document>> _documents; // by path
    QHash<QString, standin::WebHandler> _handlers;
    QHash<QString, boost::json::object> _users;
    QHash<QString, Account> _accounts;
    QHash<QString, QList<standin::WebReply>> _scripted;
    QList<standin::WebRequest> _requests;
    std::vector<QHttpServerResponder> _held;
    // Answers waiting for their delay, by number.
    std::map<int, std::pair<QHttpServerResponder, standin::WebReply>> _delayed;
    int _nextDelayed = 0;
};
