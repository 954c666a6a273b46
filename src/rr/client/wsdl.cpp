#include "rr/client/wsdl.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QXmlStreamReader>

namespace rr {
namespace {

// Names are matched as written, prefix included; a search for descendants stays inside `parent`.
QDomElement first_below(const QDomElement &parent, const QString &name)
{
    const QDomNodeList list = parent.elementsByTagName(name);
    return list.isEmpty() ? QDomElement() : list.at(0).toElement();
}

QList<QDomElement> all_below(const QDomElement &parent, const QString &name)
{
    QList<QDomElement> found;
    const QDomNodeList list = parent.elementsByTagName(name);
    for (int i = 0; i < list.size(); ++i)
        found << list.at(i).toElement();
    return found;
}

QString local_name(const QString &tag)
{
    const qsizetype colon = tag.indexOf(QLatin1Char(':'));
    return colon < 0 ? tag : tag.mid(colon + 1);
}

Failure parse_failure(int number, const QString &cause)
{
    Failure failure;
    failure.kind = Failure::Kind::BadAnswer;
    failure.operation = QStringLiteral("wsdl");
    failure.message = QStringLiteral("ParseWSDL: %1 - %2").arg(number).arg(cause);
    return failure;
}

// QDom keeps no attribute order; a stream pass gives each "xsd:element" its attribute values in
// document order.
class AttributeOrder
{
public:
    AttributeOrder(const QByteArray &bytes, const QDomDocument &document)
        : elements_(document.elementsByTagName(QStringLiteral("xsd:element")))
    {
        QXmlStreamReader reader(bytes);
        reader.setNamespaceProcessing(false);
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement
                || reader.qualifiedName() != QLatin1String("xsd:element"))
                continue;
            QStringList values;
            for (const QXmlStreamAttribute &a : reader.attributes())
                values << a.value().toString();
            values_ << values;
        }
    }

    QStringList attributes_of(const QDomElement &element) const
    {
        for (int i = 0; i < elements_.size(); ++i) {
            if (elements_.at(i) == element)
                return values_.value(i);
        }
        return {};
    }

private:
    QDomNodeList elements_;
    QList<QStringList> values_;
};

void read_schema(const QDomElement &types, const AttributeOrder &order, ServiceDescription &d)
{
    const QDomElement schema = first_below(types, QStringLiteral("xsd:schema"));
    if (schema.isNull())
        return;
    d.schema_target_namespace = schema.attribute(QStringLiteral("targetNamespace"));
    d.imports.clear();
    d.complex_types.clear();
    for (QDomElement child = schema.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("xsd:import")) {
            d.imports << child.attribute(QStringLiteral("namespace"));
        } else if (child.tagName() == QLatin1String("xsd:complexType")) {
            WsdlComplexType type;
            type.name = child.attribute(QStringLiteral("name"));
            const QDomElement first = child.firstChildElement();
            const QString kind = local_name(first.tagName());
            if (kind == QLatin1String("all")) {
                for (const QDomElement &e : all_below(first, QStringLiteral("xsd:element"))) {
                    const QStringList values = order.attributes_of(e);
                    type.elements << WsdlTypeElement {values.value(0), values.value(1)};
                }
            } else if (kind == QLatin1String("complexContent")) {
                type.array = true;
                const QDomElement restriction =
                    first_below(first, QStringLiteral("xsd:restriction"));
                type.base = restriction.attribute(QStringLiteral("base"));
                const QDomElement attribute =
                    first_below(restriction, QStringLiteral("xsd:attribute"));
                type.attribute_ref = attribute.attribute(QStringLiteral("ref"));
                type.array_type = attribute.attribute(QStringLiteral("wsdl:arrayType"));
            }
            d.complex_types << type;
        }
    }
}

void read_port_type(const QDomElement &port_type, ServiceDescription &d)
{
    d.port_type_name = port_type.attribute(QStringLiteral("name"));
    d.port_operations.clear();
    for (const QDomElement &op : all_below(port_type, QStringLiteral("operation"))) {
        WsdlPortOperation entry;
        entry.name = op.attribute(QStringLiteral("name"));
        entry.documentation = first_below(op, QStringLiteral("documentation")).text();
        entry.input_message =
            first_below(op, QStringLiteral("input")).attribute(QStringLiteral("message"));
        entry.output_message =
            first_below(op, QStringLiteral("output")).attribute(QStringLiteral("message"));
        d.port_operations << entry;
    }
}

