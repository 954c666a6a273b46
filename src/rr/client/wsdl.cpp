/*
 * Turns the bytes of a service description into a ServiceDescription, or into a numbered failure.
 * parse_wsdl has a Document read the whole input into flat arrays, then walks the root's child
 * elements once and passes each to the code for its tag, which copies attribute values into one
 * shared result. The required pieces are checked only after that walk, so the sections may come in
 * any order. Elements travel as int indexes into the Document, with -1 for none. The lookups
 * accept -1, so searches for optional elements can be nested without a check between them.
 */
#include "rr/client/wsdl.h"

#include "rr/client/answer.h"

#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <vector>

namespace rr {
namespace {

// The description as read in one stream pass: its elements and text pieces in document order,
// each element with the index one past its last descendant, so that a search for descendants
// stays inside an element by looking at a run of the array and nothing calls itself. Names are
// kept as written, prefix included, each name once.
class Document
{
public:
    // The error text when the bytes are no well-formed document within the depth limit.
    std::optional<QString> read(const QByteArray &bytes);

    // Elements are given by index; -1 is none.
    int root() const { return nodes_.empty() ? -1 : 0; }
    // `e` must be an element or -1. A text piece has the name -1, which would index outside
    // names_; the search methods return elements only.
    QString name(int e) const { return e < 0 ? QString() : names_[size_t(nodes_[size_t(e)].name)]; }
    // Also true when the element holds just a comment or a processing instruction, because read()
    // marks the parent for those without storing a node.
    bool has_child_nodes(int e) const { return e >= 0 && nodes_[size_t(e)].has_child_nodes; }
    // The value of the attribute of that name, "" when the element has none.
    QString attribute(int e, const QString &name) const;
    // The values of the element's attributes in document order.
    QStringList attribute_values(int e) const;
    // Every text below the element, in document order.
    QString text(int e) const;
    // The node after `e` is its first descendant if it has one. A childless element ends at e + 1,
    // so the search stops at once.
    int first_child(int e) const { return next_element(e + 1, e); }
    int next_sibling(int e) const;
    // The first element of that name below `e`, and all of them.
    int first_below(int e, const QString &name) const;
    // Matches at any depth, including one nested inside another match.
    std::vector<int> all_below(int e, const QString &name) const;

private:
    // In <a><b/>x</a> the nodes are a (0), b (1) and the text x (2), with the ends 3, 2 and 3.
    struct Node
    {
        int name = -1; // -1: a text piece
        // Stays 0 for an element until its end tag is read, so searches below an element work only
        // once read() has finished.
        int end = 0; // one past the last descendant
        int parent = -1;
        // The element's attributes are one unbroken run of attributes_, since all are appended at
        // its start tag, before a child can add its own.
        int first_attribute = 0;
        int attribute_count = 0;
        int text = -1; // a text piece's text
        bool has_child_nodes = false;
    };
    int name_id(QStringView name);
    // The first element from `from` on that lies below `e`.
    int next_element(int from, int e) const;

