/*
 * Returns the desktop's download folder, or the home folder when it is unset or missing, always
 * ending with "/".
 */
#include "DownloadFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

std::string downloadFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder.toStdString();
}
