// The operations of the web service the program knows, the selection of one from the service
// description, and the SOAP request envelope that carries it with the account's authInfo.
#pragma once

#include "rr/client/wsdl.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace rr {

enum class Operation {
    getTrsTalkgroups = 0,
    getTrsTalkgroupCats = 1,
    getTrsDetails = 2,
    getTrsBySysid = 3,
    getTrsSites = 4,
    getStatesByList = 5,
    getCountiesByList = 6,
    getTag = 7,
    getMode = 8,
    getTrsType = 9,
    getTrsFlavor = 10,
    getTrsVoice = 11,
    getCountryList = 12,
    getCountryInfo = 13,
    getStateInfo = 14,
    getCountyInfo = 15,
    getAgencyInfo = 16,
    getSubcatFreqs = 17,
    searchCountyFreq = 18,
    searchStateFreq = 19,
    searchMetroFreq = 20,
    getCountyFreqsByTag = 21,
    getAgencyFreqsByTag = 22,
    getMetroArea = 23,
    getZipcodeInfo = 24,
    fccGetCallsign = 25,
    fccGetRadioServiceCode = 26,
    fccGetProxCallsigns = 27,
    getUserData = 28,
};

// The operation's name by its index; "" outside 0..28.
QString rr_operation_name(int index);
inline QString rr_operation_name(Operation op)
{
    return rr_operation_name(int(op));
}

// What the description says of one operation.
struct SelectedOperation
{
    QString operation;
    QString request_message; // as written, with the namespace prefix
    QString response_message;
    QList<WsdlPart> request_parts;
    QList<WsdlPart> response_parts;
    WsdlComplexType response_type;
    WsdlBindingOperation binding;

    // The request's method element and the answer's expected first body element.
    QString request_element() const { return bare_name(request_message); }
    QString response_element() const { return bare_name(response_message); }
};

// rr_select_operation: the operation's port-type entry, both messages and its binding entry;
// nothing when any of them is missing (then nothing may be sent).
std::optional<SelectedOperation> rr_select_operation(
    const ServiceDescription &description, Operation op);

// One request parameter: a 32-bit whole number, a text or a real number.
struct Parameter
{
    QString name;
    QVariant value; // int, QString or double
};

struct AuthInfo
{
    QString username;
    QString password;
    QString appKey;
    QString version = QStringLiteral("15");
};

// The SOAP 1.1 envelope: the method element in `method_namespace` with the parameters in order,
// then "authInfo" (soap_add_auth_info) with username, password, appKey and version.
QByteArray build_request(const QString &method, const QString &method_namespace,
    const QList<Parameter> &parameters, const AuthInfo &auth);

} // namespace rr