    std::vector<Node> nodes_;
    // names_ and name_ids_ are inverses and grow together in name_id(). Element and attribute
    // names share them, so searches compare ints instead of strings.
    std::vector<QString> names_;
    QHash<QString, int> name_ids_;
    std::vector<std::pair<int, QString>> attributes_;
    std::vector<QString> texts_;
};

int Document::name_id(QStringView name)
{
    const QString text = name.toString();
    const auto it = name_ids_.constFind(text);
    if (it != name_ids_.constEnd())
        return *it;
    // The size before the push is the index that the new name gets, so an id always points at its
    // own text.
    const int id = int(names_.size());
    names_.push_back(text);
    name_ids_.insert(text, id);
    return id;
}

// Expects a fresh Document, as nothing is cleared first. After an error the arrays are half built
// and must not be searched.
std::optional<QString> Document::read(const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    // With this off, a prefix needs no declaration and xmlns declarations arrive as ordinary
    // attributes. parse_wsdl needs both: it matches tags such as "soap:body" as written and reads
    // "xmlns:soap" by name.
    reader.setNamespaceProcessing(false);
    // An element begins with "<", and so does the end of every text piece.
    nodes_.reserve(size_t(bytes.count('<')) + 1);
    // Indexes of the elements not yet closed, the innermost last; its size is the current depth.
    std::vector<int> open;
    const auto mark_parent = [&] {
        if (!open.empty())
            nodes_[size_t(open.back())].has_child_nodes = true;
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Tested before the push, so exactly xml_depth_limit nested elements are accepted and
            // the next one is refused.
            if (int(open.size()) >= xml_depth_limit)
                return too_deep(reader);
            // Must come before the push below, while open.back() is still the parent and not the
            // new element.
            mark_parent();
            Node node;
            node.name = name_id(reader.qualifiedName());
            node.parent = open.empty() ? -1 : open.back();
            node.first_attribute = int(attributes_.size());
            for (const QXmlStreamAttribute &a : reader.attributes())
                attributes_.emplace_back(name_id(a.qualifiedName()), a.value().toString());
            node.attribute_count = int(attributes_.size()) - node.first_attribute;
            // Taken before the node is appended, so the size equals the index that the node is
            // about to get.
            open.push_back(int(nodes_.size()));
            nodes_.push_back(node);
            break;
        }
        case QXmlStreamReader::EndElement:
            // Every descendant has been appended by now, so the array size is one past the last of
            // them.
            nodes_[size_t(open.back())].end = int(nodes_.size());
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Text of blanks alone between elements is no node of the document.
            if (open.empty() || (reader.isWhitespace() && !reader.isCDATA()))
                break;
            mark_parent();
            // The reader may deliver one run of text in several tokens, such as plain text
            // followed by CDATA; these are joined into one piece. In <a>x<b>y</b>z</a> the last
            // node before z is y, whose parent is b, so z starts a new piece.
            if (nodes_.back().name < 0 && nodes_.back().parent == open.back()) {
                texts_[size_t(nodes_.back().text)] += reader.text();
            } else {
                Node piece;
                piece.parent = open.back();
                piece.text = int(texts_.size());
                // A text piece has no descendants, so it ends right after itself. next_element
                // relies on this to step over it.
                piece.end = int(nodes_.size()) + 1;
                texts_.push_back(reader.text().toString());
                nodes_.push_back(piece);
            }
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::EntityReference:
            mark_parent();
            break;
        default:
            break;
        }
    }
    // atEnd() also turns true on an error, so the loop simply stops there and the error is picked
    // up here.
    if (reader.hasError())
        return reader_error(reader);
    return std::nullopt;
}

// A missing element, a missing attribute and one written empty all give a string for which
// isEmpty() is true.
QString Document::attribute(int e, const QString &name) const
{
    if (e < 0)
        return QString();
    const auto id = name_ids_.constFind(name);
    // A name that was never stored occurs nowhere in the document, so there is nothing to scan.
    if (id == name_ids_.constEnd())
        return QString();
    const Node &node = nodes_[size_t(e)];
    for (int a = node.first_attribute; a < node.first_attribute + node.attribute_count; ++a) {
        if (attributes_[size_t(a)].first == *id)
            return attributes_[size_t(a)].second;
    }
    return QString();
}

QStringList Document::attribute_values(int e) const
{
    QStringList values;
    if (e < 0)
        return values;
    const Node &node = nodes_[size_t(e)];
    for (int a = node.first_attribute; a < node.first_attribute + node.attribute_count; ++a)
        values << attributes_[size_t(a)].second;
    return values;
}

// Joins the pieces without a separator and includes those of nested elements: <d>a<b>c</b></d>
// gives "ac".
QString Document::text(int e) const
{
    QString text;
    if (e < 0)
        return text;
    for (int i = e + 1; i < nodes_[size_t(e)].end; ++i) {
        if (nodes_[size_t(i)].name < 0)
            text += texts_[size_t(nodes_[size_t(i)].text)];
    }
    return text;
}

