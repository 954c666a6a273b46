/*
 * Runs one HTTP exchange at a time for the web service and turns its end into signals. A
 * description must be fetched and parsed first, because calls pick their operation, namespace and
 * expected answer element from it. Requests pass the same checks, are handed to a common watcher
 * that caps their size, and come back through one finish handler that branches by kind of
 * exchange. The pointer to the running reply is the shared guard: it marks the client as busy and
 * lets late callbacks from an abandoned reply be ignored. Failures go through a single routine
 * that shows, logs and emits them.
 */
#include "rr/client/client.h"

#include "core/answer_size.h"
#include "core/dialogs.h"
#include "core/folders.h"
#include "core/model_constants.h"
#include "core/settings.h"
#include "core/text_files.h"
#include "rr/client/answer.h"

#include <QAuthenticator>
#include <QDateTime>
#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#ifndef ZOR_RR_APP_KEY
#define ZOR_RR_APP_KEY ""
#endif

namespace rr {
namespace {

// Joins the recorded TLS errors, so two errors read "first; second". When none were recorded, the
// reply's general error text stands in, so the message does not end empty.
QString ssl_text(const QList<QSslError> &errors, const QString &fallback)
{
    QStringList texts;
    for (const QSslError &e : errors)
        texts << e.errorString();
    return texts.isEmpty() ? fallback : texts.join(QStringLiteral("; "));
}

// Replies with these errors still carry a status and perhaps a body, so the finish methods let
// them through to their status check instead of reporting a connection failure. A 401 or a 500
// lands here; a refused connection does not.
bool is_http_status_error(QNetworkReply::NetworkError e)
{
    // Qt's content and server error ranges stand for HTTP 4xx and 5xx answers.
    return (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError)
        || (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError);
}

} // namespace

// Creates the folder on each call, so a caller can open a file in it straight away. A folder given
// through set_data_folder() bypasses this and is not created here.
QString data_folder()
{
    const QString folder = core::get_special_folder(core::special_folder_app_data)
        + QStringLiteral("/vivurevad/") + core::settings_product_name();
    core::make_folder_path(folder);
    return folder;
}

QUrl endpoint_setting()
{
    return QUrl(core::get_rr_setting(
        QStringLiteral("endpoint"), QStringLiteral("https://api.radioreference.com/soap2/x")));
}

QString app_key_setting()
{
    return core::get_rr_setting(
        QStringLiteral("app_key"), QStringLiteral(ZOR_RR_APP_KEY) + QStringLiteral("x"));
}

bool account_may_travel_to(const QUrl &url)
{
    if (url.scheme() == QLatin1String("https"))
        return !url.host().isEmpty();
    if (url.scheme() != QLatin1String("http"))
        return false;
    // The name is compared on its own because QHostAddress parses only numeric addresses and would
    // give a null address for it. Any other host name over http therefore ends up refused.
    if (url.host() == QLatin1String("localhost"))
        return true;
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

void soap_log(const QString &, bool delete_log)
{
    if (!delete_log)
        return;
    QFile::remove(
        core::get_special_folder(core::special_folder_documents) + QStringLiteral("/soaplog.txt"));
    core::dialogs().message(QStringLiteral("Log file deleted."));
}

// The settings are read once, here. A later change of them reaches an existing client only through
// its setters.
Client::Client(QObject *parent)
    : QObject(parent)
    , manager_(new QNetworkAccessManager(this))
    , endpoint_(endpoint_setting())
    , app_key_(app_key_setting())
{
    // Requests other than the running description fetch get no credentials here, since calls carry
    // the account in their body. Leaving the authenticator unfilled makes Qt end the reply with an
    // authentication error, which finish_description() reports as an HTTP failure. The flag is
    // reset by rr_init_soap(), so a new fetch may offer the account again.
    connect(manager_, &QNetworkAccessManager::authenticationRequired, this,
        [this](QNetworkReply *reply, QAuthenticator *authenticator) {
            // The description answers a challenge once; a second one means refusal.
            if (reply != reply_ || !reply_is_description_ || credentials_offered_)
                return;
            credentials_offered_ = true;
            authenticator->setUser(user_);
            authenticator->setPassword(password_);
        });
}

Client::~Client()
{
    cancel();
}

// A call copies the account into its body when it is built, so a change counts from the next call.
// A description fetch reads it only when the server challenges.
void Client::set_account(const QString &user, const QString &password)
{
    user_ = user;
    password_ = password;
}

void Client::set_timeouts(int description_ms, int call_ms)
{
    description_timeout_ms_ = description_ms;
    call_timeout_ms_ = call_ms;
}

void Client::set_ssl_configuration(const QSslConfiguration &configuration)
{
    ssl_ = configuration;
}

// The pointer leads into the client's own storage: rr_init_soap() empties it, so callers should
// not keep it across a new fetch.
const ServiceDescription *Client::description() const
{
    return description_ ? &*description_ : nullptr;
}

void Client::cancel()
{
    if (!reply_)
        return;
    QNetworkReply *reply = reply_;
    // The members are cleared before the abort because abort() emits finished() synchronously.
    // With the reply disconnected and no longer the current one, no failure is reported for a
    // cancelled exchange.
    reply_ = nullptr;
    handler_ = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

// On false, failed() has already been emitted, before the caller returns. The busy check comes
// first and touches none of the running exchange's state.
bool Client::may_send(const QString &operation)
{
    if (busy()) {
        Failure f = make_failure(Failure::Kind::Busy, operation,
            QStringLiteral("%1: another RadioReference request is still running.").arg(operation));
        // Quiet suppresses the box but not failed(). A listener can thus receive a Busy failure
        // while the earlier exchange is still running and will end with its own signal.
        f.quiet = true;
        fail(f);
        return false;
    }
    if (app_key_.isEmpty()) {
        fail(make_failure(Failure::Kind::NoKey, operation,
            QStringLiteral("This build of the program carries no RadioReference "
                           "application key, so the RadioReference web service "
                           "cannot be used. Nothing was sent.")));
        return false;
    }
    if (!account_may_travel_to(endpoint_)) {
        fail(make_failure(Failure::Kind::InsecureAddress, operation,
            QStringLiteral("The RadioReference address %1 does not use https; the "
                           "account is not sent over it.")
                .arg(endpoint_.toString())));
        return false;
    }
    return true;
}

bool Client::rr_init_soap()
{
    const QString operation = QStringLiteral("wsdl");
    if (!may_send(operation))
        return false;
    // The old description is dropped before the new one is asked for, so a failed fetch leaves
    // ready() false and calls are refused as NotReady until a fetch succeeds.
    description_.reset();
    QNetworkRequest request(QUrl(endpoint_.toString() + QStringLiteral("?wsdl&v=15")));
    // Qt's transfer time-out limits the time without any bytes moving, not the total duration, so
    // a slow but steady download can take longer.
    request.setTransferTimeout(description_timeout_ms_);
    if (ssl_)
        request.setSslConfiguration(*ssl_);
    // Must be set before watch(), which chooses the size cap by it; finished() later uses it to
    // pick the finish method.
    reply_is_description_ = true;
    reply_operation_ = operation;
    credentials_offered_ = false;
    watch(manager_->get(request));
    return true;
}

bool Client::start_call(
    Operation op, const QList<Parameter> &parameters, AnswerHandler handler, bool namespace_slash)
{
    const QString operation = rr_operation_name(op);
    if (!may_send(operation))
        return false;
    if (!description_) {
        fail(make_failure(Failure::Kind::NotReady, operation,
            QStringLiteral("%1: the RadioReference service description is not "
                           "loaded; nothing was sent.")
                .arg(operation)));
        return false;
    }
    const std::optional<SelectedOperation> selected = rr_select_operation(*description_, op);
    if (!selected) {
        fail(make_failure(Failure::Kind::NoOperation, operation,
            QStringLiteral("%1: the RadioReference service description does not "
                           "offer this operation; nothing was sent.")
                .arg(operation)));
        return false;
    }
    // With the flag set, a target namespace "urn:a" is sent as "urn:a/". Only the request body is
    // affected, not the stored description.
    QString method_namespace = description_->target_namespace;
    if (namespace_slash)
        method_namespace += QLatin1Char('/');
    const QByteArray body = build_request(selected->request_element(), method_namespace, parameters,
        AuthInfo {user_, password_, app_key_});

    QNetworkRequest request(QUrl(endpoint_.toString() + QStringLiteral("index.php")));
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
    request.setRawHeader("SOAPAction", '"' + selected->binding.soapAction.toUtf8() + '"');
    request.setTransferTimeout(call_timeout_ms_);
    if (ssl_)
        request.setSslConfiguration(*ssl_);
    // The exchange's state is written only after all checks have passed, so a refused call cannot
    // overwrite the handler or expected element of one still running.
    reply_is_description_ = false;
    reply_operation_ = operation;
    response_element_ = selected->response_element();
    handler_ = std::move(handler);
    watch(manager_->post(request, body));
    return true;
}

void Client::watch(QNetworkReply *reply)
{
    ssl_errors_.clear();
    reply_ = reply;
    answer_too_large_ = false;
    core::cap_answer_size(
        reply, reply_is_description_ ? description_size_limit : answer_size_limit, [this, reply] {
            if (reply != reply_)
                return;
            // Set before abort(), which runs the finish method at once with a cancelled error.
            // That method tests this flag first; otherwise an oversized answer would be reported
            // as a time-out.
            answer_too_large_ = true;
            reply->abort();
        });
    // The errors are only noted for the failure text. They are not ignored, so Qt still fails the
    // handshake.
    connect(reply, &QNetworkReply::sslErrors, this,
        [this](const QList<QSslError> &errors) { ssl_errors_ = errors; });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
}

void Client::finished(QNetworkReply *reply)
{
    if (reply != reply_)
        return;
    // Cleared before the result is handled, so busy() is false and a slot reacting to the outcome
    // can start the next request. deleteLater() leaves the reply readable for the finish method
    // below.
    reply_ = nullptr;
    reply->deleteLater();
    if (reply_is_description_)
        finish_description(reply);
    else
        finish_call(reply);
}

void Client::finish_description(QNetworkReply *reply)
{
    const QString operation = reply_operation_;
    const QNetworkReply::NetworkError error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Emits failed() first and init_finished(false) after it. A fetch refused by may_send() emits
    // only failed().
    const auto give_up = [&](Failure::Kind kind, const QString &message) {
        fail(make_failure(kind, operation, message));
        Q_EMIT init_finished(false);
    };
    if (answer_too_large_)
        return give_up(Failure::Kind::BadAnswer,
            QStringLiteral("The RadioReference service description is %1; it was not read.")
                .arg(core::answer_too_large_text(description_size_limit)));
    // An expired transfer time-out can surface as a cancelled operation, so both codes count as
    // one. A cancel() by the user never gets here.
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
        return give_up(Failure::Kind::Timeout, QStringLiteral("Unexpected HTTP TimeOut"));
    if (error == QNetworkReply::ConnectionRefusedError || error == QNetworkReply::HostNotFoundError)
        return give_up(Failure::Kind::Network, QStringLiteral("Error, Can not connect to server."));
    if (error != QNetworkReply::NoError && !is_http_status_error(error)) {
        const bool tls = error == QNetworkReply::SslHandshakeFailedError;
        return give_up(tls ? Failure::Kind::Tls : Failure::Kind::Network,
            QStringLiteral("HTTP connect error: %1 - %2 Check your firewall!")
                .arg(int(error))
                .arg(tls ? ssl_text(ssl_errors_, reply->errorString()) : reply->errorString()));
    }
    // A reply without a status attribute converts to 0 and is refused here too.
    if (status < 200 || status > 299)
        return give_up(Failure::Kind::Http,
            QStringLiteral("Error, can't load WSDL site, check firewall settings"));

    const QByteArray text = reply->readAll();
    const QString folder = data_folder_.isEmpty() ? data_folder() : data_folder_;
    QFile cache(folder
        + (source_ == DescriptionSource::Service ? QStringLiteral("/RR_Soap.wsdl")
                                                 : QStringLiteral("/Local.wsdl")));
    // open_for_writing() gives a true value when opening fails, hence the negation. A cache that
    // cannot be written is passed over, since parsing uses the bytes in memory. The text is stored
    // before parsing, so an unparsable description is cached as well.
    if (!core::open_for_writing(cache, QIODevice::Truncate))
        cache.write(text + "\r\n");

    Result<ServiceDescription> parsed = parse_wsdl(text);
    if (!parsed.ok())
        return give_up(Failure::Kind::BadAnswer, parsed.failure().message);
    description_ = std::move(parsed.value());
    Q_EMIT init_finished(true);
}

void Client::finish_call(QNetworkReply *reply)
{
    const QString operation = reply_operation_;
    // Taken out of the member first, because the handler or a slot may start another call, which
    // stores a new handler there.
    const AnswerHandler handler = std::move(handler_);
    handler_ = nullptr;
    const QNetworkReply::NetworkError error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (answer_too_large_)
        return fail(make_failure(Failure::Kind::BadAnswer, operation,
            QStringLiteral("%1: the RadioReference service's answer is %2; it was not read.")
                .arg(operation, core::answer_too_large_text(answer_size_limit))));
    // The limit is divided as a real number: 60000 ms reads "60 seconds" and 1500 ms reads "1.5
    // seconds".
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
        return fail(make_failure(Failure::Kind::Timeout, operation,
            QStringLiteral("%1: the RadioReference service did not answer "
                           "within %2 seconds.")
                .arg(operation)
                .arg(call_timeout_ms_ / 1000.0)));
    if (error == QNetworkReply::SslHandshakeFailedError)
        return fail(make_failure(Failure::Kind::Tls, operation,
            QStringLiteral("%1: the secure connection failed: %2")
                .arg(operation, ssl_text(ssl_errors_, reply->errorString()))));
    if (error != QNetworkReply::NoError && !is_http_status_error(error))
        return fail(make_failure(Failure::Kind::Network, operation,
            QStringLiteral("%1: %2").arg(operation, reply->errorString())));

    const QByteArray body = reply->readAll();
    if (status < 200 || status > 299) {
        // A SOAP fault comes with an HTTP error status.
        Result<AnswerFrame> frame = read_answer(body, operation, response_element_);
        // Only a recognised fault replaces the HTTP message. A 500 with an HTML page, for
        // instance, is reported by its status and reason. The body goes along so that fail() can
        // log it.
        if (!frame.ok()
            && (frame.failure().kind == Failure::Kind::Fault
                || frame.failure().kind == Failure::Kind::LoginRefused))
            return fail(frame.failure(), body);
        return fail(make_failure(Failure::Kind::Http, operation,
            QStringLiteral("%1: the RadioReference service answered HTTP %2 %3.")
                .arg(operation)
                .arg(status)
                .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())));
    }
    if (handler)
        handler(body, response_element_);
}

// Signals go out in a fixed order: failure_shown() before the box, login_refused() after the log
// entry, failed() last. Quiet skips the first signal and the box, while logging and the other
// signals still happen.
void Client::fail(const Failure &failure, const QByteArray &answer)
{
    if (!failure.quiet && !quiet_) {
        Q_EMIT failure_shown(failure);
        // The icon depends on the message's prefix, so rewording that prefix where the message is
        // made would change the icon.
        core::dialogs().message(failure.message, core::Buttons::Ok,
            failure.message.startsWith(QLatin1String("ParseWSDL: ")) ? core::Icon::Critical
                                                                     : core::Icon::None);
    }
    if (failure.kind == Failure::Kind::Fault || failure.kind == Failure::Kind::LoginRefused) {
        write_fault_log(answer);
        if (failure.kind == Failure::Kind::LoginRefused)
            Q_EMIT login_refused();
    }
    Q_EMIT failed(failure);
}

void Client::write_fault_log(const QByteArray &answer) const
{
    const QString folder = data_folder_.isEmpty() ? data_folder() : data_folder_;
    QFile log(folder + QStringLiteral("/faultlog.txt"));
    // A true result means the log could not be opened; the entry is then dropped without a further
    // failure.
    if (core::open_for_writing(log, QIODevice::Append))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    // The account's name, password and the application key stay out of the log.
    const QStringList lines = {
        now.toString(QStringLiteral("MM-dd-yyyy/HH:mm:ss")),
        QStringLiteral("Application: %1").arg(core::ModelConstants {}.model_code),
        QStringLiteral("Key:"),
        QStringLiteral("USer:"),
        QStringLiteral("PW:"),
        QStringLiteral("Version:15"),
    };
    // The heading lines are converted to Latin-1, while the answer is appended as the bytes
    // received, in whatever encoding it came.
    log.write(lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n" + answer + "\r\n");
}

} // namespace rr
