// A small HTTP server on the loopback interface for tests. It answers each GET with the page set
// for its path (text given by the test or read from a fixture file), 404 for any other path. A
// POST of a SOAP request is recorded (path, SOAPAction, body) and answered with the answer set
// for the operation its body names. It can stay silent, answer late, cut the body short, and
// serve TLS with the self-signed certificate of tests/fixtures (valid for a hundred years).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QStringList>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

namespace test {

class LoopbackHttpServer : public QObject
{
    Q_OBJECT
public:
    enum class Tls { Off, On };

    // Listens on 127.0.0.1 at a free port; with Tls::On the address is https.
    explicit LoopbackHttpServer(Tls tls = Tls::Off);
    ~LoopbackHttpServer() override;

    // The address of a path on this server ("/status.txt").
    QUrl url(const QString &path) const;
    quint16 port() const;
    // The certificate served with Tls::On, for a client that is to trust it.
    static QSslCertificate certificate();

    // A path without a query answers every query of that path, unless a page is set for the
    // full target.
    void set_page(const QString &path, const QByteArray &body, int status = 200);
    // The page's body is the content of a file in tests/fixtures.
    void set_fixture_page(const QString &path, const QString &fixture_name);
    // The answer to a POST whose SOAP body names the operation (the method element's name).
    void set_soap_answer(const QString &operation, const QByteArray &body, int status = 200);
    void set_soap_fixture(const QString &operation, const QString &fixture_name, int status = 200);
    // The answer to a POST of the operation whose body contains `marker` (an argument element,
    // "<stid xsi:type=\"xsd:int\">6</stid>"); it goes before the operation's general answer.
    // Status 0 reads such a request and never answers it.
    void set_soap_answer_when(const QString &operation, const QByteArray &marker,
        const QByteArray &body, int status = 200);

    // While set, requests are read but never answered.
    void set_silent(bool silent) { silent_ = silent; }
    // Answers only after this many milliseconds.
    void set_delay(int milliseconds) { delay_ms_ = milliseconds; }
    // Announces the full length but sends half the body and closes the connection.
    void set_truncated(bool truncated) { truncated_ = truncated; }

    // The paths requested so far (GET and POST), in order, with their query.
    const QStringList &requests() const { return requests_; }

    struct Post
    {
        QString path;
        QByteArray soap_action;
        QByteArray body;
    };
    const QList<Post> &posts() const { return posts_; }

    // The operation a SOAP request's body calls: the local name of the first element of its Body.
    static QString soap_operation(const QByteArray &body);

private:
    struct Page
    {
        QByteArray body;
        int status = 200;
    };
    void read_request(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Page *page);

    QTcpServer *server_ = nullptr;
    bool tls_ = false;
    QHash<QString, Page> pages_;
    QHash<QString, Page> soap_answers_;
    struct MarkedAnswer
    {
        QString operation;
        QByteArray marker;
        Page page;
    };
    QList<MarkedAnswer> marked_answers_;
    QHash<QTcpSocket *, QByteArray> pending_;
    QStringList requests_;
    QList<Post> posts_;
    bool silent_ = false;
    bool truncated_ = false;
    int delay_ms_ = 0;
};

} // namespace test