// `from` must be a direct child position of `e` or its end. Jumping to each node's end skips whole
// subtrees, so deeper elements are never returned. In <a>t<b><c/></b><d/></a> the search from 1
// passes the text t and gives b (2); the next starts at b's end, 4, and gives d, not c.
int Document::next_element(int from, int e) const
{
    if (e < 0)
        return -1;
    const int end = nodes_[size_t(e)].end;
    for (int i = from; i < end; i = nodes_[size_t(i)].end) {
        if (nodes_[size_t(i)].name >= 0)
            return i;
    }
    return -1;
}

int Document::next_sibling(int e) const
{
    // The root has no parent whose end could bound the search, so it has no sibling.
    if (e < 0 || nodes_[size_t(e)].parent < 0)
        return -1;
    return next_element(nodes_[size_t(e)].end, nodes_[size_t(e)].parent);
}

int Document::first_below(int e, const QString &name) const
{
    if (e < 0)
        return -1;
    const auto id = name_ids_.constFind(name);
    if (id == name_ids_.constEnd())
        return -1;
    // Steps one node at a time, unlike next_element, so that elements at every depth are seen. `e`
    // itself is never a match.
    for (int i = e + 1; i < nodes_[size_t(e)].end; ++i) {
        if (nodes_[size_t(i)].name == *id)
            return i;
    }
    return -1;
}

std::vector<int> Document::all_below(int e, const QString &name) const
{
    std::vector<int> found;
    // Both no element and an unknown name become constEnd(), so the one test below covers them.
    const auto id = e < 0 ? name_ids_.constEnd() : name_ids_.constFind(name);
    if (id == name_ids_.constEnd())
        return found;
    for (int i = e + 1; i < nodes_[size_t(e)].end; ++i) {
        if (nodes_[size_t(i)].name == *id)
            found.push_back(i);
    }
    return found;
}

// Cuts at the first colon: "xsd:all" gives "all", and a tag without a colon comes back unchanged.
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
    // The cause is filled in last, so a percent sign in a reader's error text is not taken for a
    // placeholder.
    failure.message = QStringLiteral("ParseWSDL: %1 - %2").arg(number).arg(cause);
    return failure;
}

// Uses only the first "xsd:schema" below `types`. The prefix is part of the match, so a schema
// under another prefix leaves the result untouched.
void read_schema(const Document &doc, int types, ServiceDescription &d)
{
    const int schema = doc.first_below(types, QStringLiteral("xsd:schema"));
    if (schema < 0)
        return;
    d.schema_target_namespace = doc.attribute(schema, QStringLiteral("targetNamespace"));
    // A later types section with a schema replaces the lists of an earlier one instead of adding
    // to them.
    d.imports.clear();
    d.complex_types.clear();
    for (int child = doc.first_child(schema); child >= 0; child = doc.next_sibling(child)) {
        const QString tag = doc.name(child);
        if (tag == QLatin1String("xsd:import")) {
            d.imports << doc.attribute(child, QStringLiteral("namespace"));
        } else if (tag == QLatin1String("xsd:complexType")) {
            WsdlComplexType type;
            type.name = doc.attribute(child, QStringLiteral("name"));
            // The first child element alone decides the kind, whatever its prefix. A type that is
            // empty or starts with another element is still listed, with just its name.
            const int first = doc.first_child(child);
            const QString kind = local_name(doc.name(first));
            if (kind == QLatin1String("all")) {
                for (const int e : doc.all_below(first, QStringLiteral("xsd:element"))) {
                    // Taken by position, not by name: name="id" type="xsd:int" gives "id" and
                    // "xsd:int", and the reverse order swaps them. value() gives "" where an
                    // attribute is lacking.
                    const QStringList values = doc.attribute_values(e);
                    type.elements << WsdlTypeElement {values.value(0), values.value(1)};
                }
            } else if (kind == QLatin1String("complexContent")) {
                type.array = true;
                // If there is no restriction, this is -1 and each lookup that builds on it yields
                // an empty string.
                const int restriction = doc.first_below(first, QStringLiteral("xsd:restriction"));
                type.base = doc.attribute(restriction, QStringLiteral("base"));
                const int attribute = doc.first_below(restriction, QStringLiteral("xsd:attribute"));
                type.attribute_ref = doc.attribute(attribute, QStringLiteral("ref"));
                type.array_type = doc.attribute(attribute, QStringLiteral("wsdl:arrayType"));
            }
            d.complex_types << type;
        }
    }
}

