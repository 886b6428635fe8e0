#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <boost/json/value.hpp>

class QTimer;

namespace website {
class Request;
}

// The user-info cache: one map for the whole run from a player id to that player's object ("id",
// "name", "avatar", "female", "city", "money", "nice", "green", "red", "online"), filled from the
// website's user-info document. Whoever shows a player looks the id up in CACHED_USERS and, when it is
// not there, puts it into UNKNOWN_USERS; every 15 s the queued ids go to the website in one batch of at
// most 100. An id is asked for once per run. A reply that is not a JSON array changes nothing and is
// final; a batch that gets no answer (a transport failure, an HTTP error status, a timeout) puts its
// ids back into the queue, at most MAX_RETRIES times in the run, after which they are dropped, so a
// website that keeps failing is not asked for the same players every 15 s for ever. The requests carry
// the signed-in player's digest, so they go over HTTPS as the sign-in does (website::secureAddress).
//
// The seat class `User` exposes the maps and the start as its statics (User::CACHED_USERS, User::INIT).
class UserCache : public QObject {
    Q_OBJECT
public:
    static constexpr int UPDATE_INTERVAL_MS = 15000;
    static constexpr int BATCH_SIZE = 100;
    // Ids shorter than this are never sent.
    static constexpr int MIN_ID_LENGTH = 3;
    // How often an id whose batch got no answer is sent again.
    static constexpr int MAX_RETRIES = 2;

    // Player id → player object. Readers never write it.
    static inline QHash<QString, boost::json::value> CACHED_USERS;
    // Ids that a reader wanted and did not find, each with the value 1 (queuing twice is queuing once).
    static inline QHash<QString, int> UNKNOWN_USERS;
    // Every id that is in a batch under way or has been answered during this run.
    static inline QSet<QString> ALREADY_ASKED;

    // The cache's requests and timer; made on first use, owned by the application object.
    static UserCache& instance();

    // Takes the signed-in player's id and digest for every later request, sends one request at once
    // (with the last batch's ids, if any) whatever else is under way, and starts the 15 s timer
    // unless it runs already.
    void init(const QString& id, const QString& auth);
    // One tick of the timer: a batch, unless a request is under way.
    void handleTimer();
    // Takes up to 100 queued ids that qualify and sends them as one request.
    void fetchUsers();
    // Stores each player object of a reply's array; an element that is not an object is skipped.
    static void updateUsers(const boost::json::value& list);

    // A request is under way.
    bool busy() const { return !_inFlight.isEmpty(); }
    bool timerRunning() const;
    int interval() const;

    // Tests: forgets the maps, the retries and the sign-in, drops the requests under way, stops the
    // timer, and gives the requests their usual time limit again.
    static void reset();
    // The time limit of the next requests (tests shorten it).
    void setTransferTimeout(int ms) { _transferTimeout = ms; }

Q_SIGNALS:
    // A request has ended: its reply stored (the cache may hold new players), or not.
    void requestFinished(bool succeeded);

private:
    UserCache();
    void send(const QStringList& batch);
    // The request has ended: with a body (completed) or without an answer.
    void handleFinished(website::Request* request, const QByteArray* body);
    static bool storeReply(const QByteArray& body);

    QTimer* _timer;
    QString _id;
    QString _auth;
    // The JSON text of the last batch's ids (the form's "ids"); null before the first batch.
    QString _ids;
    // Each request under way, with the ids it took from the queue.
    QHash<website::Request*, QStringList> _inFlight;
    // Ids whose batches got no answer, with how often that happened.
    QHash<QString, int> _failures;
    int _transferTimeout;
};
