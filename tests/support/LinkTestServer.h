// The link test web server (link_test_server.py) as a test starts it: on the given loopback
// addresses, each on a port of its own, stopped when the object goes.
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTcpSocket>

#include <map>
#include <stdexcept>

#ifndef WENDELMOOR_LINK_TEST_SERVER
#error "WENDELMOOR_LINK_TEST_SERVER names the server script"
#endif

// Owns a python3 process running the server script. Copying is deleted because each copy's
// destructor would kill the same process.
class LinkTestServer {
public:
    // Blocks until the output holds a line "ready", waiting at most ten seconds for each new piece
    // of output and throwing if none comes. Every output line of exactly two space-separated
    // fields is then read as a host and its port, so the ports are known only from what the server
    // printed.
    explicit LinkTestServer(const QStringList& hosts = {QStringLiteral("127.0.0.1")}, const QString& delay = {}) {
        QStringList arguments{QStringLiteral(WENDELMOOR_LINK_TEST_SERVER), QStringLiteral("--hosts"), hosts.join(',')};
        if (!delay.isEmpty())
            arguments << QStringLiteral("--delay") << delay;
        // The server's error output is forwarded to this process, so only standard output is
        // parsed for ports.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral("/usr/bin/python3"), arguments);
        QByteArray output;
        while (!output.contains("ready\n")) {
            if (!process_.waitForReadyRead(10'000))
                throw std::runtime_error("the link test server did not start");
            output += process_.readAllStandardOutput();
        }
        for (const QByteArray& line : output.split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 2)
                ports_[QString::fromLatin1(parts[0])] = parts[1].toInt();
        }
        hosts_ = hosts;
    }
    ~LinkTestServer() {
        process_.kill();
        process_.waitForFinished();
    }
    LinkTestServer(const LinkTestServer&) = delete;
    LinkTestServer& operator=(const LinkTestServer&) = delete;

    // "http://127.0.0.1:PORT/path" of the host with that number.
    QString url(const QString& path, int host = 0) const {
        const QString& name = hosts_.at(host);
        // ports_.at throws std::out_of_range when the server reported no port for that host name.
        return QStringLiteral("http://%1:%2%3").arg(name).arg(ports_.at(name)).arg(path);
    }
    std::string address(const QString& path, int host = 0) const { return url(path, host).toStdString(); }

    // What the server counted (see link_test_server.py), asked without the network stack under test.
    QJsonObject stats() const {
        QTcpSocket socket;
        // Only the first host is asked. HTTP/1.0 makes the server close the connection after its
        // answer, and reading stops once five seconds pass with no data and nothing is left
        // buffered.
        socket.connectToHost(hosts_.front(), static_cast<quint16>(ports_.at(hosts_.front())));
        if (!socket.waitForConnected(5000))
            throw std::runtime_error("the link test server does not answer");
        socket.write("GET /stats HTTP/1.0\r\nHost: stats\r\n\r\n");
        QByteArray answer;
        while (socket.waitForReadyRead(5000) || socket.bytesAvailable())
            answer += socket.readAll();
        // The JSON body is whatever follows the first CRLF CRLF, which ends the response headers.
        return QJsonDocument::fromJson(answer.mid(answer.indexOf("\r\n\r\n") + 4)).object();
    }

private:
    QProcess process_;
    QStringList hosts_;
    std::map<QString, int> ports_;
};
