// A small HTTP server on the loopback interface for tests. It answers each GET with the page set
// for its path (text given by the test or read from a fixture file), 404 for any other path, and
// can stay silent to stand for a server that never answers.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

namespace test {

class LoopbackHttpServer : public QObject
{
    Q_OBJECT
public:
    // Listens on 127.0.0.1 at a free port.
    LoopbackHttpServer();
    ~LoopbackHttpServer() override;

    // The address of a path on this server ("/status.txt").
    QUrl url(const QString &path) const;
    quint16 port() const;

    void set_page(const QString &path, const QByteArray &body, int status = 200);
    // The page's body is the content of a file in tests/fixtures.
    void set_fixture_page(const QString &path, const QString &fixture_name);
    // While set, requests are read but never answered.
    void set_silent(bool silent) { silent_ = silent; }

    // The paths requested so far, in order.
    const QStringList &requests() const { return requests_; }

private:
    struct Page
    {
        QByteArray body;
        int status = 200;
    };
    void read_request(QTcpSocket *socket);

    QTcpServer *server_ = nullptr;
    QHash<QString, Page> pages_;
    QHash<QTcpSocket *, QByteArray> pending_;
    QStringList requests_;
    bool silent_ = false;
};

} // namespace test
