#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractSocket;
class QSocketNotifier;

namespace toolkit {

// Opens a TCP connection for a socket with one connection request per address of the host, the
// addresses tried in order. QAbstractSocket::connectToHost asks every address twice in a row, so a
// refused connection would reach the server as two attempts within a millisecond; a client that
// counts its attempts (one per reconnection tick) connects through this instead. The connected
// descriptor is handed to the socket, which from then on works as if it had connected itself.
//
// Every outcome is reported from the event loop, never from inside connectToHost.
class TcpConnector : public QObject {
    Q_OBJECT
public:
    explicit TcpConnector(QObject* parent = nullptr);
    ~TcpConnector() override;

    // Starts an attempt for socket, which must be unconnected; an attempt still under way is
    // dropped first, without a word. A host name is looked up first; an address is used as it is.
    void connectToHost(QAbstractSocket* socket, const QString& host, quint16 port);
    // Drops the attempt under way, if any, without a word.
    void abort();
    bool isConnecting() const { return _underWay; }

Q_SIGNALS:
    // A connection request goes out to this address.
    void attempting(const QHostAddress& address);
    // The socket is connected.
    void connected();
    // No address of the host took the connection, or the host has none.
    void failed();

private:
    void tryNext();
    void handleWritable();
    void adopt();
    // Reports failure from the event loop, unless the attempt is dropped before.
    void failLater();
    void dropNotifier();
    void closeDescriptor();

    QPointer<QAbstractSocket> _socket;
    QList<QHostAddress> _addresses;
    quint16 _port = 0;
    int _lookup = -1;
    int _descriptor = -1;
    QSocketNotifier* _notifier = nullptr;
    bool _underWay = false;
    // Counts attempts, so that a report queued for a dropped attempt is not delivered.
    quint64 _attempt = 0;
};

} // namespace toolkit
