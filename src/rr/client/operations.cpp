/*
 * Turns an operation number into a service call in two independent steps. Selection looks the
 * operation's name up in the parsed service description and gathers its messages, parts and
 * binding, giving nothing if a needed piece is absent. Building then writes the SOAP envelope from
 * a method name, a namespace, parameters and account data passed in by the caller. The builder
 * does not consult the selection itself, so callers must select first and send nothing when that
 * fails.
 */
#include "rr/client/operations.h"

#include <QXmlStreamWriter>
#include <array>

namespace rr {
namespace {

// Indexed by the numeric value of Operation, so both lists must keep the same order: getTrsVoice
// is 11 in the enum and sits at index 11 here. An operation added to one must be added at the same
// place in the other, and the array size raised with it.
const std::array<const char *, 29> operation_names = {
    "getTrsTalkgroups",
    "getTrsTalkgroupCats",
    "getTrsDetails",
    "getTrsBySysid",
    "getTrsSites",
    "getStatesByList",
    "getCountiesByList",
    "getTag",
    "getMode",
    "getTrsType",
    "getTrsFlavor",
    "getTrsVoice",
    "getCountryList",
    "getCountryInfo",
    "getStateInfo",
    "getCountyInfo",
    "getAgencyInfo",
    "getSubcatFreqs",
    "searchCountyFreq",
    "searchStateFreq",
    "searchMetroFreq",
    "getCountyFreqsByTag",
    "getAgencyFreqsByTag",
    "getMetroArea",
    "getZipcodeInfo",
    "fccGetCallsign",
    "fccGetRadioServiceCode",
    "fccGetProxCallsigns",
    "getUserData",
};

const QString soap_env = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString soap_enc = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString xsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Writes one element whose xsi:type follows from the type the QVariant holds, not from how its
// text looks: an int 5 goes out as xsd:int, the QString "5" as xsd:string.
void write_value(QXmlStreamWriter &w, const QString &name, const QVariant &value)
{
    w.writeStartElement(name);
    QString type;
    QString text;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        type = QStringLiteral("xsd:int");
        text = QString::number(value.toLongLong());
        break;
    case QMetaType::Double:
        // Fifteen significant digits keep binary rounding noise out of the text, so 851.0125 is
        // written as "851.0125". The decimal separator is a point in every locale.
        type = QStringLiteral("xsd:double");
        text = QString::number(value.toDouble(), 'g', 15);
        break;
    // Any type not named above also lands here and is sent as the text QVariant makes of it.
    default:
        type = QStringLiteral("xsd:string");
        text = value.toString();
        break;
    }
    w.writeAttribute(xsi, QStringLiteral("type"), type);
    // writeCharacters escapes markup characters, so a "&" or "<" in a value cannot break the
    // envelope.
    w.writeCharacters(text);
    w.writeEndElement();
}

} // namespace

QString rr_operation_name(int index)
{
    if (index < 0 || index >= int(operation_names.size()))
        return QString();
    return QString::fromLatin1(operation_names[size_t(index)]);
}

// Port entry, messages and binding are matched by exact name. The message names come from the port
// entry, so that lookup has to come first.
std::optional<SelectedOperation> rr_select_operation(const ServiceDescription &d, Operation op)
{
    SelectedOperation s;
    s.operation = rr_operation_name(op);
    if (s.operation.isEmpty())
        return std::nullopt;

    const auto port = std::find_if(d.port_operations.begin(), d.port_operations.end(),
        [&](const WsdlPortOperation &p) { return p.name == s.operation; });
    if (port == d.port_operations.end())
        return std::nullopt;
    // These must be set before the loops below, because request_element() and response_element()
    // are computed from them.
    s.request_message = port->input_message;
    s.response_message = port->output_message;

    // A later message of the same name replaces an earlier one.
    bool request_found = false;
    bool response_found = false;
    for (const WsdlMessage &m : d.messages) {
        if (m.name == s.request_element()) {
            s.request_parts = m.parts;
            request_found = true;
        } else if (m.name == s.response_element()) {
            s.response_parts = m.parts;
            response_found = true;
        }
    }

    const auto binding = std::find_if(d.binding_operations.begin(), d.binding_operations.end(),
        [&](const WsdlBindingOperation &b) { return b.name == s.operation; });
    if (binding != d.binding_operations.end())
        s.binding = *binding;

    for (const WsdlComplexType &type : d.complex_types) {
        if (type.name == s.request_element())
            s.response_type.name = type.name;
        else if (type.name == s.response_element())
            s.response_type = type;
    }

    // A message with no parts still counts as found, which is why flags are tested here and not
    // the part lists.
    if (!request_found || !response_found || binding == d.binding_operations.end())
        return std::nullopt;
    return s;
}

QByteArray build_request(const QString &method, const QString &method_namespace,
    const QList<Parameter> &parameters, const AuthInfo &auth)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    // Namespaces declared before any element is open are attached to the next start element, so
    // all five end up on Envelope and their prefixes hold throughout the body.
    w.writeNamespace(soap_env, QStringLiteral("SOAP-ENV"));
    w.writeNamespace(soap_enc, QStringLiteral("SOAP-ENC"));
    w.writeNamespace(xsd, QStringLiteral("xsd"));
    w.writeNamespace(xsi, QStringLiteral("xsi"));
    w.writeNamespace(method_namespace, QStringLiteral("ns1"));
    w.writeStartElement(soap_env, QStringLiteral("Envelope"));
    w.writeAttribute(soap_env, QStringLiteral("encodingStyle"), soap_enc);
    w.writeStartElement(soap_env, QStringLiteral("Body"));
    w.writeStartElement(method_namespace, method);
    for (const Parameter &p : parameters)
        write_value(w, p.name, p.value);
    w.writeStartElement(QStringLiteral("authInfo"));
    write_value(w, QStringLiteral("username"), auth.username);
    write_value(w, QStringLiteral("password"), auth.password);
    write_value(w, QStringLiteral("appKey"), auth.appKey);
    write_value(w, QStringLiteral("version"), auth.version);
    // The four closings match authInfo, the method element, Body and Envelope, in that order.
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    return out;
}

} // namespace rr
