#include "support/loopback_http_server.h"

#include "support/test_environment.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace test {

LoopbackHttpServer::LoopbackHttpServer()
    : server_(new QTcpServer(this))
{
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = server_->nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read_request(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                pending_.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

QUrl LoopbackHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

quint16 LoopbackHttpServer::port() const
{
    return server_->serverPort();
}

void LoopbackHttpServer::set_page(const QString &path, const QByteArray &body, int status)
{
    pages_.insert(path, Page {body, status});
}

void LoopbackHttpServer::set_fixture_page(const QString &path, const QString &fixture_name)
{
    QFile file(fixture(fixture_name));
    file.open(QIODevice::ReadOnly);
    set_page(path, file.readAll());
}

void LoopbackHttpServer::read_request(QTcpSocket *socket)
{
    QByteArray &buffer = pending_[socket];
    buffer += socket->readAll();
    if (!buffer.contains("\r\n\r\n"))
        return;
    // "GET /path HTTP/1.1"
    const QList<QByteArray> request_line = buffer.left(buffer.indexOf("\r\n")).split(' ');
    const QString path = request_line.size() > 1 ? QString::fromLatin1(request_line[1]) : QString();
    requests_ << path;
    buffer.clear();
    if (silent_)
        return;
    const auto page = pages_.constFind(path);
    const int status = page == pages_.constEnd() ? 404 : page->status;
    const QByteArray body = page == pages_.constEnd() ? QByteArray("not found") : page->body;
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(status)
        + (status == 200 ? " OK" : " Error") + "\r\nContent-Type: text/plain\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    socket->write(answer);
    socket->disconnectFromHost();
}

} // namespace test
