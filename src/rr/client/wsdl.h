// The service description (WSDL) of the web service: its target namespace, messages, port-type
// and binding operations, as written in the document, prefixes included.
#pragma once

#include "rr/client/failure.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace rr {

struct WsdlPart
{
    QString name;
    QString type;
};

struct WsdlMessage
{
    QString name;
    QList<WsdlPart> parts;
};

struct WsdlPortOperation
{
    QString name;
    QString documentation;
    QString input_message; // with the service's namespace prefix ("tns:getTrsDetailsRequest")
    QString output_message;
};

struct WsdlBindingOperation
{
    QString name;
    QString soapAction;
    QString style;
    QString input_use;
    QString input_namespace;
    QString input_encodingStyle;
    QString output_use;
    QString output_namespace;
    QString output_encodingStyle;
};

struct WsdlTypeElement
{
    // The element's first and second attributes in document order, whatever their names.
    QString first;
    QString second;
};

struct WsdlComplexType
{
    QString name;
    QList<WsdlTypeElement> elements;
    QString base;
    QString attribute_ref;
    QString array_type;
    bool array = false;
};

struct ServiceDescription
{
    // Attributes of "definitions".
    QString target_namespace;
    QString xmlns;
    QString xmlns_soap;
    QString xmlns_soap_enc;
    QString xmlns_soap_env;
    QString xmlns_wsdl;
    QString xmlns_tns;
    QString xmlns_xsi;

    QString schema_target_namespace;
    QStringList imports;
    QList<WsdlComplexType> complex_types;
    QList<WsdlMessage> messages; // in document order; a repeated name is kept twice
    QString port_type_name;
    QList<WsdlPortOperation> port_operations;
    QString binding_name;
    QString binding_type;
    QString binding_style;
    QString binding_transport;
    QList<WsdlBindingOperation> binding_operations;
    QString service_name;
    QString port_name;
    QString port_binding;
    QString address_location;
};

// ParseWSDL: the description, or a failure whose message reads "ParseWSDL: " + number + " - " +
// cause when the text is not XML or lacks the target namespace, the port-type or binding
// operations, or a message that an operation names.
Result<ServiceDescription> parse_wsdl(const QByteArray &bytes);

// A message name without its namespace prefix ("tns:getTrsDetailsRequest" -> its bare name).
QString bare_name(const QString &name);

} // namespace rr
