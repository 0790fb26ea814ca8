// The single-instance guard. The lock file decides (it is atomic, unlike looking for a window);
// the socket only carries the request to come to the front.
#include "quorvia/frame/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

// A folder only this user may enter: made when missing, and refused when it is a link, another
// account's, or open to others.
bool usablePrivateFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    ::mkdir(path.constData(), 0700);
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
           (status.st_mode & 077) == 0;
}

bool fitsSocketAddress(const QString& path) {
    return static_cast<std::size_t>(QFile::encodeName(path).size()) < sizeof(sockaddr_un{}.sun_path);
}

}  // namespace

QString SingleInstance::socketPath() const {
    const QString inFolder = folder_ + QLatin1Char('/') + SocketName;
    if (fitsSocketAddress(inFolder)) return inFolder;
    // A socket's address holds little over a hundred bytes: a deeper runtime folder has its socket
    // in a private folder under the temporary folder, named after the folder it stands for, so
    // that every copy started with that runtime folder finds it there.
    const QString shorter = QDir::tempPath() + QStringLiteral("/quorvia-%1").arg(::geteuid());
    const QString named = shorter + QLatin1Char('/') +
                          QString::fromLatin1(QCryptographicHash::hash(QFile::encodeName(folder_),
                                                                       QCryptographicHash::Sha256)
                                                  .toHex()
                                                  .left(16)) +
                          QStringLiteral(".socket");
    if (fitsSocketAddress(named) && usablePrivateFolder(shorter)) return named;
    return {};
}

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
    asked_ = false;
    const QString path = socketPath();
    if (path.isEmpty()) return false;
    socket.connectToServer(path);
    if (socket.waitForConnected(2000)) {
        socket.write("raise\n");
        asked_ = socket.waitForBytesWritten(2000);
        socket.disconnectFromServer();
    }
    return false;
}

bool SingleInstance::listen(std::function<void()> raise) {
    raise_ = std::move(raise);
    problem_.clear();
    const QString path = socketPath();
    if (path.isEmpty()) {
        problem_ = QStringLiteral(
                       "Quorvia cannot start: the path of its private runtime folder %1 is too long for the socket "
                       "by which a second start finds the running copy, and no shorter private folder could be "
                       "used in %2.  Set XDG_RUNTIME_DIR to a shorter folder that only you may enter.")
                       .arg(folder_, QDir::tempPath());
        return false;
    }
    // We hold the lock, so a socket file there is a dead copy's.
    QLocalServer::removeServer(path);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path)) {
        problem_ = QStringLiteral("Quorvia cannot start: the socket %1, by which a second start finds the running "
                                  "copy, could not be opened: %2.")
                       .arg(path, server_->errorString());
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
