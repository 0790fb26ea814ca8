// The single-instance guard. The lock file decides (it is atomic, unlike looking for a window);
// the socket only carries the request to come to the front.
#include "quorvia/frame/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString runtimeFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(QString::fromLocal8Bit(runtime)).exists()) return QString::fromLocal8Bit(runtime);
    const QString folder = QDir::tempPath() + QStringLiteral("/quorvia-%1").arg(::geteuid());
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return folder;
}

const QString LockName = QStringLiteral("quorvia.lock");
const QString SocketName = QStringLiteral("quorvia.socket");

}  // namespace

SingleInstance::SingleInstance(QString folder) : folder_(folder.isEmpty() ? runtimeFolder() : std::move(folder)) {}

SingleInstance::~SingleInstance() {
    release();
}

bool SingleInstance::acquire() {
    lock_ = std::make_unique<QLockFile>(folder_ + QLatin1Char('/') + LockName);
    // A lock left by a crashed copy is taken over; a live holder is respected.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) return true;
    lock_.reset();
    QLocalSocket socket;
    socket.connectToServer(folder_ + QLatin1Char('/') + SocketName);
    asked_ = false;
    if (socket.waitForConnected(2000)) {
        socket.write("raise\n");
        asked_ = socket.waitForBytesWritten(2000);
        socket.disconnectFromServer();
    }
    return false;
}

bool SingleInstance::listen(std::function<void()> raise) {
    raise_ = std::move(raise);
    const QString path = folder_ + QLatin1Char('/') + SocketName;
    // We hold the lock, so a socket file there is a dead copy's.
    QLocalServer::removeServer(path);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path)) {
        server_.reset();
        return false;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->readAll().startsWith("raise") && raise_) raise_();
            });
        }
    });
    return true;
}

void SingleInstance::release() {
    if (server_) {
        server_->close();
        server_.reset();
    }
    if (lock_) {
        lock_->unlock();
        lock_.reset();
    }
}
