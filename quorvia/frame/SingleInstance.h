// One running copy of the program per user: a lock file held while the program runs, and a local
// socket over which a second start asks the running copy to come to the front.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // folder empty: the user's runtime folder ($XDG_RUNTIME_DIR, else a private folder in /tmp).
    explicit SingleInstance(QString folder = {});
    ~SingleInstance() override;

    // True when no other copy runs; the lock is then held until release(). False: another copy
    // holds it, and it has been asked to raise its window (runningCopyAsked() says whether the
    // request reached it).
    bool acquire();
    bool runningCopyAsked() const { return asked_; }
    // Starts listening for later copies; false when that is impossible, problem() then says why.
    bool listen(std::function<void()> raise);
    QString problem() const { return problem_; }
    // Stops listening and lets go of the lock.
    void release();

    QString folder() const { return folder_; }
    // Where the running copy listens: in the folder, or (for a folder too deep for a socket's
    // address) in a private folder under the temporary folder; empty when neither can be used.
    QString socketPath() const;

private:
    QString folder_;
    QString problem_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> raise_;
    bool asked_ = false;
};
