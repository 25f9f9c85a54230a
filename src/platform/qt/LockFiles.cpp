/*
 * Maps each collection path to a lock file beside its real path and holds one QLockFile per lock
 * file, shared by every spelling that resolves to it. take resolves the path, reuses a lock this
 * object already holds, or else tries once without waiting to create one; release drops a spelling
 * and frees the lock file with its last spelling. A spelling in lockOf_ names a key of held_; a
 * path in a folder that takes no lock file gets an entry in neither.
 */
#include "LockFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QString>

LockFiles::LockFiles() = default;
LockFiles::~LockFiles() = default;

// canonicalFilePath is empty for a file that does not exist, so the folder is resolved instead,
// and the plain absolute path is used when the folder is missing too: "/data/../home/u/new.goto"
// with no such file but an existing /home/u gives "/home/u/new.goto.lock".
std::string LockFiles::lockPathFor(const std::string& path) {
    const QFileInfo file(QString::fromStdString(path));
    QString real = file.canonicalFilePath();
    if (real.isEmpty()) {
        const QString folder = file.absoluteDir().canonicalPath();
        real = folder.isEmpty() ? file.absoluteFilePath() : folder + QLatin1Char('/') + file.fileName();
    }
    return (real + QStringLiteral(".lock")).toStdString();
}

bool LockFiles::take(const std::string& path, std::string& holder) {
    const std::string lockPath = lockPathFor(path);
    // A further spelling of a lock already held here joins it instead of trying the lock file
    // again.
    if (const auto found = held_.find(lockPath); found != held_.end()) {
        found->second.paths.insert(path);
        lockOf_[path] = lockPath;
        return true;
    }
    auto lock = std::make_unique<QLockFile>(QString::fromStdString(lockPath));
    lock->setStaleLockTime(0); // stale only when its process is gone
    // A timeout of 0 tries once and does not wait.
    if (lock->tryLock(0)) {
        held_[lockPath] = Held{std::move(lock), {path}};
        lockOf_[path] = lockPath;
        return true;
    }
    if (lock->error() != QLockFile::LockFailedError)
        return true; // a folder that takes no lock file (read-only): the file is read all the same
    qint64 pid = 0;
    QString host, application;
    if (lock->getLockInfo(&pid, &host, &application))
        holder = "process " + std::to_string(pid) + (host.isEmpty() ? "" : " on " + host.toStdString());
    else
        holder = "a program whose lock could not be read";
    return false;
}

void LockFiles::release(const std::string& path) {
    const auto spelling = lockOf_.find(path);
    if (spelling == lockOf_.end())
        return;
    const auto found = held_.find(spelling->second);
    // The spelling is forgotten even when its lock file is no longer in held_.
    lockOf_.erase(spelling);
    if (found == held_.end())
        return;
    found->second.paths.erase(path);
    // Erasing the last spelling destroys the QLockFile, which unlocks and removes its lock file.
    if (found->second.paths.empty())
        held_.erase(found);
}
