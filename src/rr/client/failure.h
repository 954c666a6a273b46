// What ends a web-service exchange without data, with the one message the user is shown.
#pragma once

#include <QString>
#include <utility>
#include <variant>

namespace rr {

struct Failure
{
    enum class Kind {
        Fault, // the service answered a SOAP fault
        LoginRefused, // a fault saying the account was refused
        UnexpectedAnswer, // the answer of another operation
        BadAnswer, // not readable, truncated or incomplete XML
        Http, // an HTTP error status
        Timeout,
        Tls, // the server's certificate was not trusted or the handshake failed
        Network, // no connection or another transport error
        NoOperation, // the description lacks the operation: nothing was sent
        NotReady, // no description loaded yet: nothing was sent
        NoKey, // the build carries no application key: nothing was sent
        InsecureAddress, // the account would go out in clear: nothing was sent
        Busy, // another exchange is still running
    };
    Kind kind = Kind::Network;
    QString operation;
    QString message; // the text shown to the user
    bool quiet = false; // true where the user is not told (the keep-alive's country answer)
    QString fault_code;
    QString fault_string;
};

inline Failure make_failure(Failure::Kind kind, const QString &operation, const QString &message)
{
    Failure f;
    f.kind = kind;
    f.operation = operation;
    f.message = message;
    return f;
}

// A record, or the failure that stands instead of it; never both.
template<class T>
class Result
{
public:
    Result(T value)
        : v_(std::move(value))
    { }
    Result(Failure failure)
        : v_(std::move(failure))
    { }
    bool ok() const { return v_.index() == 0; }
    const T &value() const { return std::get<0>(v_); }
    T &value() { return std::get<0>(v_); }
    const Failure &failure() const { return std::get<1>(v_); }

private:
    std::variant<T, Failure> v_;
};

} // namespace rr
