/*
 * Reads and writes single preferences in an INI file at file_, opening a fresh QSettings for every
 * call so that each read sees the file as it stands.
 */
#include "QtPreferences.h"

#include "platform/xdg/XdgFolders.h"

#include <QSettings>
#include <QString>

std::string QtPreferences::userFile() { return XdgFolders::ofThisProcess().configHome + "/wendelmoor/wendelmoor.conf"; }

std::string QtPreferences::value(const std::string& name) const {
    const QSettings settings(QString::fromStdString(file_), QSettings::IniFormat);
    return settings.value(QString::fromStdString(name)).toString().toStdString();
}

// sync writes at once, and a write that fails, for example to a read-only file, gives false.
bool QtPreferences::setValue(const std::string& name, const std::string& text) {
    QSettings settings(QString::fromStdString(file_), QSettings::IniFormat);
    settings.setValue(QString::fromStdString(name), QString::fromStdString(text));
    settings.sync();
    return settings.status() == QSettings::NoError;
}