void read_binding(const QDomElement &binding, ServiceDescription &d)
{
    d.binding_name = binding.attribute(QStringLiteral("name"));
    d.binding_type = binding.attribute(QStringLiteral("type"));
    const QDomElement soap_binding = first_below(binding, QStringLiteral("soap:binding"));
    d.binding_style = soap_binding.attribute(QStringLiteral("style"));
    d.binding_transport = soap_binding.attribute(QStringLiteral("transport"));
    d.binding_operations.clear();
    for (const QDomElement &op : all_below(binding, QStringLiteral("operation"))) {
        WsdlBindingOperation entry;
        entry.name = op.attribute(QStringLiteral("name"));
        const QDomElement soap_op = first_below(op, QStringLiteral("soap:operation"));
        entry.soapAction = soap_op.attribute(QStringLiteral("soapAction"));
        entry.style = soap_op.attribute(QStringLiteral("style"));
        const QDomElement in =
            first_below(first_below(op, QStringLiteral("input")), QStringLiteral("soap:body"));
        entry.input_use = in.attribute(QStringLiteral("use"));
        entry.input_namespace = in.attribute(QStringLiteral("namespace"));
        entry.input_encodingStyle = in.attribute(QStringLiteral("encodingStyle"));
        const QDomElement out =
            first_below(first_below(op, QStringLiteral("output")), QStringLiteral("soap:body"));
        entry.output_use = out.attribute(QStringLiteral("use"));
        entry.output_namespace = out.attribute(QStringLiteral("namespace"));
        entry.output_encodingStyle = out.attribute(QStringLiteral("encodingStyle"));
        d.binding_operations << entry;
    }
}

bool has_message(const ServiceDescription &d, const QString &reference)
{
    const QString name = bare_name(reference);
    return std::any_of(
        d.messages.begin(), d.messages.end(), [&](const WsdlMessage &m) { return m.name == name; });
}

} // namespace

QString bare_name(const QString &name)
{
    return local_name(name);
}

Result<ServiceDescription> parse_wsdl(const QByteArray &bytes)
{
    QDomDocument document;
    QString error;
    int line = 0;
    int column = 0;
    if (!document.setContent(bytes, false, &error, &line, &column))
        return parse_failure(1,
            QStringLiteral("the description is not XML (line %1, column %2: %3)")
                .arg(line)
                .arg(column)
                .arg(error));
    const QDomElement definitions = document.documentElement();
    if (definitions.tagName() != QLatin1String("definitions") || !definitions.hasChildNodes())
        return parse_failure(2, QStringLiteral("the description has no definitions"));

    const AttributeOrder order(bytes, document);
    ServiceDescription d;
    d.target_namespace = definitions.attribute(QStringLiteral("targetNamespace"));
    d.xmlns = definitions.attribute(QStringLiteral("xmlns"));
    d.xmlns_soap = definitions.attribute(QStringLiteral("xmlns:soap"));
    d.xmlns_soap_enc = definitions.attribute(QStringLiteral("xmlns:SOAP-ENC"));
    d.xmlns_soap_env = definitions.attribute(QStringLiteral("xmlns:SOAP-ENV"));
    d.xmlns_wsdl = definitions.attribute(QStringLiteral("xmlns:wsdl"));
    d.xmlns_tns = definitions.attribute(QStringLiteral("xmlns:tns"));
    d.xmlns_xsi = definitions.attribute(QStringLiteral("xmlns:xsi"));

    for (QDomElement child = definitions.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("types")) {
            read_schema(child, order, d);
        } else if (tag == QLatin1String("message")) {
            WsdlMessage message;
            message.name = child.attribute(QStringLiteral("name"));
            for (const QDomElement &part : all_below(child, QStringLiteral("part")))
                message.parts << WsdlPart {
                    part.attribute(QStringLiteral("name")), part.attribute(QStringLiteral("type"))};
            d.messages << message;
        } else if (tag == QLatin1String("portType")) {
            read_port_type(child, d);
        } else if (tag == QLatin1String("binding")) {
            read_binding(child, d);
        } else if (tag == QLatin1String("service")) {
            d.service_name = child.attribute(QStringLiteral("name"));
            const QDomElement port = first_below(child, QStringLiteral("port"));
            d.port_name = port.attribute(QStringLiteral("name"));
            d.port_binding = port.attribute(QStringLiteral("binding"));
            d.address_location = first_below(port, QStringLiteral("soap:address"))
                                     .attribute(QStringLiteral("location"));
        }
    }

    if (d.target_namespace.isEmpty())
        return parse_failure(3, QStringLiteral("the description has no target namespace"));
    if (d.port_operations.isEmpty())
        return parse_failure(4, QStringLiteral("the description has no port-type operations"));
    if (d.binding_operations.isEmpty())
        return parse_failure(5, QStringLiteral("the description has no binding operations"));
    for (const WsdlPortOperation &op : d.port_operations) {
        if (!has_message(d, op.input_message) || !has_message(d, op.output_message))
            return parse_failure(
                6, QStringLiteral("the messages of operation %1 are missing").arg(op.name));
    }
    return d;
}

} // namespace rr
