/*
 * Serves prepared pages and SOAP answers over HTTP or TLS on the loopback interface and records
 * what was asked. Bytes gather per socket in `pending_` until a whole request is there;
 * read_request() then records it, picks a page and has answer() send it at once or after the
 * delay. GET requests are matched by path, POST requests by the SOAP operation in their body. Each
 * answer closes its connection, so a connection serves one request. It all runs on the event loop,
 * which must turn for anything to be answered.
 */
#include "support/loopback_http_server.h"

#include "support/test_environment.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QXmlStreamReader>

namespace test {
namespace {

QByteArray fixture_bytes(const QString &name)
{
    QFile file(fixture(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Names are compared without regard to case, and the first match wins. Splitting at LF leaves a CR
// on each line, which trimmed() takes off. A missing header gives an empty value.
QByteArray header_value(const QByteArray &head, const QByteArray &name)
{
    for (const QByteArray &line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
            return line.mid(colon + 1).trimmed();
    }
    return QByteArray();
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(Tls tls)
    : tls_(tls == Tls::On)
{
    if (tls_) {
        auto *ssl = new QSslServer(this);
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(certificate());
        configuration.setPrivateKey(
            QSslKey(fixture_bytes(QStringLiteral("loopback_tls.key")), QSsl::Rsa));
        // The server asks the client for no certificate.
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        ssl->setSslConfiguration(configuration);
        server_ = ssl;
    } else {
        server_ = new QTcpServer(this);
    }
    // Port 0 lets the system choose a free port, so servers running side by side don't collide;
    // port() tells which it is.
    server_->listen(QHostAddress::LocalHost, 0);
    // A TLS server hands a connection over only once its handshake is done.
    const auto accept = [this] {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket *socket = server_->nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read_request(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // The entry is keyed by the socket's address, which a later socket may get again,
                // so it must go with the socket.
                pending_.remove(socket);
                socket->deleteLater();
            });
            // Bytes that came before readyRead was connected raise no new signal by themselves, so
            // they are read here.
            if (socket->bytesAvailable() > 0)
                read_request(socket);
        }
    };
    // Both signals run the same loop; the one that comes second finds the queue empty and does
    // nothing.
    connect(server_, &QTcpServer::newConnection, this, accept);
    connect(server_, &QTcpServer::pendingConnectionAvailable, this, accept);
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

// The path follows the port directly, so it must begin with a slash.
QUrl LoopbackHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                    .arg(tls_ ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(port())
                    .arg(path));
}

quint16 LoopbackHttpServer::port() const
{
    return server_->serverPort();
}

QSslCertificate LoopbackHttpServer::certificate()
{
    return QSslCertificate(fixture_bytes(QStringLiteral("loopback_tls.crt")));
}

void LoopbackHttpServer::set_page(const QString &path, const QByteArray &body, int status)
{
    pages_.insert(path, Page {body, status});
}

void LoopbackHttpServer::set_fixture_page(const QString &path, const QString &fixture_name)
{
    set_page(path, fixture_bytes(fixture_name));
}

// A status of 0 means that the request is recorded but never answered.
void LoopbackHttpServer::set_soap_answer(
    const QString &operation, const QByteArray &body, int status)
{
    soap_answers_.insert(operation, Page {body, status});
}

// The newest goes to the front and the search stops at the first match, so a later marked answer
// wins over an earlier one for the same body.
void LoopbackHttpServer::set_soap_answer_when(
    const QString &operation, const QByteArray &marker, const QByteArray &body, int status)
{
    marked_answers_.prepend(MarkedAnswer {operation, marker, Page {body, status}});
}

void LoopbackHttpServer::set_soap_fixture(
    const QString &operation, const QString &fixture_name, int status)
{
    set_soap_answer(operation, fixture_bytes(fixture_name), status);
}

// Returns the first element inside "Body" without its namespace prefix: "getTagRequest" gives
// "getTag". A body that ends or breaks off before that gives an empty name.
QString LoopbackHttpServer::soap_operation(const QByteArray &body)
{
    QXmlStreamReader reader(body);
    bool in_body = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (in_body) {
            // The method element is named after the request message ("getTagRequest").
            QString name = reader.name().toString();
            if (name.endsWith(QLatin1String("Request")))
                name.chop(7);
            return name;
        }
        // True just after the "Body" start tag, so the next start tag read is the method element.
        in_body = reader.name() == QLatin1String("Body");
    }
    return QString();
}

// Runs on each arrival of bytes and returns early, keeping the buffer, until head and body are
// complete.
void LoopbackHttpServer::read_request(QTcpSocket *socket)
{
    QByteArray &buffer = pending_[socket];
    buffer += socket->readAll();
    const qsizetype head_end = buffer.indexOf("\r\n\r\n");
    if (head_end < 0)
        return;
    const QByteArray head = buffer.left(head_end);
    // Without the header the length reads as 0, and the request is complete at its blank line.
    const qsizetype length = header_value(head, "Content-Length").toLongLong();
    // The 4 is the blank line's CR LF CR LF: a head of 100 bytes with a length of 50 needs 154.
    if (buffer.size() < head_end + 4 + length)
        return;
    // "GET /path HTTP/1.1", "POST /path HTTP/1.1"
    const QList<QByteArray> request_line = head.left(head.indexOf("\r\n")).split(' ');
    const QString path = request_line.size() > 1 ? QString::fromLatin1(request_line[1]) : QString();
    const QByteArray body = buffer.mid(head_end + 4, length);
    buffer.clear();
    // Recorded before a page is chosen, so requests left without an answer are counted too.
    requests_ << path;

    const Page *page = nullptr;
    if (request_line.value(0) == "POST") {
        posts_ << Post {path, header_value(head, "SOAPAction"), body};
        const QString operation = soap_operation(body);
        const auto found = soap_answers_.constFind(operation);
        page = found == soap_answers_.constEnd() ? nullptr : &*found;
        // A marked answer goes before the plain one set for the same operation.
        for (const MarkedAnswer &marked : marked_answers_) {
            if (marked.operation == operation && body.contains(marked.marker)) {
                page = &marked.page;
                break;
            }
        }
        if (page && page->status == 0)
            return;
    } else {
        // A page set for the full target answers it; one set for the bare path answers that
        // path whatever its query.
        auto found = pages_.constFind(path);
        // "/list?id=3" is looked up whole first, then as "/list".
        if (found == pages_.constEnd())
            found = pages_.constFind(path.section(QLatin1Char('?'), 0, 0));
        page = found == pages_.constEnd() ? nullptr : &*found;
    }
    if (silent_)
        return;
    if (delay_ms_ <= 0)
        return answer(socket, page);
    // The delayed answer needs its own copy, since the page tables may change before the timer
    // fires and leave `page` dangling.
    const Page copy = page ? *page : Page {QByteArray("not found"), 404};
    // Turns null if the client hangs up and the socket is deleted during the delay.
    QPointer<QTcpSocket> target(socket);
    QTimer::singleShot(delay_ms_, this, [this, target, copy] {
        if (target)
            answer(target, &copy);
    });
}

// A null page is answered with 404.
void LoopbackHttpServer::answer(QTcpSocket *socket, const Page *page)
{
    const int status = page ? page->status : 404;
    const QByteArray body = page ? page->body : QByteArray("not found");
    // The header still gives the full length: of a 100-byte body 50 are sent, and the client sees
    // the connection close too early.
    const QByteArray sent = truncated_ ? body.left(body.size() / 2) : body;
    const QByteArray content_type =
        body.startsWith("<?xml") ? "text/xml; charset=utf-8" : "text/plain";
    socket->write("HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error")
        + "\r\nContent-Type: " + content_type + "\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + sent);
    // Closes only after the written bytes have gone out; the disconnected handler then deletes the
    // socket.
    socket->disconnectFromHost();
}

} // namespace test