void read_port_type(const Document &doc, int port_type, ServiceDescription &d)
{
    d.port_type_name = doc.attribute(port_type, QStringLiteral("name"));
    // With several portType elements the last one wins, for the name as for the operations.
    d.port_operations.clear();
    for (const int op : doc.all_below(port_type, QStringLiteral("operation"))) {
        WsdlPortOperation entry;
        entry.name = doc.attribute(op, QStringLiteral("name"));
        entry.documentation = doc.text(doc.first_below(op, QStringLiteral("documentation")));
        // Kept with its prefix; parse_wsdl strips the prefix only to compare it with the message
        // names.
        entry.input_message =
            doc.attribute(doc.first_below(op, QStringLiteral("input")), QStringLiteral("message"));
        entry.output_message =
            doc.attribute(doc.first_below(op, QStringLiteral("output")), QStringLiteral("message"));
        d.port_operations << entry;
    }
}

void read_binding(const Document &doc, int binding, ServiceDescription &d)
{
    d.binding_name = doc.attribute(binding, QStringLiteral("name"));
    d.binding_type = doc.attribute(binding, QStringLiteral("type"));
    const int soap_binding = doc.first_below(binding, QStringLiteral("soap:binding"));
    d.binding_style = doc.attribute(soap_binding, QStringLiteral("style"));
    d.binding_transport = doc.attribute(soap_binding, QStringLiteral("transport"));
    d.binding_operations.clear();
    // The unprefixed name keeps the nested "soap:operation" elements out of this list. They are
    // looked up separately for each operation.
    for (const int op : doc.all_below(binding, QStringLiteral("operation"))) {
        WsdlBindingOperation entry;
        entry.name = doc.attribute(op, QStringLiteral("name"));
        const int soap_op = doc.first_below(op, QStringLiteral("soap:operation"));
        entry.soapAction = doc.attribute(soap_op, QStringLiteral("soapAction"));
        entry.style = doc.attribute(soap_op, QStringLiteral("style"));
        // An operation without an input, or an input without a "soap:body", gives -1 here and so
        // leaves the three input fields empty.
        const int in = doc.first_below(
            doc.first_below(op, QStringLiteral("input")), QStringLiteral("soap:body"));
        entry.input_use = doc.attribute(in, QStringLiteral("use"));
        entry.input_namespace = doc.attribute(in, QStringLiteral("namespace"));
        entry.input_encodingStyle = doc.attribute(in, QStringLiteral("encodingStyle"));
        const int out = doc.first_below(
            doc.first_below(op, QStringLiteral("output")), QStringLiteral("soap:body"));
        entry.output_use = doc.attribute(out, QStringLiteral("use"));
        entry.output_namespace = doc.attribute(out, QStringLiteral("namespace"));
        entry.output_encodingStyle = doc.attribute(out, QStringLiteral("encodingStyle"));
        d.binding_operations << entry;
    }
}

} // namespace

// Makes local_name, which is private to the unnamed namespace, available to other sources.
QString bare_name(const QString &name)
{
    return local_name(name);
}

