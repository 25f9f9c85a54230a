/*
 * Lists the mounted drives from the kernel's mount table. Each line gives a device, a mount point
 * and a file system type; the mount point's escapes are undone, and the type, device and place
 * decide the drive's kind or drop the line. A later line for the same mount point replaces an
 * earlier one. Only Fixed drives then get a label, their volume name from QStorageInfo.
 */
#include "platform/linux/MountedDrives.h"

#include "collection/InputFile.h"

#include <QStorageInfo>
#include <QString>

#include <algorithm>
#include <iterator>
#include <sstream>

namespace {

// The mount table writes a space, tab, newline or backslash in a field as a backslash and three
// octal digits: "\040" gives 0*64 + 4*8 + 0 = 32, a space. The test i + 3 < size makes sure all
// three digits are there; a backslash without them is copied as it is.
std::string unescaped(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() &&
            std::all_of(field.begin() + static_cast<long>(i) + 1, field.begin() + static_cast<long>(i) + 4,
                        [](char c) { return c >= '0' && c <= '7'; })) {
            text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool isOneOf(std::string_view type, std::initializer_list<std::string_view> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

bool isMediaPlace(std::string_view mountPoint) {
    return startsWith(mountPoint, "/media/") || startsWith(mountPoint, "/run/media/") ||
           startsWith(mountPoint, "/mnt/");
}

// The system's own folders: a disk mounted there (/boot, /var, a container's /etc/hosts) holds
// nothing a user files links to.
bool isSystemPlace(std::string_view mountPoint) {
    // A prefix must end at a slash, so "/usr/local" matches "/usr" while "/usrdata" does not.
    for (std::string_view folder :
         {"/boot", "/efi", "/etc", "/usr", "/var", "/opt", "/tmp", "/snap", "/proc", "/sys", "/dev", "/run"})
        if (mountPoint == folder || startsWith(mountPoint, std::string(folder) + "/"))
            return true;
    return false;
}

} // namespace

std::vector<Drive> ParseMountTable(std::string_view table) {
    std::vector<Drive> drives;
    std::istringstream lines{std::string(table)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint, type;
        if (!(fields >> device >> mountPoint >> type))
            continue;
        mountPoint = unescaped(mountPoint);
        Drive drive{mountPoint, DriveType::Other, {}};
        // The order matters: network and optical types first, then devices under /media or
        // /run/media as Removable. A device at /mnt is not removable: "/dev/sdb1 /mnt/data ext4"
        // falls to the next test and becomes Fixed.
        if (isOneOf(type, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs"}))
            drive.type = DriveType::Network;
        else if (isOneOf(type, {"iso9660", "udf"}))
            drive.type = DriveType::CD;
        else if (startsWith(device, "/dev/") && isMediaPlace(mountPoint) && !startsWith(mountPoint, "/mnt/"))
            drive.type = DriveType::Removable;
        else if (startsWith(device, "/dev/") && !startsWith(device, "/dev/loop") &&
                 !isOneOf(type, {"squashfs", "devtmpfs"}) && !isSystemPlace(mountPoint))
            drive.type = DriveType::Fixed;
        else if (!isMediaPlace(mountPoint))
            continue; // proc, sysfs, tmpfs, cgroup, overlay and the like
        // A later mount over the same point hides the earlier one, so the last line wins and moves
        // to the end of the list.
        std::erase_if(drives, [&](const Drive& d) { return d.mountPoint == drive.mountPoint; });
        drives.push_back(drive);
    }
    return drives;
}

std::vector<Drive> MountedDrives::drives() const {
    InputFile file("/proc/self/mounts");
    const std::string table((std::istreambuf_iterator<char>(file.stream())), std::istreambuf_iterator<char>());
    std::vector<Drive> drives = ParseMountTable(table);
    for (Drive& drive : drives)
        if (drive.type == DriveType::Fixed)
            drive.label = QStorageInfo(QString::fromStdString(drive.mountPoint)).name().toStdString();
    return drives;
}
