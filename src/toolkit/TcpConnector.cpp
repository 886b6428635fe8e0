#include "toolkit/TcpConnector.h"

#include <QAbstractSocket>
#include <QHostInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace toolkit {

namespace {

// The address and port as connect() takes them; the length is 0 for an address of neither family.
socklen_t socketAddress(const QHostAddress& address, quint16 port, sockaddr_storage* out) {
    std::memset(out, 0, sizeof *out);
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        auto* in = reinterpret_cast<sockaddr_in*>(out);
        in->sin_family = AF_INET;
        in->sin_port = htons(port);
        in->sin_addr.s_addr = htonl(address.toIPv4Address());
        return sizeof(sockaddr_in);
    }
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(out);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(port);
        const Q_IPV6ADDR ip = address.toIPv6Address();
        std::memcpy(&in6->sin6_addr, ip.c, sizeof ip.c);
        // A link-local address names its interface by number or by name.
        bool numbered = false;
        const uint scope = address.scopeId().toUInt(&numbered);
        in6->sin6_scope_id = numbered ? scope : if_nametoindex(address.scopeId().toLocal8Bit().constData());
        return sizeof(sockaddr_in6);
    }
    return 0;
}

} // namespace

TcpConnector::TcpConnector(QObject* parent) : QObject(parent) {}

TcpConnector::~TcpConnector() {
    abort();
}

void TcpConnector::connectToHost(QAbstractSocket* socket, const QString& host, quint16 port) {
    abort();
    _underWay = true;
    _socket = socket;
    _port = port;
    if (QHostAddress address; address.setAddress(host)) {
        _addresses = {address};
        // Reported from the event loop like every other outcome.
        QTimer::singleShot(0, this, [this, attempt = _attempt] {
            if (attempt == _attempt) tryNext();
        });
        return;
    }
    _lookup = QHostInfo::lookupHost(host, this, [this](const QHostInfo& info) {
        _lookup = -1;
        _addresses = info.addresses();
        tryNext();
    });
}

void TcpConnector::abort() {
    ++_attempt;
    _underWay = false;
    if (_lookup >= 0) QHostInfo::abortHostLookup(_lookup);
    _lookup = -1;
    _addresses.clear();
    closeDescriptor();
}

void TcpConnector::tryNext() {
    while (!_addresses.isEmpty()) {
        const QHostAddress address = _addresses.takeFirst();
        sockaddr_storage to;
        const socklen_t length = socketAddress(address, _port, &to);
        if (length == 0) continue;
        _descriptor = ::socket(to.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (_descriptor < 0) continue;
        emit attempting(address);
        // A connection that stands at once is writable at once too: both ways end in handleWritable.
        if (::connect(_descriptor, reinterpret_cast<const sockaddr*>(&to), length) == 0 ||
            errno == EINPROGRESS) {
            _notifier = new QSocketNotifier(_descriptor, QSocketNotifier::Write, this);
            connect(_notifier, &QSocketNotifier::activated, this, &TcpConnector::handleWritable);
            return;
        }
        closeDescriptor();
    }
    failLater();
}

void TcpConnector::handleWritable() {
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(_descriptor, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    if (error == 0) {
        adopt();
        return;
    }
    closeDescriptor();
    tryNext();
}

void TcpConnector::adopt() {
    // The notifier goes before the socket takes the descriptor and watches it itself.
    dropNotifier();
    const int descriptor = std::exchange(_descriptor, -1);
    _underWay = false;
    if (!_socket || !_socket->setSocketDescriptor(descriptor)) {
        ::close(descriptor);
        emit failed();
        return;
    }
    emit connected();
}

void TcpConnector::failLater() {
    QTimer::singleShot(0, this, [this, attempt = _attempt] {
        if (attempt != _attempt) return;
        _underWay = false;
        emit failed();
    });
}

void TcpConnector::dropNotifier() {
    // Its own activation may be what runs this: it goes once that has returned.
    if (QSocketNotifier* notifier = std::exchange(_notifier, nullptr)) {
        notifier->setEnabled(false);
        notifier->deleteLater();
    }
}

void TcpConnector::closeDescriptor() {
    dropNotifier();
    if (_descriptor >= 0) ::close(std::exchange(_descriptor, -1));
}

} // namespace toolkit