Result<ServiceDescription> parse_wsdl(const QByteArray &bytes)
{
    Document doc;
    if (const std::optional<QString> error = doc.read(bytes))
        return parse_failure(1, QStringLiteral("the description is not XML (%1)").arg(*error));
    const int definitions = doc.root();
    // The root must be written without a prefix. A root such as "wsdl:definitions" fails here, and
    // so does one without any child node.
    if (doc.name(definitions) != QLatin1String("definitions") || !doc.has_child_nodes(definitions))
        return parse_failure(2, QStringLiteral("the description has no definitions"));

    ServiceDescription d;
    d.target_namespace = doc.attribute(definitions, QStringLiteral("targetNamespace"));
    d.xmlns = doc.attribute(definitions, QStringLiteral("xmlns"));
    d.xmlns_soap = doc.attribute(definitions, QStringLiteral("xmlns:soap"));
    d.xmlns_soap_enc = doc.attribute(definitions, QStringLiteral("xmlns:SOAP-ENC"));
    d.xmlns_soap_env = doc.attribute(definitions, QStringLiteral("xmlns:SOAP-ENV"));
    d.xmlns_wsdl = doc.attribute(definitions, QStringLiteral("xmlns:wsdl"));
    d.xmlns_tns = doc.attribute(definitions, QStringLiteral("xmlns:tns"));
    d.xmlns_xsi = doc.attribute(definitions, QStringLiteral("xmlns:xsi"));

    // Visits direct children only and passes over unknown tags. Messages add up over the walk,
    // whereas a repeated binding or service overwrites the earlier one.
    for (int child = doc.first_child(definitions); child >= 0; child = doc.next_sibling(child)) {
        const QString tag = doc.name(child);
        if (tag == QLatin1String("types")) {
            read_schema(doc, child, d);
        } else if (tag == QLatin1String("message")) {
            WsdlMessage message;
            message.name = doc.attribute(child, QStringLiteral("name"));
            for (const int part : doc.all_below(child, QStringLiteral("part")))
                message.parts << WsdlPart {doc.attribute(part, QStringLiteral("name")),
                    doc.attribute(part, QStringLiteral("type"))};
            d.messages << message;
        } else if (tag == QLatin1String("portType")) {
            read_port_type(doc, child, d);
        } else if (tag == QLatin1String("binding")) {
            read_binding(doc, child, d);
        } else if (tag == QLatin1String("service")) {
            d.service_name = doc.attribute(child, QStringLiteral("name"));
            // Only the first port of a service is read; further ports are ignored.
            const int port = doc.first_below(child, QStringLiteral("port"));
            d.port_name = doc.attribute(port, QStringLiteral("name"));
            d.port_binding = doc.attribute(port, QStringLiteral("binding"));
            d.address_location = doc.attribute(
                doc.first_below(port, QStringLiteral("soap:address")), QStringLiteral("location"));
        }
    }

    // The checks run in the order of their numbers and the first one that fails is reported, so a
    // description lacking several pieces names just one.
    if (d.target_namespace.isEmpty())
        return parse_failure(3, QStringLiteral("the description has no target namespace"));
    if (d.port_operations.isEmpty())
        return parse_failure(4, QStringLiteral("the description has no port-type operations"));
    if (d.binding_operations.isEmpty())
        return parse_failure(5, QStringLiteral("the description has no binding operations"));
    QSet<QString> message_names;
    for (const WsdlMessage &m : d.messages)
        message_names.insert(m.name);
    // Both messages of each operation must exist, compared without prefix: "tns:getX" matches a
    // message named "getX". An operation without an output has an empty message name and fails
    // too, unless some message has no name.
    for (const WsdlPortOperation &op : d.port_operations) {
        if (!message_names.contains(bare_name(op.input_message))
            || !message_names.contains(bare_name(op.output_message)))
            return parse_failure(
                6, QStringLiteral("the messages of operation %1 are missing").arg(op.name));
    }
    return d;
}

} // namespace rr
